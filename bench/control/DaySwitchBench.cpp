// Switching the control to another employee's day: assigning the new day's Sql (a 4-row day of
// the seeded 200,000-record practice), RefreshRecord and one paint of the control, against the
// same three statements (the day and the two reason lists) read straight through sqlite3 plus
// one paint of a plain QTableView with the day's 4 rows. Two days take turns, so every
// assignment is a new day. Target: at most 2.0 times the raw work (fastest of five, CPU time).
#include <QPixmap>
#include <QStandardItemModel>
#include <QTableView>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/control/ControlBenchMain.h"
#include "bench/control/RawStatements.h"
#include "control/EmpSch_Detail.h"
#include "demo/DaySql.h"
#include "host/GlobalServices.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/values/Vb.h"

namespace {

using namespace esd;

constexpr int DayRows = 4;

struct Day {
    std::int32_t pid = 0;
    DateTime date;
};

data::Connection& connectionOf(EmpSch_Detail& control) {
    return *control.IGH()->GIC()->Connection();
}

std::int32_t officeOf(EmpSch_Detail& control) {
    return control.IGH()->GIC()->OfficeLocationID();
}

// Two (person, day) pairs with exactly four records each at the workstation's office, the
// records a day shows.
std::vector<Day> fourRowDays(EmpSch_Detail& control) {
    auto found = connectionOf(control).openRecordset(
        "SELECT TimPid, TimInDat FROM TimTable WHERE TimRecSeq = -1 AND OffLocID = " +
        std::to_string(officeOf(control)) +
        " GROUP BY TimPid, TimInDat HAVING COUNT(*) = 4 ORDER BY TimPid, TimInDat LIMIT 2");
    std::vector<Day> days;
    for (; !found->eof(); found->moveNext()) {
        days.push_back({vb::toLong(found->value(0)), vb::toDate(found->value(1))});
    }
    found->close();
    if (days.size() != 2) {
        throw std::runtime_error("the seeded practice has no two days of four records");
    }
    return days;
}

void switchDay(EmpSch_Detail& control, const Day& day) {
    control.setPid(day.pid);
    control.setCurrentDate(Variant(day.date));
    control.setSql(demo::daySql(day.pid, day.date, officeOf(control)));
    control.RefreshRecord();
}

// The engine texts of the queries one day switch sends.
std::vector<std::string> queriesOfASwitch(EmpSch_Detail& control, const Day& day) {
    data::Connection& connection = connectionOf(control);
    std::vector<std::string> sent;
    connection.setStatementObserver(
        [&](std::string_view sql) { sent.push_back(connection.translate(sql)); });
    switchDay(control, day);
    connection.setStatementObserver({});
    return sent;
}

void ControlDaySwitch(benchmark::State& state) {
    bench::BenchControl& shared = bench::benchControl();
    const std::vector<Day> days = fourRowDays(shared.control());
    std::size_t next = 0;
    for (auto _ : state) {
        switchDay(shared.control(), days[next]);
        shared.paintOnce();
        next = 1 - next;
    }
    state.counters["rows"] = DayRows;
}

void RawDaySwitch(benchmark::State& state) {
    bench::BenchControl& shared = bench::benchControl();
    const std::vector<Day> days = fourRowDays(shared.control());
    const std::vector<std::string> queries[] = {queriesOfASwitch(shared.control(), days[0]),
                                                queriesOfASwitch(shared.control(), days[1])};
    bench::RawSqlite raw(shared.practiceFile().toStdString());
    QTableView view;
    view.resize(shared.control().size());
    view.show();
    std::size_t next = 0;
    for (auto _ : state) {
        QStandardItemModel model;
        for (const std::string& sql : queries[next]) {
            const auto rows = raw.run(sql);
            if (model.rowCount() == 0 && rows.size() == DayRows) {
                for (const auto& cells : rows) {
                    QList<QStandardItem*> items;
                    for (const std::string& cell : cells) {
                        items << new QStandardItem(QString::fromStdString(cell));
                    }
                    model.appendRow(items);
                }
            }
            benchmark::DoNotOptimize(rows.data());
        }
        view.setModel(&model);
        const QPixmap shown = view.grab();
        benchmark::DoNotOptimize(shown.cacheKey());
        view.setModel(nullptr);
        next = 1 - next;
    }
    state.counters["statements"] = static_cast<double>(queries[0].size());
}

BENCHMARK(ControlDaySwitch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->Iterations(50);
BENCHMARK(RawDaySwitch)->Unit(benchmark::kMicrosecond)->Repetitions(5)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    const bench::Comparison comparison{"day_switch", "ControlDaySwitch", "RawDaySwitch", 2.0};
    return bench::runControlComparison(
        argc, argv, 10, comparison, [](const bench::FastestPair& fastest) {
            std::printf("day switch: control %.0f us, raw sqlite3 and QTableView %.0f us\n",
                        fastest.measured * 1e6, fastest.baseline * 1e6);
        });
}
