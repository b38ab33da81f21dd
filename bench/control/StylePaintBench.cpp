// Painting one screen of rows with row styling on, for a 10-row and a 200,000-row result of the
// same statement: the style callbacks read through a kept clone, so the size of the result must
// not show in the paint. The screen holds at most ten rows, so both paints draw the same number
// of rows. Target: the large result at most 1.2 times the small (fastest of five, CPU time).
#include <cstdio>

#include <benchmark/benchmark.h>

#include "bench/control/ControlBenchMain.h"
#include "control/EmpSch_Detail.h"

namespace {

using namespace esd;

constexpr int ScreenRows = 9;

void styledPaint(benchmark::State& state, std::int64_t rows) {
    bench::BenchControl& shared = bench::benchControl();
    shared.control().setSql(bench::logSql(rows));
    shared.describeAndStyle();
    shared.paintOnce();  // the first paint sizes the view; measure the steady ones
    for (auto _ : state) {
        shared.paintOnce();
    }
}

void StyledPaintTenRows(benchmark::State& state) {
    styledPaint(state, 10);
}
void StyledPaintAllRows(benchmark::State& state) {
    styledPaint(state, 0);
}

BENCHMARK(StyledPaintTenRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->Iterations(200);
BENCHMARK(StyledPaintAllRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    const bench::Comparison comparison{"control_styled_paint", "StyledPaintAllRows",
                                       "StyledPaintTenRows", 1.2};
    return bench::runControlComparison(
        argc, argv, ScreenRows, comparison, [](const bench::FastestPair& fastest) {
            std::printf("styled paint: 10 rows %.0f us, 200,000 rows %.0f us a screen\n",
                        fastest.baseline * 1e6, fastest.measured * 1e6);
        });
}
