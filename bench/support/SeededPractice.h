#pragma once
// The practice database the benchmarks measure on, seeded with a given number of time records on
// either engine.
//
// The SQLite practice is seeded once and kept under the build folder (seeding 200,000 records
// takes longer than the measurement); the PostgreSQL one is seeded into a fresh schema of the
// server named by ESD_PG_URL and dropped at the end.
#include <cstdint>
#include <string>

namespace esd::bench {

// The size every benchmark measures at.
inline constexpr std::int64_t BenchTimeRecords = 200000;

// The path of the SQLite practice with `timeRecords` time records, seeded on first use. An
// interrupted seeding leaves nothing that a later run would take for the practice.
std::string seededSqliteFile(std::int64_t timeRecords = BenchTimeRecords);

// A fresh schema on the ESD_PG_URL server, seeded with `timeRecords` time records and vacuumed,
// dropped by the destructor. Without ESD_PG_URL the constructor throws std::runtime_error.
class SeededPgSchema {
public:
    explicit SeededPgSchema(std::int64_t timeRecords = BenchTimeRecords);
    ~SeededPgSchema();
    SeededPgSchema(const SeededPgSchema&) = delete;
    SeededPgSchema& operator=(const SeededPgSchema&) = delete;

    // libpq connection text that reaches the schema (search_path set).
    const std::string& target() const { return m_target; }

private:
    // Reports a failure on stderr instead of throwing: the schema is the server's leftover then.
    void dropSchema() noexcept;

    std::string m_serverUrl;
    std::string m_schema;
    std::string m_target;
};

}  // namespace esd::bench
