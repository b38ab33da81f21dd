// The demo window's context menu on a freshly created and seeded practice, on both engines:
// deleting a day's first record with the later ones, then clocking the employee in and out
// again, each result in the grid at once. Menu choices and answers go through the modal seam;
// the mouse and the keys reach the real grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "control/EmpSch_Detail.h"
#include "demo/DemoWindow.h"
#include "demo/PracticeDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "platform/ui/MessageBoxCodes.h"
#include "tests/support/ScriptedModalSeam.h"
#include "platform/values/Vb.h"
#include "suite/PracticeServices.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

// Index of an entry in the context menu: queueMenuChoice picks the entry by this position, and the
// tests read the label back from the recorded menu at the same position.
constexpr int DeleteEntry = 0;
constexpr int ClockEntry = 1;

// Each test gets its own TestDatabase on the engine named by the parameter, opens the practice in
// it and builds the services from that connection, so no test sees another's deletions or inserts.
class DemoMenu : public ::testing::TestWithParam<Backend> {
protected:
    DemoMenu() : m_database(GetParam()) {
        suite::PracticeConfig config;
        config.connection = demo::openPractice(m_database.target());
        m_services = std::make_shared<suite::PracticeServices>(std::move(config));
    }

    TestDatabase m_database;
    std::shared_ptr<suite::PracticeServices> m_services;
    ui::ScriptedModalSeam seam;
    // Declared after seam because members are built in declaration order and destroyed in reverse,
    // so the seam already exists when the installer takes it and still exists when the installer
    // is torn down.
    ui::ModalSeamInstaller seamInstaller{seam};
};

TEST_P(DemoMenu, DeleteTheDayThenClockInAndOutAgain) {
    demo::DemoWindow window(m_services);
    window.resize(1100, 560);
    window.show();
    // The latest day that has records is chosen so the grid starts non-empty, which the row count
    // check below requires before anything can be deleted.
    const std::int32_t pid = window.firstEmployee();
    window.showDay(pid, window.latestDayWithRecords(pid));
    auto* control = window.findChild<EmpSch_Detail*>();
    ASSERT_NE(control, nullptr);
    grid::DataGrid& grid = gridOf(*control);
    grid::GridView& view = grid.view();
    ASSERT_GT(grid.rowCount(), 0);
    // An x position five pixels inside the first column, kept for the later click below the last
    // row, where no cell is left to take a rectangle from.
    const int firstColumn = view.columnViewportPosition(0) + 5;

    // The menu and the confirmation open modally inside the click, so both answers are queued
    // beforehand and are used in order: first the menu entry, then Yes.
    seam.queueMenuChoice(DeleteEntry);
    seam.queueAnswer(ui::vbYes);
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier,
                      view.visualRect(view.model()->index(0, 0)).center());
    // Lets the posted work from the menu action reach the grid before its rows are counted.
    QApplication::processEvents();
    EXPECT_EQ(gridOf(*control).rowCount(), 0) << "the first record takes the later ones";

    seam.queueMenuChoice(ClockEntry);
    seam.queueAnswer(ui::vbYes);
    // Five pixels above the viewport's bottom lies below every row once the day is empty, so the
    // menu is opened on blank space and offers clocking in.
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(firstColumn, view.viewport()->height() - 5));
    QApplication::processEvents();
    ASSERT_EQ(gridOf(*control).rowCount(), 1);
    EXPECT_TRUE(seam.menus().back().entries.at(ClockEntry).text.startsWith("&Clock in "));
    EXPECT_TRUE(gridRowsOf(*control)->isNullAt(0, 2)) << "clocked in: no clock-out yet";

    seam.queueMenuChoice(ClockEntry);
    seam.queueAnswer(ui::vbYes);
    // Keyboard path to the same menu: the current row is set first so the menu acts on the one
    // record. If no new menu were recorded, back() would still be the clock-in menu and the label
    // check below would fail.
    gridOf(*control).setCurrentRow(0);
    QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(seam.menus().back().entries.at(ClockEntry).text.startsWith("&Clock out "));
    ASSERT_EQ(gridOf(*control).rowCount(), 1);
    EXPECT_FALSE(gridRowsOf(*control)->isNullAt(0, 2)) << "clocked out";
    // Zero means each queued Yes was asked for, so every action put its confirmation question.
    EXPECT_EQ(seam.unusedAnswers(), 0U);
}

