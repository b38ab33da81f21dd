// esd-seed: creates the practice tables in a database and fills them with a seeded practice.
//
//   esd-seed TARGET [--records N] [--seed S] [--days D] [--employees E] [--today YYYY-MM-DD]
//
// TARGET is a SQLite file path or a PostgreSQL connection string (as Connection::open takes it).
// The tables must not exist yet. --today defaults to the system's date, so that the employees who
// are in have open records today.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>

#include "platform/data/Connection.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "suite/PracticeSchema.h"
#include "suite/PracticeSeeder.h"

namespace {

constexpr const char* Usage =
    "usage: esd-seed TARGET [--records N] [--seed S] [--days D] [--employees E] "
    "[--today YYYY-MM-DD]\n";

esd::DateTime today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return esd::DateTime::fromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

bool parseOptions(int argc, char** argv, std::string& target, esd::suite::SeedOptions& options) {
    options.lastDay = today();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg.rfind("--", 0) != 0) {
            if (!target.empty()) {
                return false;
            }
            target = arg;
        } else if (!hasValue) {
            return false;
        } else if (arg == "--records") {
            options.timeRecords = std::strtoll(argv[++i], nullptr, 10);
        } else if (arg == "--seed") {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--days") {
            options.days = std::atoi(argv[++i]);
        } else if (arg == "--employees") {
            options.employees = std::atoi(argv[++i]);
        } else if (arg == "--today") {
            const auto day = esd::vb::parseDateTime(argv[++i]);
            if (!day) {
                return false;
            }
            options.lastDay = day->datePart();
        } else {
            return false;
        }
    }
    return !target.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string target;
    esd::suite::SeedOptions options;
    if (!parseOptions(argc, argv, target, options)) {
        std::fputs(Usage, stderr);
        return 2;
    }
    try {
        const auto started = std::chrono::steady_clock::now();
        auto connection = esd::data::Connection::open(target);
        esd::suite::PracticeSchema::create(*connection);
        const esd::suite::SeedSummary summary =
            esd::suite::PracticeSeeder(options).seed(*connection);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%lld time records (%lld typed, %lld open), %d employees, %s to %s, %.2f s\n",
                    static_cast<long long>(summary.timeRecords),
                    static_cast<long long>(summary.typedRecords),
                    static_cast<long long>(summary.openRecords), summary.employees,
                    esd::vb::standardText(summary.firstDay).c_str(),
                    esd::vb::standardText(summary.lastDay).c_str(), seconds);
        return 0;
    } catch (const esd::Error& error) {
        std::fprintf(stderr, "esd-seed: %s (%d, %s)\n", error.description().c_str(), error.number(),
                     error.source().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "esd-seed: %s\n", error.what());
    }
    return 1;
}
