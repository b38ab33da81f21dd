// The pop-up time editor of time cells on a real practice, SQLite and PostgreSQL alike: opened by
// the cell button, a double click, digit keys (keypad included) and Delete, with the chooser's
// answers scripted; and with the real chooser window driven by keys, also after other pop-ups of
// the row were given up.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "suite/dialogs/TimePickerWindow.h"
#include "timecard/DateTimePicker.h"
#include "control/PopupTimeEditor.h"
#include "tests/control/EditingPractice.h"
#include "tests/control/ScriptedDateTimePicker.h"
#include "tests/support/ModalDriver.h"

namespace esd::test {
namespace {

// Fixture that replaces the date/time picker with a scripted one for every test, so each call the
// control makes is recorded and answered from the script.
class TimeEditor : public EditingPractice {
protected:
    // Selects the cell first so the drawn button belongs to the current cell, clicks the button's
    // centre, then processes events so the edit has finished before the test asserts.
    void clickCellButton(int row, int column) {
        select(row, column);
        const QRect cellRect = grid().view().visualRect(grid().model().index(row, column));
        QTest::mouseClick(grid().view().viewport(), Qt::LeftButton, {},
                          grid().view().buttonRect(cellRect).center());
        QApplication::processEvents();
    }

    PickerScript picker;
    // Declared after picker because its initializer reads picker.factory(); members are
    // constructed in declaration order.
    DateTimePickerInstaller pickerInstaller{picker.factory()};
};

// Records Editing() from inside the picker call to prove the control counts as editing while the
// chooser is open, then checks what the chooser was given: a Delete caption because the cell holds
// a time, no initial key for a button click, and the anchor at the cell's top right corner.
TEST_P(TimeEditor, ChosenTimeIsWrittenFormattedAndCommitted) {
    bool activeWhilePicking = false;
    picker.whilePicking(
        [&] { activeWhilePicking = control.Editing(); });
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(9, 5, 0));
    clickCellButton(0, ClockInColumn);

    ASSERT_EQ(picker.timeCalls().size(), 1u);
    const PickTimeCall& call = picker.timeCalls()[0];
    EXPECT_EQ(call.title, "Clock In Time");
    EXPECT_EQ(shown(call.currentTime), "8:00:00 AM");
    EXPECT_EQ(call.deleteCaption, "&Delete");
    EXPECT_EQ(call.initialKey, 0);
    EXPECT_FALSE(call.limitSwitch);
    EXPECT_FALSE(call.finalFlag);
    EXPECT_TRUE(call.servicesHandedOver);
    EXPECT_EQ(call.anchorX, call.right);
    EXPECT_EQ(call.anchorY, call.top);
    EXPECT_GT(call.right, call.left);
    EXPECT_GT(call.bottom, call.top);
    EXPECT_TRUE(activeWhilePicking);

