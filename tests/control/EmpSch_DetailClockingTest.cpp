// Clocking in and out from the context menu on a real practice, SQLite and PostgreSQL alike: the
// proposed moment, the prompt, the record the time clock writes, and what the grid and the host
// see afterwards.
#include <gtest/gtest.h>

#include "platform/ui/MessageBoxCodes.h"
#include "tests/control/MenuPractice.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

class Clocking : public MenuPractice {
protected:
    static constexpr std::int32_t Other = 43;  // Ana Lopez, scheduled 8:30 AM to 5:00 PM

    Clocking() {
        addPerson(Other, "Lopez", "Ana");
        addThursdaySchedule(Other, "8:30 AM", "5:00 PM");
    }

    // Right-clicks the first row (or below the rows of an empty day) and chooses the clock
    // entry, answering the prompt with `answer`.
    void clockFromMenu(int answer) {
        seam.queueMenuChoice(ClockEntry);
        seam.queueAnswer(answer);
        if (shownRows() > 0) {
            rightClick(0);
        } else {
            releaseAt(QPoint(view().columnViewportPosition(0) + 5, view().viewport()->height() - 5),
                      Qt::RightButton);
        }
    }

    std::int32_t openRecordsOf(std::int32_t pid) {
        return number("SELECT COUNT(*) FROM TimTable WHERE TimPid = " + std::to_string(pid) +
                      " AND TimOutTim IS NULL");
    }
    std::int32_t recordsOf(std::int32_t pid) {
        return number("SELECT COUNT(*) FROM TimTable WHERE TimPid = " + std::to_string(pid));
    }
};

TEST_P(Clocking, ClockingOutTodayClosesTheOpenRecordNowAndShowsIt) {
    showDay(Pid);
    const std::int32_t open = timIdOfRow(OpenRow);
    clockFromMenu(ui::vbYes);

    ASSERT_EQ(seam.messages().size(), 1U);
    const ui::ShownMessage& prompt = seam.messages().front();
    EXPECT_EQ(prompt.text, "Do you wish to clock out for Elena Garcia?\r\n\r\n03/05/2026 04:10 PM");
    EXPECT_EQ(prompt.title, "Clocking out");
    EXPECT_EQ(prompt.buttons, ui::vbYesNo);
    EXPECT_EQ(prompt.icon, ui::vbQuestion);

    EXPECT_EQ(vb::standardText(vb::toDate(timeRecordValue(open, "TimOutTim"))), "4:10:00 PM");
    EXPECT_EQ(openRecordsOf(Pid), 0);
    EXPECT_EQ(log, (Log{"MouseUp 2 0", "AfterChangeMade"}));
    // The grid is read again after a clock-out too: the closed record no longer shows open.
    EXPECT_FALSE(gridRowsOf(control)->isNullAt(OpenRow, 2));
    EXPECT_TRUE(services().PersonTable() != nullptr);
}

TEST_P(Clocking, ClockingInTodayAddsARecordTheGridShowsAtOnce) {
    showDay(Other);
    clockFromMenu(ui::vbYes);

    ASSERT_EQ(seam.menus().size(), 1U);
    EXPECT_EQ(seam.menus().front().entries.at(ClockEntry).text, "&Clock in Ana Lopez for 3/5/2026");
    ASSERT_EQ(seam.messages().size(), 1U);
    EXPECT_EQ(seam.messages().front().text,
              "Do you wish to clock in for Ana Lopez?\r\n\r\n03/05/2026 04:10 PM");
    EXPECT_EQ(seam.messages().front().title, "Clocking in");
    EXPECT_EQ(openRecordsOf(Other), 1);
    EXPECT_EQ(shownRows(), 1);
    EXPECT_EQ(log, (Log{"MouseUp 2 0", "AfterChangeMade"}));
}

