#pragma once
// What the insert window borrows from the reason window.
#include <cstdint>
#include <string>

namespace esd {
class GlobalServices;
}

namespace esd::insertlinks {

// Lets the user choose a clock-out reason of the listed types ("ALL" or codes joined by commas);
// the chosen ReaID and its description, or 0 and "" when none was chosen.
std::int32_t chooseOutReason(GlobalServices& services, const std::string& reaTypes,
                             std::string& description);

}  // namespace esd::insertlinks
