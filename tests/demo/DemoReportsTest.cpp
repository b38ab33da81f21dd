// The demo window's Reports menu on a freshly created and seeded practice, on both engines: the
// clock in/out log previewed and printed on the private scheduler's default queue, and the
// timesheet export with its questions answered through the modal seam.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "control/EmpSch_Detail.h"
#include "demo/DemoWindow.h"
#include "demo/PracticeDatabase.h"
#include "demo/TimesheetRangeDialog.h"
#include "output/ZAD_Print_IO_Log.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/MessageBoxCodes.h"
#include "tests/support/ScriptedModalSeam.h"
#include "suite/PracticeServices.h"
#include "tests/output/CapturedJobs.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

// The window is built but not shown, and it is set on the first employee's latest day with
// records. control is the detail control found among the window's children.
class DemoReports : public ::testing::TestWithParam<Backend> {
protected:
    DemoReports() : m_database(GetParam()) {
        suite::PracticeConfig config;
        config.connection = demo::openPractice(m_database.target());
        m_services = std::make_shared<suite::PracticeServices>(std::move(config));
        window = std::make_unique<demo::DemoWindow>(m_services);
        const std::int32_t pid = window->firstEmployee();
        window->showDay(pid, window->latestDayWithRecords(pid));
        control = window->findChild<EmpSch_Detail*>();
    }

    // Triggers the first QAction among the window's children whose text matches exactly, including
    // the ampersand and the ellipsis. When none matches, a non-fatal failure is recorded and the
    // test goes on.
    void trigger(const QString& entry) {
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->text() == entry) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << entry.toStdString();
    }

    // Date part of the services' current date and time; the report and export defaults are checked
    // against it.
    DateTime today() { return m_services->CurrentDateTime(1).datePart(); }

    TestDatabase m_database;
    std::shared_ptr<suite::PracticeServices> m_services;
    ui::ScriptedModalSeam seam;
    ui::ModalSeamInstaller seamInstaller{seam};
    // Members are destroyed in reverse order, so the window goes first, while the seam is still
    // installed.
    std::unique_ptr<demo::DemoWindow> window;
    EmpSch_Detail* control = nullptr;
};

TEST_P(DemoReports, PrintLogPrintsTheLastWeekOnTheDefaultQueueAndShowsTheDayAgain) {
    CapturedJobs jobs;
    ASSERT_TRUE(jobs.available()) << "ESD_CUPS_JOBS: run through scripts/test";
    // The day's query and row count are saved to prove that printing puts the day back in the
    // control afterwards.
    const QString daySql = control->Sql();
    const std::int32_t dayRows = gridOf(*control).rowCount();
    DateTime shownStart;
    // First modal is the log's options dialog: its starting date is recorded, then the button
    // named cmd0 is clicked, and whatever result that leaves is returned to the seam.
    seam.queueDialog([&](QDialog& dialog) {
        shownStart = dynamic_cast<output::ZAD_Print_IO_Log&>(dialog).StartingDate();
        dialog.findChild<QPushButton*>("cmd0")->click();
        return dialog.result();
    });
    int logRows = 0;
    // While the preview is open, the grid holds the log query, so its row count is taken here.
    // print() sends the job to the default queue, and reject closes the preview.
    seam.queueDialog([&](QDialog& dialog) {
        logRows = gridOf(*control).rowCount();
        dialog.findChild<QPrintPreviewWidget*>()->print();
        dialog.reject();
        return static_cast<int>(QDialog::Rejected);
    });
    trigger("&Print log…");

    EXPECT_TRUE(seam.messages().empty()) << seam.messages().front().text.toStdString();
    // Seven days before today, e.g. a today of serial n gives a start of serial n - 7.
    EXPECT_EQ(shownStart, DateTime(today().serial() - 7));
    EXPECT_GT(logRows, dayRows) << "every employee's week, not one day";
    EXPECT_EQ(control->Sql(), daySql);
    EXPECT_EQ(gridOf(*control).rowCount(), dayRows);

    // Path of the next captured print job; empty when nothing reached the queue.
    const QString pdf = jobs.next();
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = CapturedJobs::text(pdf);
    EXPECT_TRUE(text.contains("Clock In/Out Log")) << text.toStdString();
    EXPECT_TRUE(text.contains("Last Name")) << text.toStdString();
    // Matches m/d/yyyy dates. Group 3 is the year, 1 the month and 2 the day, which is why
    // fromDate gets them in the order 3, 1, 2.
    auto dates = QRegularExpression(R"(\b(\d{1,2})/(\d{1,2})/(\d{4})\b)").globalMatch(text);
    int datesSeen = 0;
    while (dates.hasNext()) {
        const auto date = dates.next();
        const DateTime day = DateTime::fromDate(date.captured(3).toInt(), date.captured(1).toInt(),
                                                date.captured(2).toInt());
        EXPECT_GE(day, shownStart) << date.captured(0).toStdString();
        EXPECT_LE(day, today()) << date.captured(0).toStdString();
        ++datesSeen;
    }
    // More than one date proves the log spans records and not only its heading.
    EXPECT_GT(datesSeen, 1);
}

