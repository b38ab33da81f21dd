// The first paint of one screen of the 200,000-record log right after it is loaded, with row
// styling and two cell-styled columns on, against the same screen with styling off. The style
// callbacks read through one clone of the grid's recordset, made by the first paint and kept:
// styling must cost little beside the paint itself. Target: styled at most 1.3 times unstyled
// (fastest of twelve first paints of each, CPU time of this thread).
//
// A counted run follows the measured ones: per paint, the row and cell callbacks, the statements
// sent to the database (recordsets opened) and the clones made (1 on the first paint after a
// load, 0 after).
#include <cstdio>
#include <ctime>

#include <benchmark/benchmark.h>

#include "bench/control/ControlBenchMain.h"
#include "control/EmpSch_Detail.h"
#include "host/GlobalServices.h"
#include "platform/data/Connection.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridStyle.h"
#include "tests/support/ControlParts.h"

namespace {

using namespace esd;
using esd::test::gridOf;
using esd::test::stylerOf;

constexpr int ScreenRows = 9;
constexpr std::int32_t OutReasonField = 4;
constexpr std::int32_t CellStyledColumns[] = {1, 2};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Loads the whole log as the demo host sets it up, styled or not.
void load(bool styled) {
    EmpSch_Detail& control = bench::benchControl().control();
    control.setSql(bench::logSql());
    bench::benchControl().describeAndStyle();
    if (styled) {
        control.setCellStyleBaseOnCol(OutReasonField);
        for (const std::int32_t column : CellStyledColumns) {
            control.setCellStyleFetch(column);
        }
    } else {
        control.setRowStyleBaseOnCol(-1);
    }
}

// Each repetition is one load and its first paint, so the fastest repetition is the fastest
// first paint. The load is left out of the time.
void firstPaint(benchmark::State& state, bool styled) {
    for (auto _ : state) {
        load(styled);
        const double start = threadSeconds();
        bench::benchControl().paintOnce();
        state.SetIterationTime(threadSeconds() - start);
    }
}

void FirstPaintStylingOff(benchmark::State& state) {
    firstPaint(state, false);
}
void FirstPaintStyled(benchmark::State& state) {
    firstPaint(state, true);
}

BENCHMARK(FirstPaintStylingOff)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(12);
BENCHMARK(FirstPaintStyled)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(12);

// Counts the callbacks the grid makes and passes them on to the control's own.
class CountingCallbacks : public grid::GridStyleCallbacks {
public:
    explicit CountingCallbacks(grid::GridStyleCallbacks& inner) : m_inner(inner) {}
    void rowStyle(const Variant& bookmark, grid::RowStyle& style) override {
        ++rows;
        m_inner.rowStyle(bookmark, style);
    }
    void cellStyle(std::int32_t condition, const Variant& bookmark, std::int32_t column,
                   grid::CellStyle& style) override {
        ++cells;
        m_inner.cellStyle(condition, bookmark, column, style);
    }
    int rows = 0;
    int cells = 0;

private:
    grid::GridStyleCallbacks& m_inner;
};

void countedPaints() {
    load(true);
    EmpSch_Detail& control = bench::benchControl().control();
    grid::DataGrid& grid = gridOf(control);
    data::Connection& connection = *control.IGH()->GIC()->Connection();
    // Taken before the counter stands in for it as the grid's callbacks.
    const RowStyler& styler = stylerOf(control);
    grid::GridStyleCallbacks* original = grid.styleCallbacks();
    CountingCallbacks counter(*original);
    grid.setStyleCallbacks(&counter);
    int statements = 0;
    connection.setStatementObserver([&](std::string_view) { ++statements; });
    const data::Recordset* clone = styler.StyleRecordset().get();
    for (int paint = 1; paint <= 3; ++paint) {
        counter.rows = 0;
        counter.cells = 0;
        statements = 0;
        bench::benchControl().paintOnce();
        const data::Recordset* now = styler.StyleRecordset().get();
        std::printf(
            "styled paint %d: %d row callbacks, %d cell callbacks, %d recordsets opened, "
            "%d clones made\n",
            paint, counter.rows, counter.cells, statements, now != clone ? 1 : 0);
        clone = now;
    }
    connection.setStatementObserver({});
    grid.setStyleCallbacks(original);
}

}  // namespace

int main(int argc, char** argv) {
    // Not interleaved: the cell styling a styled load sets stays on the control (an unstyled load
    // turns off the row styling only), so every unstyled paint must come before the first styled.
    const bench::Comparison comparison{"control_styled_first_paint", "FirstPaintStyled",
                                       "FirstPaintStylingOff", 1.3, bench::Clock::Real};
    return bench::runControlComparison(
        argc, argv, ScreenRows, comparison, [](const bench::FastestPair& fastest) {
            countedPaints();
            std::printf("first paint of 200,000 rows: styling off %.0f us, styled %.0f us\n",
                        fastest.baseline * 1e6, fastest.measured * 1e6);
        });
}
