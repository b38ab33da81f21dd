/*
 * Converts between classic 0x00BBGGRR colour values and QColor, in both directions.
 */
#include "platform/grid/GridStyle.h"

namespace esd::grid {

QColor toQColor(std::uint32_t classicColor) {
    // Example: 0x0000FF80 gives red 0x80, green 0xFF and blue 0. Any top byte is ignored.
    return QColor(static_cast<int>(classicColor & 0xFFu), static_cast<int>((classicColor >> 8) & 0xFFu),
                  static_cast<int>((classicColor >> 16) & 0xFFu));
}

std::uint32_t toClassicColor(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) | (static_cast<std::uint32_t>(color.green()) << 8) |
           (static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace esd::grid
