// The seeded practice: the same seed gives the same rows, and the practice has the shape the
// component and the demo rely on.
#include <string>
#include <vector>

#include "suite/PracticeSeeder.h"
#include "tests/suite/SuiteDatabase.h"

namespace esd::test {
namespace {

class PracticeSeederTest : public SuiteDatabase {
protected:
    static suite::SeedOptions sixWeeks(std::uint64_t seed = 7) {
        suite::SeedOptions options;
        options.seed = seed;
        options.lastDay = DateTime::fromDate(2026, 12, 11);
        options.days = 42;
        return options;
    }

    // Time records and their details, as text, from a database seeded with the options.
    std::vector<std::string> seededRecords(const suite::SeedOptions& options) {
        TestDatabase other(GetParam());
        auto connection = other.connect();
        suite::PracticeSchema::create(*connection);
        suite::PracticeSeeder(options).seed(*connection);
        std::vector<std::string> records =
            rowsAsText(*connection, "SELECT * FROM TimTable ORDER BY TimID");
        for (std::string& row : rowsAsText(*connection, "SELECT * FROM AbsTable ORDER BY AbsID")) {
            records.push_back("Abs " + row);
        }
        return records;
    }
};

TEST_P(PracticeSeederTest, SameSeedGivesTheSameRowsAndAnotherSeedOthers) {
    const std::vector<std::string> first = seededRecords(sixWeeks(7));
    EXPECT_GT(first.size(), 500u);
    EXPECT_EQ(seededRecords(sixWeeks(7)), first);
    EXPECT_NE(seededRecords(sixWeeks(8)), first);
}

TEST_P(PracticeSeederTest, PracticeHasOfficesPeopleReasonsRightsAndSettings) {
    const suite::SeedSummary summary = suite::PracticeSeeder(sixWeeks()).seed(connection());

    EXPECT_EQ(number("SELECT COUNT(*) FROM OffTable"), 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM PaTable WHERE pEmpFlg = 1"), 10);
    EXPECT_EQ(number("SELECT COUNT(*) FROM PaTable"), summary.persons);
    EXPECT_GT(summary.persons, summary.employees);
    // Both offices have employees, and every employee but one has a schedule.
    EXPECT_EQ(number("SELECT COUNT(DISTINCT pOffLocID) FROM PaTable WHERE pEmpFlg = 1"), 2);
    EXPECT_EQ(number("SELECT COUNT(DISTINCT EBPid) FROM EBTable"), 9);

    // Several reasons of every type code, clock-in reasons by category, distinct sequences.
    EXPECT_EQ(rows("SELECT ReaTyp, COUNT(*) FROM ReaTable WHERE ReaCat <> 'InReason' "
                   "GROUP BY ReaTyp ORDER BY ReaTyp"),
              (std::vector<std::string>{"1|3", "2|3", "3|3", "4|4", "11|4", "21|3", "255|3"}));
    EXPECT_GE(number("SELECT COUNT(*) FROM ReaTable WHERE ReaCat = 'InReason' AND ReaTyp = 0"), 2);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ReaTable WHERE ReaID = 255 AND ReaTyp = 255"), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM ReaTable WHERE ReaBacCol IS NULL"), 0);

