#pragma once
// What the data benchmarks share: the measured statement, a seeded practice database on either
// engine, the plain row struct the raw baselines decode into, resident memory, and the closing
// "target NAME ratio=R limit=L" line that scripts/bench collects.
//
// The SQLite practice is seeded once and kept under the build folder (seeding 200,000 records
// takes longer than the measurement); the PostgreSQL one is seeded into a fresh schema of the
// server named by ESD_PG_URL and dropped at the end.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace esd::data {
class Connection;
}

namespace esd::bench {

inline constexpr std::int64_t BenchTimeRecords = 200000;

// Every column of the time records with the person's names: 13 columns a row.
inline constexpr const char* TimeRecordJoin =
    "SELECT TimTable.TimID, TimTable.TimPid, TimTable.TimInDat, TimTable.TimInTim, "
    "TimTable.TimOutDat, TimTable.TimOutTim, TimTable.TimInReaIdx, TimTable.TimOutReaIdx, "
    "TimTable.TimRecSeq, TimTable.TimTyp, TimTable.OffLocID, PaTable.pLasNam, PaTable.pFirNam "
    "FROM TimTable INNER JOIN PaTable ON TimTable.TimPid = PaTable.PID";

// One row of TimeRecordJoin as a plain program keeps it: the eleven time-record columns in
// statement order (dates as day numbers, times as seconds), a bit per column that is Null, and
// the person's names.
struct RawTimeRow {
    std::array<std::int32_t, 11> cells{};
    std::uint16_t nullMask = 0;
    std::string lastName;
    std::string firstName;
};

// Opens TimeRecordJoin as a static read-only recordset, reads every field of every row as a
// Variant, closes it; the number of rows.
std::int32_t openAndReadEveryField(data::Connection& connection);

// The path of the seeded SQLite practice file (seeded on first use).
std::string seededSqliteFile();

// A fresh schema on the ESD_PG_URL server, seeded, dropped by the destructor. Without
// ESD_PG_URL the constructor throws std::runtime_error.
class SeededPgSchema {
public:
    SeededPgSchema();
    ~SeededPgSchema();
    SeededPgSchema(const SeededPgSchema&) = delete;
    SeededPgSchema& operator=(const SeededPgSchema&) = delete;

    // libpq connection text that reaches the schema (search_path set).
    const std::string& target() const { return m_target; }

private:
    std::string m_serverUrl;
    std::string m_schema;
    std::string m_target;
};

// Bytes resident in this process now (/proc/self/statm), after returning freed heap to the system.
std::size_t residentBytes();

// Real time counts a server's work in another process; CPU time leaves out the waits for a core
// that a loaded machine adds to an in-process engine.
enum class Clock { Real, Cpu };

// Runs the registered benchmarks with the repetitions of the two compared ones interleaved at
// random (a change of load on the shared machine falls on both alike; command-line arguments
// still win), takes the fastest repetition of each (the least disturbed), prints both per row and
// ends with "target NAME ratio=R limit=1.30" for RecordsetOpenAndRead against rawBenchmark.
// Nothing is printed for a benchmark filtered out.
void runOpenComparison(int argc, char** argv, const std::string& rawBenchmark, Clock clock,
                       const std::string& target);

// Prints "target NAME ratio=R limit=L" (R to two decimals) as the program's last line.
void printTarget(const std::string& name, double ratio, double limit);

}  // namespace esd::bench
