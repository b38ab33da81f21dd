// The insert window on its own, shown offscreen on a real practice (SQLite and PostgreSQL) and
// driven with keys and clicks: its limits and boxes, the keys of the boxes, the bounded choosers,
// the reason, the OK checks with their texts, and the ways of cancelling.
#include <gtest/gtest.h>

#include <QLabel>

#include "output/HelpViewer.h"
#include "output/HelpWindow.h"
#include "output/Win_Help.h"

#include "tests/timecard/InsertPractice.h"

namespace esd::test {
namespace {

const QString Caption = QStringLiteral("Insert a New Clock In/ Out Record");

class InsertWindow : public InsertPractice {
protected:
    // The limits are set on the dialog before it is shown, and the tests expect the boxes and the
    // explanation label to start out showing 08:01 AM and 12:29 PM.
    InsertWindow() {
        dialog.setLim1(DateTime::fromTime(8, 1, 0));
        dialog.setLim2(DateTime::fromTime(12, 29, 0));
        open(dialog);
    }

    // The text of the correction prompt around the listed reasons.
    static QString prompt(const QString& reasons) {
        // Builds the correction prompt from a fixed lead-in, then the reasons, then a fixed
        // closing. Each listed reason starts with five spaces and ends with CRLF, as the OkCase
        // texts show. So the reasons are compared verbatim, order included.
        return QStringLiteral(
                   "Incorrect data. Program cannot add a new Clock In/ Out record due "
                   "to the following reason:\r\n\r\n") +
               reasons +
               QStringLiteral(
                   "\r\nDo you wish to change your data?\r\n\r\nClick [Yes] to change "
                   "your data. Click [No] to exit without saving.");
    }

