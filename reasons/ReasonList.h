#pragma once
// A list of reasons as the reason catalogue fills it: entries with a text and a reason number as
// item data, and a selected entry. The reason window's list box implements it; the catalogue
// needs nothing else of the window.
#include <cstdint>
#include <string>

namespace esd {

class ReasonList {
public:
    virtual ~ReasonList() = default;

    virtual void clear() = 0;
    // Appends an entry at the end of the list.
    virtual void addItem(const std::string& text, std::int32_t itemData) = 0;
    // Makes the entry at index (0-based) the selected one.
    virtual void setSelectedIndex(int index) = 0;
};

}  // namespace esd
