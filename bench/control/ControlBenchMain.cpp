/*
 * Runs a control benchmark program: it picks the offscreen platform unless one is set, builds the
 * QApplication and one BenchControl, and publishes it for the registered benchmarks while
 * runComparison runs.
 */
#include "bench/control/ControlBenchMain.h"

#include <QApplication>
#include <cstdlib>

namespace esd::bench {
namespace {
// Registered benchmarks are plain functions: they reach the control through this.
BenchControl* running = nullptr;
}  // namespace

int runControlComparison(int argc, char** argv, int visibleRows, const Comparison& comparison,
                         const DescribeFastest& describe, std::int64_t timeRecords) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    BenchControl control(visibleRows, timeRecords);
    running = &control;
    runComparison(argc, argv, comparison, describe);
    // Cleared afterwards, since the control is destroyed when this function returns.
    running = nullptr;
    return 0;
}

BenchControl& benchControl() {
    return *running;
}

}  // namespace esd::bench