// A day whose records lie at two offices: the workstation's office (1) shows and acts on its own
// records only, so deleting its first record takes its later ones and leaves the other office's.
TEST_P(DemoMenu, TheDayIsTheRecordsOfTheWorkstationsOffice) {
    // The services' own connection is used to read and seed data, so the window sees the inserted
    // rows.
    data::Connection& connection = *m_services->Connection();
    // Finds the groups of one employee's records on one day at offices other than 1; with TimInDat
    // descending, the first row is the latest such day.
    auto elsewhere = connection.openRecordset(
        "SELECT TimPid, TimInDat, COUNT(*) FROM TimTable WHERE OffLocID <> 1 "
        "GROUP BY TimPid, TimInDat ORDER BY TimInDat DESC, TimPid");
    ASSERT_FALSE(elsewhere->eof());
    const std::int32_t pid = vb::toLong(elsewhere->value(0));
    // datePart drops any time of day, so the value can be bound as the day in the later queries
    // and passed to showDay.
    const DateTime day = vb::toDate(elsewhere->value(1)).datePart();
    const std::int32_t otherOfficeRecords = vb::toLong(elsewhere->value(2));
    elsewhere->close();
    // Counts the employee's records on that day whose OffLocID matches the SQL tail passed as
    // text, "= 1" or "<> 1"; only the employee and the day are bound as parameters.
    const auto countAt = [&](const char* office) {
        const Variant params[] = {pid, day};
        auto rows = connection.openRecordset(
            std::string("SELECT COUNT(*) FROM TimTable WHERE TimPid = ? AND TimInDat = ? AND "
                        "OffLocID ") + office,
            data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified,
            params);
        // COUNT(*) always yields exactly one row, so the value is read without an eof check.
        const std::int32_t count = vb::toLong(rows->value(0));
        rows->close();
        return count;
    };
    ASSERT_EQ(countAt("= 1"), 0) << "the seeded day lies at another office only";
    // Adds two records at office 1 on that day, 1:00 to 1:30 and 2:00 to 2:30, so the later one
    // sorts after the first.
    for (const int hour : {1, 2}) {
        // Parameter order follows the placeholders: employee, in-date, in-time, out-date,
        // out-time.
        const Variant params[] = {pid, day, DateTime::fromTime(hour, 0, 0), day,
                                  DateTime::fromTime(hour, 30, 0)};
        connection.execute(
            "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
            "TimInReaIdx, TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) "
            "VALUES (?, ?, ?, ?, ?, 0, 0, -1, 0, 1)",
            params);
    }

    demo::DemoWindow window(m_services);
    window.resize(1100, 560);
    window.show();
    window.showDay(pid, day);
    auto* control = window.findChild<EmpSch_Detail*>();
    ASSERT_NE(control, nullptr);
    grid::GridView& view = gridOf(*control).view();
    ASSERT_EQ(gridOf(*control).rowCount(), 2) << "only this office's records";

    seam.queueMenuChoice(DeleteEntry);
    seam.queueAnswer(ui::vbYes);
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier,
                      view.visualRect(view.model()->index(0, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(gridOf(*control).rowCount(), 0) << "the first record takes the later one";
    EXPECT_EQ(countAt("= 1"), 0);
    // The other office's count must equal its count from before the inserts and the delete.
    EXPECT_EQ(countAt("<> 1"), otherOfficeRecords) << "the other office's records stay";
}

// Runs every test of the suite once for each engine in AllBackends, naming each run with
// BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, DemoMenu, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
