/*
 * Looks up a column's value list both ways and orders it for the drop-down. item checks the index
 * before reading, displayOf and valueOf scan the entries in list order and return the first match,
 * and dropDownOrder hands out pointers into the list, sorted by display text only for
 * SortedComboBox.
 */
#include "platform/grid/ValueList.h"

#include <algorithm>

#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd::grid {

const ValueItem& ValueList::item(std::int32_t index) const {
    if (index < 0 || index >= count()) {
        throw standardError(errc::SubscriptOutOfRange, "ValueItems");
    }
    return m_items[static_cast<std::size_t>(index)];
}

bool ValueList::isDropDown() const {
    return m_presentation == ValueListPresentation::ComboBox ||
           m_presentation == ValueListPresentation::SortedComboBox;
}

std::optional<QString> ValueList::displayOf(const Variant& value) const {
    // A null or empty value never matches an entry, even one whose value is null or empty.
    if (value.isNull() || value.isEmpty()) {
        return std::nullopt;
    }
    for (const ValueItem& entry : m_items) {
        // A comparison that gives no answer counts as no match, and the scan goes on.
        if (vb::equals(entry.value, value).value_or(false)) {
            return entry.display;
        }
    }
    return std::nullopt;
}

std::optional<Variant> ValueList::valueOf(const QString& display) const {
    for (const ValueItem& entry : m_items) {
        if (entry.display == display) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The pointers point into m_items, so add() or clear() may leave them dangling.
std::vector<const ValueItem*> ValueList::dropDownOrder() const {
    std::vector<const ValueItem*> order;
    order.reserve(m_items.size());
    for (const ValueItem& entry : m_items) {
        order.push_back(&entry);
    }
    if (m_presentation == ValueListPresentation::SortedComboBox) {
        // Stable, so entries with equal display texts keep their list order.
        std::stable_sort(order.begin(), order.end(), [](const ValueItem* a, const ValueItem* b) {
            return QString::localeAwareCompare(a->display, b->display) < 0;
        });
    }
    return order;
}

}  // namespace esd::grid
