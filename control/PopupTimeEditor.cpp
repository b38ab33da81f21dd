#include "control/PopupTimeEditor.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "control/DateTimePicker.h"
#include "control/EmpSch_Detail.h"
#include "control/RowCommit.h"
#include "host/IGlobalHelper.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "platform/values/Vb.h"

namespace esd {

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr const char* ChosenTimeFormat = "hh:nn am/pm";
constexpr const char* DeleteButtonCaption = "&Delete";

bool isValidTime(const QString& text) {
    return vb::isDate(Variant(text.toStdString()));
}

// Pixels to twips with the DPI DateTimeDialog converts back with, so a position survives the trip.
double xTwips(int pixels) {
    return pixels * TwipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
}
double yTwips(int pixels) {
    return pixels * TwipsPerInch / QGuiApplication::primaryScreen()->logicalDotsPerInchY();
}

template <class Step>
void ignoringFailure(Step&& step) {
    try {
        step();
    } catch (const std::exception&) {
        // Re-positioning is best effort: the edit itself is done by now.
    }
}

// One PickTime call: the anchor is the chooser's top left corner, Cell the rectangle it avoids
// (all 0 for none).
bool pickTime(QString& TimeText, const QString& Title, double anchorX, double anchorY,
              const TwipsRect& Cell, const QString& DeleteCaption, std::int32_t InitialKey,
              const TimePickerLimits& Limits) {
    const bool hasTime = isValidTime(TimeText);
    const Variant currentTime =
        hasTime ? Variant(vb::toDate(Variant(TimeText.toStdString()))) : Variant(DateTime());
    std::unique_ptr<DateTimePicker> picker = DateTimePicker::create();
    IGlobalHelper::HandOver(*picker);
    DateTime chosen;
    std::int32_t result = 0;
    picker->PickTime(chosen, Title, currentTime, anchorX, anchorY, Limits.on, Limits.lowest,
                     Limits.highest, hasTime ? DeleteCaption : QString(), Cell.left, Cell.top,
                     Cell.right, Cell.bottom, InitialKey, Limits.finalFlag, result);
    picker.reset();

    switch (result) {
        case DateTimePicker::Picked:
            TimeText = QString::fromStdString(vb::format(Variant(chosen), ChosenTimeFormat));
            return true;
        case DateTimePicker::Deleted:
            TimeText.clear();
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ShowTimePicker(QString& TimeText, const QString& Title, const TwipsRect& Cell,
                    const QString& DeleteCaption, std::int32_t InitialKey,
                    const TimePickerLimits& Limits) {
    return pickTime(TimeText, Title, Cell.right, Cell.top, Cell, DeleteCaption, InitialKey,
                    Limits);
}

bool ShowTimePicker(QString& TimeText, const QString& Title, double AnchorX, double AnchorY,
                    const QString& DeleteCaption, std::int32_t InitialKey,
                    const TimePickerLimits& Limits) {
    return pickTime(TimeText, Title, AnchorX, AnchorY, TwipsRect{}, DeleteCaption, InitialKey,
                    Limits);
}

PopupTimeEditor::PopupTimeEditor(EmpSch_Detail& control) : m_control(control) {}

TwipsRect PopupTimeEditor::cellRectangle(std::int32_t column) {
    float x = 0;
    float y = 0;
    Q_EMIT m_control.FetchMyXY(x, y);

    const grid::DataGrid& grid = m_control.IO_TDBG();
    QWidget* owner = IGlobalHelper::HostForm();
    if (owner == nullptr) {
        owner = &m_control;
    }
    // The owner's origin on the screen, then the cell inside the owner.
    const QPoint origin = owner->mapToGlobal(QPoint(0, 0));
    const int cellLeft = grid.x() + grid.columnLeft(column);
    const int cellTop = grid.y() + grid.rowTop(grid.currentRow());
    TwipsRect cell;
    cell.left = xTwips(origin.x() + cellLeft) + x;
    cell.top = yTwips(origin.y() + cellTop) + y;
    cell.right = cell.left + xTwips(grid.column(column).width());
    cell.bottom = cell.top + yTwips(grid.rowHeight());
    return cell;
}

void PopupTimeEditor::EditTimeCell(std::int16_t& Col, std::int32_t InitialKey) {
    grid::DataGrid& grid = m_control.IO_TDBG();
    std::int32_t colNumber = Col + 1;
    Variant requested;
    Variant requested2;
    m_control.CurrentRequestedValues(requested, requested2);
    bool cancel = false;

    // Steps that close every path, also when the host cancels or something fails.
    struct Finish {
        PopupTimeEditor& editor;
        // The chooser and the grid's disabling while the change is made take the keyboard focus
        // away; the user's next key belongs to the grid again.
        bool refocusGrid = editor.m_control.IO_TDBG().view().hasFocus();
        ~Finish() {
            grid::DataGrid& grid = editor.m_control.IO_TDBG();
            editor.m_control.setPopupEditActive(false);
            ignoringFailure([&] {
                if (grid.dataChanged()) {
                    grid.resetDataChanged();
                }
            });
            editor.repositionGrid();
            grid.setEnabled(true);
            if (refocusGrid) {
                grid.view().setFocus(Qt::OtherFocusReason);
            }
        }
    } finish{*this};

    Q_EMIT m_control.BeforeEdit(colNumber, requested, requested2, cancel);
    if (cancel) {
        return;
    }
    m_control.setPopupEditActive(true);
    const QString title = grid.column(Col).caption() + QStringLiteral(" Time");
    const TwipsRect cell = cellRectangle(Col);

    const QString cellText = grid.column(Col).text();
    QString timeText;
    QString deleteCaption;
    if (isValidTime(cellText)) {
        timeText = QString::fromStdString(vb::toText(vb::toDate(Variant(cellText.toStdString()))));
        deleteCaption = QString::fromUtf8(DeleteButtonCaption);
    }
    if (ShowTimePicker(timeText, title, cell, deleteCaption, InitialKey)) {
        grid.setEnabled(false);
        changeCell(Col, colNumber, timeText);
    }
}

void PopupTimeEditor::changeCell(std::int32_t column, std::int32_t colNumber,
                                 const QString& timeText) {
    grid::DataGrid& grid = m_control.IO_TDBG();
    bool cancel = false;
    Variant requested;
    Variant requested2;
    m_control.CurrentRequestedValues(requested, requested2);
    Variant oldValue =
        m_control.GridRecordset()->value(grid.column(column).dataField().toStdString());
    Variant newValue =
        isValidTime(timeText) ? Variant(timeText.toStdString()) : Variant(Variant::Null);
    Q_EMIT m_control.BeforeChange(colNumber, requested, requested2, oldValue, newValue, cancel);
    if (cancel) {
        return;
    }
    grid.column(column).setValue(newValue);
    m_control.setPopupEditActive(false);
    Q_EMIT m_control.AfterChange(colNumber, requested, requested2, newValue);
    commitGridRow(m_control);
}

void PopupTimeEditor::repositionGrid() {
    grid::DataGrid& grid = m_control.IO_TDBG();
    std::int32_t column = -1;
    Variant bookmark;
    ignoringFailure([&] { column = grid.currentColumn(); });
    ignoringFailure([&] { bookmark = grid.bookmark(); });
    ignoringFailure([&] { grid.setCurrentRow(0); });
    ignoringFailure([&] { grid.setCurrentColumn(0); });
    QCoreApplication::processEvents();
    ignoringFailure([&] { grid.setCurrentColumn(column); });
    ignoringFailure([&] { grid.setBookmark(bookmark); });
    QCoreApplication::processEvents();
}

}  // namespace esd
