// Editing in the grid on a real practice, SQLite and PostgreSQL alike: the date and time check
// when an edit ends, plain columns, reason cells, the calendar of date cells, the pop-up state,
// and edits that meet a row another workstation changed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "timecard/DateTimePicker.h"
#include "platform/ui/MessageBoxCodes.h"
#include "tests/control/EditingPractice.h"
#include "tests/control/ScriptedDateTimePicker.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

// Adds a scripted date and time picker to the editing practice. The script is declared before the
// installer because members are built in declaration order, and the installer takes the script's
// factory.
class GridEditing : public EditingPractice {
protected:
    PickerScript picker;
    DateTimePickerInstaller pickerInstaller{picker.factory()};
};

// One edit of a date or time cell, typed into the grid's editor, and what the host hears.
struct EditEndCase {
    const char* name;
    // Grid row and column of the edited cell. The expected log names the column as column + 1.
    int row;
    int column;
    const char* typed;
    Log events;           // after the BeforeEdit of F2
    const char* message;  // "" for none
    const char* cellAfter;
};

TEST_P(GridEditing, EndOfADateOrTimeEditChecksTheTypedText) {
    // "13/45/2004" is rejected with a message, and the cell keeps 3/5/2026. Typing "03/05/2026"
    // matches the stored date and raises no change. "03/06/2026" is logged and shown as 3/6/2026.
    // An empty text becomes Null, and times show seconds, such as 9:15:00 AM.
    const EditEndCase cases[] = {
        {"InvalidDateIsReportedAndKeepsTheStoredDate",
         0,
         DateColumn,
         "13/45/2004",
         {},
         "13/45/2004 is not a valid date.",
         "3/5/2026"},
        {"SameDateRaisesNothing", 0, DateColumn, "03/05/2026", {}, "", "3/5/2026"},
        {"OtherDateIsWrittenFormatted",
         1,
         DateColumn,
         "03/06/2026",
         {"BeforeChange 1 3/5/2026 -> 3/6/2026", "AfterChange 1 3/6/2026"},
         "",
         "3/6/2026"},
        {"ClearedDateBecomesNull",
         3,
         DateColumn,
         "",
         {"BeforeChange 1 3/5/2026 -> Null", "AfterChange 1 Null"},
         "",
         "Null"},
        {"SameTimeRaisesNothing", 0, ClockInColumn, "08:00 AM", {}, "", "8:00:00 AM"},
        {"OtherTimeIsWritten",
         0,
         ClockInColumn,
         "09:15 AM",
         {"BeforeChange 2 8:00:00 AM -> 9:15:00 AM", "AfterChange 2 9:15:00 AM"},
         "",
         "9:15:00 AM"},
        {"InvalidTimeIsReported",
         4,
         ClockInColumn,
         "25:00 PM",
         {},
         "25:00 PM is not a valid time.",
         "3:30:00 PM"},
        {"ClearedTimeBecomesNull",
         5,
         ClockInColumn,
         "",
         {"BeforeChange 2 3:40:00 PM -> Null", "AfterChange 2 Null"},
         "",
         "Null"},
        {"ClearingAnEmptyTimeRaisesNothing", OpenRow, ClockOutColumn, "", {}, "", "Null"},
    };
    // Time columns are locked for typing; a host may still unlock the grid column itself.
    grid().column(ClockInColumn).setLocked(false);
    // The Clock Out column is unlocked too, for the last case, which clears the empty clock-out of
    // OpenRow.
    grid().column(ClockOutColumn).setLocked(false);
    for (const EditEndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the message count are reset per case, so each case sees only its own edit.
        log.clear();
        const std::size_t messagesBefore = seam.messages().size();
        typeInto(c.row, c.column, QString::fromUtf8(c.typed));
        // Every case begins with BeforeEdit for the edited column, sent by F2, followed by the
        // case's change events.
        Log expected{"BeforeEdit " + std::to_string(c.column + 1)};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(log, expected);
        EXPECT_EQ(cell(c.column), c.cellAfter);
        // An empty message text means the edit must show no message at all.
        if (*c.message == '\0') {
            EXPECT_EQ(seam.messages().size(), messagesBefore);
        } else {
            ASSERT_EQ(seam.messages().size(), messagesBefore + 1);
            const ui::ShownMessage& shownBox = seam.messages().back();
            EXPECT_EQ(shownBox.text, c.message);
            // A rejected date or time shows an information box titled "Schedule Details" with only
            // an OK button.
            EXPECT_EQ(shownBox.title, "Schedule Details");
            EXPECT_EQ(shownBox.buttons, ui::vbOKOnly);
            EXPECT_EQ(shownBox.icon, ui::vbInformation);
        }
    }
}

