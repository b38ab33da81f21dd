#pragma once
// The data grid: a table of a recordset's rows with columns, editing, styles and notifications.
//
// Binding: setDataSource() lays out one column per field (caption and data field = the field's
// name) and shows the rows. The model reads every cell through the recordset (valueAt) and never
// copies rows, so a 200,000-row result shows as fast as a 10-row one. The grid's current row is
// the recordset's current row: when the user moves to another row the grid moves the recordset,
// which writes a changed row back; a write-back that fails keeps the grid on the row and is
// reported by rowWriteFailed. A requery of the recordset (by anyone) resets the view; with
// holdFields() the column layout (captions, widths, formats, value lists, ...) survives it,
// otherwise the columns are laid out afresh. A new data source always lays out afresh and drops
// the hold.
//
// Rows have one fixed height; rows are never sized to their contents.
//
// Coordinates (columnAtX, rowAtY, rowTop, columnLeft, mouseUp) are pixels in this widget's own
// coordinate system, column headers included; widths are pixels too.
//
// Notifications are Qt signals. Arguments passed by reference are read back after the emit
// returns, so connect them directly (the default for objects of one thread). Timing:
// - click / dblClick: a left click / double click on a cell.
// - rowColChange(lastRow, lastColumn): after the current cell moved.
// - scrolled(topRow): after the rows shown moved.
// - editStarting(colIndex, keyAscii, cancel): a cell is about to enter edit mode; keyAscii is the
//   typed character that starts it, 0 when started otherwise (F2, double click). cancel starts
//   False; True keeps the cell out of edit mode.
// - valueChanging(colIndex, oldValue, cancel): the editor's changed value is about to be accepted;
//   the column's value() already reads the new value. cancel True drops it and the cell shows the
//   old value again.
// - valueChanged(colIndex): the value was accepted into the row (never after a cancel).
// - editEnded(colIndex): editing of the cell ended, changed or not, after the two above; the
//   column's text() reads what the editor held, or what it started with when the edit was given
//   up (Escape).
//   While an edit ends (valueChanging, valueChanged, editEnded) the edited cell is the current
//   cell, also when the user ended the edit by moving to another cell: the move follows.
// - cellButtonClick(colIndex): the cell button was pressed (the cell has become current first), by
//   the mouse or by F4 or Alt+Down on the current cell.
//   The button of a column whose value list drops down raises none: it starts an edit of the cell
//   (editStarting with keyAscii 0) and drops the list down; choosing an entry ends the edit.
// - keyDown(keyCode, shift): a key went down while the grid had focus; classic virtual-key codes
//   (VirtualKeys.h). Setting keyCode to 0 swallows the key.
// - keyPress(keyAscii): a character was typed; setting it to 0 swallows it.
// - mouseUp(button, shift, x, y): a mouse button was released over the grid (button 1 left,
//   2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt). A right press does not move the current
//   cell or the selection: the receiver decides.
//
// Printing: printInfo() is the grid's default print information (GridPrintInfo.h); its pages read
// rows through model() and the columns, selectedBookmarks() and the style callbacks, exactly as
// painting does.
//
// Not thread-safe: user-interface thread only.
#include <QWidget>
#include <QItemSelection>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/grid/GridColumn.h"
#include "platform/grid/GridPrintInfo.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/SelectedBookmarks.h"
#include "platform/values/Variant.h"

namespace esd::data {
class Recordset;
}

namespace esd::grid {

class GridView;
class RecordsetModel;

class DataGrid : public QWidget {
    Q_OBJECT

public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // --- data source ---
    void setDataSource(std::shared_ptr<data::Recordset> recordset);  // nullptr unbinds
    const std::shared_ptr<data::Recordset>& dataSource() const { return m_recordset; }
    std::int32_t rowCount() const;
    // Keeps the current column layout across requeries of the current data source.
    void holdFields();
    bool isHoldingFields() const { return m_holdFields; }
    // Repaints every shown cell with fresh data and styles.
    void refresh();
    // The name assistive technology announces for the table (the grid's view, which has the
    // focus); its cells read as "caption, text".
    void setTableName(const QString& name);

    // --- columns ---
    std::int32_t columnCount() const;
    GridColumn& column(std::int32_t index);  // out of range: esd::Error 9
    const GridColumn& column(std::int32_t index) const;
    // By caption, else by data field, without regard to case; unknown: esd::Error 9.
    GridColumn& column(const QString& name);
    std::int32_t columnIndex(const QString& name) const;  // -1 when unknown

    // --- position ---
    std::int32_t currentRow() const;  // -1 when none
    void setCurrentRow(std::int32_t row);  // moves the recordset (write-back errors propagate)
    std::int32_t currentColumn() const;  // -1 when none
    void setCurrentColumn(std::int32_t column);
    Variant bookmark() const;                // current row's; Null when none
    void setBookmark(const Variant& bookmark);  // unknown: esd::Error 5
    Variant rowBookmark(std::int32_t row) const;

    SelectedBookmarks& selectedBookmarks() { return m_selected; }
    const SelectedBookmarks& selectedBookmarks() const { return m_selected; }

