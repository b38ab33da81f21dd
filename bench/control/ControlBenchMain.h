#pragma once
// The main of a control benchmark program: the Qt application, one shown control on the seeded
// practice for the registered benchmarks to drive, and the closing comparison.
#include "bench/control/BenchControl.h"
#include "bench/support/ComparisonRunner.h"

namespace esd::bench {

// Makes the QApplication (on the offscreen platform unless QT_QPA_PLATFORM names one) and a
// BenchControl showing `visibleRows` rows (on the practice of `timeRecords` records, the usual
// size when 0), then runComparison. Returns main's exit code.
int runControlComparison(int argc, char** argv, int visibleRows, const Comparison& comparison,
                         const DescribeFastest& describe, std::int64_t timeRecords = 0);

// The control of the running program, for the benchmarks; only while runControlComparison runs.
BenchControl& benchControl();

}  // namespace esd::bench