// An accepted date waits in the row, with the control still editing, until Down leaves the row and
// writes it.
TEST_P(GridEditing, EditedDateIsWrittenWhenTheRowIsLeft) {
    typeInto(1, DateColumn, "03/06/2026");
    EXPECT_TRUE(control.Editing());
    QTest::keyClick(&view(), Qt::Key_Down);
    EXPECT_EQ(stored(1, "TimInDat"), "3/6/2026");
    EXPECT_FALSE(control.Editing());
}

// When the host cancels BeforeChange, the cell goes back to the stored date. No AfterChange
// follows, and nothing is left pending.
TEST_P(GridEditing, HostRefusingATypedDateSeesTheStoredValueAgain) {
    cancelChange = true;
    typeInto(1, DateColumn, "03/06/2026");
    EXPECT_EQ(log, (Log{"BeforeEdit 1", "BeforeChange 1 3/5/2026 -> 3/6/2026"}));
    EXPECT_EQ(cell(DateColumn), "3/5/2026");
    EXPECT_FALSE(control.Editing()) << "nothing is left to write";
}

// Two edits of one row before it is left: the first, accepted, must reach the database with the
// second, whatever becomes of the second.
struct RowEditCase {
    // Each case uses its own row, so an edit written by an earlier case cannot hide a lost one.
    const char* name;
    int row;
    std::function<void(int row)> first;
    std::function<void(int row)> second;
    const char* storedDate;
    const char* storedClockIn;
};

TEST_P(GridEditing, AcceptedEditSurvivesTheNextEditOfTheSameRow) {
    // The date is changed by typing or through the calendar button. The time is changed by typing
    // into a briefly unlocked column, or through the chooser a key brings up in the locked column.
    const auto typedDate = [this](int row) { typeInto(row, DateColumn, "03/06/2026"); };
    const auto calendarDate = [this](int row) {
        // The scripted calendar answers 3/6/2026 when the date cell's button is clicked.
        picker.answerDate(Variant(DateTime::fromDate(2026, 3, 6)));
        select(row, DateColumn);
        Q_EMIT grid().cellButtonClick(DateColumn);
    };
    const auto typedTime = [this](int row) {
        // A host may unlock a time column of the grid for typing.
        grid().column(ClockInColumn).setLocked(false);
        // The column is locked again right after, so later cases meet the chooser instead of a
        // text editor.
        typeInto(row, ClockInColumn, "02:00 PM");
        grid().column(ClockInColumn).setLocked(true);
    };
    const auto chosenTime = [this](int row) {
        // The scripted chooser answers 2:00 PM, and pressing 2 in the locked Clock In cell brings
        // it up.
        picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(14, 0, 0));
        select(row, ClockInColumn);
        QTest::keyClick(&view(), Qt::Key_2);
    };
    const auto cancelledChooser = [this](int row) {
        select(row, ClockInColumn);
        // No answer is scripted, so the chooser comes back empty-handed.
        QTest::keyClick(&view(), Qt::Key_Delete);  // the chooser gives up
    };
    // After a cancelled chooser, the row's stored clock-in stays as it was (3:10 PM on row 2, 3:30
    // PM on row 4), but the date is still written.
    const RowEditCase cases[] = {
        {"DateThenTypedTime", 0, typedDate, typedTime, "3/6/2026", "2:00:00 PM"},
        {"DateThenTimeFromTheChooser", 1, typedDate, chosenTime, "3/6/2026", "2:00:00 PM"},
        {"DateThenCancelledChooser", 2, typedDate, cancelledChooser, "3/6/2026", "3:10:00 PM"},
        {"CalendarDateThenChooser", 3, calendarDate, chosenTime, "3/6/2026", "2:00:00 PM"},
        {"CalendarDateThenCancelledChooser", 4, calendarDate, cancelledChooser, "3/6/2026",
         "3:30:00 PM"},
    };
    for (const RowEditCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.first(c.row);
        c.second(c.row);
        // Row 0 has no row above, so it is left downward; every other row is left upward.
        QTest::keyClick(&view(), c.row == 0 ? Qt::Key_Down : Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_NE(grid().currentRow(), c.row) << "the row was left";
        EXPECT_EQ(stored(c.row, "TimInDat"), c.storedDate);
        EXPECT_EQ(stored(c.row, "TimInTim"), c.storedClockIn);
        // No case may show a message, not even the cancelled chooser.
        EXPECT_TRUE(seam.messages().empty());
    }
}

