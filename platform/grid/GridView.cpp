/*
 * Subclasses QTableView so that Qt input and the editor life cycle become DataGrid's signals and
 * calls. A key goes first to keyDown, then to the Ctrl+Tab focus move, the cell-button keys and
 * keyPress for printable characters, and only what the grid leaves alone reaches QTableView.
 * edit() lets an editor open only when the column is not locked and DataGrid::editAboutToStart
 * agrees. commitData and closeEditor run with a DataGrid::EndingEdit held for the edited cell.
 * Each paint first restarts the model's style cache.
 */
#include "platform/grid/GridView.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/grid/VirtualKeys.h"

namespace esd::grid {

GridView::GridView(DataGrid& grid) : QTableView(&grid), m_grid(grid) {
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    // One fixed height for all rows: sizing rows to their contents would read every row.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are the font's line height plus 8 pixels. The vertical header is kept at 14 pixels
    // wide.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setFixedWidth(14);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(100);
    // Selection is by whole rows: bold headings over every column of a selected row tell nothing.
    horizontalHeader()->setHighlightSections(false);
}

// A square as tall as the cell, placed against its right edge, and narrowed to the cell's width
// when the cell is narrower. Example: a cell spanning x 0 to 99 with height 22 gives side 22,
// covering x 78 to 99.
QRect GridView::buttonRect(const QRect& cellRect) const {
    const int side = std::min(cellRect.height(), cellRect.width());
    return QRect(cellRect.right() - side + 1, cellRect.top(), side, cellRect.height());
}

void GridView::moveCurrent(const QModelIndex& index) {
    // NoUpdate moves only the current index, so the selected rows stay as they are.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

bool GridView::editorHoldsChangedText() const {
    // False whenever no editor is open, whatever text was typed earlier.
    return state() == EditingState && GridDelegate::holdsChangedText(indexWidget(currentIndex()));
}

QPointF GridView::toGrid(const QPointF& viewportPos) const {
    // Adds the viewport's offset inside the grid. With the viewport at (14, 24) in the grid, the
    // viewport point (10, 5) becomes (24, 29).
    return viewportPos + QPointF(viewport()->mapTo(&m_grid, QPoint(0, 0)));
}

bool GridView::pressOnButton(const QPoint& viewportPos) const {
    // False off the cells and in columns without a button. Otherwise the point must fall inside
    // the cell's buttonRect.
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid() || !m_grid.column(index.column()).button()) {
        return false;
    }
    return buttonRect(visualRect(index)).contains(viewportPos);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // A key without a classic code (0) skips keyDown entirely.
    int keyCode = virtualKeyCode(event->key(), event->modifiers());
    if (keyCode != 0) {
        Q_EMIT m_grid.keyDown(keyCode, shiftMask(event->modifiers()));
        // A code of 0 after keyDown means the receiver took the key, so nothing else handles it.
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tabKey && event->modifiers().testFlag(Qt::ControlModifier)) {
        // Tab moves between the cells; Ctrl+Tab is the way out of the grid, as in other editors
        // that keep Tab for themselves.
        const bool forward =
            event->key() == Qt::Key_Tab && !event->modifiers().testFlag(Qt::ShiftModifier);
        QWidget::focusNextPrevChild(forward);  // the view's own override would move the cell
        event->accept();
        return;
    }
    // Checked before the typed-character path, so F4 or Alt+Down on a button cell never reaches
    // QTableView.
    if (opensCellButton(*event) && currentIndex().isValid() &&
        m_grid.column(currentIndex().column()).button()) {
        pressCellButton(currentIndex());
        event->accept();
        return;
    }
    const QString text = event->text();
    // Only printable characters go to keyPress. A code of 0 afterwards swallows the key, and a
    // changed code replaces the character the view receives: if the receiver turns 'a' into 'A',
    // the view types 'A'.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        int keyAscii = text.at(0).unicode();
        Q_EMIT m_grid.keyPress(keyAscii);
        if (keyAscii == 0) {
            event->accept();
            return;
        }
        if (keyAscii != text.at(0).unicode()) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(),
                               QString(QChar(keyAscii)));
            QTableView::keyPressEvent(&replaced);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void GridView::mousePressEvent(QMouseEvent* event) {
    // Cleared on every press, so a release counts as a click only after a left press on a cell in
    // this same press.
    m_leftPressOnCell = false;
    if (event->button() == Qt::RightButton) {
        // The receiver of mouseUp decides where a right click puts the current cell.
        event->accept();
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && pressOnButton(pos)) {
        const QModelIndex index = indexAt(pos);
        // The button is pressed only if the clicked cell really became current.
        setCurrentIndex(index);
        if (currentIndex() == index) {
            pressCellButton(index);
        }
        event->accept();
        return;
    }
    // A press outside the cells, or with another button, leaves no click pending.
    m_leftPressOnCell = event->button() == Qt::LeftButton && indexAt(pos).isValid();
    QTableView::mousePressEvent(event);
}

bool GridView::opensCellButton(const QKeyEvent& event) {
    // Classifies the key by its classic code and shift mask, the same values keyDown receives.
    return pressesCellButton(virtualKeyCode(event.key(), event.modifiers()),
                             shiftMask(event.modifiers()));
}

void GridView::pressCellButton(const QModelIndex& index) {
    // A drop-down value list opens the editor with its popup. Any other button only reports
    // cellButtonClick with the column.
    if (m_grid.column(index.column()).valueList().isDropDown()) {
        dropDownList(index);
    } else {
        Q_EMIT m_grid.cellButtonClick(index.column());
    }
}

void GridView::dropDownList(const QModelIndex& index) {
    // Opening the editor goes through edit(), so a locked column or a refused edit opens nothing.
    edit(index, AllEditTriggers, nullptr);
    // Only a combo box editor is dropped down. Another kind of editor stays open without a popup.
    if (auto* combo = qobject_cast<QComboBox*>(indexWidget(index))) {
        combo->showPopup();
    }
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    // The base runs first, so current cell and selection are updated before mouseUp is emitted.
    // mouseUp goes out for every button, in grid coordinates.
    QTableView::mouseReleaseEvent(event);
    const QPointF pos = toGrid(event->position());
    Q_EMIT m_grid.mouseUp(mouseButtonCode(event->button()), shiftMask(event->modifiers()), pos.x(),
                          pos.y());
    // click needs both halves: a left press on a cell and a left release.
    if (m_leftPressOnCell && event->button() == Qt::LeftButton) {
        m_leftPressOnCell = false;
        Q_EMIT m_grid.click();
    }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressOnButton(event->position().toPoint())) {
        // A quick second press on a cell button is another button press, not an edit.
        mousePressEvent(event);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    // dblClick is emitted after the base has handled the double click, which may already have
    // started an edit.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid()) {
        Q_EMIT m_grid.dblClick();
    }
}

