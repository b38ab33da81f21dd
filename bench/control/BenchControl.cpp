/*
 * Sets up the shared bench control. The constructor opens a SQLite connection on the seeded
 * practice file, wraps it in practice services handed to the control, then sizes and shows the
 * control. describeAndStyle then loads reason colours and column types before refreshing, and
 * paintOnce grabs the grid as a pixmap.
 */
#include "bench/control/BenchControl.h"

#include <benchmark/benchmark.h>

#include <QPixmap>

#include "bench/support/SeededPractice.h"
#include "control/EmpSch_Detail.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/values/Vb.h"
#include "suite/PracticeServices.h"
#include "tests/support/ControlParts.h"

namespace esd::bench {

namespace {
constexpr int RowPixels = 24;  // a little above the grid's row height, so rows never spill over
constexpr int HeaderPixels = 30;
// Zero-based index of [Out Reason] in logSql's SELECT (Date 0, Clock In 1, Clock Out 2, In Reason
// 3, Out Reason 4).
constexpr std::int32_t OutReasonField = 4;
}  // namespace

QString logSql(std::int64_t limit) {
    QString sql = QStringLiteral(
        "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
        "TimTable.TimOutTim AS [Clock Out], TimTable.TimInReaIdx AS [In Reason], "
        "TimTable.TimOutReaIdx AS [Out Reason], TimTable.TimID, xPaTB.PID, xPaTB.pLasNam, "
        "xPaTB.pFirNam FROM TimTable INNER JOIN PaTable AS xPaTB ON TimTable.TimPid = xPaTB.PID"
        " WHERE TimTable.TimID > 0");
    if (limit > 0) {
        // With limit 1000 only TimIDs 1 to 1000 pass, and the ORDER BY keeps them first.
        sql += QStringLiteral(" AND TimTable.TimID <= %1").arg(limit);
    }
    return sql + QStringLiteral(" ORDER BY TimTable.TimID");
}

// A timeRecords of zero or below falls back to BenchTimeRecords.
BenchControl::BenchControl(int visibleRows, std::int64_t timeRecords)
    : m_file(QString::fromStdString(
          seededSqliteFile(timeRecords > 0 ? timeRecords : BenchTimeRecords))),
      m_control(std::make_unique<EmpSch_Detail>()) {
    suite::PracticeConfig config;
    config.connection = data::Connection::open("sqlite:" + m_file.toStdString());
    m_services = std::make_shared<suite::PracticeServices>(std::move(config));
    m_control->IGH()->setGIC(m_services);
    // Height covers the header plus whole rows: 25 visible rows give 30 + 25 * 24 = 630 pixels.
    m_control->resize(900, HeaderPixels + visibleRows * RowPixels);
    m_control->show();
}

BenchControl::~BenchControl() = default;

void BenchControl::describeAndStyle() {
    auto reasons = m_services->Connection()->openRecordset(
        "SELECT ReaID, ReaForCol, ReaBacCol FROM ReaTable WHERE ReaForCol IS NOT NULL");
    for (; !reasons->eof(); reasons->moveNext()) {
        m_control->ReasonColorArray(vb::toInteger(reasons->value(0)), vb::toLong(reasons->value(1)),
                                    vb::toLong(reasons->value(2)));
    }
    reasons->close();
    const auto cols = m_control->Columns();
    // ITEM is one-based here, so 1 to 5 are Date to Out Reason, the same column OutReasonField
    // counts from zero.
    cols->ITEM(1)->setColType(ctDate);
    cols->ITEM(2)->setColType(ctTime);
    cols->ITEM(3)->setColType(ctTime);
    cols->ITEM(4)->setColType(ctInReason);
    cols->ITEM(5)->setColType(ctOutReason);
    m_control->setRowStyleBaseOnCol(OutReasonField);
    m_control->RefreshRecord();
}

void BenchControl::paintOnce() {
    const QPixmap shown = test::gridOf(*m_control).grab();
    // Using the grab's cache key keeps the paint from being optimised away.
    benchmark::DoNotOptimize(shown.cacheKey());
}

}  // namespace esd::bench
