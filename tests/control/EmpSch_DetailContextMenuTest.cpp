// The context menu on a real practice, SQLite and PostgreSQL alike: mouse events and keys sent to
// the real grid, the host's MouseUp answers, the entries' captions and states, and what each
// choice runs.
#include <gtest/gtest.h>

#include <QMenu>

#include "platform/ui/MessageBoxCodes.h"
#include "tests/control/MenuPractice.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

using ContextMenu = MenuPractice;

// Captions in menu order for a person whose record on the shown day is still open: Delete, the
// clock entry naming the person and the date, a separator written as "-", then the two insert
// entries. Every entryEnabled vector in these tests uses the same five positions, so the
// separator's place reads true only when all entries are on.
const std::vector<QString> ClockOutEntries = {"&Delete", "&Clock out Elena Garcia for 3/5/2026",
                                              "-", "Insert &Before", "Insert &After"};

// Right-clicking cell (3, 1) moves the current cell there. It selects only that row, and the
// control's row source follows the grid to row 3, not just the widget.
TEST_P(ContextMenu, RightClickOnARowMakesItCurrentSelectsItAndOffersEveryEntry) {
    showDay(Pid);
    rightClick(3, 1);

    // MouseUp carries the button, then the modifiers: 2 for the right button and 0 for none.
    // OnlyAPlainRightClickOpensTheMenu shows the other codes: 1 for the left button, 1 for Shift,
    // 2 for Ctrl.
    EXPECT_EQ(log, (Log{"MouseUp 2 0"}));
    ASSERT_EQ(seam.menus().size(), 1U);
    EXPECT_EQ(entryTexts(lastMenu()), ClockOutEntries);
    EXPECT_EQ(entryEnabled(lastMenu()), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_EQ(grid().currentRow(), 3);
    EXPECT_EQ(grid().currentColumn(), 1);
    ASSERT_EQ(grid().selectedBookmarks().count(), 1);
    EXPECT_EQ(grid().selectedBookmarks().first(), grid().rowBookmark(3));
    // The row source behind the control must agree with the grid. Otherwise a menu choice would
    // act on a different record than the one highlighted.
    EXPECT_EQ(gridRowsOf(control)->currentRow(), 3);
    EXPECT_EQ(menuOf(control).title(), "Right Click");
}

// A right-click inside the selection keeps every selected row. A right-click outside it, or with
// nothing selected, replaces the selection with the clicked row.
TEST_P(ContextMenu, RightClickKeepsASelectionItFallsInAndReplacesOneItMisses) {
    struct Case {
        const char* name;
        std::vector<int> selectedBefore;
        int clickedRow;
        std::vector<int> selectedAfter;
    };
    // Row 4 lies in {0, 4}, so both rows stay. Row 4 misses {0, 1}, so the selection becomes {4}.
    // An empty selection becomes the clicked row 2.
    const Case cases[] = {
        {"InsideTheSelection", {0, 4}, 4, {0, 4}},
        {"OutsideTheSelection", {0, 1}, 4, {4}},
        {"NothingSelected", {}, 2, {2}},
    };
    showDay(Pid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's right-click left its own selection behind. Clearing here makes each
        // case start only from its selectedBefore rows.
        grid().selectedBookmarks().clear();
        for (const int row : c.selectedBefore) {
            grid().selectedBookmarks().add(grid().rowBookmark(row));
        }
        rightClick(c.clickedRow);

        // Bookmarks are turned back into row numbers through the control's row source. The
        // comparison then also checks the order the selection keeps them in.
        std::vector<int> selectedRows;
        for (std::int32_t i = 0; i < grid().selectedBookmarks().count(); ++i) {
            selectedRows.push_back(
                gridRowsOf(control)->rowOfBookmark(grid().selectedBookmarks().item(i)));
        }
        EXPECT_EQ(selectedRows, c.selectedAfter);
        // The current row moves to the clicked row in every case, even when the old selection is
        // kept.
        EXPECT_EQ(grid().currentRow(), c.clickedRow);
    }
}

// A release four row heights below the last row's centre hits no row. Only the clock entry stays
// enabled, and no row is selected.
TEST_P(ContextMenu, RightClickBelowTheLastRowOffersOnlyTheClock) {
    showDay(Pid);
    const QPoint lastRow = cellCenter(DayRows - 1, 0);
    releaseAt(lastRow + QPoint(0, 4 * grid().rowHeight()), Qt::RightButton);

    EXPECT_EQ(log, (Log{"MouseUp 2 0"}));
    ASSERT_EQ(seam.menus().size(), 1U);
    EXPECT_EQ(entryEnabled(lastMenu()), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_TRUE(grid().selectedBookmarks().isEmpty());
}

// Only a plain right release opens the menu. Shift, Ctrl or the left button still send MouseUp to
// the host but open no menu.
TEST_P(ContextMenu, OnlyAPlainRightClickOpensTheMenu) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        const char* event;
    };
    const Case cases[] = {
        {"ShiftRightClick", Qt::RightButton, Qt::ShiftModifier, "MouseUp 2 1"},
        {"CtrlRightClick", Qt::RightButton, Qt::ControlModifier, "MouseUp 2 2"},
        {"LeftClick", Qt::LeftButton, Qt::NoModifier, "MouseUp 1 0"},
    };
    showDay(Pid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared per case, so each case checks only the MouseUp of its own release.
        log.clear();
        releaseAt(cellCenter(1, 1), c.button, c.modifiers);
        EXPECT_EQ(log, (Log{c.event}));
        EXPECT_TRUE(seam.menus().empty());
    }
}

