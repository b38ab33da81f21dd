/*
 * Builds the two SELECT statements the demo hands to the control as complete text: one person's
 * day and one office's log. Each value is written into the statement with QString::arg, in the
 * order of its %1, %2 and %3 markers.
 */
#include "demo/DaySql.h"

#include "platform/values/Vb.h"

namespace esd::demo {

QString daySql(std::int32_t pid, DateTime day, std::int32_t office) {
    // Only the date part is formatted, so any time of day carried by `day` never reaches the #...#
    // literal. The equality on TimInDat therefore matches records stored with a bare date, as the
    // window's addRecord writes them.
    const std::string dayText = vb::format(Variant(day.datePart()), "mm/dd/yyyy");
    // TimID follows TimInTim in the ORDER BY so that records clocked in at the same time keep one
    // order across reloads.
    return QStringLiteral(
               "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
               "TimTable.TimOutTim AS [Clock Out], TimTable.TimInReaIdx AS [In Reason], "
               "TimTable.TimOutReaIdx AS [Out Reason], TimTable.TimID, xPaTB.PID, "
               "TimTable.TimOutDat AS [Out Date] "
               "FROM TimTable INNER JOIN PaTable AS xPaTB ON TimTable.TimPid = xPaTB.PID"
               " WHERE TimTable.TimPid = %1 AND TimTable.TimInDat = #%2# AND TimTable.OffLocID = %3"
               " ORDER BY TimTable.TimInTim, TimTable.TimID")
        .arg(pid)
        .arg(QString::fromStdString(dayText))
        .arg(office);
}

QString logSql(std::int32_t office) {
    // The LEFT JOINs keep records whose reason index matches no ReaTable row; their reason columns
    // then come out null.
    return QStringLiteral(
               "SELECT xPaTB.pLasNam AS [Last Name], xPaTB.pFirNam AS [First Name], "
               "TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
               "TimTable.TimOutTim AS [Clock Out], InRea.ReaDes AS [In Reason], "
               "OutRea.ReaDes AS [Out Reason] "
               "FROM TimTable INNER JOIN PaTable AS xPaTB ON TimTable.TimPid = xPaTB.PID "
               "LEFT JOIN ReaTable AS InRea ON TimTable.TimInReaIdx = InRea.ReaID "
               "LEFT JOIN ReaTable AS OutRea ON TimTable.TimOutReaIdx = OutRea.ReaID"
               " WHERE TimTable.OffLocID = %1 AND TimTable.TimRecSeq = -1")
        .arg(office);
}

}  // namespace esd::demo
