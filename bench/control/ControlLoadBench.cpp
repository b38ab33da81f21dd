// Assigning Sql for the 200,000-record log and showing the first screen of rows, against the
// stock pair Qt offers for the same job on the same file: a QSqlQueryModel with every row fetched
// (so that every row is reachable, as in the control) under a QTableView. Target: at most 0.4
// times the stock pair (fastest of three repetitions, CPU time).
//
// A third measurement shows that every row is reachable at once: jumping to the last row of the
// loaded control costs one paint, no fetch.
#include <QPixmap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <cstdio>

#include <benchmark/benchmark.h>

#include "bench/control/ControlBenchMain.h"
#include "bench/support/SeededPractice.h"
#include "control/EmpSch_Detail.h"
#include "platform/grid/DataGrid.h"
#include "tests/support/ControlParts.h"

namespace {

using namespace esd;
using esd::test::gridOf;

void ControlAssignSqlAndShow(benchmark::State& state) {
    bench::BenchControl& shared = bench::benchControl();
    for (auto _ : state) {
        shared.control().setSql(bench::logSql());
        shared.paintOnce();
    }
    state.counters["rows"] = gridOf(shared.control()).rowCount();
}

void QSqlQueryModelFetchAllAndShow(benchmark::State& state) {
    bench::BenchControl& shared = bench::benchControl();
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stock"));
        db.setDatabaseName(shared.practiceFile());
        db.open();
        QTableView view;
        view.resize(shared.control().size());
        view.show();
        int rows = 0;
        for (auto _ : state) {
            QSqlQueryModel model;
            model.setQuery(QSqlQuery(bench::logSql(), db));
            while (model.canFetchMore()) {
                model.fetchMore();
            }
            view.setModel(&model);
            const QPixmap shown = view.grab();
            benchmark::DoNotOptimize(shown.cacheKey());
            rows = model.rowCount();
            view.setModel(nullptr);
        }
        state.counters["rows"] = rows;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("stock"));
}

void ControlJumpToLastRow(benchmark::State& state) {
    bench::BenchControl& shared = bench::benchControl();
    shared.control().setSql(bench::logSql());
    grid::DataGrid& grid = gridOf(shared.control());
    const int last = grid.rowCount() - 1;
    for (auto _ : state) {
        grid.setCurrentRow(last);
        shared.paintOnce();
        grid.setCurrentRow(0);
    }
}

BENCHMARK(ControlAssignSqlAndShow)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(2);
BENCHMARK(QSqlQueryModelFetchAllAndShow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->Iterations(2);
BENCHMARK(ControlJumpToLastRow)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    const bench::Comparison comparison{"control_sql_load", "ControlAssignSqlAndShow",
                                       "QSqlQueryModelFetchAllAndShow", 0.4};
    return bench::runControlComparison(
        argc, argv, 25, comparison, [](const bench::FastestPair& fastest) {
            const double rows = static_cast<double>(bench::BenchTimeRecords);
            std::printf("control load: control %.0f ns a row, QSqlQueryModel %.0f ns a row\n",
                        fastest.measured * 1e9 / rows, fastest.baseline * 1e9 / rows);
        });
}
