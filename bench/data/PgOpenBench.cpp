// The same open and read as SqliteOpenBench on PostgreSQL over loopback (ESD_PG_URL), against
// raw libpq decoding into the same plain structs. Target: at most 1.3 times the raw time (the
// fastest of five repetitions each, real time, which includes the server's work).
#include <libpq-fe.h>

#include <iostream>
#include <optional>
#include <stdexcept>

#include "bench/data/RawReaders.h"
#include "bench/data/TimeRecordJoin.h"
#include "bench/support/SeededPractice.h"

namespace {

using namespace esd;

std::optional<bench::SeededPgSchema> schema;

void RawLibpqIntoStructs(benchmark::State& state) {
    PGconn* connection = PQconnectdb(schema->target().c_str());
    if (PQstatus(connection) != CONNECTION_OK) {
        state.SkipWithError(PQerrorMessage(connection));
    }
    bench::rawReadIntoStructs(state, [connection] { return bench::readRawPg(connection); });
    PQfinish(connection);
}

void RecordsetOpenAndRead(benchmark::State& state) {
    bench::recordsetOpenAndRead(state, schema->target());
}

BENCHMARK(RawLibpqIntoStructs)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(RecordsetOpenAndRead)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    try {
        schema.emplace();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    bench::runOpenComparison(argc, argv, "RawLibpqIntoStructs", bench::Clock::Real,
                             "postgresql_open_read");
    schema.reset();
    return 0;
}
