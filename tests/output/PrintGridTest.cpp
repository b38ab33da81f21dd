// Grid printing on the control's grid with the day's rows, printed through the private
// scheduler's capturing queue (job read back as PDF) or previewed through the scripted seam.
#include <QPrintPreviewDialog>

#include "output/PrintGrid.h"
#include "output/Print_Lib.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridStyle.h"
#include "tests/support/ScriptedModalSeam.h"
#include "suite/PracticeServices.h"
#include "tests/control/ControlPractice.h"
#include "tests/output/CapturedJobs.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

using output::PrintGrid;

// Each test prints the practice control's grid with the printer settings released before and after
// it, so a queue chosen by one test never reaches the next one.
class GridPrinting : public ControlPractice {
protected:
    GridPrinting() {
        Print_Lib::ReleasePrinterSettings();
        // The clock is fixed at 12/5/2026 14:05:09 so the printed header is known: the seconds are
        // dropped and the hour goes to the 12-hour clock, giving "Date : 12/5/2026 Time : 02:05
        // PM".
        static_cast<suite::PracticeServices&>(services()).setClock(
            [] { return DateTime::fromDateTime(2026, 12, 5, 14, 5, 9); });
        loadAndDescribe();
    }
    ~GridPrinting() override { Print_Lib::ReleasePrinterSettings(); }

    grid::DataGrid& grid() { return gridOf(control); }

    ui::ScriptedModalSeam seam;
    // Declared after seam, so it is built once seam exists and is destroyed before it, because
    // members are built in declaration order and destroyed in reverse.
    ui::ModalSeamInstaller installer{seam};
    // Reads back each job that the capturing queues receive as a PDF; the tests that need a real
    // job first check that it is available.
    CapturedJobs jobs;
};

TEST_P(GridPrinting, PrintsEveryRowWithHeaderAndFooterOnTheNamedQueue) {
    ASSERT_TRUE(jobs.available()) << "ESD_CUPS_JOBS: run through scripts/test";
    Print_Lib::SetPrinterByName("EsdCapture", "", "");
    // The job is portrait, has no preview and keeps styles, and it goes to the EsdCapture queue
    // that was named just before.
    PrintGrid(grid(), "Day Report", false, false, true);
    const QString pdf = jobs.next();
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = CapturedJobs::text(pdf);
    EXPECT_TRUE(text.contains("Day Report")) << text.toStdString();
    EXPECT_TRUE(text.contains("Date : 12/5/2026 Time : 02:05 PM")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page: 1 of 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("3:40")) << text.toStdString();  // the last row of the day
    // The newline after the name keeps this check from also passing for a job sent to EsdCapture2.
    EXPECT_TRUE(CapturedJobs::options(pdf).contains("queue=EsdCapture\n"));
    const QSizeF size = CapturedJobs::pageSize(pdf);
    EXPECT_LT(size.width(), size.height());
    EXPECT_TRUE(seam.messages().empty());
    EXPECT_EQ(grid().printInfo().margins().left, 360);
    EXPECT_EQ(grid().printInfo().previewText(11), "Print selected pages");
    EXPECT_EQ(grid().printInfo().previewText(13), "Print selected pages");
}

TEST_P(GridPrinting, LandscapeAndTheQueueDefaultCopiesReachTheJob) {
    ASSERT_TRUE(jobs.available());
    Print_Lib::SetPrinterByName("EsdCapture2", "", "");
    // Landscape is asked for here. The copies come from EsdCapture2's own default of two, since
    // the call sets none.
    PrintGrid(grid(), "Day Report", true, false, true);
    const QString pdf = jobs.next();
    ASSERT_FALSE(pdf.isEmpty());
    const QSizeF size = CapturedJobs::pageSize(pdf);
    EXPECT_GT(size.width(), size.height());
    EXPECT_TRUE(CapturedJobs::options(pdf).contains("copies=2"))
        << CapturedJobs::options(pdf).toStdString();
}

TEST_P(GridPrinting, AQueueNamedInOtherLetterCaseGetsTheJob) {
    ASSERT_TRUE(jobs.available());
    // The padding and letter case differ from the queue's name. The job options below still carry
    // the queue's own spelling.
    Print_Lib::SetPrinterByName(" esdcapture2 ", "", "");
    PrintGrid(grid(), "Day Report", false, false, true);
    const QString pdf = jobs.next();
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(CapturedJobs::options(pdf).contains("queue=EsdCapture2\n"))
        << CapturedJobs::options(pdf).toStdString();
    EXPECT_TRUE(seam.messages().empty());
}

