// Opening a static recordset on the 200,000-row time-record join and reading every field, against
// the same statement stepped through the sqlite3 API into plain structs. Target: at most 1.3
// times the raw time (the fastest of three repetitions each, CPU time: both run in this process on
// one thread, and on a shared machine real time mostly measures the wait for a core).
#include <sqlite3.h>

#include <string>

#include "bench/data/RawReaders.h"
#include "bench/data/TimeRecordJoin.h"
#include "bench/support/SeededPractice.h"

namespace {

using namespace esd;

std::string practiceFile;

void RawSqliteIntoStructs(benchmark::State& state) {
    sqlite3* db = nullptr;
    // The engine's own flags (one thread per connection, no internal mutex), so that both sides
    // pay the same locking.
    sqlite3_open_v2(practiceFile.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    bench::rawReadIntoStructs(state, [db] { return bench::readRawSqlite(db); });
    sqlite3_close(db);
}

void RecordsetOpenAndRead(benchmark::State& state) {
    bench::recordsetOpenAndRead(state, "sqlite:" + practiceFile);
}

BENCHMARK(RawSqliteIntoStructs)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(RecordsetOpenAndRead)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    practiceFile = bench::seededSqliteFile();
    bench::runOpenComparison(argc, argv, "RawSqliteIntoStructs", bench::Clock::Cpu,
                             "sqlite_open_read");
    return 0;
}