// One export run: what the file holds beforehand, the answers given, and what must be on disk and
// in the last message afterwards.
struct ExportCase {
    const char* name;
    const char* file;
    bool cancelRange;
    bool existsBefore;
    int replaceAnswer;       // to the question about an existing file
    const char* fileStarts;  // "" when nothing is to be written
    const char* told;        // in the message box afterwards
};

TEST_P(DemoReports, ExportTimesheetWritesTheChosenFileOrTellsWhy) {
    // For example, "existing file kept" writes "old" first, answers No to the replace question,
    // and expects the file to still start with "old" and no message beyond that question.
    const ExportCase cases[] = {
        {"csv", "week.csv", false, false, 0, "Person ID,Last Name", "The timesheet was written to"},
        {"pdf", "week.pdf", false, false, 0, "%PDF", "The timesheet was written to"},
        {"unknown extension", "week.txt", false, false, 0, "", "must end in .pdf or .csv"},
        {"existing file kept", "kept.csv", false, true, ui::vbNo, "old", ""},
        {"existing file replaced", "replaced.csv", false, true, ui::vbYes, "Person ID",
         "The timesheet was written to"},
        {"range cancelled", "never.csv", true, false, 0, "", ""},
    };
    // Each case uses its own file name, so no case finds a file left by an earlier one.
    QTemporaryDir folder;
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(c.file);
        if (c.existsBefore) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        // The seam's message list grows across the cases, so each case counts against its own
        // starting size.
        const std::size_t messagesBefore = seam.messages().size();
        seam.queueDialog([&](QDialog& dialog) {
            auto& range = dynamic_cast<demo::TimesheetRangeDialog&>(dialog);
            // The range dialog must default its end to today.
            EXPECT_EQ(range.end(), today());
            if (c.cancelRange) {
                dialog.reject();
            } else {
                dialog.accept();
            }
            return dialog.result();
        });
        // The file dialog is queued only when the range is accepted; after a cancel, no file
        // dialog is expected.
        if (!c.cancelRange) {
            seam.queueDialog([&](QDialog& dialog) {
                auto& files = dynamic_cast<QFileDialog&>(dialog);
                files.selectFile(path);
                dialog.accept();  // QFileDialog's own accept, reached through QDialog
                return dialog.result();
            });
        }
        // The replace question is asked only about an existing file, so only then is an answer
        // queued.
        if (c.existsBefore) {
            seam.queueAnswer(c.replaceAnswer);
        }
        trigger("&Export timesheet…");

        QFile written(path);
        // An empty fileStarts means the file must not exist after the run.
        if (*c.fileStarts == '\0') {
            EXPECT_FALSE(written.exists());
        } else {
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_TRUE(written.readAll().startsWith(c.fileStarts));
        }
        const auto& messages = seam.messages();
        if (*c.told == '\0') {
            // With no message expected, the only new one allowed is the replace question when the
            // file existed.
            EXPECT_EQ(messages.size(), messagesBefore + (c.existsBefore ? 1 : 0));
        } else {
            ASSERT_FALSE(messages.empty());
            EXPECT_TRUE(messages.back().text.contains(c.told))
                << messages.back().text.toStdString();
            EXPECT_EQ(messages.back().title, window->windowTitle());
        }
    }
    // Every queued replace answer must have been asked for.
    EXPECT_EQ(seam.unusedAnswers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoReports, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
