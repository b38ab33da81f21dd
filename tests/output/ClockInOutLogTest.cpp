// The clock in/out log: the log SQL made from the host's SQL, and PrintTG on the control with
// the options window answered through the scripted seam and the preview printed on the private
// scheduler's capturing queue.
#include <QDateEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>

#include "control/ClockInOutLog.h"
#include "output/Print_Lib.h"
#include "output/ZAD_Print_IO_Log.h"
#include "platform/grid/DataGrid.h"
#include "tests/support/ScriptedModalSeam.h"
#include "suite/PracticeServices.h"
#include "tests/control/ControlPractice.h"
#include "tests/output/CapturedJobs.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

using output::LogSql;

// One LogSql case: the host's SQL, the range ends, the two sort flags and the exact SQL expected.
struct LogSqlCase {
    const char* name;
    const char* sql;
    DateTime start;
    DateTime end;
    std::int16_t sortOrder;
    std::int16_t sortOrderBy;
    const char* expected;
};

const DateTime march1 = DateTime::fromDate(2026, 3, 1);
const DateTime march9 = DateTime::fromDate(2026, 3, 9);

// Across these cases, LogSql wraps the host's WHERE condition in parentheses and ANDs it with the
// TimInDat range, so an OR stays grouped, and swapped ends come out in order. It drops any ORDER
// BY and writes its own: sortOrder 0 gives ASC and 1 gives DESC, and sortOrderBy 1 puts the date
// first while 0 puts the name columns first. The alias xPaTB stays as written, while uxpatb is
// written UxPaTB, and the added where and order by keywords are lower case.
const LogSqlCase logSqlCases[] = {
    {"UpperCaseAscendingDateThenName",
     "SELECT A FROM TimTable INNER JOIN PaTable AS xPaTB ON X WHERE TimTable.TimPid = 42 "
     "ORDER BY TimTable.TimInTim",
     march1, march9, 0, 1,
     "SELECT A FROM TimTable INNER JOIN PaTable AS xPaTB ON X where (TimTable.TimPid = 42) and "
     "(TimTable.TimInDat>=#3/1/2026# and TimTable.TimInDat<=#3/9/2026#) order by "
     "TimTable.TimInDat ASC ,xPaTB.pLasNam ASC ,xPaTB.pFirNam ASC ,TimTable.TimInTim ASC ;"},
    {"LowerCaseKeepsItsCase",
     "select a from TimTable inner join PaTable as xPaTB on x where TimPid = 42 order by a",
     march1, march9, 1, 0,
     "select a from TimTable inner join PaTable as xPaTB on x where (TimPid = 42) and "
     "(TimTable.TimInDat>=#3/1/2026# and TimTable.TimInDat<=#3/9/2026#) order by "
     "xPaTB.pLasNam DESC ,xPaTB.pFirNam DESC ,TimTable.TimInDat DESC ,TimTable.TimInTim DESC ;"},
    {"SwappedDates",
     "SELECT A FROM T INNER JOIN PaTable AS xPaTB ON X WHERE C ORDER BY D", march9, march1, 0, 1,
     "SELECT A FROM T INNER JOIN PaTable AS xPaTB ON X where (C) and "
     "(TimTable.TimInDat>=#3/1/2026# and TimTable.TimInDat<=#3/9/2026#) order by "
     "TimTable.TimInDat ASC ,xPaTB.pLasNam ASC ,xPaTB.pFirNam ASC ,TimTable.TimInTim ASC ;"},
    {"AliasInAnyCaseGivesUxPaTB",
     "SELECT A FROM T INNER JOIN PaTable AS uxpatb ON X WHERE C", march1, march9, 0, 0,
     "SELECT A FROM T INNER JOIN PaTable AS uxpatb ON X where (C) and "
     "(TimTable.TimInDat>=#3/1/2026# and TimTable.TimInDat<=#3/9/2026#) order by "
     "UxPaTB.pLasNam ASC ,UxPaTB.pFirNam ASC ,TimTable.TimInDat ASC ,TimTable.TimInTim ASC ;"},
    {"WithoutOrderByLosesNothing",
     "SELECT A, B FROM T INNER JOIN PaTable AS xPaTB ON X WHERE C = 1", march1, march1, 1, 1,
     "SELECT A, B FROM T INNER JOIN PaTable AS xPaTB ON X where (C = 1) and "
     "(TimTable.TimInDat>=#3/1/2026# and TimTable.TimInDat<=#3/1/2026#) order by "
     "TimTable.TimInDat DESC ,xPaTB.pLasNam DESC ,xPaTB.pFirNam DESC ,TimTable.TimInTim DESC ;"},
    {"AnOrInTheHostsConditionStaysInsideTheDateRange",
     "SELECT A FROM T INNER JOIN PaTable AS xPaTB ON X WHERE TimPid = 1 OR TimPid = 2 "
     "ORDER BY A",
     march1, march9, 0, 1,
     "SELECT A FROM T INNER JOIN PaTable AS xPaTB ON X where (TimPid = 1 OR TimPid = 2) and "
     "(TimTable.TimInDat>=#3/1/2026# and TimTable.TimInDat<=#3/9/2026#) order by "
     "TimTable.TimInDat ASC ,xPaTB.pLasNam ASC ,xPaTB.pFirNam ASC ,TimTable.TimInTim ASC ;"},
};

