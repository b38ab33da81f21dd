/*
 * Turns the grid's notifications into the control's events and cell writes, reaching the control
 * only through ControlContext. Every handler runs under the user-action guard, and a failure
 * refuses what the grid was doing by setting cancel or zeroing the key. Plain columns raise
 * BeforeChange while a value changes, then AfterChange and a row commit; date and time columns
 * refuse the grid's own change and are checked, raised and written when the edit ends. Date cells
 * open the calendar through a DateTimePicker; time cells open the control's pop-up time editor.
 */
#include "timecard/GridEditing.h"

#include "columns/Cols.h"
#include "host/IGlobalHelper.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/VirtualKeys.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/UserAction.h"
#include "platform/values/Vb.h"
#include "timecard/ControlContext.h"
#include "timecard/DateTimePicker.h"
#include "timecard/RowCommit.h"

namespace esd {

namespace {

// Trimmed text of a date or time cell left blank inside its mask; EditEnded takes either one as
// Null.
constexpr const char* EmptyDateMask = "/  /";
constexpr const char* EmptyTimeMask = ":    M";
constexpr const char* CalendarTitle = "Calendar";
constexpr int DigitCount = 10;

// Clears PopupEditActive when it goes out of scope, also when a step fails.
struct PopupActive {
    explicit PopupActive(ControlContext& context) : context(context) {
        context.setPopupEditActive(true);
    }
    ~PopupActive() { context.setPopupEditActive(false); }
    ControlContext& context;
};

}  // namespace

GridEditing::GridEditing(ControlContext& context) : m_context(context) {
    // Every notification comes from something the user did. A failure is told to the user and
    // goes no further; an edit or key it was about is refused rather than half done.
    grid::DataGrid& grid = context.grid();
    // editStarting, valueChanging, keyDown and keyPress carry an outcome by reference, so a failed
    // handler also refuses that edit, change or key; the other signals have nothing to refuse.
    connect(&grid, &grid::DataGrid::editStarting, this, [this](int col, int key, bool& cancel) {
        if (!guarded([&] { EditStarting(col, key, cancel); })) {
            cancel = true;
        }
    });
    connect(&grid, &grid::DataGrid::valueChanging, this,
            [this](int col, const Variant& oldValue, bool& cancel) {
                if (!guarded([&] { ValueChanging(col, oldValue, cancel); })) {
                    cancel = true;
                }
            });
    connect(&grid, &grid::DataGrid::valueChanged, this,
            [this](int col) { guarded([&] { ValueChanged(col); }); });
    connect(&grid, &grid::DataGrid::editEnded, this,
            [this](int col) { guarded([&] { EditEnded(col); }); });
    connect(&grid, &grid::DataGrid::cellButtonClick, this,
            [this](int col) { guarded([&] { CellButtonClick(col); }); });
    connect(&grid, &grid::DataGrid::keyDown, this, [this](int& keyCode, int shift) {
        if (!guarded([&] { KeyDown(keyCode, shift); })) {
            keyCode = 0;
        }
    });
    connect(&grid, &grid::DataGrid::keyPress, this, [this](int& keyAscii) {
        if (!guarded([&] { KeyPress(keyAscii); })) {
            keyAscii = 0;
        }
    });
    connect(&grid, &grid::DataGrid::click, this, [this] { guarded([&] { Click(); }); });
    connect(&grid, &grid::DataGrid::dblClick, this, [this] { guarded([&] { DblClick(); }); });
    connect(&grid, &grid::DataGrid::scrolled, this,
            [this](int topRow) { guarded([&] { Scrolled(topRow); }); });
    // The grid reports a row it could not write while the view is still moving; recover after.
    connect(&grid, &grid::DataGrid::rowWriteFailed, this, [this](const QString& description) {
        // Queued, the retry runs from the event loop after the grid's current work returns; the
        // description is captured by value so it outlives the signal.
        QMetaObject::invokeMethod(
            this,
            [this, description] { guarded([&] { retryFailedGridWrite(m_context, description); }); },
            Qt::QueuedConnection);
    });
}

// Answers false when the guard caught and showed a failure, which the connections above turn into
// a refusal.
bool GridEditing::guarded(const std::function<void()>& handler) {
    return ui::guardUserAction(&m_context.widget(), handler);
}

std::int32_t GridEditing::kindOf(int colIndex) const {
    const auto columns = m_context.columns();
    // Cols numbers its items from 1 while grid columns start at 0, so grid column 0 is ITEM(1);
    // with no column model or no item the kind is 0.
    const auto descriptor = columns ? columns->ITEM(colIndex + 1) : nullptr;
    return descriptor ? descriptor->ColType() : 0;
}

bool GridEditing::isReason(int colIndex) const {
    const std::int32_t kind = kindOf(colIndex);
    return kind == ctInReason || kind == ctOutReason;
}

bool GridEditing::isDateOrTime(int colIndex) const {
    const std::int32_t kind = kindOf(colIndex);
    return kind == ctDate || kind == ctTime;
}

void GridEditing::EditStarting(int ColIndex, int KeyAscii, bool& Cancel) {
    // A reason column is never opened by a typed character; an opening with no key (KeyAscii 0)
    // still goes to the host.
    if (isReason(ColIndex) && KeyAscii != 0) {
        Cancel = true;
        return;
    }
    RequestedValues requested = m_context.requestedValues();
    Cancel = m_context.raiseBeforeEdit(ColIndex + 1, requested);
}

void GridEditing::ValueChanging(int ColIndex, const Variant& OldValue, bool& Cancel) {
    if (isDateOrTime(ColIndex)) {
        // The typed text is checked when the edit ends and only then taken into the row, so
        // that a refused text leaves this cell, and only this cell, on the value it had.
        Cancel = true;
        return;
    }
    RequestedValues requested = m_context.requestedValues();
    Variant oldValue = OldValue;
    // The value being written is read from the grid column, since the signal carries only the old
    // one.
    Variant newValue = m_context.grid().column(ColIndex).value();
    Cancel = m_context.raiseBeforeChange(ColIndex + 1, requested, oldValue, newValue);
}

void GridEditing::ValueChanged(int ColIndex) {
    if (isDateOrTime(ColIndex)) {
        return;
    }
    RequestedValues requested = m_context.requestedValues();
    Variant newValue = m_context.grid().column(ColIndex).value();
    m_context.raiseAfterChange(ColIndex + 1, requested, newValue);
    commitGridRow(m_context);
}

void GridEditing::EditEnded(int ColIndex) {
    grid::DataGrid& grid = m_context.grid();
    // The changed mark is cleared for every column before the kind check, so no edit end leaves it
    // set.
    if (grid.dataChanged()) {
        grid.resetDataChanged();
    }
    const std::int32_t kind = kindOf(ColIndex);
    if (kind != ctDate && kind != ctTime) {
        return;
    }
    const std::int32_t col = ColIndex + 1;
    RequestedValues requested = m_context.requestedValues();

    grid::GridColumn& column = grid.column(ColIndex);
    // The old value is the recordset field behind the cell, not the cell's text, so the comparison
    // is against what the row holds.
    Variant oldValue = m_context.gridRecordset()->value(column.dataField().toStdString());
    Variant candidate = oldValue;
    const std::string text = column.text().toStdString();
    const std::string trimmed = vb::trim(text);
    if (vb::isDate(Variant(text))) {
        candidate = vb::toDate(Variant(text));
    } else if (trimmed.empty() || trimmed == (kind == ctDate ? EmptyDateMask : EmptyTimeMask)) {
        candidate = Variant::Null;
    } else {
        ui::ModalSeam::current().messageBox(
            QString::fromStdString(text) + (kind == ctDate
                                                ? QStringLiteral(" is not a valid date.")
                                                : QStringLiteral(" is not a valid time.")),
            QString::fromUtf8(ScheduleDetailsTitle), ui::vbOKOnly, ui::vbInformation);
    }

    Variant newValue = candidate;
    // Text that means the value already held, or text that was reported as invalid, raises no
    // event.
    if (!vb::changed(oldValue, newValue)) {
        return;
    }
    if (m_context.raiseBeforeChange(col, requested, oldValue, newValue)) {
        return;  // the typed value never reached the row: the cell shows what it held
    }
    // A date or time is written as text in the column's number format; Null is written as it is.
    column.setValue(candidate.isNull()
                        ? candidate
                        : Variant(vb::format(candidate, column.numberFormat().toStdString())));
    m_context.raiseAfterChange(col, requested, newValue);
}

void GridEditing::CellButtonClick(int ColIndex) {
    const std::int32_t kind = kindOf(ColIndex);
    if (kind == ctDate) {
        pickDate();
    } else if (kind == ctTime) {
        editTime(ColIndex, 0);
    }
}

void GridEditing::pickDate() {
    grid::DataGrid& grid = m_context.grid();
    const std::int32_t column = grid.currentColumn();
    const std::int32_t col = column + 1;
    RequestedValues requested = m_context.requestedValues();
    // The host may refuse before the calendar opens; then no picker is made.
    if (m_context.raiseBeforeEdit(col, requested)) {
        return;
    }
    PopupActive active(m_context);
    Variant start = grid.column(column).value();
    // A fresh picker for each pick, given the host services through the hand-over before it is
    // asked.
    std::unique_ptr<DateTimePicker> picker = DateTimePicker::create();
    IGlobalHelper::HandOver(*picker);
    Variant result = picker->PickDate(start, QString::fromUtf8(CalendarTitle), true);
    picker.reset();
    // Anything but a date means the user gave up, and no event follows.
    if (!vb::isDate(result)) {
        return;
    }
    if (m_context.raiseBeforeChange(col, requested, start, result)) {
        return;
    }
    grid.column(column).setValue(result);
    m_context.raiseAfterChange(col, requested, result);
}

void GridEditing::editTime(int colIndex, std::int32_t initialKey) {
    m_context.editTimeCell(colIndex, initialKey);
}

void GridEditing::KeyDown(int& KeyCode, int Shift) {
    const grid::DataGrid& grid = m_context.grid();
    const std::int32_t column = grid.currentColumn();
    const std::int32_t kind = kindOf(column);
    if (kind == ctInReason || kind == ctOutReason) {
        // Nothing is typed into a reason and the arrows stay put; but Tab still leads out of the
        // cell, F4 or Alt+Down open its list and the menu keys the context menu, or a clerk at
        // the keyboard is caught there.
        const bool leavesOrOpens = KeyCode == grid::vbKeyTab ||
                                   grid::pressesCellButton(KeyCode, Shift) ||
                                   grid::opensContextMenu(KeyCode, Shift);
        if (!leavesOrOpens) {
            KeyCode = 0;
        }
        return;
    }
    // Only a time cell on an existing row takes keys into the editor.
    if (kind != ctTime || grid.currentRow() < 0) {
        return;
    }
    std::int32_t initialKey = 0;
    // Keypad 5 becomes vbKey0 + 5, the same code as main-keyboard 5, so the editor's first digit
    // does not depend on where it was typed; Delete opens it with no first digit, and any other
    // key goes on to the grid.
    if (KeyCode >= grid::vbKey0 && KeyCode < grid::vbKey0 + DigitCount) {
        initialKey = KeyCode;
    } else if (KeyCode >= grid::vbKeyNumpad0 && KeyCode < grid::vbKeyNumpad0 + DigitCount) {
        initialKey = KeyCode - grid::vbKeyNumpad0 + grid::vbKey0;
    } else if (KeyCode != grid::vbKeyDelete) {
        return;
    }
    // The key belongs to the time editor whatever becomes of the edit.
    KeyCode = 0;
    editTime(column, initialKey);
}

void GridEditing::KeyPress(int& KeyAscii) {
    if (isReason(m_context.grid().currentColumn())) {
        KeyAscii = 0;
    }
}

void GridEditing::Click() {
    if (m_context.popupEditActive()) {
        m_context.setPopupEditActive(false);
    }
}

void GridEditing::DblClick() {
    const grid::DataGrid& grid = m_context.grid();
    const std::int32_t column = grid.currentColumn();
    // A double-click opens the editor only on a current row and a time column that shows its cell
    // button.
    if (grid.currentRow() >= 0 && column >= 0 && kindOf(column) == ctTime &&
        grid.column(column).button()) {
        editTime(column, 0);
    }
}

void GridEditing::Scrolled(int) {
    m_context.setPopupEditActive(false);
}

}  // namespace esd
