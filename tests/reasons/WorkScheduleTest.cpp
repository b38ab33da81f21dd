// An employee's working hours: own schedule, office hours and their defaults, on both engines.
#include <string>
#include <vector>

#include "reasons/WorkSchedule.h"
#include "tests/timecard/PracticeFixture.h"

namespace esd::test {
namespace {

// Fixture for the working-hours lookup. addSchedule writes one EBTable row per person, with a
// column triple for each listed weekday, and setOfficeTime stores one office-hours value as text;
// both must run before GetWorkSchedule is called.
class WorkScheduleTest : public PracticeFixture {
protected:
    // The columns of one weekday in a schedule row.
    struct Weekday {
        // Suffix of the EBWorDay/EBWorStaTim/EBWorEndTim columns; Sunday is 0 and Thursday 4,
        // matching the dates used below.
        int index;
        Variant works;
        Variant start;
        Variant end;
    };

    // EBID reuses pid, so each person gets exactly one row, effective 2020-01-01; weekdays not
    // listed get no columns in the INSERT. For {4, works, early, late} the columns end with
    // "EBWorDay4, EBWorStaTim4, EBWorEndTim4", and params grows by one triple in the same order as
    // the marks.
    void addSchedule(std::int32_t pid, const std::vector<Weekday>& days) {
        std::string columns = "EBID, EBPid, EBEffDat";
        std::string marks = "?, ?, ?";
        std::vector<Variant> params = {pid, pid, DateTime::fromDate(2020, 1, 1)};
        for (const Weekday& day : days) {
            const std::string suffix = std::to_string(day.index);
            columns += ", EBWorDay" + suffix + ", EBWorStaTim" + suffix + ", EBWorEndTim" + suffix;
            marks += ", ?, ?, ?";
            params.insert(params.end(), {day.works, day.start, day.end});
        }
        connection().execute("INSERT INTO EBTable (" + columns + ") VALUES (" + marks + ")",
                             params);
    }

    // The key's trailing digit picks the weekday, for example OFFICE_START_TIME_4 for Thursday;
    // values are stored as text and parsed by the schedule.
    void setOfficeTime(const std::string& key, const char* value) {
        const Variant params[] = {Office, "KTS_OFFICE_SETUP", key, value};
        connection().execute(
            "INSERT INTO OfsTable (OfsOffLocID, OfsSec, OfsKey, OfsVal) VALUES (?, ?, ?, ?)",
            params);
    }

    // Built once per test from the fixture's services, so every case in the loop queries the same
    // instance.
    WorkSchedule m_schedule{services()};
};

TEST_P(WorkScheduleTest, OwnScheduleOrOfficeHoursOfTheWeekday) {
    // Thursday and Sunday have office hours of their own, Friday has none stored, and
    // Saturday's opening time is not a time.
    setOfficeTime("OFFICE_START_TIME_4", "8:00:00 AM");
    setOfficeTime("OFFICE_CLOSE_TIME_4", "6:00:00 PM");
    setOfficeTime("OFFICE_START_TIME_0", "10:00:00 AM");
    setOfficeTime("OFFICE_CLOSE_TIME_0", "2:00:00 PM");
    // Malformed start: the expected result falls back to the 9:00 AM default while the valid 4:00
    // PM close is still used.
    setOfficeTime("OFFICE_START_TIME_6", "after breakfast");
    setOfficeTime("OFFICE_CLOSE_TIME_6", "4:00:00 PM");

    // 2026-03-05 is a Thursday, so the four dates cover weekday suffixes 4, 5, 6 and 0.
    const DateTime thursday = DateTime::fromDate(2026, 3, 5);
    const DateTime friday = DateTime::fromDate(2026, 3, 6);
    const DateTime saturday = DateTime::fromDate(2026, 3, 7);
    const DateTime sunday = DateTime::fromDate(2026, 3, 8);
    const Variant works = std::int32_t{1};
    const Variant early = time("7:30 AM");
    const Variant late = time("4:00 PM");

    struct Case {
        const char* name;
        std::vector<Weekday> schedule;  // empty: no schedule row
        DateTime workDate;
        const char* start;
        const char* end;
        bool scheduled;
    };
    // Scheduled is true only when the person's own row gives that weekday flag 1 plus both times;
    // any gap falls back to office hours, and missing office values to 9:00 AM–5:30 PM.
    const Case cases[] = {
        {"OwnScheduleOnItsWeekday", {{4, works, early, late}}, thursday, "7:30 AM", "4:00 PM",
         true},
        {"WorkingFlagZeroUsesOfficeHours", {{4, std::int32_t{0}, early, late}}, thursday,
         "8:00 AM", "6:00 PM", false},
        {"WorkingFlagNullUsesOfficeHours", {{4, Variant::Null, early, late}}, thursday,
         "8:00 AM", "6:00 PM", false},
        {"MissingEndTimeUsesOfficeHours", {{4, works, early, Variant::Null}}, thursday,
         "8:00 AM", "6:00 PM", false},
        {"MissingStartTimeUsesOfficeHours", {{4, works, Variant::Null, late}}, thursday,
         "8:00 AM", "6:00 PM", false},
        {"NoScheduleRowUsesOfficeHours", {}, thursday, "8:00 AM", "6:00 PM", false},
        {"SundayReadsWeekdayZero",
         {{0, works, time("10:30 AM"), time("1:00 PM")}, {4, works, early, late}}, sunday,
         "10:30 AM", "1:00 PM", true},
        {"SundayOfficeHoursUseSuffixZero", {{4, works, early, late}}, sunday, "10:00 AM",
         "2:00 PM", false},
        {"OfficeTimesMissingGiveDefaults", {}, friday, "9:00 AM", "5:30 PM", false},
        {"MalformedOfficeTimeGivesItsDefault", {}, saturday, "9:00 AM", "4:00 PM", false},
    };
    std::int32_t pid = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh person per case (501, 502, …) keeps earlier cases' schedule rows from matching.
        ++pid;
        if (!c.schedule.empty()) {
            addSchedule(pid, c.schedule);
        }
        const WorkSchedule::Day hours = m_schedule.GetWorkSchedule(pid, c.workDate);
        EXPECT_EQ(hours.StartTime, time(c.start));
        EXPECT_EQ(hours.EndTime, time(c.end));
        // Results carry only a time of day, never the work date.
        EXPECT_FALSE(hours.StartTime.hasDate() || hours.EndTime.hasDate());
        EXPECT_EQ(hours.Scheduled, c.scheduled);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, WorkScheduleTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
