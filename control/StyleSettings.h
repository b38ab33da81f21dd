#pragma once
// What the host chose for row and cell colouring: the recordset field positions whose value picks
// a colour pair (negative = off), the colour pairs themselves, and the grid columns whose every
// cell is styled (CellStyleFetch), kept so that every load of the grid applies them again.
#include <cstdint>
#include <set>

#include "control/ReasonColorTable.h"

namespace esd {

struct StyleSettings {
    std::int32_t rowStyleBaseOnCol = -1;
    std::int32_t cellStyleBaseOnCol = -1;
    ReasonColorTable colors;
    std::set<std::int32_t> cellStyleFetchColumns;
};

}  // namespace esd
