/*
 * Prints the clock in/out log for a date range. PrintClockInOutLog asks for the range and sort
 * order through ZAD_Print_IO_Log, rewrites the control's SQL with LogSql, loads the result into
 * the grid and prints it. The control's SQL, bookmark and current row are saved in a DayPosition
 * before that load, and restoreDay puts them back on both success and failure. The chosen
 * printer's names are returned through the three reference parameters, and ReleasePrinterSettings
 * runs last on both paths.
 */
#include "control/ClockInOutLog.h"

#include <utility>

#include "host/GlobalServices.h"
#include "output/PrintGrid.h"
#include "output/Print_Lib.h"
#include "output/ZAD_Print_IO_Log.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DroppedErrors.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "timecard/ControlContext.h"

namespace esd::output {

namespace {

// The dialog opens on the span from 7 days before today through today.
constexpr std::int32_t daysBack = 7;

QString shortDate(DateTime date) {
    return QString::fromStdString(vb::format(Variant(date.datePart()), "Short Date"));
}

struct DayPosition {
    QString sql;
    Variant bookmark;
    std::int32_t row = -1;
};

// Puts the control's day back: its SQL (reloading the rows), its current row and repainting.
// The reload opens new rows, whose bookmarks may differ from the old ones; the row then goes
// back to its old position.
void restoreDay(ControlContext& control, const DayPosition& day) {
    // Updates are switched back on first, undoing the freeze made for printing, so the reload
    // repaints the grid.
    grid::DataGrid& grid = control.grid();
    grid.setUpdatesEnabled(true);
    control.load(day.sql);
    try {
        grid.setBookmark(day.bookmark);
    } catch (const Error&) {
        try {
            // A saved row of -1 (no current row), or one past the reloaded row count, is skipped.
            if (day.row >= 0 && day.row < grid.rowCount()) {
                grid.setCurrentRow(day.row);
            }
        } catch (const Error&) {
            // The row may be gone after the reload.
        }
    }
}

}  // namespace

// Cuts ORDER BY and WHERE from the host's SQL (searched upper-cased) and ANDs a TimInDat range
// onto the old condition. For example, "SELECT ... WHERE a=1 OR b=2 ORDER BY z" with sortOrderBy 1
// and sortOrder 0 becomes "SELECT ... where (a=1 OR b=2) and (TimTable.TimInDat>=#d1# and
// TimTable.TimInDat<=#d2#) order by TimTable.TimInDat ASC ,xPaTB.pLasNam ASC ,...".
QString LogSql(const QString& sql, DateTime start, DateTime end, std::int16_t sortOrder,
               std::int16_t sortOrderBy) {
    // A reversed range is swapped, so a start after the end still selects the days between them.
    if (start > end) {
        std::swap(start, end);
    }
    QString select = sql;
    // Everything from the first " ORDER BY" on is dropped, since the log sets its own order.
    if (const qsizetype order = select.toUpper().indexOf(QStringLiteral(" ORDER BY")); order >= 0) {
        select = select.left(order).trimmed();
    }
    QString condition;
    if (const qsizetype where = select.toUpper().indexOf(QStringLiteral(" WHERE ")); where >= 0) {
        // Adding 7 skips the seven characters of " WHERE ".
        condition = select.mid(where + 7).trimmed();
        select = select.left(where).trimmed();
    }
    // The name table's alias follows the host's FROM: any "UXPATB" in the select picks UxPaTB,
    // otherwise xPaTB.
    const QString alias = select.toUpper().contains(QStringLiteral("UXPATB"))
                              ? QStringLiteral("UxPaTB")
                              : QStringLiteral("xPaTB");
    // The host's condition is kept whole: an "or" in it must not reach past the date range.
    if (!condition.isEmpty()) {
        condition = QLatin1Char('(') + condition + QLatin1Char(')');
    }
    condition += QStringLiteral(" and (TimTable.TimInDat>=#") + shortDate(start) +
                 QStringLiteral("# and TimTable.TimInDat<=#") + shortDate(end) +
                 QStringLiteral("#)");
    // sortOrder 0 sorts ascending, anything else descending. sortOrderBy 0 sorts by name then
    // date, anything else by date then name; the clock-in time always comes last.
    const QString r = sortOrder == 0 ? QStringLiteral(" ASC ") : QStringLiteral(" DESC ");
    const QString orderList =
        sortOrderBy == 0
            ? alias + ".pLasNam" + r + "," + alias + ".pFirNam" + r + ",TimTable.TimInDat" + r +
                  ",TimTable.TimInTim" + r + ";"
            : "TimTable.TimInDat" + r + "," + alias + ".pLasNam" + r + "," + alias +
                  ".pFirNam" + r + ",TimTable.TimInTim" + r + ";";
    return select + QStringLiteral(" where ") + condition + QStringLiteral(" order by ") +
           orderList;
}

void PrintClockInOutLog(ControlContext& control, QString& DeviceName, QString& DriverName,
                        QString& PortName) {
    ZAD_Print_IO_Log window(&control.widget());
    const std::shared_ptr<GlobalServices> services = control.services("PrintTG");
    // datePart drops the time, so the range runs over whole days.
    const DateTime today = services->CurrentDateTime(1).datePart();
    window.setStartingDate(DateTime(today.serial() - daysBack));
    window.setEndingDate(today);
    const int result = ui::ModalSeam::current().runDialog(window);
    // A canceled or unaccepted dialog returns before the grid or the printer is touched.
    if (window.Canceled() || result != QDialog::Accepted) {
        return;
    }

    grid::DataGrid& grid = control.grid();
    const QString logSql = LogSql(control.sql(), window.StartingDate(), window.EndingDate(),
                                  window.SortOrder(), window.SortOrderBy());
    // Captured before the log SQL replaces the grid's rows.
    const DayPosition day{control.sql(), grid.bookmark(), grid.currentRow()};
    try {
        control.load(logSql);
        Print_Lib::SetPrinterByName(DeviceName, DriverName, PortName);
        // Repainting stays off while the grid prints; restoreDay turns it back on.
        grid.setUpdatesEnabled(false);
        PrintGrid(grid, QStringLiteral("Clock In/Out Log"),
                  Print_Lib::CurrentDevMode().Orientation == 2, true, false);
    } catch (...) {
        // The host hears of the first failure; the day must come back all the same.
        ui::droppingErrors<Error>("bringing the day back after a failed log",
                                  [&] { restoreDay(control, day); });
        Print_Lib::ReleasePrinterSettings();
        throw;
    }
    // On success the printer names are read back before ReleasePrinterSettings, so the caller
    // keeps the printer that was used.
    const Print_Lib::PrinterSettings& settings = Print_Lib::CurrentSettings();
    DeviceName = Print_Lib::FixedName(settings.DeviceName);
    DriverName = Print_Lib::FixedName(settings.DriverName);
    PortName = Print_Lib::FixedName(settings.PortName);
    restoreDay(control, day);
    Print_Lib::ReleasePrinterSettings();
}

}  // namespace esd::output