class LogQuery : public ::testing::TestWithParam<LogSqlCase> {};

// The whole string is compared, so spacing such as the blank before each comma and the closing
// semicolon is checked as well.
TEST_P(LogQuery, IsMadeFromTheHostsSql) {
    const LogSqlCase& c = GetParam();
    EXPECT_EQ(LogSql(c.sql, c.start, c.end, c.sortOrder, c.sortOrderBy), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogQuery, ::testing::ValuesIn(logSqlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The options window's answers.
struct LogChoice {
    DateTime start;
    DateTime end;
    // False selects opt1 (date then name), true selects opt0 (name then date); opt1 is the default
    // the test expects the window to show.
    bool nameThenDate = false;
    // False selects opt3 (descending), the default the window is expected to show; true selects
    // opt2.
    bool ascending = false;
};

// Fixture with a fixed clock, one extra person, one record inside the chosen ranges and one before
// them, and a host SQL with its own WHERE and ORDER BY; the seam answers each modal dialog PrintTG
// opens, in the order they were queued.
class ClockLog : public ControlPractice {
protected:
    ClockLog() {
        // Releasing before and after each test keeps printer settings held by one test from
        // carrying into the next.
        Print_Lib::ReleasePrinterSettings();
        // The fixed clock sets the dates the options window proposes; the test expects a range
        // ending on the clock's day and starting seven days earlier.
        static_cast<suite::PracticeServices&>(services()).setClock(
            [] { return DateTime::fromDateTime(2026, 3, 9, 14, 5, 9); });
        addPerson(43, "Brown", "Ann");
        addTimeRecord({.pid = 43, .day = DateTime::fromDate(2026, 3, 3), .in = "7:15 AM"});
        // Before every range the tests choose and with no pid given, so its 6:45 time must not
        // appear in the printed log.
        addTimeRecord({.day = DateTime::fromDate(2026, 2, 20), .in = "6:45 AM"});
        control.setSql(
            "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
            "xPaTB.pLasNam AS [Name], TimTable.TimID "
            "FROM TimTable INNER JOIN PaTable AS xPaTB ON TimTable.TimPid = xPaTB.PID "
            "WHERE TimTable.OffLocID = 7 ORDER BY TimTable.TimInDat, TimTable.TimInTim");
        // Making row 2 current lets the test check that the selection comes back after the log
        // query replaces the grid's rows and restores them.
        gridOf(control).setCurrentRow(2);
    }
    ~ClockLog() override { Print_Lib::ReleasePrinterSettings(); }

    // Answers the options window with `choice` and "&Print", and prints the preview.
    void answerAndPrint(const LogChoice& choice) {
        // First dialog: records the proposed range and whether both default buttons were checked,
        // then enters the choice and clicks cmd0, returning the dialog's result so PrintTG goes on
        // to the preview.
        seam.queueDialog([this, choice](QDialog& dialog) {
            auto& window = dynamic_cast<output::ZAD_Print_IO_Log&>(dialog);
            shownStart = window.StartingDate();
            shownEnd = window.EndingDate();
            defaultsChosen = window.findChild<QRadioButton*>("opt1")->isChecked() &&
                             window.findChild<QRadioButton*>("opt3")->isChecked();
            window.setStartingDate(choice.start);
            window.setEndingDate(choice.end);
            window.findChild<QRadioButton*>(choice.nameThenDate ? "opt0" : "opt1")->setChecked(true);
            window.findChild<QRadioButton*>(choice.ascending ? "opt2" : "opt3")->setChecked(true);
            window.findChild<QPushButton*>("cmd0")->click();
            return dialog.result();
        });
        // Second dialog is the preview; the log SQL is in effect while it is open, so the SQL and
        // row count are captured here, print() sends the page to the queue, and the preview is
        // then rejected.
        seam.queueDialog([this](QDialog& dialog) {
            sqlDuringPreview = control.Sql();
            rowsDuringPreview = gridOf(control).rowCount();
            dialog.findChild<QPrintPreviewWidget*>()->print();
            dialog.reject();
            return static_cast<int>(QDialog::Rejected);
        });
    }

    // installer is declared after seam, so seam is constructed first and destroyed last, outliving
    // its installation.
    ui::ScriptedModalSeam seam;
    ui::ModalSeamInstaller installer{seam};
    // Constructed with the fixture, so it records the jobs already on disk and next() returns only
    // this test's job.
    CapturedJobs jobs;
    DateTime shownStart;
    DateTime shownEnd;
    bool defaultsChosen = false;
    QString sqlDuringPreview;
    int rowsDuringPreview = -1;
};

// The ends are passed in reverse order, yet the preview SQL still starts at the earlier date.
// Afterwards the host's SQL, all rows, the current row and painting are restored, device and port
// are padded to PrinterNameLength, and no DevMode is left held.
TEST_P(ClockLog, PrintsTheRangeOnTheNamedPrinterAndPutsTheDayBack) {
    ASSERT_TRUE(jobs.available()) << "ESD_CUPS_JOBS: run through scripts/test";
    const QString daySql = control.Sql();
    answerAndPrint({DateTime::fromDate(2026, 3, 9), DateTime::fromDate(2026, 3, 1)});
    // PrintTG takes the names by reference and writes back the names of the printer it used.
    QString device = "EsdCapture", driver = "", port = "";
    control.PrintTG(device, driver, port);

    EXPECT_EQ(shownStart, DateTime::fromDate(2026, 3, 2));
    EXPECT_EQ(shownEnd, DateTime::fromDate(2026, 3, 9));
    EXPECT_TRUE(defaultsChosen);
    ASSERT_EQ(seam.dialogs().size(), 2u);
    EXPECT_EQ(seam.dialogs()[0].title, "Print Clock In/Out Log");
    EXPECT_EQ(seam.dialogs()[1].title, "Clock In/Out Log");
    // The log adds Ann Brown's record to the day's rows but not the earlier record, while the
    // restored grid holds both, hence DayRows + 2 below.
    EXPECT_EQ(rowsDuringPreview, DayRows + 1);  // the day and Ann Brown's record, not February
    EXPECT_TRUE(sqlDuringPreview.contains("TimTable.TimInDat>=#3/1/2026#"));

    EXPECT_EQ(control.Sql(), daySql);
    EXPECT_EQ(gridOf(control).rowCount(), DayRows + 2);
    EXPECT_EQ(gridOf(control).currentRow(), 2);
    EXPECT_TRUE(gridOf(control).updatesEnabled());
    EXPECT_EQ(device.size(), Print_Lib::PrinterNameLength);
    EXPECT_EQ(device.trimmed(), "EsdCapture");
    EXPECT_EQ(port.size(), Print_Lib::PrinterNameLength);
    EXPECT_TRUE(port.trimmed().isEmpty());  // the host's names stand when the printer opened
    EXPECT_EQ(Print_Lib::CurrentSettings().DevModeHandle, nullptr);

    const QString pdf = jobs.next();
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = CapturedJobs::text(pdf);
    EXPECT_TRUE(text.contains("Clock In/Out Log")) << text.toStdString();
    EXPECT_TRUE(text.contains("7:15")) << text.toStdString();
    EXPECT_TRUE(text.contains("Brown")) << text.toStdString();
    // Date then name, descending: the ninth of March's rows come before Ann Brown's.
    EXPECT_LT(text.indexOf("3/5/2026"), text.indexOf("3/3/2026")) << text.toStdString();
    EXPECT_FALSE(text.contains("6:45")) << text.toStdString();  // before the range
    // One page of output, and the EsdCapture queue's page is portrait, in contrast to the
    // landscape queue in the next test.
    EXPECT_TRUE(text.contains("Page: 1 of 1")) << text.toStdString();
    const QSizeF size = CapturedJobs::pageSize(pdf);
    EXPECT_LT(size.width(), size.height());
}

// The same log printed on EsdCapture2 comes out landscape. An unknown queue falls back to the
// system default, and device and port are then rewritten with that printer's names, padded like
// the host's.
TEST_P(ClockLog, LandscapeQueueAndUnknownPrinterGiveTheUsedPrintersNames) {
    ASSERT_TRUE(jobs.available());
    answerAndPrint({DateTime::fromDate(2026, 3, 1), DateTime::fromDate(2026, 3, 9), true, true});
    QString device = "EsdCapture2", driver = "", port = "";
    control.PrintTG(device, driver, port);
    const QSizeF size = CapturedJobs::pageSize(jobs.next());
    EXPECT_GT(size.width(), size.height());

    answerAndPrint({DateTime::fromDate(2026, 3, 1), DateTime::fromDate(2026, 3, 9)});
    device = "NoSuchQueue";
    control.PrintTG(device, driver, port);
    EXPECT_EQ(device.trimmed(), "EsdCapture");  // the system default printer
    EXPECT_TRUE(port.trimmed().startsWith("esdcapture:")) << port.toStdString();
    EXPECT_EQ(device.size(), Print_Lib::PrinterNameLength);
    ASSERT_FALSE(jobs.next().isEmpty());
}

// One way of closing the options window without the Print button.
struct CancelCase {
    const char* name;
    void (*close)(QDialog&);
};

// Both ways of closing leave the names as given, open no preview (exactly one new dialog per
// round), keep the host's SQL, and send nothing to the queue within a second.
TEST_P(ClockLog, CancelAndTheCloseBoxPrintNothing) {
    const CancelCase cases[] = {
        {"Cancel button",
         [](QDialog& d) { d.findChild<QPushButton*>("cmd1")->click(); }},
        {"close box",
         [](QDialog& d) {
             d.show();
             d.close();
         }},
    };
    const QString daySql = control.Sql();
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        // c is captured by reference; it lives through this iteration, and the dialog is shown
        // during PrintTG, as the dialog count afterwards confirms.
        seam.queueDialog([&c](QDialog& dialog) {
            c.close(dialog);
            return dialog.result();
        });
        QString device = "EsdCapture", driver = "d", port = "p";
        const std::size_t shown = seam.dialogs().size();
        control.PrintTG(device, driver, port);
        EXPECT_EQ(seam.dialogs().size(), shown + 1);  // no preview
        EXPECT_EQ(device, "EsdCapture");
        EXPECT_EQ(port, "p");
        EXPECT_EQ(control.Sql(), daySql);
    }
    EXPECT_TRUE(jobs.noneWithin1s());
}

// Runs the fixture on each backend in AllBackends.
INSTANTIATE_TEST_SUITE_P(Backends, ClockLog, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
