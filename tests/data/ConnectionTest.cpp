// Statements, errors, transactions and visibility between connections, on both engines.
#include <chrono>

#include "platform/data/DataError.h"
#include "platform/data/Database.h"
#include "platform/data/SqliteConnection.h"
#include "platform/data/Transaction.h"
#include "tests/data/TimeRecords.h"

namespace esd::test {
namespace {

using data::LockType;
using data::OpenType;

class ConnectionUse : public TimeRecordsTest {
protected:
    std::int32_t count(data::Connection& connection) {
        return connection.openRecordset("SELECT TimID FROM TimTable")->recordCount();
    }
    void insert(data::Connection& connection, std::int32_t id) {
        const Variant params[] = {Variant(id)};
        connection.execute("INSERT INTO TimTable (TimID, TimPid) VALUES (?, 7)", params);
    }
};

TEST_P(ConnectionUse, ExecuteReportsTheRowsItChanged) {
    createTimTable(3);
    // A statement that matches nothing returns 0 changed rows rather than failing.
    EXPECT_EQ(m_conn->execute("UPDATE TimTable SET Note = 'x' WHERE TimID >= 2"), 2);
    EXPECT_EQ(m_conn->execute("DELETE * FROM TimTable WHERE TimID = 99"), 0);
    EXPECT_EQ(m_conn->execute("CREATE TABLE Other (Id INTEGER)"), 0)
        << "a statement that changes no rows must not repeat an earlier count";
}

TEST_P(ConnectionUse, FailuresAreTypedAndLeaveTheConnectionUsable) {
    createTimTable(1);
    try {
        m_conn->openRecordset("SELECT * FROM NoSuchTable");
        FAIL() << "bad SQL must throw";
    } catch (const data::SqlError& error) {
        EXPECT_NE(error.sql().find("NoSuchTable"), std::string::npos);
        EXPECT_FALSE(error.engineCode().empty());
    }
    // Row 1 already exists, so this insert is refused as a ConstraintError, the typed subclass,
    // and not as a plain SqlError.
    EXPECT_THROW(insert(*m_conn, 1), data::ConstraintError);
    // Three values for two columns is a syntax-level failure, so it is an SqlError but not a
    // ConstraintError.
    EXPECT_THROW(m_conn->execute("INSERT INTO TimTable (TimID, TimPid) VALUES (2, 7, 9)"),
                 data::SqlError);
    // This insert succeeds after three failures, and the count of 2 shows that none of those
    // failures left a row behind.
    insert(*m_conn, 2);
    EXPECT_EQ(count(*m_conn), 2);
}

TEST_P(ConnectionUse, EachConstraintRefusalIsAConstraintError) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"DuplicateKey", "INSERT INTO Child (Id, ParentId, Label) VALUES (1, 1, 'again')"},
        {"MissingParent", "INSERT INTO Child (Id, ParentId, Label) VALUES (2, 99, 'orphan')"},
        {"NotNull", "INSERT INTO Child (Id, ParentId, Label) VALUES (3, 1, NULL)"},
        {"ParentStillReferenced", "DELETE FROM Parent WHERE Id = 1"},
    };
    m_conn->execute("CREATE TABLE Parent (Id INTEGER PRIMARY KEY)");
    m_conn->execute(
        "CREATE TABLE Child (Id INTEGER PRIMARY KEY, ParentId INTEGER REFERENCES Parent (Id), "
        "Label VARCHAR(10) NOT NULL)");
    m_conn->execute("INSERT INTO Parent VALUES (1)");
    m_conn->execute("INSERT INTO Child VALUES (1, 1, 'first')");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case is refused by a different rule: a duplicate primary key, a missing parent, a
        // NULL in a NOT NULL column, and a delete of a parent that a child still references. Each
        // must throw the same ConstraintError.
        EXPECT_THROW(m_conn->execute(c.sql), data::ConstraintError);
    }
    // Only the first child remains, so no refused statement changed the table.
    EXPECT_EQ(m_conn->openRecordset("SELECT * FROM Child")->recordCount(), 1);
}

