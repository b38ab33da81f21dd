// Every statement the component sends runs on SQLite and on PostgreSQL over the same fixed data
// and gives the same rows (or the same change to the tables). The texts are the component's own,
// with concrete values where it builds them from values (see FixedPracticeData.h for the rows).
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FixedPracticeData.h"
#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"
#include "platform/values/Vb.h"
#include "tests/support/TestDatabase.h"

namespace {

using esd::data::Connection;
using esd::data::CursorType;
using esd::data::LockType;

enum class Outcome {
    Rows,     // a query: count = rows returned
    Changes,  // a command: count = rows affected
    Fails,    // the statement is refused by the engine (SqlError)
};

struct StatementCase {
    const char* name;
    const char* sql;
    Outcome outcome;
    int count;
    bool ordered = true;  // false: the statement leaves the order to the engine
    // The first row as rendered (values in their standard text, '|' after each), where a case
    // pins down what the engines must agree on.
    const char* firstRow = nullptr;
};

void PrintTo(const StatementCase& c, std::ostream* os) {
    *os << c.name;
}

// The log query of the clock in/out log: the host's grid statement cut at " WHERE " and
// " ORDER BY", its condition (kept whole in parentheses) extended by the date range, and a new
// order list.
#define LOG_SELECT(alias)                                                                     \
    "SELECT TimTable.TimID, TimTable.TimPid AS PID, " alias ".pLasNam, " alias ".pFirNam, "   \
    "TimTable.TimInDat, TimTable.TimInTim AS [Clock In], TimTable.TimOutTim AS [Clock Out] "  \
    "FROM TimTable INNER JOIN PaTable AS " alias " ON TimTable.TimPid = " alias ".PID"
#define LOG_WHERE                                                                             \
    " where (TimTable.TimRecSeq=-1) and (TimTable.TimInDat>=#12/1/2026# and "                 \
    "TimTable.TimInDat<=#12/7/2026#)"

const StatementCase statementCases[] = {
    // Record loading: the two reason lists.
    {"InReasonList",
     "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE "
     "((ReaTable.ReaCat)='InReason');",
     Outcome::Rows, 3, false, "Arrive|1|Arrive|0|InReason|1|<null>|<null>|"},
    {"ReasonTypeList",
     "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE "
     "(ReaTable.ReaTyp in (1,2,3,4,11,255));",
     Outcome::Rows, 9, false},

    // Row deletion.
    {"DeleteSelectedRecord", "DELETE * from TimTable where TimID=3;", Outcome::Changes, 1},
    {"DeleteSelectedRecordAlreadyGone", "DELETE * from TimTable where TimID=99;",
     Outcome::Changes, 0},

    // Time record store: a person's day.
    {"OpenDayOrdinaryAtOffice",
     "select TimTable.* from TimTable where OffLocID=1 AND TimPID = 100 and TimInDat "
     "=#12/05/2026# and ((TimTyp is null) or TimTyp=0) order by TimInTim,TimID;",
     Outcome::Rows, 3},
    {"OpenDayOrdinaryAllLocations",
     "select TimTable.* from TimTable where TimPID = 100 and TimInDat =#12/05/2026# and "
     "((TimTyp is null) or TimTyp=0) order by TimInTim,TimID;",
     Outcome::Rows, 4},
    {"OpenDayOfOneType",
     "select TimTable.* from TimTable where OffLocID=1 AND TimPID = 101 and TimInDat "
     "=#12/05/2026# and TimTyp=2 order by TimInTim,TimID;",
     Outcome::Rows, 1},
    {"OpenDayEveryType",
     "select TimTable.* from TimTable where TimPID = 101 and TimInDat =#12/05/2026# order by "
     "TimInTim,TimID;",
     Outcome::Rows, 2},
    {"OpenDayWithoutRecords",
     "select TimTable.* from TimTable where TimPID = 100 and TimInDat =#12/07/2026# order by "
     "TimInTim,TimID;",
     Outcome::Rows, 0},
    {"SingleTypedRecordOfDay",
     "Select * from TimTable where OffLocID=1 AND TimPid=100 and TimInDat=#12/6/2026# and "
     "TimRecSeq=-1;",
     Outcome::Rows, 1},
    {"DeleteTypedRecord", "Delete * from TimTable where TimID=5;", Outcome::Changes, 1},
    {"DeleteTypedRecordDetails", "Delete * from AbsTable where AbsTable.AbsTimID=5;",
     Outcome::Changes, 1},
    {"SubsequentStartRecord", "Select * from TimTable where TimID=1;", Outcome::Rows, 1, true,
     "1|100|12/5/2026|8:00:00 AM|12/5/2026|12:00:00 PM|1|10|-1|0|1|"},
    {"SubsequentStartRecordMissing", "Select * from TimTable where TimID=99;", Outcome::Rows, 0},
    {"SubsequentRecordsFromMorning",
     "Select * from TimTable where OffLocID=1 AND TimPid=100 and TimInDat=#12/5/2026# and "
     "TimInTim >=#8:00:00 AM# and TimRecSeq=-1 order by TimInTim,TimID;",
     Outcome::Rows, 3},
    {"SubsequentRecordsFromAfternoon",
     "Select * from TimTable where OffLocID=1 AND TimPid=100 and TimInDat=#12/5/2026# and "
     "TimInTim >=#12:30:00 PM# and TimRecSeq=-1 order by TimInTim,TimID;",
     Outcome::Rows, 2},
    {"LatestOtherRecordToReopen",
     "Select * from TimTable where OffLocID=1 AND TimPid=100 and TimInDat=#12/5/2026# and "
     "TimRecSeq=-1 and TimID <> 3 order by TimInTim Desc,TimID Desc;",
     Outcome::Rows, 2},
    {"ReopenKeepingReason",
     "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL WHERE TimID=2;", Outcome::Changes, 1},
    {"ReopenClearingReason",
     "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL, TimOutReaIdx=0 WHERE TimID=2;",
     Outcome::Changes, 1},
    {"DeleteSubsequentDetails", "Delete * from AbsTable where AbsTable.AbsTimID=2;",
     Outcome::Changes, 1},

    // Clocking: the latest record of the day.
    {"LatestRecordOfDay",
     "Select * from TimTable where OffLocID=1 AND TimInDat=#12/5/2026# and TimPid=100 and "
     "TimRecSeq=-1 order by TimInTim desc",
     Outcome::Rows, 3},

    // Inserting: the clicked record and its neighbours in both directions.
    {"InsertClickedRecord", "select * from timTable where timID=2;", Outcome::Rows, 1},
    {"InsertNeighboursBefore",
     "select * from timTable where timPid=100 and TimInDat=#12/5/2026# and OffLocID=1 and "
     "TimRecSeq=-1 order by timInTim Asc;",
     Outcome::Rows, 3},
    {"InsertNeighboursAfter",
     "select * from timTable where timPid=100 and TimInDat=#12/5/2026# and OffLocID=1 and "
     "TimRecSeq=-1 order by timInTim Desc;",
     Outcome::Rows, 3},

    // Insert dialog and reason catalogue.
    {"ReasonByNumber", "Select * from reaTable where reaid=42;", Outcome::Rows, 1},
    {"ReasonByUnknownNumber", "Select * from reaTable where reaid=99;", Outcome::Rows, 0},
    {"ReasonsOfAllCategories", "Select * from ReaTable where ReaTyp in (255,11,3,2,1,4);",
     Outcome::Rows, 9, false},
    {"ReasonsOfListedCategories",
     "Select * from ReaTable where ReaTyp in (11,3,2,1,4) order by ReaDes", Outcome::Rows, 7},
    {"ReasonsOfOneCategory", "Select * from ReaTable where ReaTyp = 11 order by ReaDes",
     Outcome::Rows, 2},
    {"ReasonsOfOneCategoryWithBlanks",
     "Select * from ReaTable where ReaTyp =  11  order by ReaDes", Outcome::Rows, 2},
    {"ReasonListOfCategory",
     "Select * from ReaTable where ReaTyp = 3 order by ReaDisSeq, ReaDes;", Outcome::Rows, 2},
    {"ReasonListOfEmptyCategory",
     "Select * from ReaTable where ReaTyp = 7 order by ReaDisSeq, ReaDes;", Outcome::Rows, 0},

    // Clock in/out log.
    {"LogDateThenNameAscending",
     LOG_SELECT("xPaTB") LOG_WHERE
     " order by TimTable.TimInDat ASC ,xPaTB.pLasNam ASC ,xPaTB.pFirNam ASC ,"
     "TimTable.TimInTim ASC ;",
     Outcome::Rows, 7, true, "8|102|Adams|Cara|12/3/2026|8:00:00 AM|4:00:00 PM|"},
    {"LogNameThenDateDescending",
     LOG_SELECT("xPaTB") LOG_WHERE
     " order by xPaTB.pLasNam DESC ,xPaTB.pFirNam DESC ,TimTable.TimInDat DESC ,"
     "TimTable.TimInTim DESC ;",
     Outcome::Rows, 7, true, "5|100|Smith|Anna|12/6/2026|9:00:00 AM|5:00:00 PM|"},
    {"LogUpperCaseAlias",
     LOG_SELECT("UxPaTB") LOG_WHERE
     " order by TimTable.TimInDat DESC ,UxPaTB.pLasNam DESC ,UxPaTB.pFirNam DESC ,"
     "TimTable.TimInTim DESC ;",
     Outcome::Rows, 7},
    {"LogOfGridWithoutCondition",
     LOG_SELECT("xPaTB") " where  and (TimTable.TimInDat>=#12/1/2026# and "
                         "TimTable.TimInDat<=#12/7/2026#) order by TimTable.TimInDat ASC ,"
                         "xPaTB.pLasNam ASC ,xPaTB.pFirNam ASC ,TimTable.TimInTim ASC ;",
     Outcome::Fails, 0},
};

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Field names (lower case: PostgreSQL folds unquoted names) and then one line per row, each
// value in its standard text, so that a Date, a Long or a Double that print alike compare alike.
std::vector<std::string> renderRows(esd::data::Recordset& rows, bool ordered) {
    std::string header;
    for (std::int32_t field = 0; field < rows.fieldCount(); ++field) {
        header += lowerCase(rows.fieldName(field)) + '|';
    }
    std::vector<std::string> lines;
    for (; !rows.eof(); rows.moveNext()) {
        std::string line;
        for (std::int32_t field = 0; field < rows.fieldCount(); ++field) {
            const esd::Variant value = rows.value(field);
            line += (value.isNull() ? std::string("<null>") : esd::vb::toText(value)) + '|';
        }
        lines.push_back(line);
    }
    if (!ordered) {
        std::sort(lines.begin(), lines.end());
    }
    lines.insert(lines.begin(), header);
    return lines;
}

std::vector<std::string> query(Connection& connection, const std::string& sql, bool ordered) {
    const auto rows = connection.openRecordset(sql, CursorType::Static, LockType::ReadOnly);
    return renderRows(*rows, ordered);
}

// Runs the case on one engine and describes what came of it: the rows, or the tables after a
// command.
std::vector<std::string> runCase(Connection& connection, const StatementCase& c) {
    std::vector<std::string> outcome;
    switch (c.outcome) {
    case Outcome::Rows:
        outcome = query(connection, c.sql, c.ordered);
        EXPECT_EQ(static_cast<int>(outcome.size()) - 1, c.count) << "rows returned";
        if (c.firstRow != nullptr && outcome.size() > 1) {
            EXPECT_EQ(outcome[1], c.firstRow);
        }
        break;
    case Outcome::Changes: {
        const auto affected = connection.execute(c.sql);
        EXPECT_EQ(affected, c.count) << "rows affected";
        outcome.push_back("affected " + std::to_string(affected));
        // After the change: both tables whole, so that a cascade or a wrong row shows.
        for (const char* table : {"SELECT * FROM TimTable ORDER BY TimID",
                                  "SELECT * FROM AbsTable ORDER BY AbsID"}) {
            const auto rows = query(connection, table, true);
            outcome.insert(outcome.end(), rows.begin(), rows.end());
        }
        break;
    }
    case Outcome::Fails:
        EXPECT_THROW(connection.openRecordset(c.sql), esd::data::SqlError);
        outcome.push_back("refused");
        break;
    }
    return outcome;
}

class StatementTable : public ::testing::TestWithParam<StatementCase> {};

TEST_P(StatementTable, GivesTheSameResultOnBothEngines) {
    std::vector<std::string> outcomes[2];
    const esd::test::Backend backends[2] = {esd::test::Backend::SQLite,
                                            esd::test::Backend::PostgreSQL};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(::testing::PrintToString(backends[i]));
        esd::test::TestDatabase db(backends[i]);
        auto connection = db.connect();
        esd::test::createFixedPracticeData(*connection);
        outcomes[i] = runCase(*connection, GetParam());
    }
    EXPECT_EQ(outcomes[0], outcomes[1]);
}

INSTANTIATE_TEST_SUITE_P(Statements, StatementTable, ::testing::ValuesIn(statementCases),
                         [](const ::testing::TestParamInfo<StatementCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
