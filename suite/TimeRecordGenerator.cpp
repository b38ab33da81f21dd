/*
 * Builds one employee's made-up day of clock records from a random generator seeded by (seed,
 * person, day). generateDay picks the office, asks plannedHours for the day's hours, then takes
 * one branch: on the last day, at most one open record; otherwise, now and then, a full-day typed
 * absence; otherwise in/out pairs around lunch. Those pairs may be split by a break or errand, are
 * closed with an end-of-day reason, and may be cut short by an afternoon leave, left open, or
 * followed by overtime. Every draw comes from the one per-day generator in a fixed order, so
 * adding or reordering a draw changes every later value of that day, but never another day's.
 */
#include "suite/TimeRecordGenerator.h"

#include <algorithm>

#include "platform/values/DateTime.h"

namespace esd::suite {

namespace {

// Reason numbers of the catalogue that the day shapes use by name.
constexpr std::int32_t StartOfDay = 1;
constexpr std::int32_t BackFromLunch = 2;
constexpr std::int32_t BackFromBreak = 3;
constexpr std::int32_t ReturnedFromErrand = 4;
constexpr std::int32_t Lunch = 41;
constexpr std::int32_t Break = 42;

constexpr std::int32_t EndOfDayType = 255;
constexpr std::int32_t ClockOutType = 11;
constexpr std::int32_t VacationType = 1;
constexpr std::int32_t SickType = 2;
constexpr std::int32_t PersonalType = 3;
constexpr std::int32_t BusinessType = 4;
constexpr std::int32_t AdditionalPayrollType = 21;

struct Pair {
    std::int32_t in;
    std::int32_t out;
    std::int32_t inReason;
    std::int32_t outReason;
};

}  // namespace

// Keeps the catalogue by reference, so it must outlive the generator; lastDay is the day number
// treated as today.
TimeRecordGenerator::TimeRecordGenerator(const PracticeCatalogue& catalogue, std::uint64_t seed,
                                         std::int32_t lastDay)
    : m_catalogue(catalogue), m_seed(seed), m_lastDay(lastDay) {}

std::int32_t TimeRecordGenerator::pick(const std::vector<std::int32_t>& reasons,
                                       SeedRandom& random) const {
    // An empty reason list gives 0, meaning no reason, without drawing an index.
    return reasons.empty() ? 0
                           : reasons[static_cast<std::size_t>(
                                 random.between(0, static_cast<std::int32_t>(reasons.size()) - 1))];
}

DayHours TimeRecordGenerator::plannedHours(const EmployeeEntry& employee, std::int32_t day,
                                           std::int32_t office, SeedRandom& random) const {
    // Weekday 0 is Sunday and 1 to 5 are Monday to Friday, as the checks below use it.
    const std::int32_t weekday = DateTime::fromDayAndSecond(day, 0).weekday();
    const WeekSchedule* schedule = PracticeCatalogue::scheduleOn(employee, day);
    if (schedule != nullptr) {
        const DayHours& hours = schedule->days[static_cast<std::size_t>(weekday)];
        if (hours.worksFlag > 0) {
            // A working schedule day with either time negative takes both times from the office
            // hours, not just the missing one.
            return hours.start >= 0 && hours.end >= 0
                       ? hours
                       : PracticeCatalogue::officeHours(office, weekday);
        }
    } else if (weekday >= 1 && weekday <= 5) {
        // Without a schedule row, Monday to Friday follow the office hours, and weekends fall
        // through to the rare extra day below.
        return PracticeCatalogue::officeHours(office, weekday);
    }
    // A day the schedule leaves free: now and then covered anyway, except on Sundays.
    if (weekday != 0 && random.percent(2)) {
        return PracticeCatalogue::officeHours(office, weekday);
    }
    return {};
}

void TimeRecordGenerator::generateDay(const EmployeeEntry& employee, std::int32_t day,
                                      std::vector<GeneratedRecord>& records) const {
    SeedRandom random = SeedRandom::forDay(m_seed, employee.pid, day);
    const std::int32_t weekday = DateTime::fromDayAndSecond(day, 0).weekday();
    // On the visiting weekday the employee works at the next office number, wrapping after the
    // last: were OfficeCount 3, office 1 would go to 2 and office 3 to 1.
    const std::int32_t office = weekday == employee.visitingWeekday
                                    ? employee.office % PracticeCatalogue::OfficeCount + 1
                                    : employee.office;
    const DayHours hours = plannedHours(employee, day, office, random);
    if (hours.worksFlag <= 0) {
        return;
    }
    // Drawn once, so every ordinary record of the day shares the same type, -1 or 0.
    const std::int32_t ordinaryType = random.percent(10) ? -1 : 0;
    auto add = [&](std::int32_t in, std::int32_t out, std::int32_t inReason, std::int32_t outReason,
                   std::int32_t type, std::int32_t absMinutes) {
        records.push_back({employee.pid, office, in, out, inReason, outReason, type, absMinutes});
    };
    const std::int32_t start = hours.start + random.between(-10, 10);

    if (day == m_lastDay) {  // today: some are in already, none has left
        if (random.percent(60)) {
            // One open record (out -1) at most; returning here skips every later draw.
            add(start, -1, random.percent(50) ? StartOfDay : 0, 0, ordinaryType, 0);
        }
        return;
    }
    if (random.percent(4)) {  // away all day
        const std::int32_t chance = random.between(1, 100);
        // Of the draw 1 to 100, 1-50 gives vacation, 51-85 sick and 86-100 business.
        const std::int32_t type = chance <= 50   ? VacationType
                                  : chance <= 85 ? SickType
                                                 : BusinessType;
        // The absence uses the unjittered planned hours and records their length: 480 to 1020
        // gives 540 minutes.
        add(hours.start, hours.end, 0, pick(m_catalogue.reasonsOfType(type), random), type,
            hours.end - hours.start);
        return;
    }

    std::int32_t end = hours.end + random.between(-10, 15);
    // Lunch starts near the middle of the planned day (hours 480 to 1020 give 750, give or take
    // 20) and lasts 30 to 60 minutes.
    const std::int32_t lunchOut = (hours.start + hours.end) / 2 + random.between(-20, 20);
    const std::int32_t lunchIn = lunchOut + random.between(30, 60);
    // The morning pair closes with the Lunch reason; the afternoon pair's out reason is set
    // further down.
    std::vector<Pair> pairs{{start, lunchOut, random.percent(50) ? StartOfDay : 0, Lunch},
                            {lunchIn, end, random.percent(50) ? BackFromLunch : 0, 0}};
    // A break splits a pair when it fits well inside it.
    auto splitWithBreak = [&](std::size_t index, std::int32_t outReason, std::int32_t inReason) {
        Pair& pair = pairs[index];
        const std::int32_t out = (pair.in + pair.out) / 2 + random.between(-15, 15);
        const std::int32_t back = out + random.between(10, 30);
        // The break's times are drawn even when the split is then dropped; each remaining piece
        // must keep at least 15 minutes.
        if (out - pair.in < 15 || pair.out - back < 15) {
            return;
        }
        // The later piece inherits the pair's original clock-out reason, and the earlier one ends
        // with the break's.
        const Pair later{back, pair.out, inReason, pair.outReason};
        pair.out = out;
        pair.outReason = outReason;
        pairs.insert(pairs.begin() + static_cast<std::ptrdiff_t>(index) + 1, later);
    };
    // 2 leaves the day as is, 3 splits the afternoon with a break or errand, and 4 also splits the
    // morning; the afternoon goes first, so index 0 still names the morning pair.
    const std::int32_t pairCount = random.between(2, 4);
    if (pairCount >= 3) {
        const std::int32_t chance = random.between(1, 100);
        // Draw 1-60 is a plain break, 61-75 personal, 76-90 business and 91-100 sick; only the
        // plain break uses the fixed Break and BackFromBreak reasons.
        const std::int32_t errandType = chance <= 60   ? ClockOutType
                                        : chance <= 75 ? PersonalType
                                        : chance <= 90 ? BusinessType
                                                       : SickType;
        const std::int32_t reason = errandType == ClockOutType
                                        ? Break
                                        : pick(m_catalogue.reasonsOfType(errandType), random);
        splitWithBreak(pairs.size() - 1, reason,
                       errandType == ClockOutType ? BackFromBreak : ReturnedFromErrand);
    }
    if (pairCount == 4) {
        splitWithBreak(0, Break, BackFromBreak);
    }

    Pair& last = pairs.back();
    const std::int32_t endChance = random.between(1, 100);
    const auto& endOfDay = m_catalogue.reasonsOfType(EndOfDayType);
    // Draw 1-80, or any draw when the catalogue has fewer than three end-of-day reasons (which
    // keeps indexes 1 and 2 in range), gives EndOfDayReason; 81-90 gives the second, 91-95 the
    // third and 96-100 none.
    last.outReason = endChance <= 80 || endOfDay.size() < 3 ? PracticeCatalogue::EndOfDayReason
                     : endChance <= 90                      ? endOfDay[1]
                     : endChance <= 95                      ? endOfDay[2]
                                                            : 0;
    // Leaving early for the afternoon: the rest of the day becomes a typed record.
    std::int32_t leaveType = 0;
    // Only a last pair longer than 150 minutes is shortened, by 90 to 140, so it keeps more than
    // 10 minutes.
    if (random.percent(3) && last.out - last.in > 150) {
        leaveType = random.percent(50) ? SickType : PersonalType;
        last.out -= random.between(90, 140);
        last.outReason = pick(m_catalogue.reasonsOfType(leaveType), random);
    }
    // Forgetting to clock out leaves the day's last record open.
    const bool forgotten = leaveType == 0 && random.percent(1);
    if (forgotten) {
        last.outReason = 0;
    }
    for (const Pair& pair : pairs) {
        // Only the day's last pair stays open; it is recognised by its address.
        const bool open = forgotten && &pair == &pairs.back();
        add(pair.in, open ? -1 : pair.out, pair.inReason, pair.outReason, ordinaryType, 0);
    }
    if (leaveType != 0) {
        // The leave record runs from the shortened clock-out to the jittered end and repeats the
        // leave reason: out 900 and end 1025 give 125 minutes.
        add(last.out, end, 0, last.outReason, leaveType, end - last.out);
    } else if (!forgotten && random.percent(2)) {  // overtime, paid on top
        // Overtime starts at the day's jittered end and its minutes equal its length; it never
        // follows a leave or an open record.
        const std::int32_t extra = random.between(30, 120);
        add(end, end + extra, 0, pick(m_catalogue.reasonsOfType(AdditionalPayrollType), random),
            AdditionalPayrollType, extra);
    }
}

}  // namespace esd::suite
