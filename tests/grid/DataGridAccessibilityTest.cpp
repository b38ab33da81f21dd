// The grid as assistive technology and keyboard-only users meet it: the table's name and role,
// what each cell reads, and the keys that stand in for the mouse on a cell's button.
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "GridFixture.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/grid/VirtualKeys.h"

namespace esd::grid::test {
namespace {

// Runs once for each database backend; the harness builds the grid over a recordset on that
// backend.
class Accessibility : public ::testing::TestWithParam<esd::test::Backend>, public GridHarness {
public:
    Accessibility() : GridHarness(GetParam()) {}

protected:
    void SetUp() override {
        // Three rows, so each row index below maps to one fixture row.
        load(3);
        // Columns set up as the control sets up a day's records.
        m_grid->column(4).setCaption(QStringLiteral("Clock In"));
        m_grid->column(4).setNumberFormat(QStringLiteral("HH:MM AM/PM"));
        m_grid->column(4).setLocked(true);
        m_grid->column(4).setButton(true);
        m_grid->column(1).setCaption(QStringLiteral("Name"));
        // Qty is locked without a button, so its cells read "Read only".
        m_grid->column(2).setLocked(true);
        m_grid->column(2).setCaption(QStringLiteral("Qty"));
        GridColumn& reason = m_grid->column(5);
        reason.setCaption(QStringLiteral("Out Reason"));
        // With translate on, a Reason cell shows the text of the entry whose value it holds; the
        // entry for 0 has empty text, which row 2 (Reason 3 % 3 = 0) reads as "blank".
        reason.valueList().setTranslate(true);
        reason.valueList().setPresentation(ValueListPresentation::SortedComboBox);
        reason.valueList().add({Variant(std::int32_t{0}), QString()});
        reason.valueList().add({Variant(std::int32_t{1}), QStringLiteral("Lunch")});
        // A button on the value-list column makes F4 drop its list down.
        reason.setButton(true);
        // Key clicks in the tests go to the grid's view, so the grid needs the focus.
        m_grid->setFocus();
    }

