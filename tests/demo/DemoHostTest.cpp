// The demo host: the day's SQL it composes, and its window on a freshly created and seeded
// practice, on both engines.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <string>

#include "control/EmpSch_Detail.h"
#include "demo/DaySql.h"
#include "demo/DemoWindow.h"
#include "demo/PracticeDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/values/Vb.h"
#include "suite/PracticeServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

// pid, day and office are passed to daySql. where holds the exact WHERE clause expected for them.
struct DaySqlCase {
    const char* name;
    std::int32_t pid;
    DateTime day;
    std::int32_t office;
    const char* where;
};

class DemoDaySql : public ::testing::TestWithParam<DaySqlCase> {};

// Apart from the WHERE clause the statement is fixed. Sorting by clock-in and then TimID gives
// records with the same clock-in a set order.
TEST_P(DemoDaySql, WritesPersonAndPaddedDayIntoTheHostStatement) {
    const DaySqlCase& c = GetParam();
    const std::string expected =
        "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
        "TimTable.TimOutTim AS [Clock Out], TimTable.TimInReaIdx AS [In Reason], "
        "TimTable.TimOutReaIdx AS [Out Reason], TimTable.TimID, xPaTB.PID, "
        "TimTable.TimOutDat AS [Out Date] "
        "FROM TimTable INNER JOIN PaTable AS xPaTB ON TimTable.TimPid = xPaTB.PID WHERE " +
        std::string(c.where) + " ORDER BY TimTable.TimInTim, TimTable.TimID";
    EXPECT_EQ(demo::daySql(c.pid, c.day, c.office).toStdString(), expected);
}

// Each case's name becomes the test name. 2026-03-05 must come out as #03/05/2026#, with two
// digits each for month and day. 14:05 on 2026-12-11 must lose its time and give #12/11/2026#.
INSTANTIATE_TEST_SUITE_P(
    Days, DemoDaySql,
    ::testing::Values(
        DaySqlCase{"SingleDigitMonthAndDayArePadded", 7, DateTime::fromDate(2026, 3, 5), 1,
                   "TimTable.TimPid = 7 AND TimTable.TimInDat = #03/05/2026# AND "
                   "TimTable.OffLocID = 1"},
        DaySqlCase{"TimeOfDayIsDropped", 1042, DateTime::fromDateTime(2026, 12, 11, 14, 5, 0),
                   2,
                   "TimTable.TimPid = 1042 AND TimTable.TimInDat = #12/11/2026# AND "
                   "TimTable.OffLocID = 2"}),
    [](const auto& info) { return std::string(info.param.name); });

class DemoWindowOnPractice : public ::testing::TestWithParam<Backend> {
protected:
    // Each test gets its own database on the chosen backend. openPractice opens it as a practice,
    // and the services are built on that connection.
    DemoWindowOnPractice() : m_database(GetParam()) {
        suite::PracticeConfig config;
        config.connection = demo::openPractice(m_database.target());
        m_services = std::make_shared<suite::PracticeServices>(std::move(config));
    }

    TestDatabase m_database;
    std::shared_ptr<suite::PracticeServices> m_services;
};