// A refused second edit goes back to what its own cell held; the row's accepted date stays.
struct RefusalCase {
    const char* name;
    int row;
    std::function<void(int row)> refusedEdit;
    // Also the value expected in the database once the row is left.
    const char* clockIn;  // shown and stored
};

TEST_P(GridEditing, RefusedEditGoesBackAloneAndKeepsTheRowsAcceptedValues) {
    // Unlocks Clock In only for the typed text, then locks it again as the grid had it.
    const auto typedTime = [this](int row, const char* text) {
        grid().column(ClockInColumn).setLocked(false);
        typeInto(row, ClockInColumn, QString::fromUtf8(text));
        grid().column(ClockInColumn).setLocked(true);
    };
    const auto hostRefusesTypedTime = [&](int row) {
        cancelChange = true;
        typedTime(row, "02:00 PM");
    };
    const auto invalidTypedTime = [&](int row) { typedTime(row, "25:00 PM"); };
    // The host is made to cancel after the chooser has answered 2:00 PM, so the refusal comes from
    // the host and not from the chooser.
    const auto hostRefusesChosenTime = [this](int row) {
        cancelChange = true;
        picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(14, 0, 0));
        select(row, ClockInColumn);
        QTest::keyClick(&view(), Qt::Key_Delete);
    };
    // Each case expects its row's own clock-in to come back: 1:30 PM on row 1, 3:20 PM on row 3
    // and 3:30 PM on row 4.
    const RefusalCase cases[] = {
        {"HostRefusesTheTypedTime", 1, hostRefusesTypedTime, "1:30:00 PM"},
        {"InvalidTypedTime", 3, invalidTypedTime, "3:20:00 PM"},
        {"HostRefusesTheChosenTime", 4, hostRefusesChosenTime, "3:30:00 PM"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case leaves cancelChange on. It is cleared first so that the date edit, which
        // must survive, is accepted.
        cancelChange = false;
        typeInto(c.row, DateColumn, "03/06/2026");
        c.refusedEdit(c.row);
        // The refused time does not undo the date typed earlier in the same row.
        EXPECT_EQ(cell(DateColumn), "3/6/2026");
        EXPECT_EQ(cell(ClockInColumn), c.clockIn) << "the refused cell shows what it held";
        // Leaving the row writes the accepted date alongside the untouched clock-in.
        QTest::keyClick(&view(), Qt::Key_Up);
        QApplication::processEvents();
        EXPECT_EQ(stored(c.row, "TimInDat"), "3/6/2026");
        EXPECT_EQ(stored(c.row, "TimInTim"), c.clockIn);
    }
}

// An open editor counts as editing only once its text differs from what it began with. Escape
// gives the text up and leaves the stored date alone.
TEST_P(GridEditing, EditingWhileAnEditorHoldsTypedText) {
    select(1, DateColumn);
    QTest::keyClick(&view(), Qt::Key_F2);
    auto* editor = view().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(control.Editing()) << "an editor that holds what it started with";
    editor->setText("03/06/2026");
    EXPECT_TRUE(control.Editing()) << "typed text not yet accepted";
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(control.Editing()) << "the typed text was given up";
    EXPECT_EQ(stored(1, "TimInDat"), "3/5/2026");
}

// A column of no special kind: the grid's own edit, committed at once.
class PlainColumn : public GridEditing {
protected:
    // Grid column of Type; the host names it column 3.
    static constexpr int TypeColumn = 2;

    void SetUp() override {
        EditingPractice::SetUp();
        // Shows Date, Clock In and Type for person 42. Only the first two columns get a date and a
        // time kind, so Type is edited as a plain column.
        control.setSql(QStringLiteral(
            "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
            "TimTable.TimTyp AS [Type], TimTable.TimID FROM TimTable WHERE TimTable.TimPid = 42 "
            "ORDER BY TimTable.TimInTim, TimTable.TimID"));
        control.Columns()->ITEM(1)->setColType(ctDate);
        control.Columns()->ITEM(2)->setColType(ctTime);
        // Applies the column kinds set just above.
        control.UpdateCols();
    }
};