    // A member initializer, so it runs after the base fixture has built the practice and its
    // services, and before the constructor body sets the limits.
    ESDetInsert dialog{services()};
};

// Without limits the window spans the whole day, from 12:00 AM to 11:59 PM. Reason 0 shows an
// empty box rather than a description.
TEST_P(InsertWindow, OpensEmptyAndShowsTheLimitsItIsGiven) {
    ESDetInsert fresh(services());
    EXPECT_EQ(fresh.windowTitle(), Caption);
    EXPECT_EQ(text(fresh.txt(0)), "12:00 AM");
    EXPECT_EQ(text(fresh.txt(1)), "11:59 PM");
    EXPECT_EQ(text(fresh.txt(2)), "") << "no reason 0";
    EXPECT_EQ(fresh.ReaID(), 0);
    EXPECT_EQ(fresh.OkTag(), "");
    EXPECT_EQ(fresh.lblExplain().text(), "New record is limited from 12:00 AM to 11:59 PM");

    EXPECT_EQ(text(dialog.txt(0)), "08:01 AM");
    EXPECT_EQ(text(dialog.txt(1)), "12:29 PM");
    EXPECT_EQ(dialog.lblExplain().text(), "New record is limited from 08:01 AM to 12:29 PM");
    EXPECT_EQ(dialog.lbl(0).text(), "Clock In Time : ");
    EXPECT_EQ(dialog.lbl(1).text(), "Clock Out Time : ");
    EXPECT_EQ(dialog.lbl(2).text(), "Clock Out Reason : ");
    EXPECT_EQ(dialog.cmd(0).text(), "&OK");
    EXPECT_EQ(dialog.cmd(1).text(), "&Cancel");
    EXPECT_EQ(dialog.cmd(2).text(), "&Help");
}

// A reason id missing from ReaTable gives an empty description. Once the table is dropped, the
// lookup also gives an empty string instead of raising, so callers cannot tell an unknown reason
// from a failed read.
TEST_P(InsertWindow, ReaIdShowsTheReasonsDescription) {
    dialog.setReaID(MissedPunch);
    EXPECT_EQ(text(dialog.txt(2)), "Missed Punch");
    EXPECT_EQ(dialog.ReasonDescription(EndOfDay), "End of Day");
    EXPECT_EQ(dialog.ReasonDescription(7777), "");
    connection().execute("DROP TABLE ReaTable");
    EXPECT_EQ(dialog.ReasonDescription(MissedPunch), "") << "a failing lookup reads as none";
}

// Punctuation and Backspace are neither digits nor Delete, so they neither edit a box nor open the
// time chooser.
TEST_P(InsertWindow, NothingCanBeTypedIntoTheBoxes) {
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const QString before = dialog.txt(index).text();
        QTest::keyClicks(&dialog.txt(index), QStringLiteral(";,."));
        QTest::keyClick(&dialog.txt(index), Qt::Key_Backspace);
        EXPECT_EQ(dialog.txt(index).text(), before);
    }
    EXPECT_TRUE(picker.timeCalls().empty());
}

// initialKey is the character code the chooser should receive: '5' for the digit 5, 0 when Delete
// opens it without a key, and -1 when no chooser call is expected at all.
struct TimeKeyCase {
    const char* name;
    int box;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::int32_t initialKey;  // -1: no chooser
};

TEST_P(InsertWindow, DigitsAndDeleteInATimeBoxOpenItsChooser) {
    const TimeKeyCase cases[] = {
        {"Digit", 0, Qt::Key_5, Qt::NoModifier, '5'},
        {"KeypadNineActsAsNine", 0, Qt::Key_9, Qt::KeypadModifier, '9'},
        {"KeypadZeroActsAsZero", 1, Qt::Key_0, Qt::KeypadModifier, '0'},
        {"DeleteOpensWithoutKey", 1, Qt::Key_Delete, Qt::NoModifier, 0},
        {"LetterIsIgnored", 0, Qt::Key_A, Qt::NoModifier, -1},
        {"SpaceIsIgnored", 1, Qt::Key_Space, Qt::NoModifier, -1},
    };
    for (const TimeKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The call count is taken per case, so each case checks only the chooser call its own key
        // caused, whatever earlier cases did.
        const std::size_t before = picker.timeCalls().size();
        QTest::keyClick(&dialog.txt(c.box), c.key, c.modifiers);
        if (c.initialKey < 0) {
            EXPECT_EQ(picker.timeCalls().size(), before);
            continue;
        }
        ASSERT_EQ(picker.timeCalls().size(), before + 1);
        // Keypad digits arrive with KeypadModifier and still pass their digit as the initial key.
        EXPECT_EQ(picker.timeCalls().back().initialKey, c.initialKey);
        // The chooser's title is the box's label text, e.g. "Clock In Time : " for box 0.
        EXPECT_EQ(picker.timeCalls().back().title, dialog.lbl(c.box).text());
    }
    EXPECT_EQ(text(dialog.txt(0)), "08:01 AM") << "the keys never reach the box";
    EXPECT_EQ(text(dialog.txt(1)), "12:29 PM");
}

// The first two chooser calls are answered with a picked time. The third has no scripted answer.
// The bounds of each call come from the window limits narrowed by the other box's current value.
TEST_P(InsertWindow, ChoosersAreBoundedByTheWindowAndTheOtherBox) {
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(9, 15, 0));
    click(dialog.cmds(0));
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(11, 0, 0));
    click(dialog.cmds(1));
    click(dialog.cmds(0));  // given up: nothing changes

    // One call for each button click, and none for anything else.
    ASSERT_EQ(picker.timeCalls().size(), 3u);
    const PickTimeCall& clockIn = picker.timeCalls()[0];
    EXPECT_EQ(clockIn.title, "Clock In Time : ");
    // The chooser opens on the box's current value, here the lower limit 08:01 that the box
    // started with.
    EXPECT_EQ(clockIn.currentTime, Variant(DateTime::fromTime(8, 1, 0)));
    EXPECT_TRUE(clockIn.limitSwitch);
    EXPECT_EQ(clockIn.lowestTime, Variant(DateTime::fromTime(8, 1, 0)));
    EXPECT_EQ(clockIn.highestTime, Variant(DateTime::fromTime(12, 29, 0)));
    EXPECT_EQ(clockIn.deleteCaption, "");
    EXPECT_EQ(clockIn.left, 0);
    EXPECT_EQ(clockIn.top, 0);
    EXPECT_EQ(clockIn.right, 0);
    EXPECT_EQ(clockIn.bottom, 0);
    EXPECT_EQ(clockIn.initialKey, 0);
    EXPECT_TRUE(clockIn.finalFlag);
    EXPECT_TRUE(clockIn.servicesHandedOver);
    // Anchored at the box's top right corner on the screen, in twips.
    const QLineEdit& box = dialog.txt(0);
    const QPoint corner = box.mapToGlobal(QPoint(box.width(), 0));
    // Screen pixels become twips at 1440 per logical inch. For example, a corner at x = 96 px on a
    // 96 dpi screen gives an anchor of 1440.
    EXPECT_DOUBLE_EQ(clockIn.anchorX, corner.x() * 1440.0 / box.logicalDpiX());
    EXPECT_DOUBLE_EQ(clockIn.anchorY, corner.y() * 1440.0 / box.logicalDpiY());

    const PickTimeCall& clockOut = picker.timeCalls()[1];
    EXPECT_EQ(clockOut.title, "Clock Out Time : ");
    // Trace: clock-in was set to 9:15, so the clock-out chooser allows 9:15 through the 12:29
    // limit.
    EXPECT_EQ(clockOut.lowestTime, Variant(DateTime::fromTime(9, 15, 0)))
        << "nothing earlier than the clock-in box";
    EXPECT_EQ(clockOut.highestTime, Variant(DateTime::fromTime(12, 29, 0)));

    // Trace: clock-out is now 11:00, so the second clock-in chooser allows 08:01 through 11:00
    // instead of through 12:29.
    EXPECT_EQ(picker.timeCalls()[2].highestTime, Variant(DateTime::fromTime(11, 0, 0)))
        << "nothing later than the clock-out box";
    EXPECT_EQ(text(dialog.txt(0)), "09:15 AM") << "shown in the medium time form";
    EXPECT_EQ(text(dialog.txt(1)), "11:00 AM");
    EXPECT_EQ(dialog.focusWidget(), &dialog.txt(0)) << "the button hands the focus to its box";
}

