/*
 * Builds the five menu actions in Entry order; triggering one stores its index in m_tag. The
 * grid's mouseUp and keyDown signals are routed here. Both handlers hide the insert entries, make
 * the row current and selected, enable "&Delete" and call openMenu. openMenu enables the clock and
 * insert entries from the context, sets the clock caption, shows the menu modally and, once it
 * closes, lets dispatch run whatever m_tag names. Both handlers run inside guardUserAction.
 */
#include "control/ContextMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <algorithm>
#include <iterator>

#include "control/RowDeletion.h"
#include "host/GlobalServices.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/VirtualKeys.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/UserAction.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "timecard/ControlContext.h"
#include "timecard/RecordInsertion.h"
#include "timecard/TimeRecordStore.h"

namespace esd {

namespace {

constexpr int RightButton = 2;
constexpr double TwipsPerInch = 1440.0;
constexpr const char* ClockOutField = "Clock Out";
constexpr const char* KeyField = "TimID";

// Pixels to twips at the given dots per inch: at 96 dpi, 96 px gives 1440 twips and 48 px gives
// 720.
float toTwips(double pixels, int dpi) {
    return static_cast<float>(pixels * TwipsPerInch / dpi);
}

}  // namespace

ContextMenu::ContextMenu(ControlContext& context) : m_context(context), m_clocking(context) {
    QMenu& menu = m_context.menu();
    menu.setTitle(QStringLiteral("Right Click"));
    // The title names the menu for code; a screen reader says what the menu acts on.
    menu.setAccessibleName(QStringLiteral("Time record"));
    // The empty caption at index 2 becomes a separator, so each action's position matches its
    // Entry value; entry() relies on this order.
    const QString captions[] = {QStringLiteral("&Delete"), QStringLiteral("&Add"), QString(),
                                QStringLiteral("Insert &Before"), QStringLiteral("Insert &After")};
    for (int index = 0; index < static_cast<int>(std::size(captions)); ++index) {
        QAction* action =
            index == Separator ? menu.addSeparator() : menu.addAction(captions[index]);
        // Each action writes its own index, "0" to "4", into m_tag.
        connect(action, &QAction::triggered, this,
                [this, index] { m_tag = QString::number(index); });
    }
    grid::DataGrid& grid = m_context.grid();
    connect(&grid, &grid::DataGrid::mouseUp, this, &ContextMenu::MouseUp);
    connect(&grid, &grid::DataGrid::keyDown, this, &ContextMenu::KeyDown);
}

QAction& ContextMenu::entry(Entry index) const {
    return *m_context.menu().actions().at(index);
}

void ContextMenu::MouseUp(int Button, int Shift, double X, double Y) {
    ui::guardUserAction(&m_context.widget(), [&] {
        grid::DataGrid& grid = m_context.grid();
        // A release outside every column raises no MouseUp to the host and opens no menu.
        const std::int32_t column = grid.columnAtX(X);
        if (column < 0) {
            return;
        }
        std::int16_t button = static_cast<std::int16_t>(Button);
        std::int16_t shift = static_cast<std::int16_t>(Shift);
        float x = toTwips(X, grid.logicalDpiX());
        float y = toTwips(Y, grid.logicalDpiY());
        bool cancel = false;
        bool requery = false;
        Variant bookmark;
        // The host answers through the references: cancel stops the menu, requery reloads the grid
        // recordset first.
        m_context.raiseMouseUp(button, shift, x, y, cancel, requery, bookmark);
        if (requery && m_context.gridRecordset()) {
            m_context.gridRecordset()->requery();
        }
        if (cancel) {
            return;
        }
        // The insert entries are reset before the button check, so every release over a column
        // leaves them hidden until openMenu shows them again.
        for (const Entry insertEntry : {Separator, InsertBeforeEntry, InsertAfterEntry}) {
            entry(insertEntry).setVisible(false);
            entry(insertEntry).setEnabled(false);
        }
        // For example, a left click, or a right click with Shift, ends here with no menu.
        if (button != RightButton || shift != 0) {
            return;
        }
        // A click below the last row gives a negative row; the menu still opens, with "&Delete"
        // and the insert entries disabled.
        const std::int32_t row = grid.rowAtY(Y);
        const bool overRow = row >= 0;
        if (overRow) {
            if (grid.dataChanged()) {
                grid.resetDataChanged();
            }
            grid.setCurrentColumn(column);
            grid.setCurrentRow(row);
            selectCurrentRowUnlessSelected();
            entry(DeleteEntry).setEnabled(m_context.rightToDeleteRow());
        } else {
            entry(DeleteEntry).setEnabled(false);
        }
        openMenu(overRow, QPointF(X, Y).toPoint());
    });
}

void ContextMenu::KeyDown(int& KeyCode, int Shift) {
    if (!grid::opensContextMenu(KeyCode, Shift)) {
        return;
    }
    // The key is zeroed through the reference before the guarded part runs, so it stays zeroed
    // even when that part fails.
    KeyCode = 0;
    ui::guardUserAction(&m_context.widget(), [&] {
        grid::DataGrid& grid = m_context.grid();
        for (const Entry insertEntry : {Separator, InsertBeforeEntry, InsertAfterEntry}) {
            entry(insertEntry).setVisible(false);
            entry(insertEntry).setEnabled(false);
        }
        const std::int32_t row = grid.currentRow();
        const bool overRow = row >= 0;
        QPoint cellCorner(0, 0);
        if (overRow) {
            if (grid.dataChanged()) {
                grid.resetDataChanged();
            }
            selectCurrentRowUnlessSelected();
            entry(DeleteEntry).setEnabled(m_context.rightToDeleteRow());
            // The menu opens at the lower left corner of the current cell, using column 0 when no
            // column is current: a row top of 40 and a row height of 20 put it at y 60.
            cellCorner = QPoint(grid.columnLeft(std::max(grid.currentColumn(), 0)),
                                grid.rowTop(row) + grid.rowHeight());
        } else {
            entry(DeleteEntry).setEnabled(false);
        }
        openMenu(overRow, cellCorner);
    });
}

void ContextMenu::selectCurrentRowUnlessSelected() {
    grid::DataGrid& grid = m_context.grid();
    grid::SelectedBookmarks& selected = grid.selectedBookmarks();
    // A row already in the selection keeps the whole selection.
    if (selected.contains(grid.bookmark())) {
        return;
    }
    const auto rows = m_context.gridRecordset();
    // A row that cannot be selected leaves the menu usable: the records start over at the first.
    try {
        // A selection elsewhere would have "&Delete" remove rows the user did not point at.
        selected.clear();
        selected.add(grid.bookmark());
        QCoreApplication::processEvents();
        rows->setBookmark(grid.bookmark());
        QCoreApplication::processEvents();
    } catch (const Error&) {
        // When selecting fails, the records move to the first row; with no rows at all, that
        // failure is swallowed as well.
        try {
            rows->moveFirst();
        } catch (const Error&) {
            // No rows at all: there is nothing to be on.
        }
    }
}

bool ContextMenu::clockInOffered() const {
    const Variant day = m_context.currentDate();
    // Without a date or a person the clock entry offers clocking in.
    if (!vb::isDate(day) || m_context.pid() == 0) {
        return true;
    }
    // An open record on the day offers clocking out instead.
    return !TimeRecordStore(*m_context.services("EmpSch_Detail.MouseUp"))
                .HasOpenRecord(m_context.pid(), vb::toDate(day));
}

QString ContextMenu::clockCaption(bool clockIn) const {
    const Variant day = m_context.currentDate();
    if (!vb::isDate(day) || m_context.pid() == 0) {
        return QStringLiteral("&Clock in");
    }
    // The fifth name part is used as the display name; a shorter list leaves it empty, giving for
    // example "&Clock in  for <day>".
    const std::vector<std::string> name = m_context.heldServices()->PersonName(m_context.pid());
    const std::string displayName = name.size() > 4 ? name[4] : std::string();
    return QString::fromStdString("&Clock " + std::string(clockIn ? "in" : "out") + " " +
                                  displayName + " for " + vb::standardText(vb::toDate(day)));
}

void ContextMenu::openMenu(bool overRow, const QPoint& gridPos) {
    const bool hasDay = vb::isDate(m_context.currentDate());
    const bool mayAdd = hasDay && m_context.pid() != 0 && m_context.rightToAddRow();
    entry(ClockEntry).setEnabled(mayAdd);

    const bool insertAllowed = mayAdd && overRow;
    for (const Entry insertEntry : {Separator, InsertBeforeEntry}) {
        entry(insertEntry).setVisible(true);
        entry(insertEntry).setEnabled(insertAllowed);
    }
    entry(InsertAfterEntry).setVisible(true);
    // Enabled only when the recordset has a "Clock Out" field, a current row, and a date in that
    // field. Otherwise the entry keeps the disabled state the handlers set.
    if (insertAllowed) {
        const auto rows = m_context.gridRecordset();
        const std::int32_t clockOut = rows ? rows->fieldIndex(ClockOutField) : -1;
        entry(InsertAfterEntry)
            .setEnabled(clockOut >= 0 && rows->currentRow() >= 0 &&
                        vb::isDate(rows->value(clockOut)));
    }

    // Worked out before the menu opens and handed to dispatch, so the action run is the one the
    // caption named.
    const bool clockIn = clockInOffered();
    entry(ClockEntry).setText(clockCaption(clockIn));

    // Cleared first, so a dismissed menu leaves "" and dispatch does nothing.
    m_tag.clear();
    QMenu& menu = m_context.menu();
    ui::ModalSeam::current().popupMenu(menu, m_context.grid().mapToGlobal(gridPos));
    // Pending messages run before the choice is dispatched.
    QCoreApplication::processEvents();
    dispatch(clockIn);
}

void ContextMenu::dispatch(bool clockIn) {
    if (m_tag == QLatin1String("0")) {
        RowDeletion(m_context).DeleteSelectedRows();
    } else if (m_tag == QLatin1String("1")) {
        m_clocking.ClockAction(clockIn);
    } else if (m_tag == QLatin1String("3") || m_tag == QLatin1String("4")) {
        // The TimID of the recordset's current row; tag "3" inserts before it, "4" after it.
        const std::int32_t timId = vb::toLong(m_context.gridRecordset()->value(KeyField));
        RecordInsertion(m_context).InsertRecord(m_tag == QLatin1String("3"), timId);
    }
}

}  // namespace esd
