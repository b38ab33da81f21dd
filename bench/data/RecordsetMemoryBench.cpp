// Resident memory of the open static recordset on the 200,000-row time-record join, per row,
// against the same rows held as plain structs. Both are measured the same way: the growth of the
// process's resident set (/proc/self/statm, freed heap returned first) while the rows are held.
// Target: at most 2 times the structs.
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/data/RawReaders.h"
#include "bench/data/TimeRecordJoin.h"
#include "bench/support/ComparisonRunner.h"
#include "bench/support/ResidentMemory.h"
#include "bench/support/SeededPractice.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowSet.h"

int main() {
    using namespace esd;
    const std::string file = bench::seededSqliteFile();
    const double rows = static_cast<double>(bench::BenchTimeRecords);

    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    bench::readRawSqlite(db);  // warms the page cache, which would otherwise count as rows
    std::size_t before = bench::residentBytes();
    const auto raw = bench::readRawSqlite(db);
    const double rawBytes = static_cast<double>(bench::residentBytes() - before);
    sqlite3_close(db);

    const auto connection = data::Connection::open("sqlite:" + file);
    bench::openAndReadEveryField(*connection);  // the same warm-up on the engine's connection
    before = bench::residentBytes();
    const auto records = connection->openRecordset(bench::TimeRecordJoin, data::CursorType::Static,
                                                   data::LockType::ReadOnly);
    const double recordsetBytes = static_cast<double>(bench::residentBytes() - before);
    const auto rowSet = connection->fetch(connection->translate(bench::TimeRecordJoin), {});

    std::printf(
        "recordset memory (resident set growth): raw structs %.1f bytes a row, "
        "recordset %.1f bytes a row (RowSet::memoryUsage %.1f bytes a row); %zu rows\n",
        rawBytes / rows, recordsetBytes / rows, static_cast<double>(rowSet->memoryUsage()) / rows,
        raw.size());
    bench::printTarget("recordset_memory", recordsetBytes / rawBytes, 2.0);
    return 0;
}
