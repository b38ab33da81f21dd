#include "timecard/GridEditing.h"

#include "columns/Cols.h"
#include "control/DateTimePicker.h"
#include "control/EmpSch_Detail.h"
#include "control/PopupTimeEditor.h"
#include "control/RowCommit.h"
#include "host/IGlobalHelper.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/VirtualKeys.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/UserAction.h"
#include "platform/values/Vb.h"

namespace esd {

namespace {

constexpr const char* EmptyDateMask = "/  /";
constexpr const char* EmptyTimeMask = ":    M";
constexpr const char* CalendarTitle = "Calendar";
constexpr int DigitCount = 10;

// Clears PopupEditActive when it goes out of scope, also when a step fails.
struct PopupActive {
    explicit PopupActive(EmpSch_Detail& control) : control(control) {
        control.setPopupEditActive(true);
    }
    ~PopupActive() { control.setPopupEditActive(false); }
    EmpSch_Detail& control;
};

}  // namespace

GridEditing::GridEditing(EmpSch_Detail& control, PopupTimeEditor& timeEditor)
    : m_control(control), m_timeEditor(timeEditor) {
    // Every notification comes from something the user did. A failure is told to the user and
    // goes no further; an edit or key it was about is refused rather than half done.
    grid::DataGrid& grid = control.IO_TDBG();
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
        QMetaObject::invokeMethod(
            this,
            [this, description] { guarded([&] { retryFailedGridWrite(m_control, description); }); },
            Qt::QueuedConnection);
    });
}

bool GridEditing::guarded(const std::function<void()>& handler) {
    return ui::guardUserAction(&m_control, handler);
}

std::int32_t GridEditing::kindOf(int colIndex) const {
    const auto columns = m_control.Columns();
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
    if (isReason(ColIndex) && KeyAscii != 0) {
        Cancel = true;
        return;
    }
    std::int32_t col = ColIndex + 1;
    Variant requested;
    Variant requested2;
    m_control.CurrentRequestedValues(requested, requested2);
    Q_EMIT m_control.BeforeEdit(col, requested, requested2, Cancel);
}

void GridEditing::ValueChanging(int ColIndex, const Variant& OldValue, bool& Cancel) {
    if (isDateOrTime(ColIndex)) {
        // The typed text is checked when the edit ends and only then taken into the row, so
        // that a refused text leaves this cell, and only this cell, on the value it had.
        Cancel = true;
        return;
    }
    std::int32_t col = ColIndex + 1;
    Variant requested;
    Variant requested2;
    m_control.CurrentRequestedValues(requested, requested2);
    Variant oldValue = OldValue;
    Variant newValue = m_control.IO_TDBG().column(ColIndex).value();
    bool cancel = false;
    Q_EMIT m_control.BeforeChange(col, requested, requested2, oldValue, newValue, cancel);
    Cancel = cancel;
}

void GridEditing::ValueChanged(int ColIndex) {
    if (isDateOrTime(ColIndex)) {
        return;
    }
    Variant requested;
    Variant requested2;
    m_control.CurrentRequestedValues(requested, requested2);
    std::int32_t col = ColIndex + 1;
    Variant newValue = m_control.IO_TDBG().column(ColIndex).value();
    Q_EMIT m_control.AfterChange(col, requested, requested2, newValue);
    commitGridRow(m_control);
}

void GridEditing::EditEnded(int ColIndex) {
    grid::DataGrid& grid = m_control.IO_TDBG();
    if (grid.dataChanged()) {
        grid.resetDataChanged();
    }
    const std::int32_t kind = kindOf(ColIndex);
    if (kind != ctDate && kind != ctTime) {
        return;
    }
    std::int32_t col = ColIndex + 1;
    Variant requested;
    Variant requested2;
    m_control.CurrentRequestedValues(requested, requested2);

    grid::GridColumn& column = grid.column(ColIndex);
    Variant oldValue = m_control.GridRecordset()->value(column.dataField().toStdString());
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
    if (!vb::changed(oldValue, newValue)) {
        return;
    }
    bool cancel = false;
    Q_EMIT m_control.BeforeChange(col, requested, requested2, oldValue, newValue, cancel);
    if (cancel) {
        return;  // the typed value never reached the row: the cell shows what it held
    }
    column.setValue(candidate.isNull()
                        ? candidate
                        : Variant(vb::format(candidate, column.numberFormat().toStdString())));
    Q_EMIT m_control.AfterChange(col, requested, requested2, newValue);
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
    grid::DataGrid& grid = m_control.IO_TDBG();
    const std::int32_t column = grid.currentColumn();
    std::int32_t col = column + 1;
    Variant requested;
    Variant requested2;
    m_control.CurrentRequestedValues(requested, requested2);
    bool cancel = false;
    Q_EMIT m_control.BeforeEdit(col, requested, requested2, cancel);
    if (cancel) {
        return;
    }
    PopupActive active(m_control);
    Variant start = grid.column(column).value();
    std::unique_ptr<DateTimePicker> picker = DateTimePicker::create();
    IGlobalHelper::HandOver(*picker);
    Variant result = picker->PickDate(start, QString::fromUtf8(CalendarTitle), true);
    picker.reset();
    if (!vb::isDate(result)) {
        return;
    }
    Q_EMIT m_control.BeforeChange(col, requested, requested2, start, result, cancel);
    if (cancel) {
        return;
    }
    grid.column(column).setValue(result);
    Q_EMIT m_control.AfterChange(col, requested, requested2, result);
}

void GridEditing::editTime(int colIndex, std::int32_t initialKey) {
    std::int16_t col = static_cast<std::int16_t>(colIndex);
    m_timeEditor.EditTimeCell(col, initialKey);
}

void GridEditing::KeyDown(int& KeyCode, int) {
    const grid::DataGrid& grid = m_control.IO_TDBG();
    const std::int32_t column = grid.currentColumn();
    const std::int32_t kind = kindOf(column);
    if (kind == ctInReason || kind == ctOutReason) {
        KeyCode = 0;
        return;
    }
    if (kind != ctTime || grid.currentRow() < 0) {
        return;
    }
    std::int32_t initialKey = 0;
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
    if (isReason(m_control.IO_TDBG().currentColumn())) {
        KeyAscii = 0;
    }
}

void GridEditing::Click() {
    if (m_control.PopupEditActive()) {
        m_control.setPopupEditActive(false);
    }
}

void GridEditing::DblClick() {
    const grid::DataGrid& grid = m_control.IO_TDBG();
    const std::int32_t column = grid.currentColumn();
    if (grid.currentRow() >= 0 && column >= 0 && kindOf(column) == ctTime &&
        grid.column(column).button()) {
        editTime(column, 0);
    }
}

void GridEditing::Scrolled(int) {
    m_control.setPopupEditActive(false);
}

}  // namespace esd
