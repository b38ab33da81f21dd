#pragma once
// The statement the data benchmarks read, the data layer's side of each measurement (a static
// read-only recordset opened on it with every field of every row read), and the comparison that
// ends both open benchmarks.
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/ComparisonRunner.h"

namespace esd::data {
class Connection;
}

namespace esd::bench {

// Every column of the time records with the person's names: 13 columns a row.
inline constexpr const char* TimeRecordJoin =
    "SELECT TimTable.TimID, TimTable.TimPid, TimTable.TimInDat, TimTable.TimInTim, "
    "TimTable.TimOutDat, TimTable.TimOutTim, TimTable.TimInReaIdx, TimTable.TimOutReaIdx, "
    "TimTable.TimRecSeq, TimTable.TimTyp, TimTable.OffLocID, PaTable.pLasNam, PaTable.pFirNam "
    "FROM TimTable INNER JOIN PaTable ON TimTable.TimPid = PaTable.PID";

// Opens TimeRecordJoin as a static read-only recordset, reads every field of every row as a
// Variant, closes it; the number of rows.
std::int32_t openAndReadEveryField(data::Connection& connection);

// The body of the RecordsetOpenAndRead benchmarks: one connection to `target` (a connection text
// as data::Connection::open takes it), then openAndReadEveryField once an iteration.
void recordsetOpenAndRead(benchmark::State& state, const std::string& target);

// Runs the registered benchmarks with their repetitions interleaved and compares
// RecordsetOpenAndRead with `rawBenchmark` on `clock`: both in nanoseconds a row, then "target
// `target` ratio=R limit=1.30".
void runOpenComparison(int argc, char** argv, const std::string& rawBenchmark, Clock clock,
                       const std::string& target);

}  // namespace esd::bench