TEST_P(ConnectionUse, TextHoldsOneStatementOnly) {
    // Trailing whitespace or a trailing comment after a single statement's semicolon is accepted
    // as one statement.
    m_conn->execute("CREATE TABLE Script (Id INTEGER PRIMARY KEY);  ");
    m_conn->execute("INSERT INTO Script VALUES (1); -- the first row");
    EXPECT_THROW(m_conn->execute("INSERT INTO Script VALUES (2); DELETE FROM Script"),
                 data::SqlError);
    EXPECT_THROW(m_conn->openRecordset("SELECT * FROM Script; DELETE FROM Script"), data::SqlError);
    // One row means the INSERT of value 2 did not run at all, even though it came before the
    // refused second statement.
    EXPECT_EQ(m_conn->openRecordset("SELECT * FROM Script;")->recordCount(), 1)
        << "nothing of a refused text ran";
}

TEST_P(ConnectionUse, SameTextAfterTheTableChangedDescribesTheNewColumns) {
    createTimTable(1);
    const char* sql = "SELECT * FROM TimTable";
    // The same SQL text is opened before and after the ALTER. Going from 6 to 7 fields shows the
    // column description is read again and not reused from the first open.
    EXPECT_EQ(m_conn->openRecordset(sql)->fieldCount(), 6);
    m_conn->execute("ALTER TABLE TimTable ADD COLUMN Extra INTEGER");
    auto rs = m_conn->openRecordset(sql);
    EXPECT_EQ(rs->fieldCount(), 7);
    EXPECT_TRUE(rs->value("Extra").isNull());
}

TEST_P(ConnectionUse, EveryCommittedChangeIsSeenAfterRefreshAndIdle) {
    createTimTable(1);
    auto other = m_db.connect();
    data::Database database(m_conn);
    auto before = database.openRecordset("SELECT * FROM TimTable", OpenType::Snapshot);
    {
        data::Transaction transaction(*other);
        insert(*other, 2);
        // The other connection's insert is not visible here while its transaction is still open.
        EXPECT_EQ(count(*m_conn), 1) << "an uncommitted change is not seen";
        transaction.commit();
    }
    // The two idle calls and refresh() come after the commit and before the read that must see it.
    database.idle(1);
    database.idle(8);
    m_conn->refresh();
    EXPECT_EQ(database.openRecordset("SELECT * FROM TimTable", OpenType::Snapshot)->recordCount(),
              2);
    // A recordset opened earlier keeps its count of 1 until requery() fetches again.
    EXPECT_EQ(before->recordCount(), 1) << "an open recordset keeps the rows it fetched";
    before->requery();
    EXPECT_EQ(before->recordCount(), 2);
}

// A bulk load binds thousands of parameters in one statement; each must reach its own column.
TEST_P(ConnectionUse, EveryParameterOfALongStatementTakesItsOwnValue) {
    createTimTable(0);
    constexpr std::int32_t Rows = 3000;
    std::string sql = "INSERT INTO TimTable (TimID, TimPid) VALUES ";
    std::vector<Variant> params;
    // With 3000 rows the statement binds 6000 parameters. Each row gets TimPid = TimID * 10 + 1,
    // so row 7 gets 71. The COUNT below equals 3000 only if every placeholder received its own
    // value in order.
    for (std::int32_t row = 1; row <= Rows; ++row) {
        sql += row == 1 ? "(?, ?)" : ", (?, ?)";
        params.emplace_back(row);
        params.emplace_back(row * 10 + 1);
    }
    EXPECT_EQ(m_conn->execute(sql, params), Rows);
    auto rs = m_conn->openRecordset(
        "SELECT COUNT(*) AS Matching FROM TimTable WHERE TimPid = TimID * 10 + 1");
    EXPECT_EQ(rs->value("Matching").asLong(), Rows);

    // One value for two placeholders must be refused rather than bound partly.
    const Variant tooFew[] = {Variant(Rows + 1)};
    EXPECT_THROW(m_conn->execute("INSERT INTO TimTable (TimID, TimPid) VALUES (?, ?)", tooFew),
                 data::SqlError);
}

TEST_P(ConnectionUse, TransactionRollsBackUnlessCommitted) {
    createTimTable(1);
    {
        // The transaction leaves scope without commit(), so its insert of row 2 is rolled back.
        data::Transaction transaction(*m_conn);
        insert(*m_conn, 2);
    }
    EXPECT_EQ(count(*m_conn), 1);
    {
        data::Transaction transaction(*m_conn);
        insert(*m_conn, 3);
        transaction.commit();
    }
    // A new connection sees the committed row 3, so the count of 2 is what is stored and not only
    // this connection's view.
    EXPECT_EQ(count(*m_db.connect()), 2);
}

