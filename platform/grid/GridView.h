#pragma once
// The table view inside DataGrid: turns Qt's input and editor life cycle into the grid's
// notifications (keys with classic codes, mouse with classic button codes, edit start/end, cell
// button clicks) and keeps the grid's current row in step. Internal to the grid.
//
// A key goes to keyDown first; a key the receiver leaves alone then does what it does in the
// view. F4 and Alt+Down on a cell with a button act as a click on the button.
#include <QTableView>

namespace esd::grid {

class DataGrid;

class GridView : public QTableView {
    Q_OBJECT

public:
    explicit GridView(DataGrid& grid);

    // The area of a cell's button, in viewport coordinates.
    QRect buttonRect(const QRect& cellRect) const;
    // Moves the current cell without touching the selection.
    void moveCurrent(const QModelIndex& index);
    // Whether the current cell's open editor holds text the user changed.
    bool editorHoldsChangedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // F4 and Alt+Down press the current cell's button, so that the calendar, the time chooser
    // and the value lists are there for users of the keyboard alone.
    static bool opensCellButton(const QKeyEvent& event);
    void pressCellButton(const QModelIndex& index);
    // The button of a drop-down column: edits the cell and shows the value list dropped down.
    void dropDownList(const QModelIndex& index);
    QPointF toGrid(const QPointF& viewportPos) const;
    bool pressOnButton(const QPoint& viewportPos) const;

    DataGrid& m_grid;
    bool m_leftPressOnCell = false;
};

}  // namespace esd::grid
