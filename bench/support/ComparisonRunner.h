#pragma once
// The closing comparison of every timed benchmark program: two registered benchmarks, ours and
// the baseline it is held against, each timed by its fastest repetition (the least disturbed on
// a shared machine), and the line "target NAME ratio=R limit=L" that scripts/bench collects.
#include <functional>
#include <string>

namespace esd::bench {

// Real time counts a server's work in another process, and is the time a benchmark that uses
// manual time sets itself; CPU time leaves out the waits for a core that a loaded machine adds
// to work done in this process.
enum class Clock { Real, Cpu };

struct Comparison {
    std::string target;    // NAME in the target line
    std::string measured;  // the benchmark of ours: the ratio's numerator
    std::string baseline;  // the benchmark it is held against: the denominator
    double limit = 1.0;    // the largest ratio that meets the target
    Clock clock = Clock::Cpu;
    // Runs the repetitions of all benchmarks in random order, so that a change of load on the
    // machine falls on both sides alike. Only for benchmarks that set up their own state in
    // every repetition.
    bool interleave = false;
};

// Seconds per iteration of the fastest repetition of each compared benchmark.
struct FastestPair {
    double measured = 0;
    double baseline = 0;
};

using DescribeFastest = std::function<void(const FastestPair&)>;

// Runs the registered benchmarks with the usual console table (command-line arguments win over
// `interleave`). When both compared benchmarks ran, `describe` prints its line of detail and the
// target line closes the output; when either was filtered out, nothing follows the table.
void runComparison(int argc, char** argv, const Comparison& comparison,
                   const DescribeFastest& describe);

// Prints "target NAME ratio=R limit=L" (R and L to two decimals) and flushes.
void printTarget(const std::string& name, double ratio, double limit);

}  // namespace esd::bench