    // Events arrive in the order BeforeEdit, BeforeChange, AfterChange for column 2, with the
    // picked time formatted as 09:05 am, while the stored record and the shown cell use the long
    // form.
    EXPECT_EQ(log, (Log{"BeforeEdit 2", "BeforeChange 2 8:00:00 AM -> 09:05 am",
                        "AfterChange 2 09:05 am"}));
    EXPECT_EQ(vb::toLong(lastRequested), timIdOfRow(0)) << "RequestedValue is the row's TimID";
    EXPECT_FALSE(gridEnabledInBeforeChange) << "no user input while the change is made";
    EXPECT_EQ(stored(0, "TimInTim"), "9:05:00 AM") << "committed without leaving the row";
    EXPECT_EQ(cell(ClockInColumn), "9:05:00 AM");
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(grid().currentColumn(), ClockInColumn);
    EXPECT_TRUE(grid().isEnabled());
    EXPECT_FALSE(control.Editing());
}

// Delete on a time cell opens the chooser rather than clearing the cell directly; the scripted
// Deleted answer becomes a change to Null.
TEST_P(TimeEditor, DeleteButtonClearsTheTime) {
    picker.answerTime(DateTimePicker::Deleted);
    select(0, ClockOutColumn);
    QTest::keyClick(&view(), Qt::Key_Delete);

    ASSERT_EQ(picker.timeCalls().size(), 1u);
    EXPECT_EQ(picker.timeCalls()[0].title, "Clock Out Time");
    EXPECT_EQ(log,
              (Log{"BeforeEdit 3", "BeforeChange 3 12:30:00 PM -> Null", "AfterChange 3 Null"}));
    EXPECT_EQ(stored(0, "TimOutTim"), "Null");
    EXPECT_EQ(cell(ClockOutColumn), "Null");
}

// With no answer scripted, only BeforeEdit is raised, the record keeps its time, and the selection
// ends on the same cell, enabled and not editing.
TEST_P(TimeEditor, GivingUpRaisesNoChangeButRepositionsOnTheSameCell) {
    select(3, ClockInColumn);
    QTest::keyClick(&view(), Qt::Key_Delete);
    ASSERT_EQ(picker.timeCalls().size(), 1u);
    EXPECT_EQ(log, (Log{"BeforeEdit 2"}));
    EXPECT_EQ(grid().currentRow(), 3);
    EXPECT_EQ(grid().currentColumn(), ClockInColumn);
    EXPECT_EQ(stored(3, "TimInTim"), "3:20:00 PM");
    EXPECT_FALSE(control.Editing());
    EXPECT_TRUE(grid().isEnabled());
}

// cancelEdit makes the host's BeforeEdit handler cancel, so the digit opens no chooser, yet the
// grid still ends on the same cell, enabled and not editing.
TEST_P(TimeEditor, HostCancellingTheEditOpensNothingAndStillRepositions) {
    cancelEdit = true;
    select(3, ClockInColumn);
    QTest::keyClick(&view(), Qt::Key_5);
    EXPECT_TRUE(picker.timeCalls().empty());
    EXPECT_EQ(log, (Log{"BeforeEdit 2"}));
    EXPECT_EQ(grid().currentRow(), 3);
    EXPECT_EQ(grid().currentColumn(), ClockInColumn);
    EXPECT_FALSE(control.Editing());
    EXPECT_TRUE(grid().isEnabled());
}

// cancelChange cancels in BeforeChange, so AfterChange never fires and both the shown cell and the
// stored record keep 1:30:00 PM.
TEST_P(TimeEditor, HostCancellingTheChangeLeavesCellAndRecord) {
    cancelChange = true;
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(9, 5, 0));
    clickCellButton(1, ClockInColumn);
    EXPECT_EQ(log, (Log{"BeforeEdit 2", "BeforeChange 2 1:30:00 PM -> 09:05 am"}));
    EXPECT_EQ(cell(ClockInColumn), "1:30:00 PM");
    EXPECT_EQ(stored(1, "TimInTim"), "1:30:00 PM");
    EXPECT_FALSE(control.Editing());
    EXPECT_TRUE(grid().isEnabled());
}

// On the open row Clock Out is empty: the chooser gets a null DateTime as its current time and an
// empty delete caption, so it offers no Delete.
TEST_P(TimeEditor, EmptyCellOpensWithoutTimeAndWithoutDelete) {
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(17, 0, 0));
    select(OpenRow, ClockOutColumn);
    QTest::keyClick(&view(), Qt::Key_5);
    ASSERT_EQ(picker.timeCalls().size(), 1u);
    EXPECT_EQ(picker.timeCalls()[0].currentTime, Variant(DateTime()));
    EXPECT_EQ(picker.timeCalls()[0].deleteCaption, "");
    EXPECT_EQ(log,
              (Log{"BeforeEdit 3", "BeforeChange 3 Null -> 05:00 pm", "AfterChange 3 05:00 pm"}));
    EXPECT_EQ(stored(OpenRow, "TimOutTim"), "5:00:00 PM");
}

// The same cell is opened twice, the second time after the host's FetchMyXY offsets are set to
// 1000 and 500; every edge and the anchor shift by exactly those amounts, so the offset is added
// once and not scaled.
TEST_P(TimeEditor, FetchMyXYMovesTheRectangleByExactlyItsOffset) {
    select(1, ClockInColumn);
    QTest::keyClick(&view(), Qt::Key_Delete);
    offsetX = 1000;
    offsetY = 500;
    QTest::keyClick(&view(), Qt::Key_Delete);
    ASSERT_EQ(picker.timeCalls().size(), 2u);
    const PickTimeCall& plain = picker.timeCalls()[0];
    const PickTimeCall& moved = picker.timeCalls()[1];
    EXPECT_DOUBLE_EQ(moved.left - plain.left, 1000);
    EXPECT_DOUBLE_EQ(moved.right - plain.right, 1000);
    EXPECT_DOUBLE_EQ(moved.top - plain.top, 500);
    EXPECT_DOUBLE_EQ(moved.bottom - plain.bottom, 500);
    EXPECT_DOUBLE_EQ(moved.anchorX - plain.anchorX, 1000);
}

