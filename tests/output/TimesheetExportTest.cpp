// The timesheet export: which records count and how far, the CSV and PDF files the control writes
// for a date range (the PDF read back with pdftotext), and the failures the host is told of.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "output/TimesheetRecords.h"
#include "platform/values/Error.h"
#include "suite/PracticeServices.h"
#include "tests/control/ControlPractice.h"

namespace esd::test {
namespace {

using output::WorkedState;

// The clock used both by classifyEntry below and by the fixture: 3/5/2026 at 4:00 PM, the point
// that open records are counted up to.
const DateTime now = DateTime::fromDateTime(2026, 3, 5, 16, 0, 0);

DateTime at(int day, int hour, int minute) {
    return DateTime::fromDateTime(2026, 3, day, hour, minute, 0);
}

// One record to classify, with the expected state and whole worked minutes. clockOut is empty for
// an open record, and hasClockIn is false when clockIn holds only a date.
struct WorkedCase {
    const char* name;
    DateTime clockIn;
    std::optional<DateTime> clockOut;
    bool hasClockIn;
    WorkedState state;
    std::int32_t minutes;
};

// Worked minutes: 11:30 to 13:15 is 105, and 22:00 to 2:00 the next day is 240. 8:00:00 to 8:01:59
// is 119 seconds, rounded down to 1. A record open since 15:10 counts up to now, giving 50. An
// open record after now or on an earlier day counts nothing, and so does a reversed one.
const WorkedCase workedCases[] = {
    {"AcrossNoon", at(5, 11, 30), at(5, 13, 15), true, WorkedState::Closed, 105},
    {"OverMidnight", at(4, 22, 0), at(5, 2, 0), true, WorkedState::Closed, 240},
    {"PartMinutesRoundDown", at(5, 8, 0), DateTime::fromDateTime(2026, 3, 5, 8, 1, 59), true,
     WorkedState::Closed, 1},
    {"ClockOutBeforeClockIn", at(4, 17, 0), at(4, 9, 0), true, WorkedState::Reversed, 0},
    {"OpenTodayCountsUpToNow", at(5, 15, 10), std::nullopt, true, WorkedState::OpenCounted, 50},
    {"OpenTodayAfterNow", at(5, 16, 30), std::nullopt, true, WorkedState::OpenUncounted, 0},
    {"OpenOnAnEarlierDay", at(3, 7, 15), std::nullopt, true, WorkedState::OpenUncounted, 0},
    {"WithoutClockIn", DateTime::fromDate(2026, 3, 5), at(5, 9, 0), false, WorkedState::NoClockIn,
     0},
};

// These are plain cases with no database, so there is no backend parameter here.
class WorkedTime : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(WorkedTime, StateAndMinutesOfOneRecord) {
    const WorkedCase& c = GetParam();
    const output::TimesheetEntry entry =
        output::classifyEntry(c.clockIn, c.clockOut, c.hasClockIn, now);
    EXPECT_EQ(entry.state, c.state);
    EXPECT_EQ(entry.workedMinutes, c.minutes);
}

// Each case is named by its name field, which has no spaces so that it makes a valid test name.
INSTANTIATE_TEST_SUITE_P(Cases, WorkedTime, ::testing::ValuesIn(workedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Elena Garcia's day of ControlPractice (3/5, with a record open since 3:10 PM), and Ann Brown
// with an open record on an earlier day, a reversed record and one over midnight, whose reasons
// need quoting in CSV, and a typed record (an absence), which is no worked time. Records outside the range, at another office or not of this system
// (TimRecSeq 0) are left out.
class TimesheetExport : public ControlPractice {
protected:
    // The clock is pinned at now, so person 42's record, open since 3:10 PM, counts 50 minutes.
    TimesheetExport() {
        static_cast<suite::PracticeServices&>(services()).setClock([] { return now; });
        addPerson(43, "Brown", "Ann");
        // One reason has a comma and quotes and the other has a line break, so both must be quoted
        // in the CSV with each quote doubled: Errand, "bank" becomes "Errand, ""bank""".
        addReason(70, "Errand, \"bank\"", 11, "Clock Out");
        addReason(71, "Left early\nsick", 11, "Clock Out");
        const DateTime march4 = DateTime::fromDate(2026, 3, 4);
        // This record is open on 3/3, an earlier day, so it is listed but not counted.
        addTimeRecord({.pid = 43, .day = DateTime::fromDate(2026, 3, 3), .in = "7:15 AM"});
        addTimeRecord({.pid = 43,
                       .day = march4,
                       .in = "9:00 AM",
                       .outDay = Variant(march4),
                       .outTime = time("11:00 AM"),
                       .outReason = std::int32_t{70}});
        // The clock-out at 9:00 AM comes before the clock-in at 5:00 PM on the same day, so the
        // record is reversed and counts 0 minutes.
        addTimeRecord({.pid = 43,
                       .day = march4,
                       .in = "5:00 PM",
                       .outDay = Variant(march4),
                       .outTime = time("9:00 AM"),
                       .outReason = std::int32_t{71}});
        // Type 2 makes this a typed record, which is listed but not counted.
        addTimeRecord({.pid = 43,
                       .day = march4,
                       .in = "1:00 PM",
                       .outDay = Variant(march4),
                       .outTime = time("3:00 PM"),
                       .typ = std::int32_t{2}});
        // This record ends the next day. Its 4 hours are counted on the clock-in day, 3/4.
        addTimeRecord({.pid = 43,
                       .day = march4,
                       .in = "10:00 PM",
                       .outDay = Variant(DateTime::fromDate(2026, 3, 5)),
                       .outTime = time("2:00 AM")});
        // 3/1 is outside the 3/2 to 3/6 range, so this record never appears.
        addTimeRecord({.pid = 43, .day = DateTime::fromDate(2026, 3, 1), .in = "9:00 AM"});
        // This record is at office 8 rather than the fixture's office, so it is left out.
        addTimeRecord({.in = "6:00 AM", .office = 8});
        // This record has TimRecSeq 0, so it is left out.
        addTimeRecord({.in = "6:30 AM", .recSeq = 0});
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Exports the file and reads it back. It uses EXPECT because gtest's ASSERT macros only work
    // in functions that return void.
    QByteArray exportCsv(DateTime start, DateTime end) {
        control.ExportTimesheet(start, end, path("sheet.csv"));
        QFile file(path("sheet.csv"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Runs pdftotext with -layout so each record's columns stay on one line. It limits the output
    // to one page when page is above 0, writes the text to standard output and waits up to 60
    // seconds.
    static QString pdfText(const QString& pdf, int page = 0) {
        QStringList arguments{"-layout"};
        if (page > 0) {
            arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
        }
        QProcess process;
        process.start("pdftotext", arguments << pdf << "-");
        EXPECT_TRUE(process.waitForFinished(60000));
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The text line holding label, with runs of spaces made one.
    static std::string lineWith(const QString& text, const QString& label) {
        // The first matching line wins. No match gives an empty string, which then fails the
        // comparison with the expected text.
        for (const QString& line : text.split('\n')) {
            if (line.contains(label)) {
                return line.simplified().toStdString();
            }
        }
        return {};
    }

    static const DateTime march2;
    static const DateTime march6;

private:
    QTemporaryDir m_dir;
};

const DateTime TimesheetExport::march2 = DateTime::fromDate(2026, 3, 2);
const DateTime TimesheetExport::march6 = DateTime::fromDate(2026, 3, 6);

// Lines end in CRLF, and person 43's rows come before person 42's. Worked minutes are blank for
// records that are not counted, and a clock-out on another day carries its own date.
TEST_P(TimesheetExport, CsvHasOneQuotedLinePerRecordAndCountsOpenRecordsUpToNow) {
    const QByteArray expected =
        "Person ID,Last Name,First Name,Date,Clock In,Clock Out,In Reason,Out Reason,"
        "Worked Minutes,Status\r\n"
        "43,Brown,Ann,2026-03-03,07:15,,,,,open\r\n"
        "43,Brown,Ann,2026-03-04,09:00,11:00,,\"Errand, \"\"bank\"\"\",120,\r\n"
        "43,Brown,Ann,2026-03-04,13:00,15:00,,,,typed record\r\n"
        "43,Brown,Ann,2026-03-04,17:00,09:00,,\"Left early\nsick\",,reversed\r\n"
        "43,Brown,Ann,2026-03-04,22:00,2026-03-05 02:00,,,240,\r\n"
        "42,Garcia,Elena,2026-03-05,08:00,12:30,Start of Day,Lunch,270,\r\n"
        "42,Garcia,Elena,2026-03-05,13:30,15:00,Back from Lunch,End of Day,90,\r\n"
        "42,Garcia,Elena,2026-03-05,15:10,,,,50,open\r\n"
        "42,Garcia,Elena,2026-03-05,15:20,15:25,,,5,\r\n"
        "42,Garcia,Elena,2026-03-05,15:30,15:35,,,5,\r\n"
        "42,Garcia,Elena,2026-03-05,15:40,15:45,,,5,\r\n";
    EXPECT_EQ(exportCsv(march2, march6), expected);
    EXPECT_EQ(exportCsv(march6, march2), expected) << "a reversed range is the same range";
}

// Exactly one statement is sent, with the start bound to a placeholder and no year written into
// its text, so the dates travel as parameters.
TEST_P(TimesheetExport, TheRangeReachesTheDatabaseAsParameters) {
    recordStatements();
    exportCsv(march2, march6);
    const std::vector<std::string> sent = sentStatements();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("TimInDat >= ?"), std::string::npos) << sent[0];
    EXPECT_EQ(sent[0].find("2026"), std::string::npos) << sent[0];
}

// Person 43's day totals: 3/3 has only the open record, so 0:00. 3/4 has 120 (9:00 to 11:00) plus
// 240 (over midnight) = 360 = 6:00, with the reversed and typed records adding nothing. Person 42
// on 3/5 has 270 + 90 + 50 + 5 + 5 + 5 = 425 = 7:05. Each person gets a period total, hence two.
TEST_P(TimesheetExport, PdfShowsEachDaysHoursThePeriodTotalAndTheFlags) {
    // The upper-case extension still selects PDF output.
    control.ExportTimesheet(march2, march6, path("Sheet.PDF"));
    const QString text = pdfText(path("Sheet.PDF"));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains("Timesheet")) << text.toStdString();
    EXPECT_TRUE(text.contains("3/2/2026 to 3/6/2026")) << text.toStdString();
    EXPECT_LT(text.indexOf("Brown, Ann (43)"), text.indexOf("Garcia, Elena (42)"));

    EXPECT_EQ(lineWith(text, "7:15 AM"), "3/3/2026 7:15 AM open, not counted");
    EXPECT_EQ(lineWith(text, "Day total 3/3/2026"), "Day total 3/3/2026 0:00");
    EXPECT_EQ(lineWith(text, "5:00 PM"),
              "3/4/2026 5:00 PM 9:00 AM Left early sick clock-out before clock-in, not counted");
    EXPECT_EQ(lineWith(text, "1:00 PM"), "3/4/2026 1:00 PM 3:00 PM typed record, not counted");
    EXPECT_EQ(lineWith(text, "10:00 PM"), "3/4/2026 10:00 PM 3/5/2026 2:00 AM 4:00");
    EXPECT_EQ(lineWith(text, "Day total 3/4/2026"), "Day total 3/4/2026 6:00");
    EXPECT_EQ(lineWith(text, "3:10 PM"), "3/5/2026 3:10 PM 0:50 open, counted to 4:00 PM");
    EXPECT_EQ(lineWith(text, "Day total 3/5/2026"), "Day total 3/5/2026 7:05");

    const QStringList totals = text.split('\n').filter("Period total");
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(totals[0].simplified(), "Period total 6:00");
    EXPECT_EQ(totals[1].simplified(), "Period total 7:05");
    EXPECT_TRUE(text.contains("Date : 3/5/2026 Time : 04:00 PM")) << text.toStdString();
    EXPECT_TRUE(text.contains("Page: 1 of 1")) << text.toStdString();
}

TEST_P(TimesheetExport, APersonOnSeveralPagesIsIntroducedOnEachWithHeaderAndFooter) {
    // 150 records of 4 minutes each on 3/2 for person 44 start every 5 minutes from midnight, the
    // last running 12:25 to 12:29. Together they total 600 minutes = 10:00 and need more than one
    // page.
    for (int i = 0; i < 150; ++i) {
        const int minute = i * 5;
        const Variant params[] = {DateTime::fromTime(minute / 60, minute % 60, 0),
                                  DateTime::fromTime(minute / 60, minute % 60 + 4, 0)};
        // These rows are inserted directly with TimRecSeq -1, since rows with TimRecSeq 0 are left
        // out.
        connection().execute(
            "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
            "TimInReaIdx, TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) "
            "VALUES (44, #03/02/2026#, ?, #03/02/2026#, ?, 0, 0, -1, 0, 7)",
            params);
    }
    addPerson(44, "Zimmer", "Zoe");
    control.ExportTimesheet(march2, march2, path("long.pdf"));
    const QString all = pdfText(path("long.pdf"));
    // The first page's footer gives the page count for the loop below.
    const auto count = QRegularExpression(R"(Page: 1 of (\d+))").match(all);
    ASSERT_TRUE(count.hasMatch()) << all.toStdString();
    const int pages = count.captured(1).toInt();
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = pdfText(path("long.pdf"), page);
        EXPECT_TRUE(text.contains(QStringLiteral("Page: %1 of %2").arg(page).arg(pages)));
        EXPECT_TRUE(text.contains("Timesheet"));
        EXPECT_TRUE(text.contains("Clock Out"));
        // The person heading is repeated with (continued) on every page after the first.
        EXPECT_EQ(text.contains("Zimmer, Zoe (44) (continued)"), page > 1);
    }
    EXPECT_EQ(lineWith(all, "Period total"), "Period total 10:00");
}

// A long reason must wrap inside its own record: there is no ellipsis, every word is present, and
// the next record's 1:00 PM line comes below the last word.
TEST_P(TimesheetExport, ALongReasonWrapsWithinItsRecordInsteadOfBeingCut) {
    const QString reason =
        QStringLiteral("Picked up the children from school because the bus did not come");
    addReason(72, reason.toUtf8().constData(), 11, "Clock Out");
    const DateTime march9 = DateTime::fromDate(2026, 3, 9);
    addTimeRecord({.pid = 43,
                   .day = march9,
                   .in = "9:00 AM",
                   .outDay = Variant(march9),
                   .outTime = time("11:00 AM"),
                   .outReason = std::int32_t{72}});
    addTimeRecord({.pid = 43,
                   .day = march9,
                   .in = "1:00 PM",
                   .outDay = Variant(march9),
                   .outTime = time("2:00 PM")});
    control.ExportTimesheet(march9, march9, path("wrap.pdf"));
    const QString text = pdfText(path("wrap.pdf"));
    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
    for (const QString& word : reason.split(' ')) {
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_GT(text.indexOf("1:00 PM"), text.indexOf("come")) << "the next record starts below";
    EXPECT_EQ(lineWith(text, "1:00 PM"), "3/9/2026 1:00 PM 2:00 PM 1:00");
    // The day total is 2:00 (9 to 11) + 1:00 (1 to 2) = 3:00.
    EXPECT_EQ(lineWith(text, "Day total 3/9/2026"), "Day total 3/9/2026 3:00");
}

// A clock-out on a later day with a two-digit month, a period of more than 999 hours and a name
// wider than the page: each is printed whole.
TEST_P(TimesheetExport, LongDatesTotalsAndNamesArePrintedWhole) {
    const QString name = QStringLiteral(
        "Featherstonehaugh-Cholmondeley-Worthington, Maximilian Alexander Christopher Bartholomew "
        "Fitzgerald Montgomery Featherstonehaugh");
    addPerson(45, "Featherstonehaugh-Cholmondeley-Worthington",
              "Maximilian Alexander Christopher Bartholomew Fitzgerald Montgomery "
              "Featherstonehaugh");
    const DateTime december9 = DateTime::fromDate(2026, 12, 9);
    addTimeRecord({.pid = 45,
                   .day = december9,
                   .in = "10:00 PM",
                   .outDay = Variant(DateTime::fromDate(2026, 12, 10)),
                   .outTime = time("2:00 AM")});
    const DateTime november1 = DateTime::fromDate(2026, 11, 1);
    // Midnight on Nov 1 to midnight on Dec 13 is 30 + 12 = 42 days = 1008 hours. With the 4 hours
    // of the Dec 9 record, the period total is 1012:00.
    addTimeRecord({.pid = 45,
                   .day = november1,
                   .in = "12:00 AM",
                   .outDay = Variant(DateTime::fromDate(2026, 12, 13)),
                   .outTime = time("12:00 AM")});
    // The range runs to 12/9, so both clock-ins fall inside it even though the first clock-out is
    // on 12/13.
    control.ExportTimesheet(november1, december9, path("whole.pdf"));
    const QString text = pdfText(path("whole.pdf"));
    EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_EQ(lineWith(text, "10:00 PM"), "12/9/2026 10:00 PM 12/10/2026 2:00 AM 4:00");
    EXPECT_EQ(lineWith(text, "Period total"), "Period total 1012:00");
    // The name is split on spaces and commas so that each part is found even when the name wraps
    // over several lines.
    for (const QString& word : name.split(QRegularExpression("[ ,]+"))) {
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << "\n" << text.toStdString();
    }
}

// One failing export: the file name, the error number and a phrase that the description must hold.
struct FailureCase {
    const char* name;
    const char* file;  // under the test's folder
    std::int32_t number;
    const char* says;
};

TEST_P(TimesheetExport, FailuresNameTheFileAndWriteNothing) {
    // A name without .pdf or .csv fails with 5. A path that cannot be written fails with 75; here
    // that is a missing folder or a folder already holding the name.
    const FailureCase cases[] = {
        {"unknown extension", "sheet.txt", 5, "must end in .pdf or .csv"},
        {"no extension", "sheet", 5, "must end in .pdf or .csv"},
        {"folder missing", "missing/sheet.csv", 75, "Cannot write the timesheet to"},
        {"a folder of that name", "taken.pdf", 75, "Cannot write the timesheet to"},
    };
    // Makes a folder named taken.pdf so that writing a file of that name fails.
    ASSERT_TRUE(QDir(path("")).mkdir("taken.pdf"));
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            control.ExportTimesheet(march2, march6, path(c.file));
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), c.number);
            EXPECT_NE(error.description().find(c.says), std::string::npos) << error.description();
            EXPECT_NE(error.description().find(c.file), std::string::npos) << error.description();
        }
    }
    // No case may leave a file behind. entryList with Files skips the taken.pdf folder.
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files).size(), 0);
}

// Each export test runs once per backend.
INSTANTIATE_TEST_SUITE_P(Backends, TimesheetExport, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
