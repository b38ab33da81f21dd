/*
 * Times a full recordset read of the time-record join and compares it with a raw baseline.
 * recordsetOpenAndRead is the body of the RecordsetOpenAndRead benchmark and calls
 * openAndReadEveryField once an iteration. runOpenComparison runs both benchmarks against a limit
 * of 1.3 and prints the fastest times as nanoseconds a row.
 */
#include "bench/data/TimeRecordJoin.h"

#include <cstdio>

#include "bench/support/SeededPractice.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"

namespace esd::bench {

std::int32_t openAndReadEveryField(data::Connection& connection) {
    const auto records = connection.openRecordset(TimeRecordJoin, data::CursorType::Static,
                                                  data::LockType::ReadOnly);
    const std::int32_t fields = records->fieldCount();
    for (; !records->eof(); records->moveNext()) {
        for (std::int32_t field = 0; field < fields; ++field) {
            Variant value = records->value(field);
            benchmark::DoNotOptimize(value);
        }
    }
    const std::int32_t rows = records->recordCount();
    records->close();
    return rows;
}

void recordsetOpenAndRead(benchmark::State& state, const std::string& target) {
    // One connection serves all iterations, so connecting is not part of the measured time.
    const auto connection = data::Connection::open(target);
    for (auto _ : state) {
        // Each iteration opens, reads and closes a new recordset.
        state.counters["rows"] = openAndReadEveryField(*connection);
    }
}

void runOpenComparison(int argc, char** argv, const std::string& rawBenchmark, Clock clock,
                       const std::string& target) {
    const Comparison comparison{target, "RecordsetOpenAndRead", rawBenchmark, 1.3, clock, true};
    runComparison(argc, argv, comparison, [&](const FastestPair& fastest) {
        // e.g. a fastest time of 0.040 s over 200,000 rows prints as 200 ns a row.
        const double rows = static_cast<double>(BenchTimeRecords);
        std::printf("%s: raw %.0f ns a row, recordset %.0f ns a row (%s time, fastest runs)\n",
                    target.c_str(), fastest.baseline * 1e9 / rows, fastest.measured * 1e9 / rows,
                    clock == Clock::Real ? "real" : "CPU");
    });
}

}  // namespace esd::bench