    // Finds the accessible object of the view widget, which is the table that assistive technology
    // reads.
    QAccessibleInterface& table() {
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&m_grid->view());
        EXPECT_NE(table, nullptr);
        return *table;
    }
    // Goes through the table interface, so the cell found is the one a screen reader gets by row
    // and column.
    QAccessibleInterface& cell(int row, int column) {
        QAccessibleInterface* cell = table().tableInterface()->cellAt(row, column);
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
};

TEST_P(Accessibility, TheTableCarriesTheNameItIsGiven) {
    m_grid->setTableName(QStringLiteral("Clock in and out records"));
    EXPECT_EQ(table().role(), QAccessible::Table);
    EXPECT_EQ(table().text(QAccessible::Name), "Clock in and out records");
    // Only data rows count, here the three loaded.
    EXPECT_EQ(table().tableInterface()->rowCount(), 3);
}

struct CellCase {
    const char* name;
    int row;
    int column;
    const char* reads;
    const char* description;
};

// Rows of the fixture: ClockIn 08:00 + i minutes, Reason i % 3.
const CellCase cellCases[] = {
    {"TimeInItsDisplayFormat", 0, 4, "Clock In, 08:01 AM", "Press F4 to choose"},
    {"PlainTextCell", 1, 1, "Name, row 2", ""},
    {"LockedCellWithoutButton", 2, 2, "Qty, 30", "Read only"},
    {"ValueListShowsItsDisplayText", 0, 5, "Out Reason, Lunch", "Press F4 to choose"},
    {"EmptyDisplayReadsBlank", 2, 5, "Out Reason, blank", "Press F4 to choose"},
};

// SCOPED_TRACE adds the case name to any failure inside the loop.
TEST_P(Accessibility, EachCellReadsItsCaptionAndShownText) {
    for (const CellCase& c : cellCases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface& read = cell(c.row, c.column);
        EXPECT_EQ(read.role(), QAccessible::Cell);
        EXPECT_EQ(read.text(QAccessible::Name), c.reads);
        EXPECT_EQ(read.text(QAccessible::Description), c.description);
    }
}

// Changing a caption or a value must show in the next read without a reload; setValue writes the
// current row, so row 0 is made current first.
TEST_P(Accessibility, ACellFollowsItsValueAndCaption) {
    m_grid->column(1).setCaption(QStringLiteral("Employee"));
    m_grid->setCurrentRow(0);
    m_grid->column(1).setValue(Variant("Garcia"));
    EXPECT_EQ(cell(0, 1).text(QAccessible::Name), "Employee, Garcia");
}

// F4 and Alt+Down each press the button of the current cell once, passing its column, 4.
TEST_P(Accessibility, F4AndAltDownPressTheButtonOfTheCurrentCell) {
    QSignalSpy buttons(m_grid.get(), &DataGrid::cellButtonClick);
    m_grid->setCurrentRow(1);
    m_grid->setCurrentColumn(4);
    QTest::keyClick(&m_grid->view(), Qt::Key_F4);
    QTest::keyClick(&m_grid->view(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_EQ(buttons.count(), 2);
    EXPECT_EQ(buttons.at(0).at(0).toInt(), 4);
    // Alt+Down is taken as the button key, not as the arrow that moves to the next row.
    EXPECT_EQ(m_grid->currentRow(), 1) << "Alt+Down is no move to the next row";

    // A cell without a button has nothing to press.
    m_grid->setCurrentColumn(1);
    QTest::keyClick(&m_grid->view(), Qt::Key_F4);
    EXPECT_EQ(buttons.count(), 2);
}

// On a value-list column, F4 opens a combo box in the view and shows its list at once.
TEST_P(Accessibility, F4DropsTheValueListOfTheCurrentCellDown) {
    m_grid->setCurrentRow(0);
    m_grid->setCurrentColumn(5);
    QTest::keyClick(&m_grid->view(), Qt::Key_F4);
    auto* combo = m_grid->view().findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->view()->isVisible());
    // The list that drops down reads as the column it chooses for.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo->view());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "Out Reason");
}

// A window with a line edit before and after the grid, so the test can see where the focus goes
// when it leaves.
TEST_P(Accessibility, TabMovesBetweenCellsAndCtrlTabLeavesTheGrid) {
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(m_grid.get());
    auto* after = new QLineEdit(&window);
    layout->addWidget(after);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* focusAfter;  // null: the grid keeps the focus and its cell moves on
    };
    const Case cases[] = {
        {"TabMovesToTheNextCell", Qt::Key_Tab, {}, nullptr},
        {"CtrlTabLeavesForward", Qt::Key_Tab, Qt::ControlModifier, after},
        {"CtrlShiftTabLeavesBackward", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier,
         before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from row 1, column 1 with the focus in the view, so the cases do not
        // depend on one another.
        m_grid->setCurrentRow(1);
        m_grid->setCurrentColumn(1);
        m_grid->view().setFocus();
        QTest::keyClick(&m_grid->view(), c.key, c.modifiers);
        if (c.focusAfter == nullptr) {
            EXPECT_TRUE(m_grid->view().hasFocus());
            // Plain Tab moves one column, from 1 to 2, and the focus stays in the grid.
            EXPECT_EQ(m_grid->currentColumn(), 2);
        } else {
            EXPECT_TRUE(c.focusAfter->hasFocus());
            EXPECT_EQ(m_grid->currentColumn(), 1) << "leaving moves no cell";
        }
    }
    layout->removeWidget(m_grid.get());
    // Unhooks the grid from the window on the stack, since Qt deletes a widget's children with it
    // and the fixture deletes the grid itself.
    m_grid->setParent(nullptr);  // the fixture owns the grid
}

TEST_P(Accessibility, AReceiverThatSwallowsF4KeepsTheButtonShut) {
    QSignalSpy buttons(m_grid.get(), &DataGrid::cellButtonClick);
    // Setting the key code to 0 in keyDown swallows the key before the grid acts on it.
    QObject::connect(m_grid.get(), &DataGrid::keyDown, [](int& keyCode, int) { keyCode = 0; });
    m_grid->setCurrentRow(0);
    m_grid->setCurrentColumn(4);
    QTest::keyClick(&m_grid->view(), Qt::Key_F4);
    EXPECT_EQ(buttons.count(), 0);
}

// One instance of each test for every backend, named by the backend.
INSTANTIATE_TEST_SUITE_P(Engines, Accessibility, esd::test::AllBackends, esd::test::BackendName());

}  // namespace
}  // namespace esd::grid::test
