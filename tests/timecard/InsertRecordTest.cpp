// Inserting a missed pair through the control on a real practice, SQLite and PostgreSQL alike:
// the free window worked out from the neighbours, the "too small" message, the insert window run
// through the modal seam and driven with keys and clicks, the event the host hears, the check on
// what the window hands back, and the grid's requery.
#include <gtest/gtest.h>

#include <QLabel>

#include "platform/grid/DataGrid.h"
#include "platform/grid/RecordsetModel.h"
#include "tests/support/ControlParts.h"
#include "tests/timecard/InsertPractice.h"

namespace esd::test {
namespace {

// Drives the control's InsertRecord on a person's laid-out day and checks what the user saw and
// what reached the host. The evidence comes from the windows and messages the modal seam records
// and from the host calls collected in `added`. Each test lays out records with addPair, queues a
// window script with lookAndCancel or enterPair, and then calls InsertRecord. The queued script
// runs when the control opens its window: it reads or fills the window and returns the window's
// result. Chooser answers in `picker` and prompt answers queued with queueAnswer are used in the
// order the control asks for them.
class InsertRecord : public InsertPractice {
protected:
    // What the insert window showed when it opened.
    struct Opened {
        // The limits are read through mediumTime, so hours come back two-digit, as in 08:01 AM,
        // unlike the unpadded times the cases hand to addPair.
        std::string lim1;
        std::string lim2;
        // These hold the box texts as the window opened; the window test expects them to equal
        // lim1 and lim2.
        std::string clockIn;
        std::string clockOut;
        std::string explanation;
    };

    // Queues a window that is looked at and closed with Cancel.
    void lookAndCancel(Opened& opened) {
        // `opened` is captured by reference, so the control must open its window while the
        // caller's `opened` still exists; every caller calls InsertRecord right after queueing.
        seam.queueDialog([&opened](QDialog& window) {
            // The cast takes the shown window to be the insert dialog; the first window test
            // confirms through the seam that its class name is esd::ESDetInsert.
            auto& dialog = static_cast<ESDetInsert&>(window);
            // These values are taken before any key or click, so they are the limits and box texts
            // the control filled in itself.
            opened = {mediumTime(dialog.Lim1()), mediumTime(dialog.Lim2()), text(dialog.txt(0)),
                      text(dialog.txt(1)), dialog.lblExplain().text().toStdString()};
            open(dialog);
            // cmd(1) is Cancel; the result returned here is what the seam hands back as the
            // window's answer and records in dialogs().
            click(dialog.cmd(1));
            return dialog.result();
        });
    }

