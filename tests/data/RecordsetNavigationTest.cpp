// Position, counting, fields, bookmarks, clones and requery of recordsets, on both engines.
#include <vector>

#include "platform/data/DataError.h"
#include "tests/data/TimeRecords.h"

namespace esd::test {
namespace {

using data::CursorType;
using data::LockType;
using data::RecordsetError;

// Reads TimID of the current row as a 32-bit integer; the tests call it only while the cursor is
// on a row, because value() throws RecordsetError when there is none.
std::int32_t currentId(const data::Recordset& rs) {
    return rs.value("TimID").asLong();
}

// An empty subclass, so that the tests are grouped under their own suite name and the
// instantiation at the end runs each one once per engine in AllBackends.
class RecordsetNavigation : public TimeRecordsTest {};

TEST_P(RecordsetNavigation, EmptyResultIsAtBofAndEofAtOnce) {
    createTimTable(0);
    auto rs = openStatic("SELECT * FROM TimTable");
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->isEmpty());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_EQ(rs->currentRow(), -1);
    // On an empty result, moveFirst and moveLast succeed and leave both BOF and EOF set, while
    // moveNext throws.
    rs->moveFirst();
    rs->moveLast();
    EXPECT_TRUE(rs->bof() && rs->eof());
    EXPECT_THROW(rs->moveNext(), RecordsetError);
    EXPECT_THROW(rs->value("TimID"), RecordsetError);
    // The six columns are the ones createTimTable declares.
    EXPECT_EQ(rs->fieldCount(), 6) << "an empty result still describes its columns";
}

TEST_P(RecordsetNavigation, MovesWalkEveryRowAndStopAtBothEnds) {
    createTimTable(3);
    auto rs = openStatic("SELECT * FROM TimTable ORDER BY TimID");
    EXPECT_EQ(rs->recordCount(), 3) << "the full count before any move";
    std::vector<std::int32_t> seen;
    // Each moveNext advances one row until EOF is set after the third, so seen must come out as 1,
    // 2, 3, and a further moveNext throws.
    for (; !rs->eof(); rs->moveNext()) {
        seen.push_back(currentId(*rs));
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_THROW(rs->moveNext(), RecordsetError);
    // From EOF, one step back lands on the last row rather than throwing.
    rs->movePrevious();
    EXPECT_EQ(currentId(*rs), 3);
    rs->moveFirst();
    // Stepping back from the first row reaches BOF without an error; only a second step past BOF
    // throws.
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_THROW(rs->movePrevious(), RecordsetError);
    rs->moveLast();
    EXPECT_EQ(currentId(*rs), 3);
    EXPECT_EQ(rs->recordCount(), 3);
    // Rows are counted from zero, so row 1 holds TimID 2, and 3 is past the last of three rows.
    rs->setCurrentRow(1);
    EXPECT_EQ(currentId(*rs), 2);
    EXPECT_THROW(rs->setCurrentRow(3), RecordsetError);
}

TEST_P(RecordsetNavigation, ForwardOnlyCursorRefusesBackwardMovesBookmarksAndClones) {
    createTimTable(2);
    // A forward-only cursor still reports the full count of 2, yet refuses anything that needs to
    // go back.
    auto rs = m_conn->openRecordset("SELECT * FROM TimTable", CursorType::ForwardOnly);
    EXPECT_EQ(rs->recordCount(), 2);
    rs->moveNext();
    EXPECT_THROW(rs->movePrevious(), RecordsetError);
    EXPECT_THROW(rs->bookmark(), RecordsetError);
    EXPECT_THROW(rs->clone(), RecordsetError);
}

TEST_P(RecordsetNavigation, FieldsAreFoundByPositionAndByNameInAnyCase) {
    createTimTable(1);
    // Note is renamed Reason, so the two fields are at index 0 and 1 and index 2 is out of range;
    // lookups by name ignore case.
    auto rs = openStatic("SELECT TimID, Note AS Reason FROM TimTable");
    for (const char* name : {"TimID", "timid", "TIMID", "Reason", "reason", "REASON"}) {
        EXPECT_GE(rs->fieldIndex(name), 0) << name;
    }
    EXPECT_EQ(rs->fieldIndex("Reason"), 1);
    EXPECT_EQ(rs->value(1), Variant("note 1"));
    EXPECT_EQ(rs->value("rEaSoN"), Variant("note 1"));
    EXPECT_EQ(rs->fieldIndex("Nothing"), -1);
    EXPECT_THROW(rs->value("Nothing"), RecordsetError);
    EXPECT_THROW(rs->value(2), RecordsetError);
}

TEST_P(RecordsetNavigation, FieldNamesAreSpeltAsTheStatementWritesThemOnEveryEngine) {
    struct Case {
        const char* name;
        const char* sql;
        std::vector<std::string> fields;
    };
    // Each case lists the field names in the order the statement yields them. In
    // FirstSpellingWins, the select list's TimInDat is kept over the later lower-case spelling in
    // WHERE and the upper-case one after the SQL comment.
    const Case cases[] = {
        {"QualifiedColumns", "SELECT TimTable.TimID, t2.TimPid FROM TimTable INNER JOIN TimTable AS t2 "
                             "ON TimTable.TimID = t2.TimID",
         {"TimID", "TimPid"}},
        {"BareAndBracketedColumnsAndAnAlias", "SELECT TimID, [Note], TimPid AS [Person] FROM TimTable",
         {"TimID", "Note", "Person"}},
        {"FirstSpellingWins", "SELECT TimInDat FROM TimTable WHERE timindat IS NOT NULL -- TIMINDAT",
         {"TimInDat"}},
        {"LiteralsDoNotSpell", "SELECT 'TIMID' AS x, TimID FROM TimTable", {"x", "TimID"}},
        // Where the statement writes no name, or writes it in another case, the table's
        // declaration spells it.
        {"StarIsSpeltAsTheTableDeclaresIt", "SELECT * FROM TimTable",
         {"TimID", "TimPid", "TimInDat", "TimInTim", "TimOutTim", "Note"}},
        {"TableStarBesideAnAlias", "SELECT t.*, 1 AS One FROM TimTable AS t",
         {"TimID", "TimPid", "TimInDat", "TimInTim", "TimOutTim", "Note", "One"}},
        {"NameWrittenInAnotherCase", "SELECT timid, TIMPID FROM TimTable", {"TimID", "TimPid"}},
        {"AliasOfAColumnKeepsTheAlias", "SELECT TimID AS RecordNo FROM TimTable", {"RecordNo"}},
    };
    createTimTable(1);
    // The table is made once with one row, and every case opens its own recordset; SCOPED_TRACE
    // names the case in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = openStatic(c.sql);
        std::vector<std::string> fields;
        for (std::int32_t f = 0; f < rs->fieldCount(); ++f) {
            fields.push_back(rs->fieldName(f));
        }
        EXPECT_EQ(fields, c.fields);
    }
}

TEST_P(RecordsetNavigation, CloneSharesBookmarksAndKeepsItsOwnCurrentRow) {
    createTimTable(3);
    auto rs = openStatic("SELECT * FROM TimTable ORDER BY TimID");
    rs->moveNext();
    // The bookmark is taken on the second row, and the test fixes its type as a Double.
    const Variant second = rs->bookmark();
    EXPECT_EQ(second.type(), VarType::Double);

    auto copy = rs->clone();
    // The clone starts at the first row even though the original stands on the second.
    EXPECT_EQ(currentId(*copy), 1) << "a clone starts at the first row";
    copy->setBookmark(second);
    EXPECT_EQ(currentId(*copy), 2);
    copy->moveNext();
    EXPECT_EQ(currentId(*copy), 3);
    EXPECT_EQ(currentId(*rs), 2) << "moving the clone must not move the original";
    // Each row has its own bookmark, and one taken from the clone on TimID 3 resolves to row 2 in
    // the original, so bookmarks are shared between the two.
    EXPECT_NE(copy->bookmark(), second);
    EXPECT_EQ(rs->rowOfBookmark(copy->bookmark()), 2);

    // Closing the original leaves the clone readable.
    rs->close();
    EXPECT_EQ(currentId(*copy), 3) << "the clone outlives the original's close";
}

TEST_P(RecordsetNavigation, RequeryRereadsAndMakesEarlierBookmarksUnknownToEveryClone) {
    createTimTable(2);
    auto rs = openStatic("SELECT * FROM TimTable ORDER BY TimID");
    int replaced = 0;
    std::int32_t countWhenAnnounced = -1;
    // Both listeners are set before requery. The first records the count while it runs, which
    // shows it is called before the old rows are dropped.
    rs->setRowsAboutToBeReplacedListener([&] { countWhenAnnounced = rs->recordCount(); });
    rs->setRowsReplacedListener([&] { ++replaced; });
    rs->moveNext();
    const Variant before = rs->bookmark();
    auto copy = rs->clone();

    // The deletion goes through the same connection; only requery makes the recordset see it,
    // dropping the count from 2 to 1.
    m_conn->execute("DELETE FROM TimTable WHERE TimID = 1");
    rs->requery();

    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(countWhenAnnounced, 2) << "announced while the old rows are still there";
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(currentId(*rs), 2);
    // The old bookmark stands for a row that was read before requery, so it must resolve to -1,
    // never to a row of the new result.
    EXPECT_EQ(copy->rowOfBookmark(before), -1) << "never mapped to whatever row 1 is now";
    EXPECT_THROW(copy->setBookmark(before), RecordsetError);
    EXPECT_THROW(rs->setBookmark(before), RecordsetError);
    // A bookmark taken after requery is known to the clone again.
    copy->setBookmark(rs->bookmark());
    EXPECT_EQ(currentId(*copy), 2);
}

TEST_P(RecordsetNavigation, ClosedRecordsetRefusesWorkAndClosesTwiceHarmlessly) {
    createTimTable(1);
    auto rs = openStatic("SELECT * FROM TimTable");
    // The second close must not throw; afterwards, reading the position, a value or requerying
    // throws.
    rs->close();
    rs->close();
    EXPECT_FALSE(rs->isOpen());
    EXPECT_THROW(rs->eof(), RecordsetError);
    EXPECT_THROW(rs->value(0), RecordsetError);
    EXPECT_THROW(rs->requery(), RecordsetError);
}

// Runs every test of the suite once for each engine in AllBackends, naming each run with
// BackendName.
INSTANTIATE_TEST_SUITE_P(Engines, RecordsetNavigation, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