// chooses is true when the key should open the reason window. With the fixture's only selectable
// reason, that window answers Missed Punch at once.
struct ReasonKeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool chooses;
};

TEST_P(InsertWindow, PrintableKeysInTheReasonBoxOpenTheReasonWindow) {
    const ReasonKeyCase cases[] = {
        {"ControlLetterIsLeftAlone", Qt::Key_M, Qt::ControlModifier, false},
        {"FunctionKeyIsLeftAlone", Qt::Key_F5, Qt::NoModifier, false},
        {"TabIsLeftAlone", Qt::Key_Tab, Qt::NoModifier, false},
        {"ShiftedLetter", Qt::Key_M, Qt::ShiftModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
    };
    for (const ReasonKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reason is reset before each key, so a choice made by an earlier case cannot make a
        // later one pass.
        dialog.setReaID(0);
        QTest::keyClick(&dialog.txt(2), c.key, c.modifiers);
        EXPECT_EQ(dialog.ReaID(), c.chooses ? MissedPunch : 0);
        EXPECT_EQ(text(dialog.txt(2)), c.chooses ? "Missed Punch" : "");
    }
}

TEST_P(InsertWindow, AUserWithTheRightChoosesAmongEveryReason) {
    // With reason 42 gone, a user without the right has nothing to choose, so the reason button
    // leaves the id at 0.
    connection().execute("DELETE FROM ReaTable WHERE ReaID = 42");
    click(dialog.cmds(2));
    EXPECT_EQ(dialog.ReaID(), 0) << "End of Day is not offered without the right";

    connection().execute("INSERT INTO UsrTable (UsrID, UsrNam) VALUES (1, 'ana')");
    connection().execute(
        "INSERT INTO UsrRigTable (UsrRigUsrID, UsrRigNam, UsrRigVal) "
        "VALUES (1, 'TIMECARD_ALL_REASONS', 1)");
    // The right is granted to user "ana" in UsrRigTable. Switching the practice's login user to
    // that name is what lets the reason window offer every reason.
    static_cast<suite::PracticeServices&>(services()).setLoginUser("ana");
    click(dialog.cmds(2));
    EXPECT_EQ(dialog.ReaID(), EndOfDay);
    EXPECT_EQ(text(dialog.txt(2)), "End of Day");
}

// reasons holds the exact fault lines expected in the prompt, or nullptr when OK should accept the
// entry.
struct OkCase {
    const char* name;
    const char* clockIn;
    const char* clockOut;
    std::int32_t reaId;
    const char* reasons;  // nullptr: accepted
};

TEST_P(InsertWindow, OkChecksTheEntry) {
    // The cases fix the order of faults: missing times first, then the missing reason, then
    // clock-out before clock-in, then the limits. Empty times skip both time comparisons. Equal
    // times that sit on a limit pass, so the bounds are inclusive.
    const OkCase cases[] = {
        {"NoReasonIsTheOnlyFault", "09:00 AM", "10:00 AM", 0,
         "     Clock Out Reason is missing\r\n"},
        {"ClockOutBeforeClockIn", "12:00 PM", "11:00 AM", MissedPunch,
         "     Clock Out Time is before Clock In Time\r\n"},
        {"OutsideTheWindow", "08:00 AM", "09:00 AM", MissedPunch,
         "     Clock In Time and Clock Out Time is limited from 08:01 AM to 12:29 PM\r\n"},
        {"MissingTimesSkipTheTimeChecks", "", "", 0,
         "     Clock In Time is missing\r\n     Clock Out Time is missing\r\n"
         "     Clock Out Reason is missing\r\n"},
        {"EveryFaultAtOnce", "12:30 PM", "08:00 AM", 0,
         "     Clock Out Reason is missing\r\n     Clock Out Time is before Clock In Time\r\n"
         "     Clock In Time and Clock Out Time is limited from 08:01 AM to 12:29 PM\r\n"},
        {"EqualTimesOnALimitPass", "12:29 PM", "12:29 PM", MissedPunch, nullptr},
        {"TheWholeWindowPasses", "08:01 AM", "12:29 PM", MissedPunch, nullptr},
    };
    for (const OkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case keeps the reason, the box texts and the OK marker from carrying
        // over between cases.
        ESDetInsert window(services());
        window.setLim1(DateTime::fromTime(8, 1, 0));
        window.setLim2(DateTime::fromTime(12, 29, 0));
        window.setReaID(c.reaId);
        window.txt(0).setText(QString::fromUtf8(c.clockIn));
        window.txt(1).setText(QString::fromUtf8(c.clockOut));
        open(window);
        const std::size_t shownBefore = seam.messages().size();
        if (c.reasons != nullptr) {
            // Yes is queued only when a prompt is expected. Answering Yes keeps the window open
            // for correction, and the marker stays empty.
            seam.queueAnswer(ui::vbYes);
        }
        click(window.cmd(0));
        if (c.reasons == nullptr) {
            EXPECT_EQ(seam.messages().size(), shownBefore);
            EXPECT_EQ(window.OkTag(), "OK");
            EXPECT_FALSE(window.isVisible());
            EXPECT_EQ(window.result(), QDialog::Accepted);
            continue;
        }
        // Exactly one message box per failing OK, holding every fault at once rather than one box
        // per fault.
        ASSERT_EQ(seam.messages().size(), shownBefore + 1);
        const ui::ShownMessage& shown = seam.messages().back();
        EXPECT_EQ(shown.text, prompt(QString::fromUtf8(c.reasons)));
        EXPECT_EQ(shown.title, Caption);
        EXPECT_EQ(shown.buttons, ui::vbYesNo);
        EXPECT_EQ(shown.icon, ui::vbQuestion);
        EXPECT_TRUE(window.isVisible()) << "Yes: the user corrects the entry";
        EXPECT_EQ(window.OkTag(), "");
    }
}

// Answering No to the correction prompt closes the window as rejected, without setting the OK
// marker.
TEST_P(InsertWindow, NoToTheCorrectionPromptClosesWithoutTheMarker) {
    seam.queueAnswer(ui::vbNo);
    click(dialog.cmd(0));  // no reason chosen
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.OkTag(), "");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// An untouched window closes on Cancel without any confirmation.
TEST_P(InsertWindow, AnUnchangedWindowCancelsWithoutAsking) {
    click(dialog.cmd(1));
    EXPECT_TRUE(seam.messages().empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.OkTag(), "");
}

struct CancelCase {
    const char* name;
    std::function<void(ESDetInsert&)> cancel;
};

// The Cancel button, Escape and the close box all lead to the same confirmation. No keeps the
// window open and Yes closes it rejected, and each way is checked with both answers.
TEST_P(InsertWindow, AChangedWindowAsksBeforeCancelling) {
    const CancelCase cases[] = {
        {"CancelButton", [](ESDetInsert& window) { click(window.cmd(1)); }},
        {"Escape", [](ESDetInsert& window) { QTest::keyClick(&window.txt(0), Qt::Key_Escape); }},
        {"CloseBox", [](ESDetInsert& window) { window.close(); }},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        ESDetInsert window(services());
        open(window);
        // Choosing a reason through the button marks the window as changed, which is what makes
        // cancelling ask first.
        click(window.cmds(2));  // a reason is chosen: the entry has changed
        ASSERT_EQ(window.ReaID(), MissedPunch);
        const std::size_t shownBefore = seam.messages().size();

        seam.queueAnswer(ui::vbNo);
        c.cancel(window);
        ASSERT_EQ(seam.messages().size(), shownBefore + 1);
        const ui::ShownMessage& shown = seam.messages().back();
        EXPECT_EQ(shown.text, "Are you sure you want to cancel this operation?");
        EXPECT_EQ(shown.title, Caption);
        EXPECT_EQ(shown.buttons, ui::vbYesNo);
        EXPECT_EQ(shown.icon, ui::vbQuestion);
        EXPECT_EQ(shown.defaultButton, ui::vbDefaultButton2) << "No is preselected";
        EXPECT_TRUE(window.isVisible()) << "No keeps the window open";

        seam.queueAnswer(ui::vbYes);
        c.cancel(window);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.OkTag(), "");
        EXPECT_EQ(window.result(), QDialog::Rejected);
    }
}