    // Queues a window in which the user types 1 into the clock-in box, Delete in the clock-out
    // box (the chooser answers `in` and `out`), chooses the reason with its button and presses
    // OK; `then` runs on the window after OK.
    void enterPair(
        DateTime in, DateTime out, std::function<void(ESDetInsert&)> then = [](ESDetInsert&) {}) {
        // The answers are queued in order: the first chooser opened, from the clock-in box, gets
        // `in`, and the second, from the clock-out box, gets `out`.
        picker.answerTime(DateTimePicker::Picked, in);
        picker.answerTime(DateTimePicker::Picked, out);
        seam.queueDialog([then](QDialog& window) {
            auto& dialog = static_cast<ESDetInsert&>(window);
            open(dialog);
            // Typing 1 opens the chooser with '1' as its initial key, which the confirmed-pair
            // test reads back from timeCalls()[0].
            QTest::keyClick(&dialog.txt(0), Qt::Key_1);
            // Delete also opens the chooser, but with no initial key (0).
            QTest::keyClick(&dialog.txt(1), Qt::Key_Delete);
            // cmds(2) is the reason button; its choice reaches the host as outReaIdx, which is
            // MissedPunch in the confirmed-pair test.
            click(dialog.cmds(2));
            // `then` runs after OK, so a test can change the boxes after confirmation and see
            // whether the control checks them again.
            click(dialog.cmd(0));
            then(dialog);
            return dialog.result();
        });
    }
};

// One record of a laid-out day. The office defaults to the fixture's office 7, and outNextDay puts
// the clock-out on the following day, as for a shift ending after midnight.
struct Pair {
    const char* in;
    const char* out;  // "" for a record still open
    std::int32_t office = 7;
    bool outNextDay = false;
};

// `clicked` indexes `day` to pick the record whose id goes to InsertRecord, and `before` picks
// inserting before or after it. lim1 and lim2 are the expected window ends in padded form.
struct WindowCase {
    const char* name;
    std::vector<Pair> day;
    std::size_t clicked;
    bool before;
    const char* lim1;
    const char* lim2;
};

TEST_P(InsertRecord, TheWindowComesFromTheNeighbours) {
    // The lower end is one minute past the latest end reached so far: a clock-out, or the clock-in
    // of a record still open, or 12:01 AM with none. The upper end is one minute before the next
    // clock-in, else 11:58 PM. For example, 8:00–12:00 and 12:30–5:00 PM, inserting before the
    // second, gives 12:01 PM to 12:29 PM. Records of another office are ignored.
    const WindowCase cases[] = {
        {"BeforeTheFirstRecord", {{"8:00 AM", "12:00 PM"}}, 0, true, "12:01 AM", "07:59 AM"},
        {"BeforeIsBoundedByThePredecessorsClockOut",
         {{"8:00 AM", "12:00 PM"}, {"12:30 PM", "5:00 PM"}},
         1,
         true,
         "12:01 PM",
         "12:29 PM"},
        {"BeforeAnOpenPredecessorIsBoundedByItsClockIn",
         {{"8:00 AM", ""}, {"12:30 PM", "5:00 PM"}},
         1,
         true,
         "08:01 AM",
         "12:29 PM"},
        {"AfterTheLastRecord",
         {{"8:00 AM", "12:00 PM"}, {"12:30 PM", "5:00 PM"}},
         1,
         false,
         "05:01 PM",
         "11:58 PM"},
        {"AfterIsBoundedByTheNextRecordsClockIn",
         {{"8:00 AM", "12:00 PM"}, {"12:30 PM", "5:00 PM"}},
         0,
         false,
         "12:01 PM",
         "12:29 PM"},
        {"AfterALaterRecordStillOpenBoundsByItsClockIn",
         {{"8:00 AM", "12:00 PM"}, {"12:30 PM", ""}},
         0,
         false,
         "12:01 PM",
         "12:29 PM"},
        {"AfterTakesTheNearestLaterStart",
         {{"8:00 AM", "9:00 AM"}, {"10:00 AM", "11:00 AM"}, {"1:00 PM", "2:00 PM"}},
         0,
         false,
         "09:01 AM",
         "09:59 AM"},
        {"BeforeTakesTheLatestEndOfTheEarlierRecords",
         {{"8:00 AM", "12:00 PM"}, {"9:00 AM", "10:00 AM"}, {"12:30 PM", "5:00 PM"}},
         2,
         true,
         "12:01 PM",
         "12:29 PM"},
        {"AfterARecordInsideALongerOneIsWhereTheLongerEnds",
         {{"8:00 AM", "5:00 PM"}, {"9:00 AM", "10:00 AM"}},
         1,
         false,
         "05:01 PM",
         "11:58 PM"},
        {"AfterALongerRecordPassesOverOneInsideIt",
         {{"8:00 AM", "5:00 PM"}, {"9:00 AM", "10:00 AM"}},
         0,
         false,
         "05:01 PM",
         "11:58 PM"},
        {"RecordsOfAnotherOfficeDoNotBound",
         {{"8:00 AM", "9:00 AM", 8}, {"10:00 AM", "11:00 AM"}},
         1,
         true,
         "12:01 AM",
         "09:59 AM"},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const WindowCase& c = cases[index];
        SCOPED_TRACE(c.name);
        // Each case sits on its own day, the fixture's day plus the index, so records of earlier
        // cases never bound a later window.
        const DateTime on(day().serial() + static_cast<double>(index));
        std::vector<std::int32_t> ids;
        for (const Pair& pair : c.day) {
            ids.push_back(addPair(pair.in, pair.out, on, pair.office, pair.outNextDay));
        }
        Opened opened;
        lookAndCancel(opened);
        control.InsertRecord(c.before, ids[c.clicked]);

        EXPECT_EQ(opened.lim1, c.lim1);
        EXPECT_EQ(opened.lim2, c.lim2);
        EXPECT_EQ(opened.clockIn, c.lim1) << "the boxes start at the window's ends";
        EXPECT_EQ(opened.clockOut, c.lim2);
        EXPECT_EQ(opened.explanation,
                  std::string("New record is limited from ") + c.lim1 + " to " + c.lim2);
    }
    // One window per case means no case fell into the too-small message instead.
    ASSERT_EQ(seam.dialogs().size(), std::size(cases));
    EXPECT_EQ(seam.dialogs()[0].className, "esd::ESDetInsert");
    EXPECT_EQ(seam.dialogs()[0].title, "Insert a New Clock In/ Out Record");
    EXPECT_TRUE(seam.messages().empty()) << "an unchanged window closes without asking";
    // `added` collects the host's add calls; a cancelled window must raise none.
    EXPECT_TRUE(added.empty());
}

TEST_P(InsertRecord, ANightClockedOutAfterMidnightTakesTheDayUntilItsClockOut) {
    // The previous day's 10:00 PM record clocks out at 12:30 AM today, so the morning window
    // starts at 12:31 AM rather than 12:01 AM.
    addPair("10:00 PM", "12:30 AM", DateTime(day().serial() - 1), Office, true);
    const std::int32_t morning = addPair("8:00 AM", "12:00 PM");
    Opened opened;
    lookAndCancel(opened);
    control.InsertRecord(true, morning);
    EXPECT_EQ(opened.lim1, "12:31 AM");
    EXPECT_EQ(opened.lim2, "07:59 AM");
}

struct TooSmallCase {
    const char* name;
    std::vector<Pair> day;
    std::size_t clicked;
    bool before;
};

TEST_P(InsertRecord, AWindowOfLessThanAMinuteIsTooSmall) {
    // These cases use the same window rule as the window test. A one-minute gap, out 8:01 and in
    // 8:02, gives 08:02 to 08:01. Back-to-back records at 8:01 give 08:02 to 08:00. Either way the
    // lower end passes the upper. The midnight and past-midnight cases leave no minute of the day
    // on the needed side.
    const TooSmallCase cases[] = {
        {"LimitsCross", {{"8:00 AM", "8:01 AM"}, {"8:01 AM", "9:00 AM"}}, 1, true},
        {"LimitsMeet", {{"8:00 AM", "8:01 AM"}, {"8:02 AM", "9:00 AM"}}, 1, true},
        {"BeforeARecordAtMidnight", {{"12:00 AM", "1:00 AM"}}, 0, true},
        {"AfterARecordEndingAtTheDaysLastMinute", {{"10:00 PM", "11:59 PM"}}, 0, false},
        {"AfterARecordStillOpen", {{"8:00 AM", ""}}, 0, false},
        {"AfterARecordClockedOutPastMidnight", {{"10:00 PM", "12:30 AM", 7, true}}, 0, false},
        {"BeforeARecordThatAnEarlierOneRunsPastMidnightInto",
         {{"8:00 AM", "1:00 AM", 7, true}, {"10:00 PM", "11:00 PM"}},
         1,
         true},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const TooSmallCase& c = cases[index];
        SCOPED_TRACE(c.name);
        const DateTime on(day().serial() + static_cast<double>(index));
        std::vector<std::int32_t> ids;
        for (const Pair& pair : c.day) {
            ids.push_back(addPair(pair.in, pair.out, on, pair.office, pair.outNextDay));
        }
        // The count is taken before the call, so each case must add exactly one message without
        // clearing the seam.
        const std::size_t shownBefore = seam.messages().size();
        control.InsertRecord(c.before, ids[c.clicked]);
        ASSERT_EQ(seam.messages().size(), shownBefore + 1);
        const ui::ShownMessage& shown = seam.messages().back();
        EXPECT_EQ(shown.text, "Cannot insert a Clock In/ Out record. The time range is too small.");
        EXPECT_EQ(shown.title, "Insert a Clock In/ Out record");
        EXPECT_EQ(shown.buttons, ui::vbOKOnly);
        EXPECT_EQ(shown.icon, ui::vbNoIcon);
    }
    // No case reached the insert window.
    EXPECT_TRUE(seam.dialogs().empty());
    EXPECT_TRUE(added.empty());
}

TEST_P(InsertRecord, ARecordThatIsGoneDoesNothing) {
    const std::int32_t id = addPair("8:00 AM", "9:00 AM");
    // Deleting every row leaves `id` pointing at nothing; the control must return quietly, with
    // neither window nor message.
    connection().execute("DELETE FROM TimTable");
    control.InsertRecord(true, id);
    EXPECT_TRUE(seam.dialogs().empty());
    EXPECT_TRUE(seam.messages().empty());
}

TEST_P(InsertRecord, AConfirmedPairGoesToTheHostAndTheGridIsRequeried) {
    addPair("8:00 AM", "9:00 AM");
    const std::int32_t noon = addPair("12:00 PM", "5:00 PM");
    // The grid is loaded before the insert, so the later count of three proves a requery rather
    // than a first load.
    showDay();
    ASSERT_EQ(gridOf(control).rowCount(), 2);
    // The host writes the record from its own workstation's session.
    onAddNewRecord = [this] {
        // added.back() is the call the control just made; the host hook runs as that event
        // arrives.
        const AddNewRecordCall& call = added.back();
        // The same `dt` fills both the in and out dates, so the pair is written as a same-day
        // record with TimRecSeq -1, type 0 and office 7, on a connection of its own.
        const Variant params[] = {call.pid, call.dt,     call.inTim,
                                  call.dt,  call.outTim, call.outReaIdx};
        otherWorkstation()->execute(
            "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
            "TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) VALUES (?, ?, ?, ?, ?, ?, -1, 0, 7)",
            params);
    };
    enterPair(DateTime::fromTime(10, 0, 0), DateTime::fromTime(10, 30, 0));
    // The window is 09:01 AM to 11:59 AM: one minute past the 9:00 AM clock-out and one before the
    // 12:00 PM clock-in.
    control.InsertRecord(true, noon);

    ASSERT_EQ(added.size(), 1u);
    const AddNewRecordCall& call = added[0];
    EXPECT_TRUE(call.insertBefore);
    EXPECT_EQ(call.timId, noon);
    EXPECT_EQ(call.pid, Pid);
    EXPECT_EQ(call.dt, day());
    EXPECT_EQ(call.inTim, DateTime::fromTime(10, 0, 0));
    EXPECT_EQ(call.outTim, DateTime::fromTime(10, 30, 0));
    // rInTim is one minute after the new clock-out: 10:30 gives 10:31.
    EXPECT_EQ(call.rInTim, DateTime::fromTime(10, 31, 0));
    EXPECT_EQ(call.outReaIdx, MissedPunch);
    EXPECT_FALSE(call.inTim.hasDate()) << "times of day travel on day 0";

    // Both choosers were bounded by the window (09:01 to 11:59) and by the other box.
    ASSERT_EQ(picker.timeCalls().size(), 2u);
    EXPECT_EQ(picker.timeCalls()[0].initialKey, '1');
    EXPECT_EQ(picker.timeCalls()[0].lowestTime, Variant(DateTime::fromTime(9, 1, 0)));
    EXPECT_EQ(picker.timeCalls()[0].highestTime, Variant(DateTime::fromTime(11, 59, 0)));
    // The second chooser's lowest time is the 10:00 clock-in already chosen, not the window's
    // 09:01.
    EXPECT_EQ(picker.timeCalls()[1].initialKey, 0);
    EXPECT_EQ(picker.timeCalls()[1].lowestTime, Variant(DateTime::fromTime(10, 0, 0)));
    EXPECT_EQ(picker.timeCalls()[1].highestTime, Variant(DateTime::fromTime(11, 59, 0)));

    ASSERT_EQ(gridOf(control).rowCount(), 3) << "the requery shows the host's new record";
    // Row 1 falls between the 8:00 and 12:00 records in day order; column 1 shows the clock-in.
    EXPECT_EQ(gridOf(control).model().displayText(1, 1).toStdString(), "10:00:00 AM");
    EXPECT_TRUE(seam.messages().empty());
}

TEST_P(InsertRecord, WhatTheWindowHandsBackIsCheckedAgain) {
    addPair("8:00 AM", "9:00 AM");
    const std::int32_t noon = addPair("12:00 PM", "5:00 PM");
    // Confirmed with OK, then the clock-in box no longer lies in the window.
    enterPair(DateTime::fromTime(10, 0, 0), DateTime::fromTime(10, 30, 0),
              [](ESDetInsert& dialog) { dialog.txt(0).setText(QStringLiteral("07:00 AM")); });
    control.InsertRecord(true, noon);
    ASSERT_EQ(seam.dialogs().size(), 1u);
    // The window itself was accepted; the control checks the box again and drops the pair with no
    // host call.
    EXPECT_EQ(seam.dialogs()[0].result, QDialog::Accepted);
    EXPECT_TRUE(added.empty());
    EXPECT_TRUE(seam.messages().empty()) << "nothing is shown";
}

TEST_P(InsertRecord, AnsweringNoToTheCorrectionPromptInsertsNothing) {
    addPair("8:00 AM", "9:00 AM");
    const std::int32_t evening = addPair("5:00 PM", "6:00 PM");
    // This answers the question the control asks about reversed times; vbNo declines it.
    seam.queueAnswer(ui::vbNo);
    // The chooser answers 1:00 PM for the clock-in and 12:00 PM for the clock-out.
    enterPair(DateTime::fromTime(13, 0, 0), DateTime::fromTime(12, 0, 0));
    // The window here is 09:01 AM to 04:59 PM, so both chosen times lie inside it and only their
    // order is wrong.
    control.InsertRecord(true, evening);

    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_NE(seam.messages()[0].text.indexOf("Clock Out Time is before Clock In Time"), -1);
    EXPECT_TRUE(added.empty());
}

TEST_P(InsertRecord, CancelRaisesNoEvent) {
    const std::int32_t id = addPair("8:00 AM", "9:00 AM");
    Opened opened;
    lookAndCancel(opened);
    // Inserting after the only record gives 09:01 AM to 11:58 PM, so the window opens and only
    // Cancel is under test.
    control.InsertRecord(false, id);
    EXPECT_EQ(seam.dialogs().size(), 1u);
    EXPECT_TRUE(added.empty());
}

// Every test here runs once per backend in AllBackends, named by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, InsertRecord, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
