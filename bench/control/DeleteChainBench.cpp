// Deleting the first record of a 40-record day from the grid: DeleteSelectedRows with the
// question answered Yes through the modal seam (the later 39 records, the record itself, the
// typed-record check, one transaction, the grid's requery), against the same statements sent
// inside one transaction straight through sqlite3, followed by the same re-read of the day. Both
// connections enforce the schema's foreign keys. Every repetition lays the day out again and
// paints it outside the measured time, so the deletion starts from a grid already on screen.
// Target: at most 2 times the raw statements (fastest of five, real time) -- the allowance of the
// day switch, since the control also lets window messages run, deselects the row on a visible
// grid and resets the grid's model after the requery. A repaint inside the deletion's message
// step takes it well past that.
#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/control/RawStatements.h"
#include "bench/support/ComparisonRunner.h"
#include "control/EmpSch_Detail.h"
#include "control/RowDeletion.h"
#include "demo/DaySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/data/Transaction.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageBoxCodes.h"
#include "suite/PracticeSchema.h"
#include "suite/PracticeServices.h"
#include "tests/support/ControlParts.h"
#include "tests/support/InterfaceContext.h"
#include "tests/support/ScriptedModalSeam.h"

namespace {

using namespace esd;
using esd::test::gridOf;
using esd::test::InterfaceContext;
using Seconds = std::chrono::duration<double>;

constexpr std::int32_t Office = 1;
constexpr std::int32_t Pid = 1;
constexpr int DayRecords = 40;
const DateTime Day = DateTime::fromDate(2026, 3, 5);

// A practice file with one employee; the day's records are laid out by layOutDay.
struct ChainPractice {
    ChainPractice() {
        file = folder.filePath(QStringLiteral("practice.db")).toStdString();
        connection = data::Connection::open("sqlite:" + file);
        suite::PracticeSchema::create(*connection);
        connection->execute(
            "INSERT INTO PaTable (PID, pLasNam, pFirNam, pEmpFlg, pOffLocID) "
            "VALUES (1, 'Garcia', 'Elena', 1, 1)");
        services = std::make_shared<suite::PracticeServices>(connection, Office);
        control.IGH()->setGIC(services);
        control.setPid(Pid);
        control.setCurrentDate(Variant(Day));
        control.resize(900, 400);
        control.show();
    }

    // The same 40 records (same TimIDs) every time: 6:00 AM on, 15 minutes apart, 10 long.
    void layOutDay() {
        data::Transaction transaction(*connection);
        for (int i = 0; i < DayRecords; ++i) {
            const double in = (6 * 60 + 15 * i) / (24.0 * 60);
            const Variant params[] = {i + 1,        Pid,
                                      Variant(Day), Variant(DateTime(in)),
                                      Variant(Day), Variant(DateTime(in + 10 / (24.0 * 60))),
                                      Office};
            connection->execute(
                "INSERT INTO TimTable (TimID, TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
                "TimInReaIdx, TimOutReaIdx, TimTyp, TimRecSeq, OffLocID) "
                "VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, -1, ?)",
                params);
        }
        transaction.commit();
    }

    void showDayWithFirstSelected() {
        control.setSql(demo::daySql(Pid, Day, Office));
        grid::DataGrid& grid = gridOf(control);
        grid.selectedBookmarks().add(grid.rowBookmark(0));
        // The clerk deletes from a grid already on screen: the new day's paint is done here, not
        // charged to the deletion's first message step.
        QCoreApplication::processEvents();
    }

    void deleteFirst() {
        seam.queueAnswer(ui::vbYes);
        InterfaceContext context(control);
        RowDeletion(context).DeleteSelectedRows();
    }

    QTemporaryDir folder;
    std::string file;
    std::shared_ptr<data::Connection> connection;
    std::shared_ptr<suite::PracticeServices> services;
    EmpSch_Detail control;
    ui::ScriptedModalSeam seam;
    ui::ModalSeamInstaller seamInstaller{seam};
};

ChainPractice* practice = nullptr;

void ControlDeleteChain(benchmark::State& state) {
    for (auto _ : state) {
        practice->layOutDay();
        practice->showDayWithFirstSelected();
        const auto start = std::chrono::steady_clock::now();
        practice->deleteFirst();
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start).count());
        if (gridOf(practice->control).rowCount() != 0) {
            state.SkipWithError("the day was not deleted");
        }
    }
}

void RawDeleteChain(benchmark::State& state) {
    // The statements one deletion sends, as the engine receives them.
    practice->layOutDay();
    practice->showDayWithFirstSelected();
    std::vector<std::string> statements;
    data::Connection& connection = *practice->connection;
    connection.setStatementObserver(
        [&](std::string_view sql) { statements.push_back(connection.translate(sql)); });
    practice->deleteFirst();
    connection.setStatementObserver({});
    const std::string reread = connection.translate(demo::daySql(Pid, Day, Office).toStdString());

    bench::RawSqlite raw(practice->file);
    for (auto _ : state) {
        practice->layOutDay();
        const auto start = std::chrono::steady_clock::now();
        raw.run("BEGIN IMMEDIATE");
        for (const std::string& sql : statements) {
            benchmark::DoNotOptimize(raw.run(sql).size());
        }
        raw.run("COMMIT");
        benchmark::DoNotOptimize(raw.run(reread).size());
        state.SetIterationTime(Seconds(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["statements"] = static_cast<double>(statements.size());
}

BENCHMARK(ControlDeleteChain)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->Iterations(20);
BENCHMARK(RawDeleteChain)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    ChainPractice chain;
    practice = &chain;
    const bench::Comparison comparison{"delete_chain", "ControlDeleteChain", "RawDeleteChain", 2.0,
                                       bench::Clock::Real};
    bench::runComparison(argc, argv, comparison, [](const bench::FastestPair& fastest) {
        std::printf("delete chain of %d records: control %.0f us, raw sqlite3 %.0f us\n",
                    DayRecords, fastest.measured * 1e6, fastest.baseline * 1e6);
    });
    practice = nullptr;
    return 0;
}
