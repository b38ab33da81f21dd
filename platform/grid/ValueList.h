#pragma once
// A column's list of value/display pairs. With translate() on, a cell holding a value shows the
// display text of the first entry whose value equals it (compared by the classic rules, so the
// Integer 3 matches the Long 3); a value without an entry shows as usual. With the presentation
// SortedComboBox the cell editor is a drop-down of the display texts, sorted; choosing one stores
// its value.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/values/Variant.h"

namespace esd::grid {

struct ValueItem {
    Variant value;
    QString display;
};

// Classic presentation codes; only Normal and SortedComboBox change how the grid edits.
enum class ValueListPresentation : std::int32_t {
    Normal = 0,
    RadioButton = 1,
    ComboBox = 2,
    SortedComboBox = 3,
    CheckBox = 4,
};

class ValueList {
public:
    std::int32_t count() const { return static_cast<std::int32_t>(m_items.size()); }
    const ValueItem& item(std::int32_t index) const;  // out of range: esd::Error 9
    void add(const ValueItem& item) { m_items.push_back(item); }
    void clear() { m_items.clear(); }

    bool translate() const { return m_translate; }
    void setTranslate(bool on) { m_translate = on; }
    ValueListPresentation presentation() const { return m_presentation; }
    void setPresentation(ValueListPresentation p) { m_presentation = p; }
    bool isDropDown() const;  // ComboBox or SortedComboBox

    // The display text for a stored value, when an entry has that value.
    std::optional<QString> displayOf(const Variant& value) const;
    // The value of the first entry with this display text.
    std::optional<Variant> valueOf(const QString& display) const;
    // Display texts in drop-down order (sorted for SortedComboBox, else list order).
    std::vector<const ValueItem*> dropDownOrder() const;

private:
    std::vector<ValueItem> m_items;
    bool m_translate = false;
    ValueListPresentation m_presentation = ValueListPresentation::Normal;
};

}  // namespace esd::grid