// When the host cancels in MouseUp, no menu opens and the click changes neither the current row
// nor the selection. The host's re-read request still reloads the grid.
TEST_P(ContextMenu, HostCancelSuppressesTheMenuAndRequeryShowsNewRows) {
    showDay(Pid);
    // The record is added behind the grid's back. Only the re-read asked for in MouseUp can bring
    // the count to DayRows + 1.
    addTimeRecord({.in = "5:00 PM", .outReason = std::int32_t{0}});
    cancelMenu = true;
    askRequery = true;
    rightClick(0);

    EXPECT_EQ(log, (Log{"MouseUp 2 0"}));
    EXPECT_TRUE(seam.menus().empty());
    EXPECT_EQ(shownRows(), DayRows + 1);
    // A cancelled click leaves the current row alone.
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_TRUE(grid().selectedBookmarks().isEmpty());
}

// Without a date or a person, the clock entry loses its name and date and reads "&Clock in".
// Without the right to add rows, it keeps the full caption. In all three cases only Delete stays
// enabled.
TEST_P(ContextMenu, ClockEntryNeedsADateAPersonAndTheRight) {
    struct Case {
        const char* name;
        Variant currentDate;
        std::int32_t pid;
        bool rightToAdd;
        const char* caption;
    };
    const Case cases[] = {
        {"NoDate", Variant::Null, Pid, true, "&Clock in"},
        {"NoPerson", Variant(day()), 0, true, "&Clock in"},
        {"NoRight", Variant(day()), Pid, false, "&Clock out Elena Garcia for 3/5/2026"},
    };
    showDay(Pid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three settings are written in every case, so nothing carries over from the case
        // before.
        control.setCurrentDate(c.currentDate);
        control.setPid(c.pid);
        control.setRightToAddRow(c.rightToAdd);
        rightClick(0);
        EXPECT_EQ(lastMenu().entries.at(ClockEntry).text, c.caption);
        EXPECT_EQ(entryEnabled(lastMenu()), (std::vector<bool>{true, false, false, false, false}));
    }
}

TEST_P(ContextMenu, ClockEntryOffersClockingInWhenNoRecordIsOpen) {
    // Closing every open record (out set equal to in) leaves nothing open, so the caption switches
    // to clocking in, still with name and date.
    connection().execute(
        "UPDATE TimTable SET TimOutDat = TimInDat, TimOutTim = TimInTim "
        "WHERE TimOutTim IS NULL");
    showDay(Pid);
    rightClick(0);
    EXPECT_EQ(lastMenu().entries.at(ClockEntry).text, "&Clock in Elena Garcia for 3/5/2026");
}

// Row OpenRow has no clock-out, so Insert After is disabled. With the delete right off, Delete is
// disabled too; the clock entry and Insert Before stay on.
TEST_P(ContextMenu, InsertAfterNeedsAClockOutAndDeleteTheRight) {
    showDay(Pid);
    control.setRightToDeleteRow(false);
    rightClick(OpenRow);
    EXPECT_EQ(entryEnabled(lastMenu()), (std::vector<bool>{false, true, true, true, false}));
}

TEST_P(ContextMenu, TheChosenEntryIsTheTagAndADismissedMenuLeavesItEmpty) {
    showDay(Pid);
    // The menu returns DeleteEntry, and the confirmation is answered No, so the Delete question is
    // shown but nothing is removed.
    seam.queueMenuChoice(DeleteEntry);
    seam.queueAnswer(ui::vbNo);
    rightClick(0);
    EXPECT_EQ(lastMenu().chosen, DeleteEntry);
    ASSERT_EQ(seam.messages().size(), 1U);
    EXPECT_EQ(seam.messages().back().title, "Delete");

    // A dismissed menu runs nothing: no new message and no lost rows. The log holds just the two
    // MouseUps and no AfterChangeMade.
    seam.queueMenuChoice(ui::noMenuChoice);
    rightClick(1);
    EXPECT_EQ(seam.messages().size(), 1U);
    EXPECT_EQ(shownRows(), DayRows);
    EXPECT_EQ(log, (Log{"MouseUp 2 0", "MouseUp 2 0"}));
}

