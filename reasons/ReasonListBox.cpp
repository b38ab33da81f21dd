/*
 * A Qt list widget that fills itself through the ReasonList interface and keeps each reason number
 * as item data under its own role. Every line is lineHeight pixels high through its size hint, so
 * positions divide evenly into lines. moveEntry and restoreOrder reorder by moving items, and both
 * leave no entry selected.
 */
#include "reasons/ReasonListBox.h"

#include <QFontMetrics>
#include <algorithm>

namespace esd {

namespace {

constexpr int ReaIdRole = Qt::UserRole;

}  // namespace

ReasonListBox::ReasonListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Scrolling whole items keeps a line's top at the top of the view, which topIndex and the drop
    // arithmetic need.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
}

void ReasonListBox::clear() {
    QListWidget::clear();
}

void ReasonListBox::addItem(const std::string& text, std::int32_t itemData) {
    auto* item = new QListWidgetItem(QString::fromStdString(text), this);
    item->setData(ReaIdRole, itemData);
    // The size hint sets the line to the font's height; the width comes from the view.
    item->setSizeHint(QSize(0, lineHeight()));
}

void ReasonListBox::setSelectedIndex(int index) {
    setCurrentRow(index);
}

int ReasonListBox::selectedIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // Single selection leaves at most one selected item.
    return selected.isEmpty() ? -1 : row(selected.front());
}

void ReasonListBox::clearSelectedEntry() {
    clearSelection();
    setCurrentRow(-1);
}

std::int32_t ReasonListBox::itemDataAt(int row) const {
    return item(row)->data(ReaIdRole).toInt();
}

int ReasonListBox::topIndex() const {
    const QModelIndex top = indexAt(QPoint(0, 0));
    // An empty list reports 0.
    return top.isValid() ? top.row() : 0;
}

int ReasonListBox::lineHeight() const {
    return QFontMetrics(font()).height();
}

void ReasonListBox::moveEntry(int from, int before) {
    QListWidgetItem* copy = item(from)->clone();
    insertItem(before, copy);
    // Inserting the copy shifts the original down when it stood at or after `before`: from 4
    // before 1 removes row 5, while from 1 before 4 removes row 1 and the copy ends up at 3.
    delete takeItem(from < before ? from : from + 1);
    clearSelectedEntry();
}

std::vector<std::int32_t> ReasonListBox::itemDataInOrder() const {
    std::vector<std::int32_t> order;
    for (int row = 0; row < count(); ++row) {
        order.push_back(itemDataAt(row));
    }
    return order;
}

void ReasonListBox::restoreOrder(const std::vector<std::int32_t>& itemData) {
    for (int target = 0; target < int(itemData.size()); ++target) {
        // Rows above target are already in place, so the search starts at target; a number the
        // list does not hold leaves the rows as they are.
        for (int row = target; row < count(); ++row) {
            if (itemDataAt(row) == itemData[target]) {
                insertItem(target, takeItem(row));
                break;
            }
        }
    }
    clearSelectedEntry();
}

}  // namespace esd
