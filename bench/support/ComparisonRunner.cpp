#include "bench/support/ComparisonRunner.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <vector>

namespace esd::bench {
namespace {

// Console output as usual, and the fastest time per iteration of each benchmark on one clock.
class FastestRunReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: a reporter of our own is not given the library's own choice,
    // and escape codes would land in the logs that scripts/bench reads.
    explicit FastestRunReporter(Clock clock)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), m_clock(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
                continue;
            }
            const double total =
                m_clock == Clock::Real ? run.real_accumulated_time : run.cpu_accumulated_time;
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

void runComparison(int argc, char** argv, const Comparison& comparison,
                   const DescribeFastest& describe) {
    static char interleaveFlag[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments(argv, argv + argc);
    if (comparison.interleave) {
        // Before the caller's arguments, which are parsed later and so win.
        arguments.insert(arguments.begin() + 1, interleaveFlag);
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    FastestRunReporter reporter(comparison.clock);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const FastestPair fastest{reporter.fastest(comparison.measured),
                              reporter.fastest(comparison.baseline)};
    if (fastest.measured > 0 && fastest.baseline > 0) {
        describe(fastest);
        printTarget(comparison.target, fastest.measured / fastest.baseline, comparison.limit);
    }
}

void printTarget(const std::string& name, double ratio, double limit) {
    std::printf("target %s ratio=%.2f limit=%.2f\n", name.c_str(), ratio, limit);
    std::fflush(stdout);
}

}  // namespace esd::bench