TEST_P(DemoWindowOnPractice, ShowsTheDefaultDayFormattedWithReasonTextsAndColours) {
    demo::DemoWindow window(m_services);
    window.resize(1100, 560);
    const std::int32_t pid = window.firstEmployee();
    ASSERT_NE(pid, 0);
    // latestDayWithRecords picks a day on which this person has seeded records, so the grid has
    // rows.
    window.showDay(pid, window.latestDayWithRecords(pid));

    auto* control = window.findChild<EmpSch_Detail*>();
    ASSERT_NE(control, nullptr);
    grid::DataGrid& grid = gridOf(*control);
    ASSERT_GT(grid.rowCount(), 0) << "the default day has records";
    EXPECT_EQ(control->Pid(), pid);
    EXPECT_TRUE(grid.fetchRowStyle());

    const grid::RecordsetModel& model = grid.model();
    // Dates must show as two-digit month and day with a four-digit year. Times must show a
    // two-digit hour and minute followed by AM or PM.
    const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$"));
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d [AP]M$"));
    EXPECT_TRUE(date.match(model.displayText(0, demo::dayfield::Date)).hasMatch());
    EXPECT_TRUE(time.match(model.displayText(0, demo::dayfield::ClockIn)).hasMatch())
        << model.displayText(0, demo::dayfield::ClockIn).toStdString();
    const QString inReason = model.displayText(0, demo::dayfield::InReason);
    EXPECT_FALSE(inReason.isEmpty());
    bool isNumber = false;
    // If the text parses as an integer, the raw reason index is on screen instead of the reason's
    // text.
    inReason.toInt(&isNumber);
    EXPECT_FALSE(isNumber) << "reasons show as texts: " << inReason.toStdString();
    // The TimID and PID columns are hidden but still in the model. The colour test reads TimID
    // from the model for that reason.
    EXPECT_FALSE(grid.column(demo::dayfield::TimID).isVisible());
    EXPECT_FALSE(grid.column(demo::dayfield::PID).isVisible());
    EXPECT_EQ(grid.column(demo::dayfield::Date).caption(), "Date");
    EXPECT_EQ(grid.column(demo::dayfield::OutReason).caption(), "Out Reason");
}

// Each row takes the colours its clock-out reason has in the reason table.
TEST_P(DemoWindowOnPractice, RowsTakeTheColoursOfTheirClockOutReason) {
    demo::DemoWindow window(m_services);
    const std::int32_t pid = window.firstEmployee();
    window.showDay(pid, window.latestDayWithRecords(pid));
    grid::DataGrid& grid = test::gridOf(*window.findChild<EmpSch_Detail*>());
    ASSERT_GT(grid.rowCount(), 0);
    for (std::int32_t row = 0; row < grid.rowCount(); ++row) {
        SCOPED_TRACE(row);
        // The hidden TimID cell is read as text and turned into an int so it can be bound as the
        // query's parameter.
        const Variant timId[] = {Variant(grid.model().displayText(row, demo::dayfield::TimID)
                                             .toInt())};
        auto reason = m_services->Connection()->openRecordset(
            "SELECT ReaForCol, ReaBacCol FROM TimTable INNER JOIN ReaTable ON "
            "TimTable.TimOutReaIdx = ReaTable.ReaID WHERE TimTable.TimID = ?",
            data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified,
            timId);
        // The join runs through TimOutReaIdx, so a record whose clock-out reason is missing from
        // ReaTable would return no row.
        ASSERT_FALSE(reason->eof()) << "every seeded record has a clock-out reason";
        const auto fore = static_cast<std::uint32_t>(vb::toLong(reason->value(0)));
        const auto back = static_cast<std::uint32_t>(vb::toLong(reason->value(1)));
        reason->close();
        grid::RowStyle style;
        // The grid's style callback fills style for the row's bookmark. Its colours must equal the
        // stored ReaForCol and ReaBacCol.
        grid.styleCallbacks()->rowStyle(grid.rowBookmark(row), style);
        EXPECT_EQ(style.foreground, fore);
        EXPECT_EQ(style.background, back);
    }
}

TEST_P(DemoWindowOnPractice, OpeningAgainKeepsTheSeededPractice) {
    const auto count = [this] {
        auto rows = m_services->Connection()->openRecordset("SELECT COUNT(*) FROM TimTable");
        const std::int32_t n = vb::toLong(rows->value(0));
        rows->close();
        return n;
    };
    const std::int32_t before = count();
    ASSERT_GT(before, 0);
    // Opens the same target a second time. The record count must stay the same, so opening again
    // neither adds seed rows nor removes existing ones.
    demo::openPractice(m_database.target());
    EXPECT_EQ(count(), before);
}

// Runs every DemoWindowOnPractice test once for each backend in AllBackends.
INSTANTIATE_TEST_SUITE_P(Backends, DemoWindowOnPractice, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