// A plain column writes the accepted value at once, without waiting for the row to be left.
// Afterwards both the grid and the row source are back on row 0.
TEST_P(PlainColumn, AcceptedChangeIsWrittenAtOnce) {
    typeInto(0, TypeColumn, "5");
    EXPECT_EQ(log, (Log{"BeforeEdit 3", "BeforeChange 3 Null -> 5", "AfterChange 3 5"}));
    EXPECT_EQ(stored(0, "TimTyp"), "5");
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(gridRowsOf(control)->currentRow(), 0) << "back on the edited row";
}

// The last row has no row below it to leave to, yet its change is still written.
TEST_P(PlainColumn, AcceptedChangeOnTheLastRowIsWrittenToo) {
    const int last = grid().rowCount() - 1;
    typeInto(last, TypeColumn, "7");
    EXPECT_EQ(stored(last, "TimTyp"), "7");
}

// When the host cancels, the cell and the database both keep Null.
TEST_P(PlainColumn, RefusedChangeKeepsTheOldValue) {
    cancelChange = true;
    typeInto(0, TypeColumn, "5");
    EXPECT_EQ(log, (Log{"BeforeEdit 3", "BeforeChange 3 Null -> 5"}));
    EXPECT_EQ(cell(TypeColumn), "Null");
    EXPECT_EQ(stored(0, "TimTyp"), "Null");
}

TEST_P(PlainColumn, ChangeTheDatabaseRefusesIsReportedAndDropped) {
    // The database is set to refuse the value 99 for TimTyp.
    refuseStoring("TimTyp", "99");
    typeInto(0, TypeColumn, "99");
    // The host has already heard AfterChange when the database refuses the value. The refusal
    // comes afterwards as a "Schedule Details" message, and the cell goes back to Null.
    EXPECT_EQ(log, (Log{"BeforeEdit 3", "BeforeChange 3 Null -> 99", "AfterChange 3 99"}));
    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_EQ(seam.messages()[0].title, "Schedule Details");
    EXPECT_EQ(stored(0, "TimTyp"), "Null");
    EXPECT_EQ(cell(TypeColumn), "Null");
    EXPECT_FALSE(control.Editing());
}

// Keys in a reason cell: none of them types or moves, but Tab leaves the cell and F4 or
// Alt+Down open the reason list, so the keyboard is never caught there.
struct ReasonKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // True when the key moves the current column out of the reason cell.
    bool leavesTheCell;
    // True when the key opens the reason list's drop-down.
    bool opensTheList;
};

