#pragma once
// Makes up the clock records of one employee's day, the way a practice's timecards look: a
// clock-in near the scheduled start, a lunch break, sometimes a short break or an errand, the
// clock-out near the scheduled end; now and then a full-day absence or an afternoon leave as a
// typed record (with its AbsTable details), overtime as additional payroll, a forgotten clock-out
// left open, and on the last day open records of employees who are in right now. Employees work
// by their schedule row for the day, by the office hours where it leaves hours open or there is no
// schedule, and occasionally on a day their schedule has free.
//
// Every day is drawn from its own generator derived from (seed, person, day), so a day's records
// do not depend on which other days are generated or in which order.
#include <cstdint>
#include <vector>

#include "suite/PracticeCatalogue.h"
#include "suite/SeedRandom.h"

namespace esd::suite {

struct GeneratedRecord {
    std::int32_t pid = 0;
    std::int32_t office = 0;
    std::int32_t inMinute = 0;
    std::int32_t outMinute = -1;  // -1: open (no clock-out date and time)
    std::int32_t inReason = 0;
    std::int32_t outReason = 0;
    std::int32_t type = 0;        // TimTyp; -1 = NULL (an ordinary record, as older data has)
    std::int32_t absMinutes = 0;  // typed records: minutes the AbsTable row holds
};

class TimeRecordGenerator {
public:
    TimeRecordGenerator(const PracticeCatalogue& catalogue, std::uint64_t seed,
                        std::int32_t lastDay);

    // Appends the employee's records of the day, in clock-in order.
    void generateDay(const EmployeeEntry& employee, std::int32_t day,
                     std::vector<GeneratedRecord>& records) const;

private:
    // Planned hours of the day; worksFlag 0 when the employee does not come in.
    DayHours plannedHours(const EmployeeEntry& employee, std::int32_t day, std::int32_t office,
                          SeedRandom& random) const;
    std::int32_t pick(const std::vector<std::int32_t>& reasons, SeedRandom& random) const;

    const PracticeCatalogue& m_catalogue;
    std::uint64_t m_seed;
    std::int32_t m_lastDay;
};

}  // namespace esd::suite
