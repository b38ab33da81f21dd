// The practice tables on both engines: created whole, typed dates and times, generated keys, and
// AbsTable rows that never outlive their time record.
#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "tests/suite/SuiteDatabase.h"

namespace esd::test {
namespace {

using PracticeSchemaTest = SuiteDatabase;

// Every table the schema creates, all nine of them; the emptiness check walks each one.
const std::vector<std::string> PracticeTables = {"OffTable", "PaTable",  "TimTable",
                                                 "AbsTable", "ReaTable", "EBTable",
                                                 "OfsTable", "UsrTable", "UsrRigTable"};

// Adds a typed (3) record at office 1 on 2026-03-05 with no clock-out and leaves TimID to the key
// generator. The time text must parse, since value() is taken without a check.
void addTimeRecord(data::Connection& connection, std::int32_t pid, const char* in) {
    const Variant params[] = {pid, DateTime::fromDate(2026, 3, 5), vb::parseDateTime(in).value()};
    connection.execute(
        "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimRecSeq, TimTyp, OffLocID) "
        "VALUES (?, ?, ?, -1, 3, 1)",
        params);
}

// Adds count rows of type 3, 60 minutes each, for the given record; a count of zero adds nothing.
void addAbsenceRows(data::Connection& connection, std::int32_t timId, int count) {
    for (int i = 0; i < count; ++i) {
        const Variant params[] = {timId};
        connection.execute("INSERT INTO AbsTable (AbsTimID, AbsTyp, AbsMin) VALUES (?, 3, 60)",
                           params);
    }
}

TEST_P(PracticeSchemaTest, CreatesEveryTableEmpty) {
    EXPECT_TRUE(suite::PracticeSchema::exists(connection()));
    for (const std::string& table : PracticeTables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(number("SELECT COUNT(*) FROM " + table), 0);
    }
    if (GetParam() == Backend::SQLite) {
        // Workstations share the file: readers must not wait for the writer.
        EXPECT_EQ(rows("PRAGMA journal_mode"), std::vector<std::string>{"wal"});
    }
}

// A second connection to the same database also sees the schema, while a separate database of the
// same engine has none.
TEST_P(PracticeSchemaTest, AFreshDatabaseHasNoPracticeAndASecondCreateFails) {
    auto other = database().connect();
    EXPECT_TRUE(suite::PracticeSchema::exists(*other));

    TestDatabase empty(GetParam());
    auto emptyConnection = empty.connect();
    EXPECT_FALSE(suite::PracticeSchema::exists(*emptyConnection));

    // Creating over existing tables throws; the insert that follows proves the tables still work
    // after the failed create.
    EXPECT_THROW(suite::PracticeSchema::create(connection()), data::DataError);
    // The failed attempt rolled back and left the tables usable.
    addTimeRecord(connection(), 42, "8:00 AM");
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable"), 1);
}

// On a fresh database the generator hands out 1 and then 2, and TimInTim reads back as a bare time
// such as "1:30:00 PM".
TEST_P(PracticeSchemaTest, KeysAreGeneratedAndDatesAndTimesReadBackTyped) {
    addTimeRecord(connection(), 42, "8:00 AM");
    addTimeRecord(connection(), 42, "1:30 PM");
    EXPECT_EQ(rows("SELECT TimID, TimInTim FROM TimTable ORDER BY TimID"),
              (std::vector<std::string>{"1|8:00:00 AM", "2|1:30:00 PM"}));

    auto row = connection().openRecordset(
        "SELECT TimInDat, TimInTim, TimOutDat, TimOutTim FROM TimTable WHERE TimID = 1");
    // Date and time columns report their own kinds, and an unset TimOutDat reads back as Null.
    EXPECT_EQ(row->fieldKind(0), data::ColumnKind::Date);
    EXPECT_EQ(row->fieldKind(1), data::ColumnKind::Time);
    EXPECT_EQ(row->fieldKind(2), data::ColumnKind::Date);
    EXPECT_EQ(row->fieldKind(3), data::ColumnKind::Time);
    EXPECT_EQ(row->value(0), Variant(DateTime::fromDate(2026, 3, 5)));
    EXPECT_TRUE(row->value(2).isNull());
    row->close();
    // The component's own dialect finds the day by its date literal.
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimInDat = #03/05/2026#"), 2);
}

// Each case builds a "doomed" record with two AbsTable rows and a "kept" record with one. Removing
// the doomed record must clear only its own rows, whichever order the deletes run in, and even
// when only TimTable is deleted.
TEST_P(PracticeSchemaTest, DeletingATimeRecordTakesItsAbsTableRowsInEitherOrder) {
    // The two orders the component deletes in: the time record first (a lone typed record), or
    // its AbsTable rows first (the records after a deleted one).
    struct Case {
        const char* name;
        std::vector<const char*> statements;
    };
    const std::vector<Case> cases = {
        {"TimeRecordFirst",
         {"Delete * from TimTable where TimID=%;",
          "Delete * from AbsTable where AbsTable.AbsTimID=%;"}},
        {"AbsTableFirst",
         {"Delete * from AbsTable where AbsTable.AbsTimID=%;",
          "Delete * from TimTable where TimID=%;"}},
        {"TimeRecordOnly", {"Delete * from TimTable where TimID=%;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addTimeRecord(connection(), 42, "8:00 AM");
        // MAX(TimID) is the key just generated, because the previous case ended by emptying
        // TimTable.
        const std::int32_t doomed = number("SELECT MAX(TimID) FROM TimTable");
        addTimeRecord(connection(), 42, "1:00 PM");
        const std::int32_t kept = number("SELECT MAX(TimID) FROM TimTable");
        addAbsenceRows(connection(), doomed, 2);
        addAbsenceRows(connection(), kept, 1);

        for (std::string statement : c.statements) {
            // Each statement holds exactly one '%', which is replaced by the doomed key.
            statement.replace(statement.find('%'), 1, std::to_string(doomed));
            connection().execute(statement);
        }
        EXPECT_EQ(
            number("SELECT COUNT(*) FROM AbsTable WHERE AbsTimID = " + std::to_string(doomed)), 0);
        EXPECT_EQ(number("SELECT COUNT(*) FROM AbsTable WHERE AbsTimID = " + std::to_string(kept)),
                  1);
        // Emptying TimTable must also remove kept's AbsTable row, and it leaves a clean start for
        // the next case.
        connection().execute("DELETE FROM TimTable");
        EXPECT_EQ(number("SELECT COUNT(*) FROM AbsTable"), 0);
    }
}

TEST_P(PracticeSchemaTest, AnAbsTableRowNeedsAnExistingTimeRecord) {
    // Record 999 does not exist, so the insert is refused and no row is left behind.
    EXPECT_THROW(addAbsenceRows(connection(), 999, 1), data::ConstraintError);
    EXPECT_EQ(number("SELECT COUNT(*) FROM AbsTable"), 0);
}

// After an explicit key of 500, syncKeyGenerators moves the generator past it, so the next
// generated key is 501.
TEST_P(PracticeSchemaTest, KeyGeneratorsContinueAfterExplicitKeys) {
    connection().execute(
        "INSERT INTO TimTable (TimID, TimPid, TimInDat, TimInTim, TimRecSeq, OffLocID) "
        "VALUES (500, 42, #03/05/2026#, #8:00:00 AM#, -1, 1)");
    suite::PracticeSchema::syncKeyGenerators(connection());
    addTimeRecord(connection(), 42, "9:00 AM");
    EXPECT_EQ(number("SELECT MAX(TimID) FROM TimTable"), 501);
}

INSTANTIATE_TEST_SUITE_P(Engines, PracticeSchemaTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
