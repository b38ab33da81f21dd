// Optimistic write-back: when a changed row is written, what the UPDATE looks like, conflicts
// with other connections, and which columns can be written at all.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/data/Transaction.h"
#include "tests/data/TimeRecords.h"

namespace esd::test {
namespace {

using data::ConflictError;
using data::LockType;
using data::RecordsetError;

// Converts through unsigned char because std::tolower needs a value in the unsigned char range for
// bytes above 127.
std::string lowerCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

class WriteBack : public TimeRecordsTest {
protected:
    // Optimistic locking is what makes columns writable; the ReadOnly default of openStatic
    // refuses every setValue.
    std::shared_ptr<data::Recordset> openForEdit(
        const std::string& sql = "SELECT * FROM TimTable ORDER BY TimID") {
        return openStatic(sql, LockType::Optimistic);
    }
    // What another session reads: the stored state, not this recordset's cache.
    Variant storedNote(std::int32_t id) {
        // Opens a fresh connection on each call, so the result shows what was stored and never the
        // pending values of the recordset under test.
        auto other = m_db.connect();
        const Variant key[] = {Variant(id)};
        auto rs = other->openRecordset("SELECT Note FROM TimTable WHERE TimID = ?",
                                       data::CursorType::Static, LockType::ReadOnly,
                                       data::adCmdUnspecified, key);
        // Returns an empty Variant when the row is gone, instead of letting value(0) throw on an
        // empty result.
        return rs->isEmpty() ? Variant() : rs->value(0);
    }
};

TEST_P(WriteBack, LeavingTheRowWritesItWithBoundValues) {
    struct Case {
        const char* name;
        std::function<void(data::Recordset&)> leave;
    };
    // Each case leaves the edited row in a different way, and every way must write the pending
    // row.
    const std::vector<Case> cases = {
        {"MoveNext", [](data::Recordset& rs) { rs.moveNext(); }},
        {"MoveLast", [](data::Recordset& rs) { rs.moveLast(); }},
        {"MoveFirst", [](data::Recordset& rs) { rs.moveFirst(); }},
        {"SetBookmarkOfAnotherRow", [](data::Recordset& rs) { rs.setBookmark(rs.bookmarkAt(1)); }},
        {"SetCurrentRow", [](data::Recordset& rs) { rs.setCurrentRow(1); }},
        {"Requery", [](data::Recordset& rs) { rs.requery(); }},
        {"Update", [](data::Recordset& rs) { rs.update(); }},
        {"Close", [](data::Recordset& rs) { rs.close(); }},
    };
    createTimTable(2);
    std::vector<std::string> statements;
    // Records every statement the connection sends, so the test can check that the UPDATE carries
    // the typed text as a bound parameter.
    m_conn->setStatementObserver([&](std::string_view sql) { statements.emplace_back(sql); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string typed = std::string("typed before ") + c.name;
        auto rs = openForEdit();
        rs->setValue("note", typed);
        EXPECT_TRUE(rs->isRowChanged());
        // While the cursor stays on the row, the new note exists only in the recordset.
        EXPECT_EQ(storedNote(1), Variant("note 1")) << "nothing is written while on the row";
        // Cleared just before leaving the row, so the first statement recorded is the write
        // itself.
        statements.clear();
        c.leave(*rs);
        EXPECT_EQ(storedNote(1), Variant(typed));
        ASSERT_FALSE(statements.empty());
        EXPECT_EQ(statements.front().find(typed), std::string::npos)
            << "the value must be bound, not spliced: " << statements.front();
        EXPECT_FALSE(rs->isRowChanged());
        // Puts the note back so that the next case starts from "note 1" again.
        m_conn->execute("UPDATE TimTable SET Note = 'note 1' WHERE TimID = 1");
    }
}

TEST_P(WriteBack, WrittenValueIsSeenByClonesWithoutRequery) {
    createTimTable(2);
    auto rs = openForEdit();
    auto copy = rs->clone();
    rs->setValue("Note", "new text");
    // Until the row is written, the clone still reads the stored note.
    EXPECT_EQ(copy->value("Note"), Variant("note 1")) << "a pending value belongs to its recordset";
    // Leaving the row writes it, and the clone then reads the new text without a requery.
    rs->moveNext();
    EXPECT_EQ(copy->value("Note"), Variant("new text"));
    rs->moveFirst();
    EXPECT_EQ(rs->value("Note"), Variant("new text"));
}

TEST_P(WriteBack, RecordsetDestroyedWithARowPendingStillWritesIt) {
    createTimTable(1);
    // The temporary recordset is destroyed at the end of this statement, and that alone must write
    // its pending row.
    openForEdit()->setValue("Note", "typed, then released");
    EXPECT_EQ(storedNote(1), Variant("typed, then released"));
}

TEST_P(WriteBack, RequeryByAnyCloneWritesEveryMembersRowAndTellsEveryListener) {
    createTimTable(2);
    auto rs = openForEdit();
    int gridResets = 0;
    rs->setRowsReplacedListener([&] { ++gridResets; });
    auto copy = rs->clone();
    copy->moveNext();
    // The two clones leave pending edits on different rows: the original on TimID 1, the clone on
    // TimID 2.
    rs->setValue("Note", "by the original");
    copy->setValue("Note", "by the clone");
    // Requery from the clone writes both pending rows. The listener set only on the original is
    // called exactly once, and both cursors return to row 0.
    copy->requery();
    EXPECT_EQ(gridResets, 1);
    EXPECT_EQ(storedNote(1), Variant("by the original"));
    EXPECT_EQ(storedNote(2), Variant("by the clone"));
    EXPECT_EQ(rs->currentRow(), 0);
    EXPECT_EQ(copy->currentRow(), 0);
}

TEST_P(WriteBack, ColumnReadTwiceUnderTwoNamesIsOneValue) {
    createTimTable(1);
    // Note is read twice, once as Reason and once through TimTable.*, and both fields stand for
    // one stored value.
    auto rs = openForEdit("SELECT Note AS Reason, TimTable.* FROM TimTable");
    rs->setValue("Reason", "via alias");
    EXPECT_EQ(rs->value("Note"), Variant("via alias"));
    rs->update();
    EXPECT_EQ(rs->value("Note"), Variant("via alias"));
    EXPECT_EQ(storedNote(1), Variant("via alias"));
}

TEST_P(WriteBack, NullReadValueAndNullWrittenValueBothWork) {
    createTimTable(1);
    auto rs = openForEdit();
    ASSERT_TRUE(rs->value("TimOutTim").isNull());
    // Writes a time into a column read as null, then writes null into Note and TimOutTim, and
    // checks both through storage and a requery.
    rs->setValue("TimOutTim", DateTime(17.0 / 24.0));
    rs->update();
    rs->setValue("Note", Variant::Null);
    rs->setValue("TimOutTim", Variant::Null);
    rs->update();
    EXPECT_TRUE(storedNote(1).isNull());
    rs->requery();
    EXPECT_TRUE(rs->value("TimOutTim").isNull());
}

TEST_P(WriteBack, RowChangedByAnotherConnectionIsAConflictAndKeepsWhatWasTyped) {
    createTimTable(2);
    auto rs = openForEdit();
    auto other = m_db.connect();
    // Another connection changes Note after this recordset read it, so writing this row's Note
    // must be refused.
    other->execute("UPDATE TimTable SET Note = 'theirs' WHERE TimID = 1");

    rs->setValue("Note", "mine");
    try {
        rs->moveNext();
        // Reached only if moveNext wrote the row or left it without an error.
        FAIL() << "a changed row must not be overwritten";
    } catch (const ConflictError& error) {
        // PostgreSQL reports the names it folded to lower case.
        const std::string text = lowerCase(error.description());
        EXPECT_NE(text.find("timtable"), std::string::npos) << error.description();
        EXPECT_NE(text.find("timid = 1"), std::string::npos) << error.description();
    }
    EXPECT_EQ(rs->currentRow(), 0) << "the cursor stays on the row it could not write";
    EXPECT_EQ(rs->value("Note"), Variant("mine"));
    EXPECT_TRUE(rs->isRowChanged());
    EXPECT_EQ(storedNote(1), Variant("theirs"));
    // A throwing close keeps the recordset open with the typed value; closeNoThrow returns false
    // and also leaves it open.
    EXPECT_THROW(rs->close(), ConflictError);
    EXPECT_FALSE(rs->closeNoThrow()) << "a close that lets the recordset go says it wrote nothing";
    EXPECT_TRUE(rs->isOpen());
    EXPECT_TRUE(rs->isRowChanged()) << "what was typed is still there";

    // cancelUpdate drops the pending value, so the next move writes nothing and the other
    // connection's note stands.
    rs->cancelUpdate();
    rs->moveNext();
    EXPECT_EQ(storedNote(1), Variant("theirs"));
    EXPECT_TRUE(rs->closeNoThrow());
    EXPECT_FALSE(rs->isOpen());
}

TEST_P(WriteBack, SecondCloneWritingTheSameFieldOfARowIsAConflict) {
    struct Case {
        const char* name;
        // When true, both clones start their edits from the same value read; otherwise the second
        // starts only after the first has written.
        bool secondSetsBeforeFirstWrites;  // both edits begin on the same value read
    };
    const Case cases[] = {{"EditsOverlap", true}, {"SecondStartsAfterTheFirstWrote", false}};
    createTimTable(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = openForEdit();
        auto second = first->clone();
        first->setValue("Note", "first");
        if (c.secondSetsBeforeFirstWrites) {
            second->setValue("Note", "second");
        }
        first->update();
        if (c.secondSetsBeforeFirstWrites) {
            // The second clone's edit was based on a value the first clone has since replaced, so
            // writing it would silently undo the first write.
            EXPECT_THROW(second->update(), ConflictError) << "the first clone's write must stand";
            EXPECT_EQ(storedNote(1), Variant("first"));
            EXPECT_EQ(second->value("Note"), Variant("second")) << "what was typed is kept";
            second->cancelUpdate();
        } else {
            second->setValue("Note", "second");
            second->update();  // it saw the first write before it changed the field
            EXPECT_EQ(storedNote(1), Variant("second"));
        }
        EXPECT_FALSE(second->isRowChanged());
        first->close();
        second->close();
        // Puts the note back for the next case, after both clones are closed.
        m_conn->execute("UPDATE TimTable SET Note = 'note 1' WHERE TimID = 1");
    }
}

TEST_P(WriteBack, ClonesWritingDifferentFieldsOfARowKeepBoth) {
    createTimTable(1);
    auto first = openForEdit();
    auto second = first->clone();
    first->setValue("Note", "first");
    // The clones change different fields of one row; both writes must stand, since neither
    // overwrites the other's field.
    second->setValue("TimPid", std::int32_t{9});
    first->update();
    second->update();
    auto stored = m_db.connect()->openRecordset("SELECT Note, TimPid FROM TimTable",
                                                data::CursorType::Static);
    EXPECT_EQ(stored->value(0), Variant("first"));
    EXPECT_EQ(stored->value(1), Variant(std::int32_t{9}));
}

TEST_P(WriteBack, RowDeletedByAnotherConnectionIsAConflict) {
    createTimTable(1);
    auto rs = openForEdit();
    // Another connection deletes the row, so the UPDATE through its key has nothing to change, and
    // the typed value is kept.
    m_db.connect()->execute("DELETE FROM TimTable WHERE TimID = 1");
    rs->setValue("Note", "mine");
    EXPECT_THROW(rs->update(), ConflictError);
    EXPECT_EQ(rs->value("Note"), Variant("mine"));
}

TEST_P(WriteBack, RowLockedByAnotherWorkstationIsBusyAfterTheConnectionsWaitAndKeepsTheChange) {
    createTimTable(2);
    // Limits how long a write waits for another session's lock to 100 ms.
    m_conn->setBusyTimeout(std::chrono::milliseconds(100));
    EXPECT_EQ(m_conn->busyTimeout(), std::chrono::milliseconds(100));
    auto rs = openForEdit();
    auto holder = m_db.connect();
    {
        // Holds an open transaction on another connection whose UPDATE locks row 1 until the scope
        // ends.
        data::Transaction saving(*holder);
        holder->execute("UPDATE TimTable SET TimPid = 8 WHERE TimID = 1");
        rs->setValue("Note", "mine");
        try {
            // The write has to wait for that lock, gives up after the timeout with BusyError, and
            // stays on row 0 with its change pending.
            rs->moveNext();
            FAIL() << "the write did not wait for the other workstation's lock";
        } catch (const data::BusyError& error) {
            EXPECT_NE(error.description().find("another workstation is saving"), std::string::npos)
                << error.description();
        }
        EXPECT_EQ(rs->currentRow(), 0);
        EXPECT_TRUE(rs->isRowChanged());
        EXPECT_EQ(rs->value("Note"), Variant("mine"));
    }  // the other workstation gives up its save
    // With the other transaction ended, the same pending change is written on the next move.
    rs->moveNext();
    EXPECT_EQ(storedNote(1), Variant("mine"));
}

TEST_P(WriteBack, ChangeToAColumnThisRowDidNotWriteIsNoConflict) {
    createTimTable(1);
    auto rs = openForEdit();
    // Only TimPid changes elsewhere; the write checks just the column it writes, Note, so no
    // conflict arises.
    m_db.connect()->execute("UPDATE TimTable SET TimPid = 8 WHERE TimID = 1");
    rs->setValue("Note", "mine");
    rs->update();
    EXPECT_EQ(storedNote(1), Variant("mine"));
}

TEST_P(WriteBack, ColumnsWithoutAKeyedBaseTableAreReadOnly) {
    struct Case {
        const char* name;
        const char* sql;
        const char* field;
        LockType lock;
    };
    // A computed column, a result without the key, a table with no primary key and a ReadOnly lock
    // each leave the field without a row key to write through.
    const Case cases[] = {
        {"Expression", "SELECT TimID, TimPid + 1 AS NextPid FROM TimTable", "NextPid",
         LockType::Optimistic},
        {"KeyNotInResult", "SELECT Note FROM TimTable", "Note", LockType::Optimistic},
        {"TableWithoutPrimaryKey", "SELECT * FROM Unkeyed", "Note", LockType::Optimistic},
        {"ReadOnlyLock", "SELECT * FROM TimTable", "Note", LockType::ReadOnly},
    };
    createTimTable(1);
    m_conn->execute("CREATE TABLE Unkeyed (Id INTEGER, Note VARCHAR(20))");
    m_conn->execute("INSERT INTO Unkeyed VALUES (1, 'x')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = openStatic(c.sql, c.lock);
        // Each such field reports itself as not writable, and setValue throws before anything
        // becomes pending.
        EXPECT_FALSE(rs->isFieldWritable(rs->fieldIndex(c.field)));
        EXPECT_THROW(rs->setValue(c.field, Variant("changed")), RecordsetError);
        EXPECT_FALSE(rs->isRowChanged());
    }
    auto keyed = openForEdit();
    EXPECT_TRUE(keyed->isFieldWritable(keyed->fieldIndex("Note")));
}

// A value is written through the key of the row it was read from: only a plain column of a table
// that the statement names once, beside that table's key, can be written.
TEST_P(WriteBack, OnlyAPlainColumnOfATableNamedOnceIsWritten) {
    struct Case {
        const char* name;
        const char* sql;
        const char* field;
        bool writable;
    };
    // A field is writable only when it is a plain column of a table the statement names once,
    // beside that table's key. Self-joins name TimTable twice, so no mention can be chosen, and
    // that holds even with the other mention's key present. Scalar subqueries, derived tables and
    // UNION results have no base row to write back to. A mention of the same table inside a
    // subquery of WHERE does not count.
    const Case cases[] = {
        {"Star", "SELECT * FROM TimTable ORDER BY TimID", "Note", true},
        {"AliasedColumnBesideAJoinedTable",
         "SELECT TimTable.TimID, TimTable.Note AS [The Note], xPaTB.pLasNam FROM TimTable "
         "INNER JOIN PaTable AS xPaTB ON TimTable.TimPid = xPaTB.PID ORDER BY TimTable.TimID",
         "The Note", true},
        {"BareAlias", "SELECT t.TimID, t.Note Remark FROM TimTable t ORDER BY t.TimID", "Remark",
         true},
        {"ParenthesisedJoin",
         "SELECT t.TimID, t.Note FROM (TimTable t LEFT JOIN PaTable p ON p.PID = t.TimPid) "
         "ORDER BY t.TimID",
         "Note", true},
        {"QualifiedStarBesideAnExpression",
         "SELECT t.*, p.pLasNam & '!' AS Name FROM TimTable t, PaTable p WHERE p.PID = t.TimPid "
         "ORDER BY t.TimID",
         "Note", true},
        {"SameTableInASubqueryOfTheCondition",
         "SELECT TimID, Note FROM TimTable WHERE TimID IN (SELECT MIN(TimID) FROM TimTable)",
         "Note", true},
        {"SelfJoin",
         "SELECT a.TimID, b.Note AS OtherNote FROM TimTable a INNER JOIN TimTable b "
         "ON b.TimID = a.TimID + 1",
         "OtherNote", false},
        {"SelfJoinWithTheKeyOfTheOtherMention",
         "SELECT b.TimID, a.Note FROM TimTable a INNER JOIN TimTable b ON b.TimID = a.TimID + 1",
         "Note", false},
        {"ScalarSubquery",
         "SELECT TimTable.TimID, (SELECT t2.Note FROM TimTable t2 WHERE t2.TimID = "
         "TimTable.TimID + 1) AS [Clock In] FROM TimTable ORDER BY TimTable.TimID",
         "Clock In", false},
        {"ColumnOfADerivedTable",
         "SELECT a.TimID, x.Note FROM TimTable a, (SELECT Note FROM TimTable WHERE TimID = 2) x "
         "ORDER BY a.TimID",
         "Note", false},
        {"DerivedTableWithAComputedKey",
         "SELECT x.id AS TimID, x.Note FROM (SELECT TimID - 1 AS id, Note FROM TimTable) x "
         "WHERE x.id = 1",
         "Note", false},
        {"Compound",
         "SELECT TimID, Note FROM TimTable WHERE TimID = 1 UNION SELECT TimID, Note FROM "
         "TimTable WHERE TimID = 3",
         "Note", false},
    };
    createTimTable(2);
    m_conn->execute("CREATE TABLE PaTable (PID INTEGER PRIMARY KEY, pLasNam VARCHAR(20))");
    m_conn->execute("INSERT INTO PaTable VALUES (7, 'Ames')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = openForEdit(c.sql);
        const std::int32_t field = rs->fieldIndex(c.field);
        EXPECT_EQ(rs->isFieldWritable(field), c.writable);
        // Writable cases must write without an error. The others must throw a RecordsetError whose
        // text says the field cannot be written.
        try {
            rs->setValue(field, Variant("changed"));
            rs->update();
            EXPECT_TRUE(c.writable) << "written";
        } catch (const RecordsetError& error) {
            EXPECT_FALSE(c.writable) << error.description();
            EXPECT_NE(error.description().find("cannot be written"), std::string::npos)
                << error.description();
        }
        // Only TimID 1's note may change, and only when writable; TimID 2 staying "note 2" shows
        // the write reached exactly one row through its key.
        EXPECT_EQ(storedNote(1), Variant(c.writable ? "changed" : "note 1"));
        EXPECT_EQ(storedNote(2), Variant("note 2"));
        m_conn->execute("UPDATE TimTable SET Note = 'note 1' WHERE TimID = 1");
    }
}

TEST_P(WriteBack, ConstraintRefusalKeepsTheRowPending) {
    createTimTable(2);
    auto rs = openForEdit();
    // TimID 2 already exists, so writing it breaks the primary key, and ConstraintError leaves the
    // row pending on 2.
    rs->setValue("TimID", std::int32_t{2});
    EXPECT_THROW(rs->moveNext(), data::ConstraintError);
    EXPECT_EQ(rs->value("TimID"), Variant(std::int32_t{2}));
    rs->setValue("TimID", std::int32_t{3});
    // With TimID 3 the write goes through. After requery, ordered by TimID, the rows are 2 and 3.
    rs->moveNext();
    rs->requery();
    EXPECT_EQ(rs->value("TimID"), Variant(std::int32_t{2}));
    rs->moveNext();
    EXPECT_EQ(rs->value("TimID"), Variant(std::int32_t{3}));
}

TEST_P(WriteBack, EnteredValueTakesTheColumnsKindBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        const char* field;
        Variant entered;
        Variant shown;
    };
    // A value takes the column's kind when it is set: the text "12" becomes the integer 12, 2.5
    // rounds half to even to 2, the integer 5 becomes the text "5", and an empty Variant becomes
    // Null. The value must read the same after update and requery.
    const Case cases[] = {
        {"NumberTextIntoInteger", "TimPid", Variant("12"), Variant(std::int32_t{12})},
        {"HalfRoundsToEven", "TimPid", Variant(2.5), Variant(std::int32_t{2})},
        {"NumberIntoText", "Note", Variant(std::int32_t{5}), Variant("5")},
        {"EmptyIsNull", "Note", Variant(), Variant::Null},
    };
    createTimTable(1);
    auto rs = openForEdit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rs->setValue(c.field, c.entered);
        EXPECT_EQ(rs->value(c.field), c.shown);
        rs->update();
        rs->requery();
        EXPECT_EQ(rs->value(c.field), c.shown) << "stored as shown";
    }
    // "seven" cannot become an integer, so setValue throws, and nothing is left pending because
    // every earlier case was already written.
    EXPECT_THROW(rs->setValue("TimPid", Variant("seven")), esd::Error);
    EXPECT_FALSE(rs->isRowChanged()) << "a refused value leaves nothing to write";
}

// Runs every write-back test once for each engine in AllBackends, named by BackendName.
INSTANTIATE_TEST_SUITE_P(Engines, WriteBack, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