// ShowTimePicker as the insert window calls it: with a range and the final flag.
TEST_P(TimeEditor, ShowTimePickerPassesRangeAndFinalFlagAndReportsTheOutcome) {
    // Cell rectangle in twips handed straight to ShowTimePicker; its edges must reach the chooser
    // unchanged.
    const TwipsRect cell{1500, 3000, 3000, 3300};
    TimePickerLimits limits;
    limits.on = true;
    limits.lowest = Variant(DateTime::fromTime(8, 0, 0));
    limits.highest = Variant(DateTime::fromTime(17, 0, 0));
    limits.finalFlag = true;

    // Only one answer is scripted: the first call succeeds and rewrites the text as 01:45 pm, the
    // second returns false and leaves its text, and because that text is no time it is passed no
    // delete caption.
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(13, 45, 0));
    QString text = QStringLiteral("1:00:00 PM");
    EXPECT_TRUE(ShowTimePicker(text, QStringLiteral("Clock In Time"), cell,
                               QStringLiteral("&Delete"), 0, limits));
    EXPECT_EQ(text, "01:45 pm");

    text = QStringLiteral("no time");
    EXPECT_FALSE(ShowTimePicker(text, QStringLiteral("Clock In Time"), cell,
                                QStringLiteral("&Delete"), 0, limits));
    EXPECT_EQ(text, "no time") << "a cancel leaves the text";

    ASSERT_EQ(picker.timeCalls().size(), 2u);
    const PickTimeCall& call = picker.timeCalls()[0];
    EXPECT_TRUE(call.limitSwitch);
    EXPECT_EQ(call.lowestTime, limits.lowest);
    EXPECT_EQ(call.highestTime, limits.highest);
    EXPECT_TRUE(call.finalFlag);
    EXPECT_EQ(shown(call.currentTime), "1:00:00 PM");
    EXPECT_EQ(call.anchorX, cell.right);
    EXPECT_EQ(call.anchorY, cell.top);
    EXPECT_EQ(call.left, cell.left);
    EXPECT_EQ(call.bottom, cell.bottom);
    EXPECT_EQ(picker.timeCalls()[1].deleteCaption, "") << "no delete for a text that is no time";
}

// Keys on a time cell: which open the editor, with which initial key.
struct TimeKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Character code the chooser should receive as its initial key, 0 when the key carries none.
    std::int32_t initialKey;
};

// Same fixture as TimeEditor, under its own name so its tests form a separately instantiated
// suite.
class TimeKeys : public TimeEditor {};

// All keys hit the same cell in turn; each must add exactly one chooser call with the expected
// initial key (55 and 48 are the character codes of '7' and '0', so keypad digits count as
// main-row ones), and no inline line editor may appear.
TEST_P(TimeKeys, DigitsAndDeleteOpenTheEditorAndAreSwallowed) {
    const TimeKeyCase cases[] = {
        {"DigitSeven", Qt::Key_7, Qt::NoModifier, 55},
        {"KeypadSevenActsAsDigitSeven", Qt::Key_7, Qt::KeypadModifier, 55},
        {"KeypadZero", Qt::Key_0, Qt::KeypadModifier, 48},
        {"DeleteOpensWithoutAKey", Qt::Key_Delete, Qt::NoModifier, 0},
    };
    select(1, ClockInColumn);
    for (const TimeKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = picker.timeCalls().size();
        QTest::keyClick(&view(), c.key, c.modifiers);
        ASSERT_EQ(picker.timeCalls().size(), before + 1);
        EXPECT_EQ(picker.timeCalls().back().initialKey, c.initialKey);
        EXPECT_EQ(view().findChild<QLineEdit*>(), nullptr) << "the key reached no editor";
        EXPECT_EQ(grid().currentRow(), 1);
    }
}

// Down moves the grid to row 2 and A opens nothing, so the picker records no call.
TEST_P(TimeKeys, OtherKeysPassToTheGrid) {
    select(1, ClockInColumn);
    QTest::keyClick(&view(), Qt::Key_Down);
    QTest::keyClick(&view(), Qt::Key_A);
    EXPECT_TRUE(picker.timeCalls().empty());
    EXPECT_EQ(grid().currentRow(), 2) << "the arrow moved the grid";
}

