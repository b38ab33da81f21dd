#pragma once
// Fills an empty practice database (schema from PracticeSchema) with a realistic practice: two
// offices with their hours, employees with weekly schedules, other persons, the reason catalogue
// with every type code and clock-in reasons, users with rights, and the employees' clock records
// for a span of days up to lastDay (see TimeRecordGenerator for their shape).
//
// Deterministic: the same options give the same rows, keys included. Fast: everything is written
// in one transaction with multi-row INSERTs of bound values.
//
// Size: by default `days` days of history for `employees` employees (about 1,500 time records per
// employee over two years). With timeRecords set, exactly that many time records are written:
// the employee count grows (one per ~1,400 records) and days are added backwards from lastDay
// until the count is reached; the earliest day may be cut short.
#include <cstdint>

#include "platform/values/DateTime.h"

namespace esd::data {
class Connection;
}

namespace esd::suite {

struct SeedOptions {
    std::uint64_t seed = 1;
    // The last seeded day ("today" for the demo): employees who are in have open records on it.
    DateTime lastDay = DateTime::fromDate(2026, 12, 11);
    std::int32_t days = 731;
    std::int32_t employees = 10;
    std::int64_t timeRecords = 0;  // 0: as many as the days give
};

struct SeedSummary {
    std::int32_t offices = 0;
    std::int32_t persons = 0;
    std::int32_t employees = 0;
    std::int32_t reasons = 0;
    std::int32_t users = 0;
    std::int64_t timeRecords = 0;
    std::int64_t typedRecords = 0;
    std::int64_t absRows = 0;
    std::int64_t openRecords = 0;
    DateTime firstDay;
    DateTime lastDay;
};

class PracticeSeeder {
public:
    explicit PracticeSeeder(SeedOptions options);

    // Writes the practice. The tables must exist and be empty (a duplicate key otherwise fails
    // the whole load, which is rolled back).
    SeedSummary seed(data::Connection& connection) const;

private:
    SeedOptions m_options;
};

}  // namespace esd::suite