TEST_P(GridEditing, ReasonCellsSwallowEveryKeyButTheWaysOutAndTheList) {
    const ReasonKeyCase cases[] = {
        {"LetterStartsNoEdit", Qt::Key_L, {}, false, false},
        {"DigitStartsNoEdit", Qt::Key_4, {}, false, false},
        {"ArrowDoesNotMove", Qt::Key_Down, {}, false, false},
        {"F2StartsNoEdit", Qt::Key_F2, {}, false, false},
        {"TabLeavesTheCell", Qt::Key_Tab, {}, true, false},
        {"ShiftTabLeavesTheCell", Qt::Key_Backtab, Qt::ShiftModifier, true, false},
        {"AltDownOpensTheList", Qt::Key_Down, Qt::AltModifier, false, true},
        {"F4OpensTheList", Qt::Key_F4, {}, false, true},
    };
    for (const ReasonKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reselected per case, because Tab and Shift+Tab move the current cell away.
        select(1, OutReasonColumn);
        log.clear();
        QTest::keyClick(&view(), c.key, c.modifiers);
        // A combo box inside the view means a reason editor was made, and its visible drop-down
        // means the list is open.
        auto* list = view().findChild<QComboBox*>();
        EXPECT_EQ(list != nullptr && list->view()->isVisible(), c.opensTheList);
        if (list != nullptr) {  // given up: the list closes, then the edit ends
            QTest::keyClick(list->view(), Qt::Key_Escape);
            QTest::keyClick(list, Qt::Key_Escape);
            // Runs the pending deletion of the closed editor, so the next case's findChild does
            // not find a stale combo box.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // No key, not even Down, changes the current row.
        EXPECT_EQ(grid().currentRow(), 1);
        EXPECT_EQ(grid().currentColumn() != OutReasonColumn, c.leavesTheCell);
        // Opening the list starts an edit, which logs BeforeEdit, so only the other keys must
        // leave the log empty.
        if (!c.opensTheList) {
            EXPECT_TRUE(log.empty());
        }
    }
}

// An edit started by a typed character ('L') is cancelled by the control before the host hears it.
// An edit started without one (0) reaches the host as BeforeEdit 5, and the host's cancel comes
// back.
TEST_P(GridEditing, ReasonEditStartedByTypingIsRefusedBeforeTheHostHears) {
    select(1, OutReasonColumn);
    bool typedCancel = false;
    Q_EMIT grid().editStarting(OutReasonColumn, 'L', typedCancel);
    EXPECT_TRUE(typedCancel);
    EXPECT_TRUE(log.empty());

    cancelEdit = true;
    bool otherCancel = false;
    Q_EMIT grid().editStarting(OutReasonColumn, 0, otherCancel);
    EXPECT_TRUE(otherCancel) << "the host's answer";
    EXPECT_EQ(log, (Log{"BeforeEdit 5"}));
}

TEST_P(GridEditing, ReasonCellButtonDropsTheReasonListDown) {
    select(1, OutReasonColumn);
    // visualRect gives the cell's area, and buttonRect gives the button inside it, whose centre is
    // clicked.
    const QRect cellRect = grid().view().visualRect(grid().model().index(1, OutReasonColumn));
    QTest::mouseClick(grid().view().viewport(), Qt::LeftButton, {},
                      grid().view().buttonRect(cellRect).center());
    auto* list = view().findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->view()->isVisible());
    // The list opens on the row's current reason.
    EXPECT_EQ(list->currentText(), "End of Day");

    // Vacation is chosen in the drop-down and confirmed with Return. The stored TimOutReaIdx goes
    // from 255 to 51, and the change events show the same numbers.
    list->view()->setCurrentIndex(list->model()->index(list->findText("Vacation"), 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(log, (Log{"BeforeEdit 5", "BeforeChange 5 255 -> 51", "AfterChange 5 51"}));
    EXPECT_EQ(stored(1, "TimOutReaIdx"), "51");
}

TEST_P(GridEditing, CalendarPickedDateIsWrittenIntoTheCell) {
    bool activeWhilePicking = false;
    // Records whether the control counts as editing while the calendar is open.
    picker.whilePicking([&] { activeWhilePicking = control.Editing(); });
    picker.answerDate(Variant(DateTime::fromDate(2026, 3, 6)));
    select(1, DateColumn);
    Q_EMIT grid().cellButtonClick(DateColumn);

    ASSERT_EQ(picker.dateCalls().size(), 1u);
    // The calendar starts on the cell's date and is called exactly once.
    EXPECT_EQ(shown(picker.dateCalls()[0].start), "3/5/2026");
    EXPECT_EQ(picker.dateCalls()[0].title, "Calendar");
    EXPECT_TRUE(picker.dateCalls()[0].flag);
    EXPECT_TRUE(picker.dateCalls()[0].servicesHandedOver);
    EXPECT_TRUE(activeWhilePicking);
    EXPECT_EQ(log, (Log{"BeforeEdit 1", "BeforeChange 1 3/5/2026 -> 3/6/2026",
                        "AfterChange 1 3/6/2026"}));
    // lastRequested holds the TimID of the edited row.
    EXPECT_EQ(vb::toLong(lastRequested), timIdOfRow(1));
    EXPECT_EQ(cell(DateColumn), "3/6/2026");
    // The picked date waits in the row until the row is left; then nothing is being edited.
    QTest::keyClick(&view(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_FALSE(control.Editing());
}

TEST_P(GridEditing, CalendarGivenUpOrRefusedChangesNothing) {
    select(1, DateColumn);
    // No date is scripted, so the calendar gives up: BeforeEdit is heard and nothing changes.
    Q_EMIT grid().cellButtonClick(DateColumn);  // the picker gives up
    EXPECT_EQ(log, (Log{"BeforeEdit 1"}));

    log.clear();
    cancelEdit = true;
    // The host cancels BeforeEdit, so the calendar is not opened again, which keeps the call count
    // at one.
    Q_EMIT grid().cellButtonClick(DateColumn);
    EXPECT_EQ(log, (Log{"BeforeEdit 1"}));
    EXPECT_EQ(picker.dateCalls().size(), 1u) << "no calendar after the host's cancel";
    EXPECT_EQ(cell(DateColumn), "3/5/2026");
    EXPECT_FALSE(control.Editing());
}

// An open pop-up editor counts as editing until the grid is clicked or scrolled, or the columns
// are laid out again.
TEST_P(GridEditing, ClickScrollAndLayoutClearThePopupState) {
    struct Case {
        const char* name;
        std::function<void()> action;
    };
    const Case cases[] = {
        {"Click", [&] { Q_EMIT grid().click(); }},
        {"Scroll", [&] { Q_EMIT grid().scrolled(2); }},
        {"UpdateCols", [&] { control.UpdateCols(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool editingBefore = false;
        // editingBefore starts false and editingAfter true, so a case whose action never runs
        // inside the picker fails both checks.
        bool editingAfter = true;
        // The action runs while the picker is open, with the pop-up state set; each action must
        // clear it there.
        picker.whilePicking([&] {
            editingBefore = control.Editing();
            c.action();
            editingAfter = control.Editing();
        });
        select(1, DateColumn);
        Q_EMIT grid().cellButtonClick(DateColumn);
        EXPECT_TRUE(editingBefore);
        EXPECT_FALSE(editingAfter);
    }
}

// Two workstations on the same record: the other one's write is never overwritten.
TEST_P(GridEditing, TimeChangedOnAnotherWorkstationIsKeptAndShown) {
    const std::int32_t timId = timIdOfRow(0);
    auto other = otherWorkstation();
    // The other workstation stores 7:00 AM first. The chooser then answers 9:05 AM for the same
    // record and meets the changed row.
    other->execute("UPDATE TimTable SET TimInTim = #7:00:00 AM# WHERE TimID = " +
                   std::to_string(timId));
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(9, 5, 0));
    select(0, ClockInColumn);
    QTest::keyClick(&view(), Qt::Key_Delete);

    // The other workstation's 7:00 is kept, and the message names the time record by its TimID.
    EXPECT_EQ(stored(0, "TimInTim"), "7:00:00 AM");
    ASSERT_EQ(seam.messages().size(), 1u);
    const ui::ShownMessage& message = seam.messages()[0];
    EXPECT_TRUE(message.text.startsWith(QStringLiteral("Time record %1 ").arg(timId)))
        << message.text.toStdString();
    EXPECT_EQ(message.title, "Schedule Details");
    EXPECT_EQ(cell(ClockInColumn), "7:00:00 AM") << "the grid shows the stored value";
    // The grid is re-read but stays on the same record, not merely on the same row number.
    EXPECT_EQ(timIdOfRow(grid().currentRow()), timId) << "still on the same record";
    EXPECT_FALSE(control.Editing());
    other.reset();
}

TEST_P(GridEditing, RowTheDatabaseRefusesWhenLeftIsReportedAndKeepsWhatWasTyped) {
    // The database is set to refuse 2026-03-06 for TimInDat, so writing the row fails only when it
    // is left.
    refuseStoring("TimInDat", "'2026-03-06'");
    typeInto(1, DateColumn, "03/06/2026");
    QTest::keyClick(&view(), Qt::Key_Down);
    QApplication::processEvents();

    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_EQ(seam.messages()[0].title, "Schedule Details");
    // A failed write keeps the grid on row 1 with the typed date and the editing state, so the
    // user can correct it. The database keeps 3/5/2026.
    EXPECT_EQ(grid().currentRow(), 1) << "the grid stays on the row it could not write";
    EXPECT_EQ(cell(DateColumn), "3/6/2026") << "what the user entered is kept";
    EXPECT_TRUE(control.Editing());
    EXPECT_EQ(stored(1, "TimInDat"), "3/5/2026");
}

TEST_P(GridEditing, DateChangedOnAnotherWorkstationIsKeptWhenTheRowIsLeft) {
    const std::int32_t timId = timIdOfRow(1);
    typeInto(1, DateColumn, "03/06/2026");
    auto other = otherWorkstation();
    // The other workstation moves the record to 3/9 after the date is typed but before the row is
    // left.
    other->execute("UPDATE TimTable SET TimInDat = #03/09/2026# WHERE TimID = " +
                   std::to_string(timId));
    QTest::keyClick(&view(), Qt::Key_Down);
    QApplication::processEvents();

    // Leaving the row keeps the other workstation's 3/9 instead of the typed 3/6 and reports it.
    EXPECT_EQ(shown(timeRecordValue(timId, "TimInDat")), "3/9/2026");
    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_TRUE(seam.messages()[0].text.startsWith(QStringLiteral("Time record %1 ").arg(timId)));
    // After the re-read the record is no longer on the shown day, so the grid has one row fewer.
    EXPECT_EQ(grid().rowCount(), DayRows - 1) << "the stored rows: the record left the day";
    EXPECT_FALSE(control.Editing());
    other.reset();
}

// GridEditing and PlainColumn each run once for every backend in AllBackends.
INSTANTIATE_TEST_SUITE_P(Backends, GridEditing, AllBackends, BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, PlainColumn, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
