/*
 * Keeps the two colour arrays the same length. set grows both together from element 0, and both
 * lookups send any index outside 0..m_max to slot 0.
 */
#include "control/ReasonColorTable.h"

#include "platform/values/Error.h"

namespace esd {

ReasonColorTable::ReasonColorTable() : m_fore{Black}, m_back{BrightWhite} {}

void ReasonColorTable::set(std::int16_t index, std::int32_t foreColor, std::int32_t backColor) {
    if (index < 0) {
        throw standardError(errc::SubscriptOutOfRange, "EmpSch_Detail");
    }
    // Example: with m_max 0 and index 3, both arrays grow to four slots, slots 1 to 3 copy slot 0,
    // and slot 3 is then overwritten.
    if (index > m_max) {
        const auto size = static_cast<std::size_t>(index) + 1;
        m_fore.resize(size, m_fore.front());
        m_back.resize(size, m_back.front());
        m_max = index;
    }
    m_fore[static_cast<std::size_t>(index)] = foreColor;
    m_back[static_cast<std::size_t>(index)] = backColor;
}

std::size_t ReasonColorTable::slotOf(std::int32_t index) const {
    return index < 0 || index > m_max ? 0 : static_cast<std::size_t>(index);
}

std::int32_t ReasonColorTable::foreColor(std::int32_t index) const {
    return m_fore[slotOf(index)];
}

std::int32_t ReasonColorTable::backColor(std::int32_t index) const {
    return m_back[slotOf(index)];
}

}  // namespace esd
