/*
 * Runs the pop-up time edit of the grid's current time cell. EditTimeCell notes whether the grid
 * view had focus, runs pickAndChange, then always runs finishEdit and only afterwards rethrows any
 * failure. pickAndChange raises BeforeEdit, opens the chooser at the rectangle cellRectangle
 * computes and, on a choice, disables the grid and hands the text to changeCell. changeCell raises
 * BeforeChange and AfterChange around the cell write, then commits the row. The context's pop-up
 * flag is set while the chooser is open, cleared before AfterChange and cleared again in
 * finishEdit.
 */
#include "control/PopupTimeEditor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <exception>

#include "host/IGlobalHelper.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "platform/ui/DroppedErrors.h"
#include "platform/values/Vb.h"
#include "timecard/ControlContext.h"
#include "timecard/RowCommit.h"
#include "timecard/TimeChooser.h"

namespace esd {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr const char* DeleteButtonCaption = "&Delete";

// One test serves two purposes: whether the cell already holds a time to offer, and whether the
// chooser's text is written as a value or as Null.
bool isValidTime(const QString& text) {
    return vb::isDate(Variant(text.toStdString()));
}

// Pixels to twips with the DPI DateTimeDialog converts back with, so a position survives the trip.
double xTwips(int pixels) {
    // Example at 96 dpi: 100 pixels give 100 * 1440 / 96 = 1500 twips.
    return pixels * TwipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}
double yTwips(int pixels) {
    return pixels * TwipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}


}  // namespace

PopupTimeEditor::PopupTimeEditor(ControlContext& context) : m_context(context) {}

TwipsRect PopupTimeEditor::cellRectangle(std::int32_t column) {
    float x = 0;
    float y = 0;
    // Both offsets start at 0, so a host that leaves them untouched adds no offset.
    m_context.raiseFetchMyXY(x, y);

    const grid::DataGrid& grid = m_context.grid();
    QWidget* owner = IGlobalHelper::HostForm();
    // Without a host form the control itself is the owner, which still places the chooser beside
    // the cell.
    if (owner == nullptr) {
        owner = &m_context.widget();
    }
    // The owner's origin on the screen, then the cell inside the owner.
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    // The cell's position inside the owner is the grid's position plus the column's left edge.
    // Example: owner origin 200 px, grid x 10, column left 90 gives 300 px, which is 4500 twips at
    // 96 dpi, plus x.
    const int cellLeft = grid.x() + grid.columnLeft(column);
    const int cellTop = grid.y() + grid.rowTop(grid.currentRow());
    TwipsRect cell;
    cell.left = xTwips(origin.x() + cellLeft) + x;
    cell.top = yTwips(origin.y() + cellTop) + y;
    // Width and height are converted on their own axes and added to the already offset corner.
    cell.right = cell.left + xTwips(grid.column(column).width());
    cell.bottom = cell.top + yTwips(grid.rowHeight());
    return cell;
}