TEST_P(ContextMenu, DeleteEntryDeletesTheClickedRowWithTheLaterRecords) {
    showDay(Pid);
    const std::int32_t first = timIdOfRow(0);
    // Deleting row 4 with Yes removes it and every later record of the day, leaving rows 0 to 3.
    // AfterChangeMade follows the MouseUp.
    seam.queueMenuChoice(DeleteEntry);
    seam.queueAnswer(ui::vbYes);
    rightClick(4);

    EXPECT_EQ(shownRows(), 4);
    EXPECT_EQ(timIdOfRow(0), first);
    EXPECT_EQ(log, (Log{"MouseUp 2 0", "AfterChangeMade"}));
    EXPECT_EQ(grid().currentRow(), 3) << "the last row left, not the first: the next Delete "
                                         "from the keyboard must not take the whole day";
}

// Row 0 was selected, but row 4 lies outside that selection, so the right-click replaces the
// selection with row 4 and Delete spares row 0.
TEST_P(ContextMenu, DeleteAfterARightClickOutsideTheSelectionKeepsTheSelectedEarlierRow) {
    showDay(Pid);
    const std::int32_t first = timIdOfRow(0);
    grid().selectedBookmarks().add(grid().rowBookmark(0));
    seam.queueMenuChoice(DeleteEntry);
    seam.queueAnswer(ui::vbYes);
    rightClick(4);

    EXPECT_EQ(shownRows(), 4);
    EXPECT_EQ(timIdOfRow(0), first);
}

// Both insert entries open a dialog whose class name contains "ESDetInsert". The seam lets it
// close without adding a row.
TEST_P(ContextMenu, InsertEntriesOpenTheInsertWindowBesideTheClickedRecord) {
    showDay(Pid);
    for (const int insertEntry : {InsertBeforeEntry, InsertAfterEntry}) {
        SCOPED_TRACE(insertEntry);
        // The dialog count is taken before each entry, so the second pass checks for one more
        // dialog, not for exactly one.
        const std::size_t dialogsBefore = seam.dialogs().size();
        seam.queueMenuChoice(insertEntry);
        rightClick(0);
        ASSERT_EQ(seam.dialogs().size(), dialogsBefore + 1);
        EXPECT_TRUE(seam.dialogs().back().className.contains("ESDetInsert"))
            << seam.dialogs().back().className.toStdString();
    }
    EXPECT_EQ(shownRows(), DayRows) << "a cancelled insert window adds nothing";
}

TEST_P(ContextMenu, MenuKeyAndShiftF10OpenTheMenuForTheCurrentRow) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {"MenuKey", Qt::Key_Menu, Qt::NoModifier},
        {"ShiftF10", Qt::Key_F10, Qt::ShiftModifier},
    };
    // The date column, and the two reason columns, which swallow every other key.
    const int columns[] = {0, 3, 4};
    showDay(Pid);
    for (const Case& c : cases) {
        for (const int column : columns) {
            SCOPED_TRACE(std::string(c.name) + " in column " + std::to_string(column));
            // Each pass starts with no selection on OpenRow. The keyboard menu must then select
            // the current row itself.
            grid().selectedBookmarks().clear();
            grid().setCurrentRow(OpenRow);
            grid().setCurrentColumn(column);
            const std::size_t menusBefore = seam.menus().size();
            QTest::keyClick(&view(), c.key, c.modifiers);
            QApplication::processEvents();

            ASSERT_EQ(seam.menus().size(), menusBefore + 1);
            EXPECT_EQ(entryTexts(lastMenu()), ClockOutEntries);
            // The menu is the same as for a right-click on OpenRow: full captions, with Insert
            // After off because the row has no clock-out.
            EXPECT_EQ(entryEnabled(lastMenu()), (std::vector<bool>{true, true, true, true, false}));
            ASSERT_EQ(grid().selectedBookmarks().count(), 1);
            EXPECT_EQ(grid().selectedBookmarks().first(), grid().rowBookmark(OpenRow));
            EXPECT_TRUE(log.empty()) << "no MouseUp for a key";
        }
    }
}

// Dropping PaTable makes building the menu fail. The error appears once, titled with the window
// title and a critical icon, and no menu opens.
TEST_P(ContextMenu, AFailureIsShownUnderTheWindowTitleAndStaysInsideTheControl) {
    showDay(Pid);
    control.window()->setWindowTitle("Practice");
    connection().run("DROP TABLE PaTable", {});
    rightClick(0);

    EXPECT_TRUE(seam.menus().empty());
    ASSERT_EQ(seam.messages().size(), 1U);
    EXPECT_EQ(seam.messages().back().title, "Practice");
    EXPECT_EQ(seam.messages().back().icon, ui::vbCritical);
}

// Every test above runs once for each backend in AllBackends, with the case name taken from
// BackendName.
INSTANTIATE_TEST_SUITE_P(Engines, ContextMenu, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
