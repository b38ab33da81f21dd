// The clock in/out log of a whole practice (ESD_LOG_PDF_RECORDS time records) printed to a PDF
// file through PrintTG, with the options window and the preview answered through the scripted
// modal seam: the log query, the preview's job rendered to the file, and the day put back.
// Against the same rows drawn with a bare QPainter on a QPdfWriter (BarePdfLog.h), the physical
// limit. Both are timed per page (CPU time of the process, as manual time), fastest of three.
// Target: at most 1.33 times the bare time per page.
//
// After the timing, one more PrintTG reports the resident memory the log's rows add and what
// printing adds on top of them, per page: printing must not grow with the page count.
#include <QDialog>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include <benchmark/benchmark.h>

#include "bench/control/BarePdfLog.h"
#include "bench/control/ControlBenchMain.h"
#include "bench/support/ResidentMemory.h"
#include "control/ClockInOutLog.h"
#include "control/EmpSch_Detail.h"
#include "output/ZAD_Print_IO_Log.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/RecordsetModel.h"
#include "tests/support/ControlParts.h"
#include "tests/support/ScriptedModalSeam.h"

namespace {

using namespace esd;
using esd::test::gridOf;

constexpr std::int64_t Records = ESD_LOG_PDF_RECORDS;
// A range that holds every seeded day.
const DateTime FirstDay = DateTime::fromDate(2000, 1, 1);
const DateTime LastDay = DateTime::fromDate(2099, 12, 31);

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The page count a PDF's page tree states.
int pdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return 0;
    }
    int pages = 0;
    auto counts = QRegularExpression(QStringLiteral(R"(/Count (\d+))"))
                      .globalMatch(QString::fromLatin1(file.readAll()));
    while (counts.hasNext()) {
        pages = std::max(pages, counts.next().captured(1).toInt());
    }
    return pages;
}

struct PrintProbes {
    std::size_t rowsLoaded = 0;  // resident bytes with the log's rows in the grid, before printing
    std::size_t printed = 0;     // after the job was written
};

// Answers the options window with the whole range and "&Print", and prints the preview's job to
// `pdf`; with `probes`, measures resident memory around the printing.
void scriptLog(ui::ScriptedModalSeam& seam, const QString& pdf, PrintProbes* probes) {
    seam.queueDialog([](QDialog& dialog) {
        auto& window = dynamic_cast<output::ZAD_Print_IO_Log&>(dialog);
        window.setStartingDate(FirstDay);
        window.setEndingDate(LastDay);
        window.findChild<QPushButton*>(QStringLiteral("cmd0"))->click();
        return dialog.result();
    });
    seam.queueDialog([pdf, probes](QDialog& dialog) {
        QPrinter* printer = dynamic_cast<QPrintPreviewDialog&>(dialog).printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        if (probes != nullptr) {
            probes->rowsLoaded = bench::residentBytes();
        }
        dialog.findChild<QPrintPreviewWidget*>()->print();
        if (probes != nullptr) {
            probes->printed = bench::residentBytes();
        }
        dialog.reject();
        return static_cast<int>(QDialog::Rejected);
    });
}

int ourPages = 0;
int barePages = 0;

// PrintTG on the bench control, which holds the whole practice's log statement as its Sql (the
// rows PrintTG puts back afterwards), answered by the scripted seam; the job lands in pdf().
class LogRun {
public:
    LogRun() : m_control(bench::benchControl().control()), m_installer(m_seam) {
        m_control.setSql(bench::logSql());
    }

    // The pages of the PDF written.
    int printTG(PrintProbes* probes) {
        scriptLog(m_seam, pdf(), probes);
        QString device;
        QString driver;
        QString port;
        m_control.PrintTG(device, driver, port);
        return pdfPages(pdf());
    }

    QString pdf() const { return m_folder.filePath(QStringLiteral("log.pdf")); }

private:
    EmpSch_Detail& m_control;
    ui::ScriptedModalSeam m_seam;
    ui::ModalSeamInstaller m_installer;
    QTemporaryDir m_folder;
};

void LogPdfPrintTG(benchmark::State& state) {
    LogRun run;
    for (auto _ : state) {
        const double start = cpuSeconds();
        ourPages = run.printTG(nullptr);
        state.SetIterationTime((cpuSeconds() - start) / std::max(1, ourPages));
    }
    state.counters["pages"] = ourPages;
}

void LogPdfBarePainter(benchmark::State& state) {
    EmpSch_Detail& control = bench::benchControl().control();
    // The texts the log shows, read once from the grid loaded with the log's query.
    control.setSql(output::LogSql(bench::logSql(), FirstDay, LastDay, 1, 1));
    const grid::DataGrid& grid = gridOf(control);
    bench::BareLogRows log;
    for (std::int32_t c = 0; c < grid.columnCount(); ++c) {
        log.captions << grid.column(c).caption();
    }
    log.rows.reserve(static_cast<std::size_t>(grid.rowCount()));
    for (std::int32_t r = 0; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (std::int32_t c = 0; c < grid.columnCount(); ++c) {
            cells << grid.model().displayText(r, c);
        }
        log.rows.push_back(std::move(cells));
    }
    control.setSql(bench::logSql());
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        const double start = cpuSeconds();
        barePages = bench::drawBareLogPdf(log, pdf);
        state.SetIterationTime((cpuSeconds() - start) / barePages);
    }
    state.counters["pages"] = barePages;
}

BENCHMARK(LogPdfPrintTG)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->Iterations(1);
BENCHMARK(LogPdfBarePainter)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->Iterations(1);

void reportMemory() {
    LogRun run;
    PrintProbes probes;
    const std::size_t before = bench::residentBytes();
    const int pages = std::max(1, run.printTG(&probes));
    const double mib = 1024.0 * 1024.0;
    const auto grown = [](std::size_t from, std::size_t to) {
        return static_cast<double>(to) - static_cast<double>(from);
    };
    std::printf(
        "log_pdf memory (resident growth): log rows %.1f MiB (%.0f bytes a record), printing "
        "%.1f MiB more over %d pages (%.0f bytes a page)\n",
        grown(before, probes.rowsLoaded) / mib,
        grown(before, probes.rowsLoaded) / static_cast<double>(Records),
        grown(probes.rowsLoaded, probes.printed) / mib, pages,
        grown(probes.rowsLoaded, probes.printed) / pages);
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Comparison comparison{
        ESD_LOG_PDF_TARGET, "LogPdfPrintTG", "LogPdfBarePainter", 1.33, bench::Clock::Real, true};
    return bench::runControlComparison(
        argc, argv, 25, comparison,
        [](const bench::FastestPair& fastest) {
            std::printf(
                "log_pdf %lld records: PrintTG %.0f us a page (%d pages), bare QPainter %.0f us "
                "a page (%d pages, %.0f pages/s)\n",
                static_cast<long long>(Records), fastest.measured * 1e6, ourPages,
                fastest.baseline * 1e6, barePages, 1.0 / fastest.baseline);
            reportMemory();
        },
        Records);
}
