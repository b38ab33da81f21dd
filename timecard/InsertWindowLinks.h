#pragma once
// What the insert window borrows from the reason window and from context help, in one place.
#include <cstdint>
#include <string>

class QWidget;

namespace esd {
class GlobalServices;
}

namespace esd::insertlinks {

// The insert window's help topic.
inline constexpr std::int16_t HelpContext = 3032;

// Lets the user choose a clock-out reason of the listed types ("ALL" or codes joined by commas);
// the chosen ReaID and its description, or 0 and "" when none was chosen.
std::int32_t chooseOutReason(GlobalServices& services, const std::string& reaTypes,
                             std::string& description);

// Gives the window and its controls the insert window's help topic and makes sure a help file is
// chosen.
void prepareHelp(QWidget& window);

// Opens help at the topic of the window's focused control, or the window's own.
void showHelp(QWidget& window);

}  // namespace esd::insertlinks
