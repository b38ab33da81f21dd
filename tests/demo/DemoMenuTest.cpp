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
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ScriptedModalSeam.h"
#include "suite/PracticeServices.h"
#include "tests/support/TestDatabase.h"

namespace esd::test {
namespace {

constexpr int DeleteEntry = 0;
constexpr int ClockEntry = 1;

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
    ui::ModalSeamInstaller seamInstaller{seam};
};

TEST_P(DemoMenu, DeleteTheDayThenClockInAndOutAgain) {
    demo::DemoWindow window(m_services);
    window.resize(1100, 560);
    window.show();
    const std::int32_t pid = window.firstEmployee();
    window.showDay(pid, window.latestDayWithRecords(pid));
    auto* control = window.findChild<EmpSch_Detail*>();
    ASSERT_NE(control, nullptr);
    grid::DataGrid& grid = control->IO_TDBG();
    grid::GridView& view = grid.view();
    ASSERT_GT(grid.rowCount(), 0);
    const int firstColumn = view.columnViewportPosition(0) + 5;

    seam.queueMenuChoice(DeleteEntry);
    seam.queueAnswer(ui::vbYes);
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier,
                      view.visualRect(view.model()->index(0, 0)).center());
    QApplication::processEvents();
    EXPECT_EQ(control->IO_TDBG().rowCount(), 0) << "the first record takes the later ones";

    seam.queueMenuChoice(ClockEntry);
    seam.queueAnswer(ui::vbYes);
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier,
                      QPoint(firstColumn, view.viewport()->height() - 5));
    QApplication::processEvents();
    ASSERT_EQ(control->IO_TDBG().rowCount(), 1);
    EXPECT_TRUE(seam.menus().back().entries.at(ClockEntry).text.startsWith("&Clock in "));
    EXPECT_TRUE(control->GridRecordset()->isNullAt(0, 2)) << "clocked in: no clock-out yet";

    seam.queueMenuChoice(ClockEntry);
    seam.queueAnswer(ui::vbYes);
    control->IO_TDBG().setCurrentRow(0);
    QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(seam.menus().back().entries.at(ClockEntry).text.startsWith("&Clock out "));
    ASSERT_EQ(control->IO_TDBG().rowCount(), 1);
    EXPECT_FALSE(control->GridRecordset()->isNullAt(0, 2)) << "clocked out";
    EXPECT_EQ(seam.unusedAnswers(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoMenu, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
