#pragma once
// The per-reason colour pairs of the control: foreground and background colour arrays indexed
// from 0 with the same bounds, 0 to max(). Element 0 is the default pair: every slot the arrays
// grow by starts as a copy of element 0, and any index outside the table paints with it.
//
// Colours are classic 24-bit values, red in the lowest byte. Plain values; no Qt.
#include <cstdint>
#include <vector>

namespace esd {

class ReasonColorTable {
public:
    static constexpr std::int32_t Black = 0x000000;
    static constexpr std::int32_t BrightWhite = 0xFFFFFF;

    // One pair, black on bright white, at index 0.
    ReasonColorTable();

    // Records the pair of one index, growing both arrays to it first. A negative index fails
    // with error 9 and changes nothing.
    void set(std::int16_t index, std::int32_t foreColor, std::int32_t backColor);

    std::int16_t max() const { return m_max; }
    // The pair of an index; an index below 0 or above max() gives the pair of index 0.
    std::int32_t foreColor(std::int32_t index) const;
    std::int32_t backColor(std::int32_t index) const;

private:
    std::size_t slotOf(std::int32_t index) const;

    std::vector<std::int32_t> m_fore;
    std::vector<std::int32_t> m_back;
    std::int16_t m_max = 0;
};

}  // namespace esd
