#pragma once
// The reason window's list box: entries with a description and the reason's number as item data,
// one line each, every line exactly as high as the window font's text, so that a pointer's
// height in the list maps to a line by plain division (the drop rule relies on it).
#include <QListWidget>
#include <cstdint>
#include <vector>

#include "reasons/ReasonList.h"

namespace esd {

class ReasonListBox : public QListWidget, public ReasonList {
    Q_OBJECT
public:
    explicit ReasonListBox(QWidget* parent);

    void clear() override;
    void addItem(const std::string& text, std::int32_t itemData) override;
    void setSelectedIndex(int index) override;

    // The selected entry, -1 when none.
    int selectedIndex() const;
    void clearSelectedEntry();
    std::int32_t itemDataAt(int row) const;
    // The first line in view.
    int topIndex() const;
    // The height of one line in pixels.
    int lineHeight() const;

    // The entry at `from` is moved to stand before the entry at `before` (the end when it is
    // the entry count); text and item data travel together. No entry is selected afterwards.
    void moveEntry(int from, int before);

    // The entries' item data, top to bottom.
    std::vector<std::int32_t> itemDataInOrder() const;
    // Puts the entries back in the order of `itemData` (each a number the list holds).
    void restoreOrder(const std::vector<std::int32_t>& itemData);
};

}  // namespace esd