void GridView::paintEvent(QPaintEvent* event) {
    // Clears the cached row and cell styles, so the style callbacks are asked again on every
    // paint.
    m_grid.model().beginPaint();
    QTableView::paintEvent(event);
}

void GridView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    if (dy != 0) {
        // rowAt(0) is the row at the top of the viewport, or -1 when none is there.
        // Horizontal-only scrolling emits nothing.
        Q_EMIT m_grid.scrolled(rowAt(0));
    }
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Mirrors QTableView's own test for opening an editor. An invalid index, an editor already
    // open or a trigger that is not enabled goes straight to the base. AllEditTriggers, as used by
    // dropDownList, always passes.
    const bool startsEditing = index.isValid() && state() != EditingState &&
                               (trigger == AllEditTriggers || (editTriggers() & trigger));
    if (!startsEditing) {
        return QTableView::edit(index, trigger, event);
    }
    if (m_grid.column(index.column()).isLocked()) {
        return false;
    }
    // Stays 0 for edits not started by a typed character: a double click, F2 or dropDownList.
    int keyAscii = 0;
    if (event != nullptr && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty() || !text.at(0).isPrint()) {
            // Only typed characters start an edit by key; F2 comes as EditKeyPressed.
            if (trigger == AnyKeyPressed) {
                return false;
            }
        } else {
            keyAscii = text.at(0).unicode();
        }
    }
    // The grid may refuse the edit, given the column and the typed character.
    if (!m_grid.editAboutToStart(index.column(), keyAscii)) {
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

void GridView::commitData(QWidget* editor) {
    // The EndingEdit object lives across the whole base commit, so the grid knows which cell's
    // edit is ending while the model is written.
    const DataGrid::EndingEdit ending(m_grid, GridDelegate::editedCell(editor));
    QTableView::commitData(editor);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const DataGrid::EndingEdit ending(m_grid, GridDelegate::editedCell(editor));
    QString text;
    if (hint == QAbstractItemDelegate::RevertModelCache) {
        text = GridDelegate::startText(editor);  // given up (Escape): nothing typed counts
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        text = line->displayText();
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        text = combo->currentText();
    }
    QTableView::closeEditor(editor, hint);
    m_grid.editorClosed(text);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // (-1, -1) tells the grid that there was no previous cell.
    m_grid.onCurrentCellChanged(previous.isValid() ? previous.row() : -1,
                                previous.isValid() ? previous.column() : -1);
}

}  // namespace esd::grid
