/*
 * Gives the data benchmarks a seeded practice database: a cached file on SQLite, or a throwaway
 * schema on PostgreSQL. It also provides a full read of the time-record join through a recordset,
 * a reading of resident memory, and a runner that times the registered benchmarks. seed is the
 * step both engines share. The runner passes a FastestRunReporter to Google Benchmark, compares
 * the two fastest times and ends with printTarget.
 */
#include "BenchPractice.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "suite/PracticeSchema.h"
#include "suite/PracticeSeeder.h"

namespace esd::bench {
namespace {

// The schema has to exist before the seeder writes into it.
void seed(data::Connection& connection) {
    suite::PracticeSchema::create(connection);
    suite::SeedOptions options;
    options.timeRecords = BenchTimeRecords;
    suite::PracticeSeeder(options).seed(connection);
}

}  // namespace

// recordCount is read once the loop has reached eof, and close comes last.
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

std::string seededSqliteFile() {
    namespace fs = std::filesystem;
    const fs::path folder = ESD_BENCH_CACHE_DIR;
    fs::create_directories(folder);
    // The record count is part of the name, e.g. practice-200000.sqlite, so a new BenchTimeRecords
    // seeds a new file instead of reusing one of another size.
    const fs::path file = folder / ("practice-" + std::to_string(BenchTimeRecords) + ".sqlite");
    if (fs::exists(file)) {
        return file.string();
    }
    // Seeded under another name and renamed when complete, so an interrupted run leaves no
    // half-seeded cache behind.
    const fs::path partial = file.string() + ".partial";
    // Removes a partial file left by an interrupted run, with its WAL and shared-memory sidecars,
    // so seeding starts from an empty database.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(partial.string() + suffix);
    }
    std::cerr << "seeding " << BenchTimeRecords << " time records into " << file << '\n';
    // The connection returned by open is a temporary that lives only until the end of this
    // statement, so it is released before the rename.
    seed(*data::Connection::open("sqlite:" + partial.string()));
    fs::rename(partial, file);
    return file.string();
}

SeededPgSchema::SeededPgSchema() {
    const char* url = std::getenv("ESD_PG_URL");
    if (url == nullptr || *url == '\0') {
        throw std::runtime_error("ESD_PG_URL is not set: the PostgreSQL benchmark needs a server");
    }
    m_serverUrl = url;
    // The process id keeps runs on one server apart, e.g. pid 4321 gives esd_bench_4321.
    m_schema = "esd_bench_" + std::to_string(getpid());
    const auto admin = data::Connection::open(m_serverUrl);
    admin->execute("CREATE SCHEMA " + m_schema);
    const bool isUrl = m_serverUrl.find("://") != std::string::npos;
    m_target = isUrl ? m_serverUrl + (m_serverUrl.find('?') == std::string::npos ? "?" : "&") +
                           "options=-csearch_path%3D" + m_schema
                     : m_serverUrl + " options='-csearch_path=" + m_schema + "'";
    std::cerr << "seeding " << BenchTimeRecords << " time records into schema " << m_schema << '\n';
    const auto connection = data::Connection::open(m_target);
    seed(*connection);
    // Fresh rows: set hint bits and statistics now rather than inside the first measured run.
    connection->execute("VACUUM ANALYZE");
}

SeededPgSchema::~SeededPgSchema() {
    // A destructor must not throw, so a failed drop is only reported and the schema stays on the
    // server.
    try {
        data::Connection::open(m_serverUrl)->execute("DROP SCHEMA " + m_schema + " CASCADE");
    } catch (const std::exception& error) {
        std::cerr << "the benchmark schema " << m_schema << " was not dropped: " << error.what()
                  << '\n';
    }
}

std::size_t residentBytes() {
    // Heap that was freed earlier but is still held by the allocator would otherwise count as
    // resident.
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    // The first two fields of statm are total and resident size in pages; e.g. 5000 resident pages
    // of 4096 bytes give 20,480,000 bytes.
    statm >> totalPages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

namespace {

// Console output as usual, and the fastest time per iteration of each benchmark.
class FastestRunReporter : public benchmark::ConsoleReporter {
public:
    explicit FastestRunReporter(Clock clock) : m_clock(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Skips aggregate rows, failed runs, and runs with no iterations, which would divide
            // by zero below.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
                continue;
            }
            const double total = m_clock == Clock::Real ? run.real_accumulated_time
                                                        : run.cpu_accumulated_time;
            // e.g. 0.9 s accumulated over 10 iterations is 0.09 s an iteration; the smallest value
            // over the repetitions of each function name is kept.
            const double seconds = total / static_cast<double>(run.iterations);
            const auto found = m_fastest.find(run.run_name.function_name);
            if (found == m_fastest.end() || seconds < found->second) {
                m_fastest[run.run_name.function_name] = seconds;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration; 0 when the benchmark did not run.
    double fastest(const std::string& name) const {
        const auto found = m_fastest.find(name);
        return found == m_fastest.end() ? 0.0 : found->second;
    }

private:
    Clock m_clock;
    std::map<std::string, double> m_fastest;
};

}  // namespace

void runOpenComparison(int argc, char** argv, const std::string& rawBenchmark, Clock clock,
                       const std::string& target) {
    // The array is writable and static because Initialize takes char* arguments. It goes right
    // after the program name, so flags given on the command line come later and override it.
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, interleave);
    int count = static_cast<int>(arguments.size());
    // The terminating null is kept out of count, just as argv[argc] is null for a real argv.
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    FastestRunReporter reporter(clock);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double raw = reporter.fastest(rawBenchmark);
    const double recordset = reporter.fastest("RecordsetOpenAndRead");
    // A zero means the benchmark was filtered out or failed, and then nothing is printed.
    if (raw > 0 && recordset > 0) {
        const double rows = static_cast<double>(BenchTimeRecords);
        std::printf("%s: raw %.0f ns a row, recordset %.0f ns a row (%s time, fastest runs)\n",
                    target.c_str(), raw * 1e9 / rows, recordset * 1e9 / rows,
                    clock == Clock::Real ? "real" : "CPU");
        // The ratio is recordset over raw: e.g. raw 0.040 s and recordset 0.048 s print 200 and
        // 240 ns a row and ratio=1.20.
        printTarget(target, recordset / raw, 1.3);
    }
}

void printTarget(const std::string& name, double ratio, double limit) {
    std::printf("target %s ratio=%.2f limit=%.2f\n", name.c_str(), ratio, limit);
    // The flush writes the target line out before any later output or exit.
    std::fflush(stdout);
}

}  // namespace esd::bench
