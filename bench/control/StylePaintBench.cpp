// Painting one screen of rows with row styling on, for a 10-row and a 200,000-row result of the
// same statement: the style callbacks read through a kept clone, so the size of the result must
// not show in the paint. The screen holds at most ten rows, so both paints draw the same number
// of rows. Target: the large result at most 1.2 times the small (fastest of five, CPU time).
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "BenchControl.h"
#include "BenchPractice.h"
#include "control/EmpSch_Detail.h"

namespace {

using namespace esd;

constexpr int ScreenRows = 9;
bench::BenchControl* shared = nullptr;

void styledPaint(benchmark::State& state, std::int64_t rows) {
    shared->control().setSql(bench::logSql(rows));
    shared->describeAndStyle();
    shared->paintOnce();  // the first paint sizes the view; measure the steady ones
    for (auto _ : state) {
        shared->paintOnce();
    }
}

void StyledPaintTenRows(benchmark::State& state) { styledPaint(state, 10); }
void StyledPaintAllRows(benchmark::State& state) { styledPaint(state, 0); }

BENCHMARK(StyledPaintTenRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->Iterations(200);
BENCHMARK(StyledPaintAllRows)->Unit(benchmark::kMicrosecond)->Repetitions(5)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    bench::BenchControl control(ScreenRows);
    shared = &control;
    benchmark::Initialize(&argc, argv);
    bench::FastestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    using Clock = bench::FastestRunReporter::Clock;
    const double small = reporter.fastest("StyledPaintTenRows", Clock::Cpu);
    const double large = reporter.fastest("StyledPaintAllRows", Clock::Cpu);
    if (small > 0 && large > 0) {
        std::printf("styled paint: 10 rows %.0f us, 200,000 rows %.0f us a screen\n",
                    small * 1e6, large * 1e6);
        bench::printTarget("control_styled_paint", large / small, 1.2);
    }
    shared = nullptr;
    return 0;
}