// A digit opens the chooser, and the scripted pick of 9:00 fills the box. That counts as a change,
// so Cancel asks once and then closes on Yes.
TEST_P(InsertWindow, AChosenTimeAlsoCountsAsAChange) {
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(9, 0, 0));
    QTest::keyClick(&dialog.txt(0), Qt::Key_9);
    seam.queueAnswer(ui::vbYes);
    click(dialog.cmd(1));
    EXPECT_EQ(seam.messages().size(), 1u);
    EXPECT_FALSE(dialog.isVisible());
}

// The boxes start on the limits and a reason is set, so every OK check passes. Return in a box
// therefore closes the window with the OK marker.
TEST_P(InsertWindow, EnterPressesOk) {
    dialog.setReaID(MissedPunch);
    QTest::keyClick(&dialog.txt(0), Qt::Key_Return);
    EXPECT_EQ(dialog.OkTag(), "OK");
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(InsertWindow, TheWindowAndEveryControlCarryTheInsertTopic) {
    // The window and every child widget found by findChildren must carry help context 3032.
    EXPECT_EQ(Win_Help::HelpContextID(&dialog), 3032);
    for (const QWidget* control : dialog.findChildren<QWidget*>()) {
        EXPECT_EQ(Win_Help::HelpContextID(control), 3032) << control->metaObject()->className();
    }
}

// Help with the demo's help file, and with a help file that is missing.
class InsertWindowHelp : public InsertWindow {
protected:
    // Waits until the dialog is the active window and puts focus in the first box before any help
    // is requested.
    InsertWindowHelp() {
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.txt(0).setFocus();
    }
    ~InsertWindowHelp() override {
        if (output::HelpWindow* help = output::shownHelpWindow()) {
            help->close();
            // Deferred deletes are delivered here so that a closed help window is destroyed before
            // the next test starts.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Win_Help::SetHelpFile(m_savedHelpFile);
    }

private:
    // Captured in a member initializer, before any test changes the help file, so the destructor
    // can restore it.
    QString m_savedHelpFile = Win_Help::HelpFile();
};

// With the demo help file, the Help button opens the help window on the insert topic, shows no
// message, and leaves the dialog open.
TEST_P(InsertWindowHelp, HelpOpensTheInsertTopic) {
    Win_Help::SetHelpFile(QStringLiteral(ESD_DEMO_HELP_FILE));
    click(dialog.cmd(2));
    const output::HelpWindow* help = output::shownHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentTopic(), "/insert-pair.htm");
    EXPECT_TRUE(dialog.isVisible()) << "the window stays open";
    EXPECT_TRUE(seam.messages().empty());
}

TEST_P(InsertWindowHelp, AMissingHelpFileIsReported) {
    // An unreachable help file opens no help window. The user gets a single message naming the
    // path instead.
    Win_Help::SetHelpFile(QStringLiteral("/nonexistent/KTS.CHM"));
    click(dialog.cmd(2));
    EXPECT_EQ(output::shownHelpWindow(), nullptr);
    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_NE(seam.messages()[0].text.indexOf("/nonexistent/KTS.CHM"), -1);
    EXPECT_TRUE(dialog.isVisible());
}

// Both suites run once per backend in AllBackends, and BackendName labels each instance.
INSTANTIATE_TEST_SUITE_P(Backends, InsertWindowHelp, AllBackends, BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, InsertWindow, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
