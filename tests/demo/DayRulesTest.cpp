// The demo host's check before a change: clock-out before clock-in, and overlaps with the
// person's other records of the day, on SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "demo/DayRules.h"
#include "demo/DaySql.h"
#include "tests/timecard/PracticeFixture.h"

namespace esd::test {
namespace {

// Which record changes, which field, to what, and the refusal expected ("" = allowed). In the
// refusal, {A}, {B} and {C} stand for the TimIDs of the three records of the day.
struct ChangeCase {
    const char* name;
    char record;
    std::int32_t field;
    Variant newValue;
    std::string refusal;
};

// Sets up one fixed day for the person Pid before each test, and keeps the TimIDs of that person's
// records so that refusal texts can be compared exactly.
class DayRulesOnPractice : public PracticeFixture {
protected:
    // A 8:00 AM - 12:30 PM, B 1:30 PM - 3:00 PM, C 3:10 PM open.
    void SetUp() override {
        const Variant today(day());
        // Each closed record here ends on the same day it starts, so the overlap checks only have
        // to compare clock times.
        m_ids['A'] = addTimeRecord({.in = "8:00 AM", .outDay = today, .outTime = time("12:30 PM")});
        m_ids['B'] = addTimeRecord({.in = "1:30 PM", .outDay = today, .outTime = time("3:00 PM")});
        // C gets no clock-out, which makes it an open record; refusals describe it as "from 03:10
        // PM, still open".
        m_ids['C'] = addTimeRecord({.in = "3:10 PM"});
        // This record belongs to a different person and runs from 9:00 AM to 5:00 PM, across all
        // three of Pid's records. The allowed cases can only pass if the rules look at Pid's own
        // records alone.
        addTimeRecord(
            {.pid = Pid + 1, .in = "9:00 AM", .outDay = today, .outTime = time("5:00 PM")});
    }

    // Swaps each {letter} for that record's TimID, for example "{B}" becomes "57" when B is 57.
    // Only the first use of each placeholder is replaced, and text without placeholders, including
    // "", comes back unchanged.
    std::string withIds(std::string text) {
        for (const auto& [name, id] : m_ids) {
            const std::string placeholder = std::string("{") + name + "}";
            if (const auto at = text.find(placeholder); at != std::string::npos) {
                text.replace(at, placeholder.size(), std::to_string(id));
            }
        }
        return text;
    }

    // The person's night before the fixture's day, 10:00 PM to 12:30 AM on the day.
    std::int32_t addNightBefore() {
        // Subtracting one from the day's serial number gives the previous day. Because the
        // clock-out date is the fixture's day, the record runs past midnight.
        return addTimeRecord({.day = DateTime(day().serial() - 1),
                              .in = "10:00 PM",
                              .outDay = Variant(day()),
                              .outTime = time("12:30 AM")});
    }

    std::map<char, std::int32_t> m_ids;
};

TEST_P(DayRulesOnPractice, RefusesBackwardsAndOverlappingRecords) {
    // How some cases work out. Moving A's clock-out to 2:00 PM passes B's 1:30 PM start. Clearing
    // B's clock-out leaves B open, so it runs into C at 3:10 PM. Moving A's clock-out to 1:00 PM
    // stays in the gap before 1:30 PM. New times can be given as text such as "07:00 am" or as
    // time values, and the refusal shows them as "07:00 AM".
    const ChangeCase cases[] = {
        {"ClockOutBeforeClockIn", 'A', demo::dayfield::ClockOut, Variant("07:00 am"),
         "The clock-out time 07:00 AM would be earlier than the clock-in time 08:00 AM."},
        {"ClockInAfterClockOut", 'A', demo::dayfield::ClockIn, Variant(time("1:00 PM")),
         "The clock-out time 12:30 PM would be earlier than the clock-in time 01:00 PM."},
        {"ClockOutIntoTheNextRecord", 'A', demo::dayfield::ClockOut, Variant("02:00 pm"),
         "This change would overlap time record {B} (from 01:30 PM to 03:00 PM)."},
        {"ClockOutIntoTheOpenRecord", 'B', demo::dayfield::ClockOut, Variant("04:00 pm"),
         "This change would overlap time record {C} (from 03:10 PM, still open)."},
        {"ClearedClockOutRunsIntoTheLaterRecord", 'B', demo::dayfield::ClockOut, Variant::Null,
         "This change would overlap time record {C} (from 03:10 PM, still open)."},
        {"OpenRecordMovedOverAnEarlierOne", 'C', demo::dayfield::ClockIn, Variant("12:00 pm"),
         "This change would overlap time record {A} (from 08:00 AM to 12:30 PM)."},
        {"ClockOutWithinTheGap", 'A', demo::dayfield::ClockOut, Variant("01:00 pm"), ""},
        {"ClockInOfTheOpenRecordLaterStill", 'C', demo::dayfield::ClockIn, Variant("04:00 pm"), ""},
        {"RecordMovedToAnEmptyDay", 'A', demo::dayfield::Date,
         Variant(DateTime::fromDate(2026, 3, 6)), ""},
        {"ClearedDate", 'B', demo::dayfield::Date, Variant::Null, "A time record needs a date."},
        {"ReasonChangesAreNotChecked", 'A', demo::dayfield::OutReason, Variant(41), ""},
        {"ClearedClockInIsNotChecked", 'B', demo::dayfield::ClockIn, Variant::Null, ""},
    };
    const demo::DayRules rules(connection());
    for (const ChangeCase& c : cases) {
        // Every case runs inside one test, so the trace tags each failure with the name of its
        // case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules.refusal(m_ids[c.record], c.field, c.newValue).toStdString(),
                  withIds(c.refusal));
    }
}

TEST_P(DayRulesOnPractice, ANewPairMeetsTheNightBeforeThatRanPastMidnight) {
    const std::int32_t night = addNightBefore();
    const demo::DayRules rules(connection());
    // 12:10 AM falls before the night record's 12:30 AM clock-out. A pair that starts at 12:31 AM,
    // one minute after it, is allowed.
    EXPECT_EQ(rules.insertionRefusal(Pid, day(), time("12:10 AM"), time("1:00 AM")).toStdString(),
              "The new record would overlap time record " + std::to_string(night) +
                  " (from 10:00 PM to 12:30 AM).");
    EXPECT_EQ(rules.insertionRefusal(Pid, day(), time("12:31 AM"), time("1:00 AM")), "");
}

TEST_P(DayRulesOnPractice, ANightsLaterClockOutMeetsTheNextMorning) {
    // The night before the fixture's day runs into its 8:00 AM record once moved to 9:00 AM.
    const std::int32_t night = addNightBefore();
    const demo::DayRules rules(connection());
    // A 9:00 AM clock-out on the fixture's day passes A's 8:00 AM clock-in. A 1:00 AM clock-out
    // still ends before A starts.
    EXPECT_EQ(rules.refusal(night, demo::dayfield::ClockOut, Variant("09:00 am")).toStdString(),
              withIds("This change would overlap time record {A} (from 08:00 AM to 12:30 PM)."));
    EXPECT_EQ(rules.refusal(night, demo::dayfield::ClockOut, Variant("01:00 am")), "");
}

TEST_P(DayRulesOnPractice, UnknownRecordPasses) {
    const demo::DayRules rules(connection());
    // No record in the fixture has the id 999999, and an unknown record gets no refusal.
    EXPECT_EQ(rules.refusal(999999, demo::dayfield::ClockIn, Variant("09:00 am")), "");
}

INSTANTIATE_TEST_SUITE_P(Backends, DayRulesOnPractice, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
