#pragma once
// The baselines: TimeRecordJoin read straight through each engine's C API into plain structs,
// every column decoded (dates to day numbers, times to seconds), as a program without our data
// layer would do it. The connections are the caller's.
#include <vector>

#include "BenchPractice.h"

struct sqlite3;
struct pg_conn;

namespace esd::bench {

std::vector<RawTimeRow> readRawSqlite(sqlite3* db);
std::vector<RawTimeRow> readRawPg(pg_conn* connection);

}  // namespace esd::bench
