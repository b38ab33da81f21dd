#pragma once
// What the host chose for row and cell colouring: the recordset field positions whose value picks
// a colour pair (negative = off) and the colour pairs themselves.
#include <cstdint>

#include "control/ReasonColorTable.h"

namespace esd {

struct StyleSettings {
    std::int32_t rowStyleBaseOnCol = -1;
    std::int32_t cellStyleBaseOnCol = -1;
    ReasonColorTable colors;
};

}  // namespace esd
