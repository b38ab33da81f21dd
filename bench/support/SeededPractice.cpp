/*
 * Supplies the two seeded practice databases the benchmarks read: a SQLite file cached under
 * ESD_BENCH_CACHE_DIR per record count, and a PostgreSQL schema per process that lives as long as
 * its SeededPgSchema. Both fill their database through seed, which creates the practice tables on
 * a connection and then writes the requested number of time records. An existing SQLite file is
 * returned without seeding. The PostgreSQL schema is created, seeded and vacuumed in the
 * constructor, and dropped by the destructor, or by the constructor itself when seeding throws.
 */
#include "bench/support/SeededPractice.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "platform/data/Connection.h"
#include "suite/PracticeSchema.h"
#include "suite/PracticeSeeder.h"

namespace esd::bench {
namespace {

// The tables must exist before the seeder writes rows into them, so create always runs first.
void seed(data::Connection& connection, std::int64_t timeRecords) {
    suite::PracticeSchema::create(connection);
    suite::SeedOptions options;
    options.timeRecords = timeRecords;
    suite::PracticeSeeder(options).seed(connection);
}

}  // namespace

std::string seededSqliteFile(std::int64_t timeRecords) {
    namespace fs = std::filesystem;
    const fs::path folder = ESD_BENCH_CACHE_DIR;
    fs::create_directories(folder);
    // Each size gets its own cache file: 200000 records gives practice-200000.sqlite.
    const fs::path file = folder / ("practice-" + std::to_string(timeRecords) + ".sqlite");
    // Existence alone counts as complete, because a seeding only reaches this name through the
    // rename below.
    if (fs::exists(file)) {
        return file.string();
    }
    // Seeded under another name and renamed when complete, so an interrupted run leaves no
    // half-seeded cache behind.
    const fs::path partial = file.string() + ".partial";
    // Clears a partial database and its write-ahead log and shared-memory files left by an
    // interrupted run, so seeding starts empty; fs::remove returns false rather than throwing when
    // a file is missing.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(partial.string() + suffix);
    }
    std::cerr << "seeding " << timeRecords << " time records into " << file << '\n';
    // The connection from open is a temporary destroyed at the end of this statement, before the
    // file is renamed.
    seed(*data::Connection::open("sqlite:" + partial.string()), timeRecords);
    fs::rename(partial, file);
    return file.string();
}

SeededPgSchema::SeededPgSchema(std::int64_t timeRecords) {
    const char* url = std::getenv("ESD_PG_URL");
    if (url == nullptr || *url == '\0') {
        throw std::runtime_error("ESD_PG_URL is not set: the PostgreSQL benchmark needs a server");
    }
    m_serverUrl = url;
    // The process id keeps concurrent runs against one server in separate schemas.
    m_schema = "esd_bench_" + std::to_string(getpid());
    const auto admin = data::Connection::open(m_serverUrl);
    admin->execute("CREATE SCHEMA " + m_schema);
    const bool isUrl = m_serverUrl.find("://") != std::string::npos;
    m_target = isUrl ? m_serverUrl + (m_serverUrl.find('?') == std::string::npos ? "?" : "&") +
                           "options=-csearch_path%3D" + m_schema
                     : m_serverUrl + " options='-csearch_path=" + m_schema + "'";
    std::cerr << "seeding " << timeRecords << " time records into schema " << m_schema << '\n';
    try {
        const auto connection = data::Connection::open(m_target);
        seed(*connection, timeRecords);
        // Fresh rows: set hint bits and statistics now rather than inside the first measured run.
        connection->execute("VACUUM ANALYZE");
    } catch (...) {
        dropSchema();  // no destructor runs for a half-made object
        throw;
    }
}

SeededPgSchema::~SeededPgSchema() {
    dropSchema();
}

void SeededPgSchema::dropSchema() noexcept {
    try {
        // Connects to the server text rather than m_target; CASCADE drops the seeded tables
        // together with the schema.
        data::Connection::open(m_serverUrl)->execute("DROP SCHEMA " + m_schema + " CASCADE");
    } catch (const std::exception& error) {
        std::cerr << "the benchmark schema " << m_schema << " was not dropped: " << error.what()
                  << '\n';
    }
}

}  // namespace esd::bench