// A double click opens the editor on a time cell that shows its button, and nowhere else.
struct DoubleClickCase {
    const char* name;
    int column;
    bool opens;
};

// Clock Out is locked in this practice and so shows no button, and the date column is not a time
// cell; only Clock In adds a call.
TEST_P(TimeKeys, DoubleClickOpensOnlyTimeCellsWithAButton) {
    const DoubleClickCase cases[] = {
        {"TimeCellWithButton", ClockInColumn, true},
        {"LockedTimeCellWithoutButton", ClockOutColumn, false},
        {"DateCell", DateColumn, false},
    };
    for (const DoubleClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = picker.timeCalls().size();
        select(1, c.column);
        Q_EMIT grid().dblClick();
        EXPECT_EQ(picker.timeCalls().size(), before + (c.opens ? 1 : 0));
    }
}

// The real chooser window, opened by typing a digit into a time cell and driven with keys.
class RealTimeChooser : public EditingPractice {};

// No picker script is installed, so the real chooser window opens modally; the driver types 05
// after the typed 9 and presses Return, giving 09:05 am.
TEST_P(RealTimeChooser, TypedDigitOpensTheChooserAndKeysPickTheTime) {
    select(0, ClockInColumn);
    QString title;
    ModalDriver driver([&](QWidget& dialog) {
        title = dialog.windowTitle();
        ModalDriver::type(dialog, QStringLiteral("05"));
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    QTest::keyClick(&view(), Qt::Key_9);
    EXPECT_TRUE(driver.scriptRan());
    EXPECT_TRUE(driver.finishedInTime());
    EXPECT_EQ(title, "Clock In Time");
    EXPECT_EQ(log, (Log{"BeforeEdit 2", "BeforeChange 2 8:00:00 AM -> 09:05 am",
                        "AfterChange 2 09:05 am"}));
    EXPECT_EQ(stored(0, "TimInTim"), "9:05:00 AM");
}

// Pop-ups given up one after the other, then a time cell's chooser, all with the real windows,
// the real drop-down and real keys: the chooser must open on its own cell's time, whatever the
// cells edited before held.
struct EarlierPopupCase {
    const char* name;
    int firstPopupColumn;  // its pop-up (calendar or time chooser) is given up with Escape
    int reasonColumn;      // then its drop-down is given up with Escape
    int timeColumn;        // then this cell is clicked and its chooser opened
    // Record field behind timeColumn, compared before and after to prove nothing was written.
    const char* storedField;
    bool byButton;  // the chooser opens by the cell's button, else by F4
};

class EarlierPopups : public EditingPractice {
protected:
    static constexpr int InReasonColumn = 3;
    static constexpr int Row = 0;

    // RefreshRecord and processing events make the unlocked Clock Out show its button before any
    // test clicks it.
    void SetUp() override {
        EditingPractice::SetUp();
        // Clock Out with its button, as Clock In.
        control.Columns()->ITEM(ClockOutColumn + 1)->setLocked(false);
        control.RefreshRecord();
        QApplication::processEvents();
    }

    QRect cellRect(int column) {
        return grid().view().visualRect(grid().model().index(Row, column));
    }
    void click(const QPoint& at) {
        QTest::mouseClick(grid().view().viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    // F4 opens the cell's pop-up modally, so the driver must exist before the key press; it
    // answers with Escape.
    void giveUpPopupOf(int column) {
        select(Row, column);
        ModalDriver driver([](QWidget& dialog) { ModalDriver::press(dialog, Qt::Key_Escape); });
        QTest::keyClick(&view(), Qt::Key_F4);
        EXPECT_TRUE(driver.scriptRan()) << "no pop-up on column " << column;
        EXPECT_TRUE(driver.finishedInTime());
    }

    // Clicking the cell button must drop down a list as the active popup, which Escape then closes
    // from the focus widget.
    void giveUpDropDownOf(int column) {
        select(Row, column);
        click(grid().view().buttonRect(cellRect(column)).center());
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "no list dropped down";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
    }
};

// Each case gives up a pop-up, then a drop-down, then opens a time chooser; the chooser must offer
// Delete, showing it received the cell's own time, and Return keeps that time, so the stored field
// and the message count must not change.
TEST_P(EarlierPopups, TimeChooserOpensOnItsOwnCellAndKeepsTheStoredTime) {
    const EarlierPopupCase cases[] = {
        {"calendar, In Reason, Clock Out by F4", DateColumn, InReasonColumn, ClockOutColumn,
         "TimOutTim", false},
        {"Clock In chooser, In Reason, Clock Out by its button", ClockInColumn, InReasonColumn,
         ClockOutColumn, "TimOutTim", true},
        {"calendar, Out Reason, Clock In by F4", DateColumn, OutReasonColumn, ClockInColumn,
         "TimInTim", false},
        {"Clock Out chooser, Out Reason, Clock In by its button", ClockOutColumn,
         OutReasonColumn, ClockInColumn, "TimInTim", true},
    };
    for (const EarlierPopupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = stored(Row, c.storedField);
        const std::size_t messagesBefore = seam.messages().size();
        giveUpPopupOf(c.firstPopupColumn);
        giveUpDropDownOf(c.reasonColumn);

        click(cellRect(c.timeColumn).center());
        bool offersDelete = false;
        ModalDriver driver([&](QWidget& dialog) {
            for (const auto* button : dialog.findChildren<QPushButton*>()) {
                offersDelete = offersDelete || button->text() == "&Delete";
            }
            ModalDriver::press(dialog, Qt::Key_Return);
        });
        if (c.byButton) {
            click(grid().view().buttonRect(cellRect(c.timeColumn)).center());
        } else {
            QTest::keyClick(&view(), Qt::Key_F4);
        }
        EXPECT_TRUE(driver.scriptRan());
        EXPECT_TRUE(driver.finishedInTime());
        EXPECT_TRUE(offersDelete) << "the chooser did not see the cell's time";
        // The streamed message is evaluated only when the counts differ, and then at least one
        // message exists to read.
        EXPECT_EQ(seam.messages().size(), messagesBefore)
            << seam.messages().back().text.toStdString();
        EXPECT_EQ(stored(Row, c.storedField), before);
    }
}

// A typed edit given up, then a time chosen for the same cell: the next chooser opens on the
// chosen time, not on the text the given-up editor started with.
TEST_P(EarlierPopups, GivenUpTypingLeavesNoTextForTheNextChooser) {
    // In each case, F2 opens the inline editor on the temporarily unlocked column and Escape gives
    // it up; a digit then opens the chooser and the typed text completes the time. A reopen by F4
    // must start on the chosen minute of the day, for example 13*60+5 = 785 for 1:05 PM.
    const struct {
        int column;
        const char* storedField;
        Qt::Key firstDigit;  // opens the chooser
        const char* typed;   // then typed into it
        const char* chosen;
        int chosenMinute;
    } cases[] = {{ClockInColumn, "TimInTim", Qt::Key_9, "05", "9:05:00 AM", 9 * 60 + 5},
                 {ClockOutColumn, "TimOutTim", Qt::Key_0, "105p", "1:05:00 PM", 13 * 60 + 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedField);
        // A host may unlock a time column of the grid for typing.
        grid().column(c.column).setLocked(false);
        select(Row, c.column);
        QTest::keyClick(&view(), Qt::Key_F2);
        auto* editor = view().findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "no editor opened";
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        // Destroys the given-up editor now rather than on a later event-loop pass, so no leftover
        // editor is present when the next chooser opens.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        grid().column(c.column).setLocked(true);

        ModalDriver choose([&](QWidget& dialog) {
            ModalDriver::type(dialog, QString::fromLatin1(c.typed));
            ModalDriver::press(dialog, Qt::Key_Return);
        });
        QTest::keyClick(&view(), c.firstDigit);
        ASSERT_TRUE(choose.scriptRan());
        EXPECT_EQ(stored(Row, c.storedField), c.chosen);

        // Stays -1 when the dialog is not a TimePickerWindow, which fails the comparison.
        int openedOn = -1;
        ModalDriver reopen([&](QWidget& dialog) {
            if (auto* window = qobject_cast<suite::TimePickerWindow*>(&dialog)) {
                openedOn = window->chosenMinute();
            }
            ModalDriver::press(dialog, Qt::Key_Escape);
        });
        QTest::keyClick(&view(), Qt::Key_F4);
        EXPECT_TRUE(reopen.scriptRan());
        EXPECT_EQ(openedOn, c.chosenMinute);
    }
}

// Each fixture runs once per backend in AllBackends, with test names produced by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, TimeEditor, AllBackends, BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, EarlierPopups, AllBackends, BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, TimeKeys, AllBackends, BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, RealTimeChooser, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