void PopupTimeEditor::EditTimeCell(std::int16_t& Col, std::int32_t InitialKey) {
    RequestedValues requested = m_context.requestedValues();
    // The chooser and the grid's disabling while the change is made take the keyboard focus
    // away; the user's next key belongs to the grid again.
    const bool refocusGrid = m_context.grid().view().hasFocus();
    // The closing steps run on every path, also when the host cancels or something fails; they
    // let pending messages run, so they run here and not while the stack unwinds.
    std::exception_ptr failure;
    try {
        // Any exception is only held here, because finishEdit lets pending messages run and must
        // not do so while the stack unwinds.
        pickAndChange(Col, InitialKey, requested);
    } catch (...) {
        failure = std::current_exception();
    }
    finishEdit(refocusGrid);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void PopupTimeEditor::pickAndChange(std::int16_t column, std::int32_t initialKey,
                                    RequestedValues& requested) {
    grid::DataGrid& grid = m_context.grid();
    // Events number columns from 1, so grid column 2 is reported as 3.
    const std::int32_t colNumber = column + 1;
    // A cancel returns before the pop-up flag is set, but finishEdit still runs.
    if (m_context.raiseBeforeEdit(colNumber, requested)) {
        return;
    }
    m_context.setPopupEditActive(true);
    const QString title = grid.column(column).caption() + QStringLiteral(" Time");
    const TwipsRect cell = cellRectangle(column);

    const QString cellText = grid.column(column).text();
    QString timeText;
    QString deleteCaption;
    // Only a cell with a valid time gets its text normalised through toDate/toText and a Delete
    // caption; otherwise both stay unset.
    if (isValidTime(cellText)) {
        timeText = QString::fromStdString(vb::toText(vb::toDate(Variant(cellText.toStdString()))));
        deleteCaption = QString::fromUtf8(DeleteButtonCaption);
    }
    // The grid is disabled only when the chooser reports a choice. changeCell receives timeText as
    // it stands after the call.
    if (ShowTimePicker(timeText, title, cell, deleteCaption, initialKey)) {
        grid.setEnabled(false);
        changeCell(column, colNumber, timeText);
    }
}

void PopupTimeEditor::finishEdit(bool refocusGrid) {
    grid::DataGrid& grid = m_context.grid();
    m_context.setPopupEditActive(false);
    // A failure here is dropped under the step's name so that the remaining closing steps still
    // run.
    ui::droppingErrors<Error>("clearing the grid's changed flag", [&] {
        if (grid.dataChanged()) {
            grid.resetDataChanged();
        }
    });
    repositionGrid();
    grid.setEnabled(true);
    if (refocusGrid) {
        grid.view().setFocus(Qt::OtherFocusReason);
    }
}

void PopupTimeEditor::changeCell(std::int32_t column, std::int32_t colNumber,
                                 const QString& timeText) {
    grid::DataGrid& grid = m_context.grid();
    RequestedValues requested = m_context.requestedValues();
    // The old value comes from the recordset field bound to the column, not from the cell's
    // display text.
    Variant oldValue =
        m_context.gridRecordset()->value(grid.column(column).dataField().toStdString());
    // Whatever the chooser leaves that is not a valid time is written as Null.
    Variant newValue =
        isValidTime(timeText) ? Variant(timeText.toStdString()) : Variant(Variant::Null);
    // On a cancel the cell is never written, and finishEdit discards the row's change flag.
    if (m_context.raiseBeforeChange(colNumber, requested, oldValue, newValue)) {
        return;
    }
    grid.column(column).setValue(newValue);
    // Cleared before AfterChange so the host's handler does not see a pop-up edit still open.
    m_context.setPopupEditActive(false);
    m_context.raiseAfterChange(colNumber, requested, newValue);
    commitGridRow(m_context);
}

void PopupTimeEditor::repositionGrid() {
    grid::DataGrid& grid = m_context.grid();
    // If reading the column or bookmark fails, these keep -1 and an empty Variant, and the restore
    // steps use them as they are.
    std::int32_t column = -1;
    Variant bookmark;
    // Re-positioning is best effort: the edit itself is done by now.
    constexpr const char* step = "re-positioning the grid after a pop-up edit";
    ui::droppingErrors<Error>(step, [&] { column = grid.currentColumn(); });
    ui::droppingErrors<Error>(step, [&] { bookmark = grid.bookmark(); });
    // Moving to row 0, column 0 and back again, with messages run in between, makes the edited row
    // repaint.
    ui::droppingErrors<Error>(step, [&] { grid.setCurrentRow(0); });
    ui::droppingErrors<Error>(step, [&] { grid.setCurrentColumn(0); });
    QCoreApplication::processEvents();
    ui::droppingErrors<Error>(step, [&] { grid.setCurrentColumn(column); });
    ui::droppingErrors<Error>(step, [&] { grid.setBookmark(bookmark); });
    QCoreApplication::processEvents();
}

}  // namespace esd