TEST_P(ConnectionUse, DatabaseOpenTypesDecideWhatCanBeWritten) {
    struct Case {
        const char* name;
        const char* source;
        OpenType type;
        std::int32_t options;
        bool writable;
    };
    const Case cases[] = {
        {"Table", "TimTable", OpenType::Table, 0, true},
        {"Dynaset", "SELECT * FROM TimTable", OpenType::Dynaset, 0, true},
        {"DynasetReadOnly", "SELECT * FROM TimTable", OpenType::Dynaset, data::dbReadOnly, false},
        {"Snapshot", "SELECT * FROM TimTable", OpenType::Snapshot, 0, false},
    };
    createTimTable(2);
    data::Database database(m_conn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rs = database.openRecordset(c.source, c.type, c.options);
        EXPECT_EQ(rs->recordCount(), 2);
        // Only Table and a plain Dynaset let the Note field be written; the read-only option and
        // Snapshot both refuse it.
        EXPECT_EQ(rs->isFieldWritable(rs->fieldIndex("Note")), c.writable);
    }
    // A table name with a stray bracket must fail as SQL and not open some other source.
    EXPECT_THROW(database.openRecordset("TimTable] x", OpenType::Table), data::SqlError);
}

INSTANTIATE_TEST_SUITE_P(Engines, ConnectionUse, AllBackends, BackendName());

// The engine-specific cases. Two connections to one SQLite file; the first gives up waiting for
// a lock after 50 ms.
class SqliteLocking : public ::testing::Test {
protected:
    // m_conn and m_holder are already connected when the body runs, because members are
    // initialised in declaration order before the constructor body.
    SqliteLocking() {
        m_conn->execute("CREATE TABLE T (Id INTEGER PRIMARY KEY)");
        dynamic_cast<data::SqliteConnection&>(*m_conn).setBusyTimeout(
            std::chrono::milliseconds(50));
    }

    TestDatabase m_db{Backend::SQLite};
    std::shared_ptr<data::Connection> m_conn = m_db.connect();
    std::shared_ptr<data::Connection> m_holder = m_db.connect();
};

TEST_F(SqliteLocking, LockedFileIsABusyErrorAndUsableOnceReleased) {
    {
        data::Transaction writing(*m_holder);
        m_holder->execute("INSERT INTO T VALUES (1)");
        // The holder's open write transaction blocks this insert, which fails as BusyError after
        // the 50 ms wait.
        EXPECT_THROW(m_conn->execute("INSERT INTO T VALUES (2)"), data::BusyError);
        // A reader still gets through, and it sees 0 rows because the holder's insert is not
        // committed.
        EXPECT_EQ(m_conn->openRecordset("SELECT * FROM T")->recordCount(), 0)
            << "readers are not blocked by a writer";
    }
    // The writing transaction ended without commit(), so row 1 is gone, and this insert leaves
    // exactly one row.
    m_conn->execute("INSERT INTO T VALUES (2)");
    EXPECT_EQ(m_conn->openRecordset("SELECT * FROM T")->recordCount(), 1);
}

// A read-then-write in a transaction (the time clock's check for an open record) is safe only if
// no other writer can slip in between: the write lock is held from the start.
TEST_F(SqliteLocking, TransactionHoldsTheWriteLockBeforeItsFirstWrite) {
    data::Transaction reading(*m_holder);
    EXPECT_EQ(m_holder->openRecordset("SELECT * FROM T")->recordCount(), 0);
    // The holder has only read, yet the other connection's write is refused, so the lock is taken
    // when the transaction opens.
    EXPECT_THROW(m_conn->execute("INSERT INTO T VALUES (1)"), data::BusyError);
}

TEST(SqliteConnection, FileThatIsNoDatabaseIsAConnectionError) {
    TestDatabase db(Backend::SQLite);
    // The file path is the target with its "sqlite:" prefix removed.
    const std::string path = db.target().substr(std::string("sqlite:").size());
    {
        std::FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("this is plain text, not a database file, long enough for a header.....", file);
        std::fclose(file);
    }
    // The file exists but holds text, so connecting fails as ConnectionError and not at the first
    // statement.
    EXPECT_THROW(db.connect(), data::ConnectionError);
}

}  // namespace
}  // namespace esd::test