TEST_P(Clocking, AnotherDayProposesTheMomentFromItsRecordsAndTheSchedule) {
    struct Case {
        const char* name;
        std::vector<TimeRow> records;  // for Other on the fixture's day
        const char* prompt;
        const char* written;  // the clock-in or clock-out moment the clock wrote
    };
    const Variant closedAt12 = Variant(time("12:00 PM"));
    const Case cases[] = {
        {"ClockOutPastTheScheduleEnd",
         {{.pid = Other, .in = "8:00 AM", .outDay = Variant(day()), .outTime = closedAt12},
          {.pid = Other, .in = "6:00 PM"}},
         "Do you wish to clock out for Ana Lopez?\r\n\r\n3/5/2026 06:01 PM",
         "3/5/2026 6:01:00 PM"},
        {"ClockOutAtTheScheduleEnd",
         {{.pid = Other, .in = "1:00 PM"}},
         "Do you wish to clock out for Ana Lopez?\r\n\r\n3/5/2026 05:00 PM",
         "3/5/2026 5:00:00 PM"},
        {"ClockOutAMinuteAfterALateClockInFallsOnTheNextDay",
         {{.pid = Other, .in = "11:59 PM"}},
         "Do you wish to clock out for Ana Lopez?\r\n\r\n3/6/2026 12:00 AM",
         "3/6/2026"},
        {"ClockInOnADayWithoutRecords",
         {},
         "Do you wish to clock in for Ana Lopez?\r\n\r\n3/5/2026 08:30 AM",
         "3/5/2026 8:30:00 AM"},
        {"ClockInAfterARecordThatEnded",
         {{.pid = Other, .in = "8:00 AM", .outDay = Variant(day()), .outTime = closedAt12}},
         "Do you wish to clock in for Ana Lopez?\r\n\r\n3/5/2026 12:00 PM",
         "3/5/2026 12:00:00 PM"},
        // The clock-in follows where the day's last record ended: after midnight, on the next day.
        {"ClockInAfterARecordThatEndedPastMidnight",
         {{.pid = Other,
           .in = "11:00 PM",
           .outDay = Variant(DateTime::fromDate(2026, 3, 6)),
           .outTime = Variant(time("12:30 AM"))}},
         "Do you wish to clock in for Ana Lopez?\r\n\r\n3/6/2026 12:30 AM",
         "3/6/2026 12:30:00 AM"},
    };
    setNow(DateTime::fromDate(2026, 3, 9), "9:00 AM");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection().execute("DELETE FROM TimTable WHERE TimPid = " + std::to_string(Other));
        for (const TimeRow& row : c.records) {
            addTimeRecord(row);
        }
        const bool clockingIn = openRecordsOf(Other) == 0;
        showDay(Other);
        log.clear();
        const std::size_t shownBefore = seam.messages().size();
        clockFromMenu(ui::vbYes);

        ASSERT_EQ(seam.messages().size(), shownBefore + 1);
        EXPECT_EQ(seam.messages().back().text, c.prompt);
        // The latest record: the one clocked in, or the one clocked out.
        auto latest = connection().openRecordset(
            std::string("SELECT ") +
            (clockingIn ? "TimInDat, TimInTim" : "TimOutDat, TimOutTim") +
            " FROM TimTable WHERE TimPid = " + std::to_string(Other) +
            " ORDER BY TimInDat DESC, TimInTim DESC");
        const DateTime written(vb::toDate(latest->value(0)).datePart().serial() +
                               vb::toDate(latest->value(1)).timePart().serial());
        EXPECT_EQ(vb::standardText(written), c.written);
        latest->close();
        EXPECT_EQ(openRecordsOf(Other), clockingIn ? 1 : 0);
        EXPECT_EQ(log, (Log{"MouseUp 2 0", "AfterChangeMade"}));
    }
}

TEST_P(Clocking, AnsweringNoChangesNothingAndRaisesNothing) {
    showDay(Pid);
    const std::int32_t before = recordsOf(Pid);
    clockFromMenu(ui::vbNo);

    EXPECT_EQ(seam.messages().size(), 1U);
    EXPECT_EQ(recordsOf(Pid), before);
    EXPECT_EQ(openRecordsOf(Pid), 1);
    EXPECT_EQ(log, (Log{"MouseUp 2 0"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, Clocking, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
