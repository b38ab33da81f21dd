#include "suite/PracticeSeeder.h"

#include <algorithm>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/Transaction.h"
#include "suite/BulkInsert.h"
#include "suite/PracticeCatalogue.h"
#include "suite/PracticeSchema.h"
#include "suite/SeedValues.h"
#include "suite/TimeRecordGenerator.h"

namespace esd::suite {

namespace {

constexpr std::int64_t RecordsPerEmployee = 1400;  // two years, a little below the average
// PostgreSQL gains from long statements (one round trip each). SQLite has no round trip to save
// and reuses its prepared statement anyway; there longer statements are slower (200,000 records:
// about 1.1 s at 32 or 200 rows a statement, 1.5 s at 1,000, 2.9 s at 2,700).
std::int32_t rowsPerStatement(data::Engine engine) {
    return engine == data::Engine::PostgreSQL ? 1000 : 32;
}

// The records of one day for every employee, in employee order.
void generateAllOnDay(const TimeRecordGenerator& generator,
                      const std::vector<EmployeeEntry>& employees, std::int32_t day,
                      std::vector<GeneratedRecord>& records) {
    records.clear();
    for (const EmployeeEntry& employee : employees) {
        generator.generateDay(employee, day, records);
    }
}

}  // namespace

PracticeSeeder::PracticeSeeder(SeedOptions options) : m_options(options) {}

SeedSummary PracticeSeeder::seed(data::Connection& connection) const {
    const std::int32_t lastDay = m_options.lastDay.dayNumber();
    std::int32_t employeeCount = m_options.employees;
    if (m_options.timeRecords > 0) {
        employeeCount = static_cast<std::int32_t>(std::max<std::int64_t>(
            employeeCount, (m_options.timeRecords + RecordsPerEmployee - 1) / RecordsPerEmployee));
    }
    const PracticeCatalogue catalogue(employeeCount, lastDay);
    const TimeRecordGenerator generator(catalogue, m_options.seed, lastDay);
    std::vector<GeneratedRecord> records;

    // The first day, and how many of its records to leave out to hit the requested count.
    std::int32_t firstDay = lastDay - std::max(m_options.days, 1) + 1;
    std::int64_t skipOnFirstDay = 0;
    if (m_options.timeRecords > 0) {
        std::int64_t total = 0;
        for (firstDay = lastDay;; --firstDay) {
            generateAllOnDay(generator, catalogue.employees(), firstDay, records);
            total += static_cast<std::int64_t>(records.size());
            if (total >= m_options.timeRecords) {
                break;
            }
        }
        skipOnFirstDay = total - m_options.timeRecords;
    }

    SeedSummary summary;
    data::Transaction transaction(connection);
    catalogue.write(connection);

    BulkInsert times(connection, "TimTable",
                     {"TimID", "TimPid", "TimInDat", "TimInTim", "TimOutDat", "TimOutTim",
                      "TimInReaIdx", "TimOutReaIdx", "TimRecSeq", "TimTyp", "OffLocID"},
                     rowsPerStatement(connection.engine()));
    BulkInsert details(connection, "AbsTable", {"AbsID", "AbsTimID", "AbsTyp", "AbsMin"},
                       rowsPerStatement(connection.engine()));
    details.setReferenced(times);
    std::int32_t timId = 0;
    for (std::int32_t day = firstDay; day <= lastDay; ++day) {
        generateAllOnDay(generator, catalogue.employees(), day, records);
        const Variant date = isoDate(day);
        auto record = records.begin();
        if (day == firstDay) {
            record += static_cast<std::ptrdiff_t>(skipOnFirstDay);
        }
        for (; record != records.end(); ++record) {
            const GeneratedRecord& r = *record;
            const bool open = r.outMinute < 0;
            times.add({++timId, r.pid, date, isoTime(r.inMinute), open ? Variant::Null : date,
                       isoTime(r.outMinute), r.inReason, r.outReason, std::int32_t{-1},
                       optionalInteger(r.type), r.office});
            if (r.type > 0) {
                ++summary.typedRecords;
                details.add(
                    {static_cast<std::int32_t>(++summary.absRows), timId, r.type, r.absMinutes});
            }
            summary.openRecords += open ? 1 : 0;
        }
    }
    details.flush();
    times.flush();
    PracticeSchema::syncKeyGenerators(connection);
    transaction.commit();
    if (connection.engine() == data::Engine::PostgreSQL) {
        // Planner statistics now, so that the first queries after a bulk load use the indexes.
        connection.execute("ANALYZE TimTable");
        connection.execute("ANALYZE AbsTable");
    }

    summary.offices = PracticeCatalogue::OfficeCount;
    summary.employees = employeeCount;
    summary.persons = catalogue.personCount();
    summary.reasons = static_cast<std::int32_t>(catalogue.reasons().size());
    summary.users = static_cast<std::int32_t>(catalogue.users().size());
    summary.timeRecords = timId;
    summary.firstDay = DateTime::fromDayAndSecond(firstDay, 0);
    summary.lastDay = m_options.lastDay.datePart();
    return summary;
}

}  // namespace esd::suite