TEST_P(GridPrinting, OnlyTheSelectedRowsArePrinted) {
    ASSERT_TRUE(jobs.available());
    // Selecting only the first row's bookmark limits the job to that row, so the day's first time
    // is printed and its last time is not.
    grid().selectedBookmarks().add(grid().rowBookmark(0));
    PrintGrid(grid(), "Selection", false, false, true);
    const QString text = CapturedJobs::text(jobs.next());
    EXPECT_TRUE(text.contains("8:00")) << text.toStdString();
    EXPECT_FALSE(text.contains("3:40")) << text.toStdString();
}

TEST_P(GridPrinting, StylesAreSwitchedOffForTheJobAndRestoredColumnByColumn) {
    grid().setFetchRowStyle(true);
    grid().column(1).setFetchStyle(grid::fetchStyleEveryCell);
    // The fetch style of every column is saved so that the restore is checked for each column, not
    // only for the one changed above.
    std::vector<std::int32_t> before;
    for (std::int32_t c = 0; c < grid().columnCount(); ++c) {
        before.push_back(grid().column(c).fetchStyle());
    }
    bool offDuringJob = false;
    // The seam runs this while the preview dialog is up, that is, in the middle of the job.
    // Rejecting the dialog ends the preview without printing.
    seam.queueDialog([&](QDialog& dialog) {
        offDuringJob = !grid().fetchRowStyle() &&
                       grid().column(1).fetchStyle() == grid::fetchStyleNone;
        dialog.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    // This is a preview with styles not kept. The row style switch and column 1's style must both
    // be off while the dialog shows and back on afterwards.
    PrintGrid(grid(), "Styles", false, true, false);
    EXPECT_TRUE(offDuringJob);
    EXPECT_TRUE(grid().fetchRowStyle());
    for (std::int32_t c = 0; c < grid().columnCount(); ++c) {
        EXPECT_EQ(grid().column(c).fetchStyle(), before[static_cast<std::size_t>(c)]) << c;
    }

    bool keptDuringJob = false;
    seam.queueDialog([&](QDialog& dialog) {
        keptDuringJob = grid().fetchRowStyle() &&
                        grid().column(1).fetchStyle() == grid::fetchStyleEveryCell;
        dialog.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    PrintGrid(grid(), "Styles", false, true, true);
    EXPECT_TRUE(keptDuringJob);
}

TEST_P(GridPrinting, UnknownPrinterIsReportedAndThePreviewStillRuns) {
    Print_Lib::SetPrinterByName("EsdDiscard", "", "");
    ASSERT_TRUE(Print_Lib::SelectPrinterForJob());  // another queue is the current printer
    // With the name-only switch at 0 the port must match too. file:/elsewhere does not match, so
    // EsdCapture2 cannot be selected, and PrintGrid reports this and still goes on.
    connection().execute(
        "INSERT INTO OfsTable (OfsOffLocID, OfsSec, OfsKey, OfsVal) "
        "VALUES (7, 'SUITE_SETUP', 'PRINTER_MATCH_NAME_ONLY', '0')");
    Print_Lib::SetPrinterByName("EsdCapture2", "", "file:/elsewhere");
    PrintGrid(grid(), "Fallback", false, true, false);
    ASSERT_FALSE(seam.messages().empty());
    EXPECT_EQ(seam.messages().back().title, "Printing");
    EXPECT_EQ(seam.messages().back().text,
              "Vesk Windows Timecard Details was unable to access your selected printer. The "
              "default printer for this computer will be used instead.");
    // There is exactly one dialog, the preview, and it is titled with the job title passed to
    // PrintGrid.
    ASSERT_EQ(seam.dialogs().size(), 1u);
    EXPECT_EQ(seam.dialogs()[0].className, "QPrintPreviewDialog");
    EXPECT_EQ(seam.dialogs()[0].title, "Fallback");
}

TEST_P(GridPrinting, GridWithoutColumnsPrintsItsHeader) {
    ASSERT_TRUE(jobs.available());
    // A default-constructed grid has no columns or rows, yet PrintGrid must still produce a job
    // that carries its title.
    grid::DataGrid empty;
    PrintGrid(empty, "Nothing Here", false, false, false);
    const QString text = CapturedJobs::text(jobs.next());
    EXPECT_TRUE(text.contains("Nothing Here")) << text.toStdString();
}

// Every test runs once for each backend in AllBackends and is named by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, GridPrinting, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