    EXPECT_EQ(rows("SELECT UsrRigTable.UsrRigNam FROM UsrRigTable INNER JOIN UsrTable "
                   "ON UsrTable.UsrID = UsrRigTable.UsrRigUsrID WHERE UsrTable.UsrNam = 'dmorgan' "
                   "ORDER BY UsrRigTable.UsrRigNam"),
              (std::vector<std::string>{"TIMECARD_ADD_ROW", "TIMECARD_ALL_REASONS",
                                        "TIMECARD_DELETE_ROW"}));
    EXPECT_EQ(rows("SELECT OfsVal FROM OfsTable WHERE OfsOffLocID = 1 AND "
                   "OfsSec = 'KTS_OFFICE_SETUP' AND OfsKey IN ('OFFICE_START_TIME_1', "
                   "'OFFICE_CLOSE_TIME_1') ORDER BY OfsKey"),
              (std::vector<std::string>{"5:00:00 PM", "8:00:00 AM"}));
    EXPECT_EQ(number("SELECT COUNT(*) FROM OfsTable WHERE OfsKey = 'OFFICE_START_TIME_0'"), 0);
}

TEST_P(PracticeSeederTest, TimeRecordsHaveTheShapeOfATimecard) {
    const suite::SeedSummary summary = suite::PracticeSeeder(sixWeeks()).seed(connection());

    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable"), summary.timeRecords);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimRecSeq <> -1"), 0);
    EXPECT_EQ(number("SELECT COUNT(DISTINCT OffLocID) FROM TimTable"), 2);
    EXPECT_EQ(summary.firstDay, DateTime::fromDate(2026, 10, 31));
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimInDat < #10/31/2026# "
                     "OR TimInDat > #12/11/2026#"),
              0);

    // Typed records each have their AbsTable row; ordinary ones (0 or Null) have none.
    EXPECT_GT(summary.typedRecords, 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimTyp > 0"), summary.typedRecords);
    EXPECT_EQ(number("SELECT COUNT(*) FROM AbsTable"), summary.absRows);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable t WHERE TimTyp > 0 AND NOT EXISTS "
                     "(SELECT 1 FROM AbsTable a WHERE a.AbsTimID = t.TimID)"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM AbsTable a INNER JOIN TimTable t "
                     "ON t.TimID = a.AbsTimID WHERE t.TimTyp IS NULL OR t.TimTyp = 0"),
              0);
    EXPECT_GT(number("SELECT COUNT(*) FROM TimTable WHERE TimTyp IS NULL"), 0);

    // Open records: some today, never more than one per person and day, and closed records
    // end after they begin.
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimOutDat IS NULL"), summary.openRecords);
    EXPECT_GT(number("SELECT COUNT(*) FROM TimTable WHERE TimOutTim IS NULL "
                     "AND TimInDat = #12/11/2026#"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM (SELECT TimPid, TimInDat FROM TimTable "
                     "WHERE TimOutTim IS NULL GROUP BY TimPid, TimInDat HAVING COUNT(*) > 1) x"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimOutTim <= TimInTim"), 0);

    // Two to four ordinary clock pairs on a worked day; clock-out reasons at lunch.
    EXPECT_EQ(number("SELECT COUNT(*) FROM (SELECT TimPid, TimInDat FROM TimTable "
                     "WHERE TimTyp = 0 OR TimTyp IS NULL GROUP BY TimPid, TimInDat "
                     "HAVING COUNT(*) > 4) x"),
              0);
    EXPECT_GT(number("SELECT COUNT(*) FROM TimTable WHERE TimOutReaIdx = 41"), 0);
    // The employee without a schedule works by the office hours.
    EXPECT_GT(number("SELECT COUNT(*) FROM TimTable WHERE TimPid = 1006"), 0);
}

// Deleting a record reopens the latest other record of the day unless its clock-out reason is
// End of Day (255): the seeded days end with that reason, and never in the middle of a day.
TEST_P(PracticeSeederTest, SeededDaysEndWithTheEndOfDayReason) {
    suite::PracticeSeeder(sixWeeks()).seed(connection());
    const auto ordinary = [](const std::string& alias) {
        return "(" + alias + ".TimTyp = 0 OR " + alias + ".TimTyp IS NULL)";
    };
    // The closed ordinary records that no later ordinary record of their day follows.
    const std::string lastOfDay =
        "SELECT COUNT(*) FROM TimTable t WHERE " + ordinary("t") +
        " AND t.TimOutTim IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TimTable l WHERE "
        "l.TimPid = t.TimPid AND l.TimInDat = t.TimInDat AND " +
        ordinary("l") + " AND l.TimInTim > t.TimInTim)";
    const std::int32_t days = number(lastOfDay);
    const std::int32_t endedByEndOfDay = number(lastOfDay + " AND t.TimOutReaIdx = 255");
    EXPECT_GT(days, 100);
    EXPECT_GE(endedByEndOfDay * 10, days * 7) << endedByEndOfDay << " of " << days;
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimOutReaIdx = 255"), endedByEndOfDay);
}

TEST_P(PracticeSeederTest, ARequestedCountIsMetExactlyAndKeysContinueAfterIt) {
    suite::SeedOptions options = sixWeeks();
    options.timeRecords = 3000;
    const suite::SeedSummary summary = suite::PracticeSeeder(options).seed(connection());

    EXPECT_EQ(summary.timeRecords, 3000);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable"), 3000);
    EXPECT_EQ(number("SELECT MAX(TimID) FROM TimTable"), 3000);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimInDat = #12/11/2026#") > 0, true);

    connection().execute(
        "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimRecSeq, OffLocID) "
        "VALUES (1001, #12/12/2026#, #8:00:00 AM#, -1, 1)");
    EXPECT_EQ(number("SELECT MAX(TimID) FROM TimTable"), 3001);
}

TEST_P(PracticeSeederTest, ALargerCountBringsMoreEmployees) {
    suite::SeedOptions options = sixWeeks();
    options.timeRecords = 20000;
    const suite::SeedSummary summary = suite::PracticeSeeder(options).seed(connection());
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable"), 20000);
    EXPECT_GT(summary.employees, 10);
    EXPECT_EQ(number("SELECT COUNT(*) FROM PaTable WHERE pEmpFlg = 1"), summary.employees);
    EXPECT_EQ(number("SELECT COUNT(DISTINCT pLasNam || ',' || pFirNam) FROM PaTable "
                     "WHERE pEmpFlg = 1"),
              summary.employees);
}

INSTANTIATE_TEST_SUITE_P(Engines, PracticeSeederTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