    // The grid's "changed" flag: True while a cell editor holds text the user changed and that
    // is not yet accepted, while the current row holds a text that is no value of its field, or
    // after a value was written into the current row through the grid (GridColumn::setValue, an
    // accepted edit) until the row is written or the flag is reset.
    bool dataChanged() const;
    // Clears the flag: pending texts are dropped and their cells show the row's values again.
    // Values already taken into the row stay and are written when the row is left; the last edit
    // texts stay readable through GridColumn::text().
    void resetDataChanged();

    // --- geometry ---
    std::int32_t columnAtX(double x) const;  // -1 when no column lies there
    std::int32_t rowAtY(double y) const;     // -1 when no row lies there (headers, below rows)
    std::int32_t rowTop(std::int32_t row) const;
    std::int32_t rowHeight() const;
    std::int32_t columnLeft(std::int32_t column) const;

    // --- styles ---
    bool fetchRowStyle() const { return m_fetchRowStyle; }
    void setFetchRowStyle(bool on);
    // Not owned; nullptr removes. Must outlive the grid or be removed first.
    void setStyleCallbacks(GridStyleCallbacks* callbacks);
    GridStyleCallbacks* styleCallbacks() const { return m_styleCallbacks; }

    // --- printing ---
    GridPrintInfo& printInfo() { return *m_printInfo; }

    // For the print facility and for tests.
    RecordsetModel& model() const { return *m_model; }
    GridView& view() const { return *m_view; }

Q_SIGNALS:
    void click();
    void dblClick();
    void rowColChange(int lastRow, int lastColumn);
    void scrolled(int topRow);
    void editStarting(int colIndex, int keyAscii, bool& cancel);
    void valueChanging(int colIndex, const esd::Variant& oldValue, bool& cancel);
    void valueChanged(int colIndex);
    void editEnded(int colIndex);
    void cellButtonClick(int colIndex);
    void keyDown(int& keyCode, int shift);
    void keyPress(int& keyAscii);
    void mouseUp(int button, int shift, double x, double y);
    void rowWriteFailed(const QString& description);

private:
    friend class GridColumn;
    friend class GridView;
    friend class GridDelegate;

    struct EditText {
        std::int32_t row;
        std::int32_t column;
        QString text;
    };
    struct Cell {
        std::int32_t row;
        std::int32_t column;
    };
    // Makes the cell whose editor is committed or closed the current cell for as long as it
    // lives; Qt moves the view's current cell before it ends the edit of the cell left.
    class EndingEdit {
    public:
        EndingEdit(DataGrid& grid, const QModelIndex& edited);
        ~EndingEdit();
        EndingEdit(const EndingEdit&) = delete;
        EndingEdit& operator=(const EndingEdit&) = delete;

    private:
        DataGrid& m_grid;
        std::optional<Cell> m_outer;
    };
    struct ChangingValue {
        std::int32_t column;
        Variant value;
    };

    // Column settings changed: tell the view.
    void columnHeaderChanged(std::int32_t column);
    void columnCellsChanged(std::int32_t column);
    void columnGeometryChanged(std::int32_t column);
    void bindColumnField(GridColumn& column);
    // Inside a model reset: one column per field of the data source.
    void layOutColumns();
    // Inside a model reset: drops what belonged to the old rows (pending texts, the last edit,
    // the selection).
    void dropRowState();
    // After a model reset: applies the columns' geometry and puts the view on the first row at
    // `column`.
    void showNewRows(std::int32_t column);
    void applyColumnGeometry(const GridColumn& column);

    // Cell access of GridColumn, always on the current row.
    std::int32_t requireCurrentRow() const;
    Variant currentCellValue(std::int32_t column) const;
    void writeCurrentCell(std::int32_t column, const Variant& value);
    QString currentCellText(std::int32_t column) const;

    // Editing, called by the view and the delegate.
    bool editAboutToStart(std::int32_t column, int keyAscii);
    void acceptEditedValue(std::int32_t column, const Variant& value);
    // The editor of the ending edit's cell closed holding `text`.
    void editorClosed(const QString& text);

    void onRowsAboutToBeReplaced();
    void onRowsReplaced();
    void onCurrentCellChanged(std::int32_t previousRow, std::int32_t previousColumn);
    void moveViewTo(std::int32_t row, std::int32_t column);
    void onViewSelectionChanged(const QItemSelection& added, const QItemSelection& removed);
    void onBookmarkSelection(const Variant& bookmark, bool selected);

    std::shared_ptr<data::Recordset> m_recordset;
    SelectedBookmarks m_selected;
    RecordsetModel* m_model = nullptr;
    GridView* m_view = nullptr;
    GridStyleCallbacks* m_styleCallbacks = nullptr;
    std::unique_ptr<GridPrintInfo> m_printInfo;
    bool m_holdFields = false;
    bool m_fetchRowStyle = false;
    std::optional<EditText> m_lastEdit;
    std::optional<Cell> m_endingEdit;
    std::optional<ChangingValue> m_changing;
    // A value was written into the current row through the grid since it became current or since
    // the flag was reset.
    bool m_rowEdited = false;
    bool m_syncingSelection = false;
    bool m_restoringRow = false;
    bool m_applyingGeometry = false;
};

}  // namespace esd::grid
