#pragma once
// The baselines: TimeRecordJoin read straight through each engine's C API into plain structs,
// every column decoded (dates to day numbers, times to seconds), as a program without our data
// layer would do it. The connections are the caller's.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

struct sqlite3;
struct pg_conn;

namespace esd::bench {

// One row of TimeRecordJoin as a plain program keeps it: the eleven time-record columns in
// statement order (dates as day numbers, times as seconds), a bit per column that is Null, and
// the person's names.
struct RawTimeRow {
    std::array<std::int32_t, 11> cells{};
    std::uint16_t nullMask = 0;
    std::string lastName;
    std::string firstName;
};

std::vector<RawTimeRow> readRawSqlite(sqlite3* db);
std::vector<RawTimeRow> readRawPg(pg_conn* connection);

// The body of the raw benchmarks: `read()`, one of the readers above on the caller's
// connection, once an iteration.
template <typename Read>
void rawReadIntoStructs(benchmark::State& state, Read read) {
    for (auto _ : state) {
        auto rows = read();
        benchmark::DoNotOptimize(rows.data());
        state.counters["rows"] = static_cast<double>(rows.size());
    }
}

}  // namespace esd::bench
