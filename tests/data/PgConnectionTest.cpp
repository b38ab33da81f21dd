// The PostgreSQL engine on a real server (ESD_PG_URL): decoding by column type, parameters bound
// as text, origins and primary keys from the catalogue, error classes, a session the server drops,
// and a commit that the server turned into a rollback.
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/PgConnection.h"
#include "platform/data/Recordset.h"
#include "platform/data/RowSet.h"
#include "platform/data/Transaction.h"
#include "platform/values/DateTime.h"
#include "tests/data/PrivateCluster.h"
#include "tests/support/SessionEnding.h"
#include "tests/support/TestDatabase.h"

namespace {

using esd::DateTime;
using esd::Variant;
using esd::data::ColumnKind;
using esd::data::Connection;
using esd::data::DataError;
using esd::test::Backend;
using esd::test::TestDatabase;

// Names each parameterised case by its name field, so a failure reports a case such as SmallInt
// rather than an index; the names must stay unique and use only letters, digits and underscores.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Wraps Connection::fetch so callers can leave out the parameters; with none the statement is sent
// with an empty parameter list.
std::shared_ptr<esd::data::RowSet> fetch(Connection& connection, const std::string& sql,
                                         std::vector<Variant> params = {}) {
    return connection.fetch(sql, params);
}

// --- decoding by the column's type ---
struct DecodeCase {
    const char* name;
    // A query giving one row of one column, whose value is decoded.
    const char* sql;
    // The kind the result's first column must report, taken from the server's type for that
    // column.
    ColumnKind kind;
    // Compared by Variant equality: CountIsBigInt expects COUNT's BIGINT 2 to equal an int32 2,
    // while BigIntPast32Bits expects 8589934592 (2^33, too large for int32) as a double.
    Variant expected;
};

// Prints only the case's name when gtest shows a parameter, rather than the bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class PgDecoding : public ::testing::TestWithParam<DecodeCase> {};

// Each case builds its own TestDatabase and connection, so no case depends on another's state.
TEST_P(PgDecoding, GivesTheKindAndValue) {
    TestDatabase db(Backend::PostgreSQL);
    auto connection = db.connect();
    const auto rows = fetch(*connection, GetParam().sql);
    // ASSERT ends the case here, so value(0, 0) below is never read from an empty result.
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->columns().at(0).kind, GetParam().kind);
    EXPECT_EQ(rows->value(0, 0), GetParam().expected);
}

// TimeRoundedToSecond: 14:05:09.6 is 0.6 s past the second, so it comes back as 14:05:10;
// TimestampWithZoneAsShown expects the clock time as written, 08:30:00; the last three cases keep
// a typed NULL's kind and tell the empty string apart from NULL.
INSTANTIATE_TEST_SUITE_P(
    Types, PgDecoding,
    ::testing::Values(
        DecodeCase{"SmallInt", "SELECT CAST(-7 AS SMALLINT)", ColumnKind::Integer,
                   Variant(std::int32_t{-7})},
        DecodeCase{"Integer", "SELECT 2147483647", ColumnKind::Integer,
                   Variant(std::int32_t{2147483647})},
        DecodeCase{"CountIsBigInt", "SELECT COUNT(*) FROM (VALUES (1), (2)) AS v(x)",
                   ColumnKind::BigInt, Variant(std::int32_t{2})},
        DecodeCase{"BigIntPast32Bits", "SELECT CAST(8589934592 AS BIGINT)", ColumnKind::BigInt,
                   Variant(8589934592.0)},
        DecodeCase{"Numeric", "SELECT CAST(12.25 AS NUMERIC(6,2))", ColumnKind::Real,
                   Variant(12.25)},
        DecodeCase{"DoublePrecision", "SELECT CAST(0.1 AS DOUBLE PRECISION)", ColumnKind::Real,
                   Variant(0.1)},
        DecodeCase{"Boolean", "SELECT 1 < 2", ColumnKind::Boolean, Variant(true)},
        DecodeCase{"Text", "SELECT 'O''Brien'", ColumnKind::Text, Variant("O'Brien")},
        DecodeCase{"Varchar", "SELECT CAST('Zoë' AS VARCHAR(10))", ColumnKind::Text,
                   Variant("Zoë")},
        DecodeCase{"Date", "SELECT DATE '2026-12-05'", ColumnKind::Date,
                   Variant(DateTime::fromDate(2026, 12, 5))},
        DecodeCase{"DateBeforeDayZero", "SELECT DATE '1850-03-01'", ColumnKind::Date,
                   Variant(DateTime::fromDate(1850, 3, 1))},
        DecodeCase{"TimeRoundedToSecond", "SELECT TIME '14:05:09.6'", ColumnKind::Time,
                   Variant(DateTime::fromTime(14, 5, 10))},
        DecodeCase{"Timestamp", "SELECT TIMESTAMP '2026-12-05 08:30:00'", ColumnKind::DateTime,
                   Variant(DateTime::fromDateTime(2026, 12, 5, 8, 30, 0))},
        DecodeCase{"TimestampWithZoneAsShown",
                   "SELECT CAST(TIMESTAMP '2026-12-05 08:30:00' AS TIMESTAMPTZ)",
                   ColumnKind::DateTime, Variant(DateTime::fromDateTime(2026, 12, 5, 8, 30, 0))},
        DecodeCase{"OtherTypeAsText", "SELECT CAST('a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11' AS UUID)",
                   ColumnKind::Text, Variant("a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11")},
        DecodeCase{"TypedNull", "SELECT CAST(NULL AS DATE)", ColumnKind::Date, Variant::Null},
        DecodeCase{"EmptyTextIsNotNull", "SELECT CAST('' AS TEXT)", ColumnKind::Text,
                   Variant("")},
        DecodeCase{"NullText", "SELECT CAST(NULL AS TEXT)", ColumnKind::Text, Variant::Null}),
    caseName<DecodeCase>);

// --- parameters: bound as text, typed by the server from their place ---
struct ParameterCase {
    const char* name;
    // Spliced into the CREATE TABLE below to give the column its type.
    const char* columnType;
    // Bound as $1, both for the INSERT and for the WHERE of the count.
    Variant value;
    // What reading the column back must give.
    Variant stored;
};

void PrintTo(const ParameterCase& c, std::ostream* os) {
    *os << c.name;
}

class PgParameters : public ::testing::TestWithParam<ParameterCase> {};

TEST_P(PgParameters, RoundTripThroughATypedColumn) {
    TestDatabase db(Backend::PostgreSQL);
    auto connection = db.connect();
    // The column type is pasted into the DDL as it stands, since only values can be bound; it
    // comes from the case table, never from a parameter.
    connection->run(std::string("CREATE TABLE p (v ") + GetParam().columnType + ")", {});
    const std::vector<Variant> params{GetParam().value};
    // run returns the number of rows affected, one for a single-row INSERT.
    EXPECT_EQ(connection->run("INSERT INTO p (v) VALUES ($1)", params), 1);
    EXPECT_EQ(fetch(*connection, "SELECT v FROM p")->value(0, 0), GetParam().stored);
    // The same value as a WHERE parameter must match the stored row; for NullIntoInteger and
    // EmptyIsNull, v = NULL is unknown rather than true, so the count is 0, and 1 in every other
    // case.
    EXPECT_EQ(fetch(*connection, "SELECT COUNT(*) FROM p WHERE v = $1", params)->value(0, 0),
              Variant(std::int32_t{GetParam().stored.isNull() ? 0 : 1}));
}

// DateTimeIntoDateKeepsTheDay expects 08:00 to be dropped in a DATE column; DateTimeIntoTimestamp
// uses 1899-12-29, one day before 1899-12-30; TextIsNeverSpliced would end the statement and drop
// p were it pasted into the SQL, so reading it back whole shows it went as a value; EmptyIsNull
// expects a default Variant to bind as NULL.
INSTANTIATE_TEST_SUITE_P(
    Values, PgParameters,
    ::testing::Values(
        ParameterCase{"DateIntoDate", "DATE", Variant(DateTime::fromDate(2026, 12, 5)),
                      Variant(DateTime::fromDate(2026, 12, 5))},
        ParameterCase{"DateTimeIntoDateKeepsTheDay", "DATE",
                      Variant(DateTime::fromDateTime(2026, 12, 5, 8, 0, 0)),
                      Variant(DateTime::fromDate(2026, 12, 5))},
        ParameterCase{"TimeIntoTime", "TIME", Variant(DateTime::fromTime(13, 30, 5)),
                      Variant(DateTime::fromTime(13, 30, 5))},
        ParameterCase{"MidnightIntoTime", "TIME", Variant(DateTime::fromTime(0, 0, 0)),
                      Variant(DateTime::fromTime(0, 0, 0))},
        ParameterCase{"DateTimeIntoTimestamp", "TIMESTAMP",
                      Variant(DateTime::fromDateTime(1899, 12, 29, 6, 0, 0)),
                      Variant(DateTime::fromDateTime(1899, 12, 29, 6, 0, 0))},
        ParameterCase{"BooleanIntoBoolean", "BOOLEAN", Variant(true), Variant(true)},
        ParameterCase{"BooleanIntoInteger", "INTEGER", Variant(true), Variant(std::int32_t{1})},
        ParameterCase{"IntegerIntoInteger", "INTEGER", Variant(std::int16_t{-5}),
                      Variant(std::int32_t{-5})},
        ParameterCase{"DoubleIntoDouble", "DOUBLE PRECISION", Variant(0.1), Variant(0.1)},
        ParameterCase{"TextIsNeverSpliced", "TEXT", Variant("x'); DROP TABLE p; --"),
                      Variant("x'); DROP TABLE p; --")},
        ParameterCase{"NullIntoInteger", "INTEGER", Variant(Variant::Null), Variant::Null},
        ParameterCase{"EmptyIsNull", "TEXT", Variant(), Variant::Null}),
    caseName<ParameterCase>);

// --- origins and keys from the catalogue ---
TEST(PgCatalogue, NamesTheBaseColumnOfEachResultColumn) {
    TestDatabase db(Backend::PostgreSQL);
    auto connection = db.connect();
    connection->run("CREATE TABLE People (PersonID INTEGER PRIMARY KEY, FullName TEXT)", {});
    connection->run("CREATE VIEW PeopleView AS SELECT PersonID FROM People", {});
    // Four columns of different origin: an aliased base column, a plain one, a computed expression
    // and a column reached through a view.
    const auto rows = fetch(*connection,
                            "SELECT p.PersonID AS \"Key\", p.FullName, 1 + 1 AS two, v.PersonID "
                            "FROM People p LEFT JOIN PeopleView v ON v.PersonID = p.PersonID");
    const auto& columns = rows->columns();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[0].name, "Key");
    // baseTable and baseColumn come back in the server's folded lower case, and name the base
    // column, not the alias "Key".
    EXPECT_EQ(columns[0].baseTable + "." + columns[0].baseColumn, "people.personid");
    EXPECT_EQ(columns[1].baseTable + "." + columns[1].baseColumn, "people.fullname");
    // A computed column has no origin, so both parts are empty and the joined text is just the
    // dot.
    EXPECT_EQ(columns[2].baseTable + "." + columns[2].baseColumn, ".");
    // A view column names the view and its column, not the People table behind it.
    EXPECT_EQ(columns[3].baseTable + "." + columns[3].baseColumn, "peopleview.personid");
}

// PostgreSQL folds unquoted names; the spelling a CREATE TABLE wrote is kept with the table, so
// any later session names the columns as declared. A comment that is a remark is no spelling.
TEST(PgCatalogue, ColumnsAreNamedAsTheirTableDeclaresThemInEverySession) {
    TestDatabase db(Backend::PostgreSQL);
    auto connection = db.connect();
    // The DEFAULT holds a comma and parentheses inside quotes, and the table ends with a named
    // constraint rather than a column, yet the expected list below still holds exactly the five
    // columns.
    connection->run(
        "CREATE TABLE People (PersonID INTEGER, FullName TEXT DEFAULT 'a, (b)', "
        "\"Front Desk\" TEXT, note TEXT, HomeOffice INTEGER, CONSTRAINT PeopleKey PRIMARY KEY "
        "(PersonID))",
        {});
    // After this remark is set, HomeOffice is expected to come back folded as homeoffice, not as
    // declared.
    connection->run("COMMENT ON COLUMN People.HomeOffice IS 'where the pay slips go'", {});
    // A second connection, so the names cannot come from anything the creating session kept.
    auto other = db.connect();
    const auto rows = fetch(*other, "SELECT * FROM People");
    std::vector<std::string> names;
    for (const auto& column : rows->columns()) {
        names.push_back(column.name);
    }
    // "Front Desk" was quoted, so it keeps its case and space; note was declared in lower case
    // already.
    EXPECT_EQ(names, (std::vector<std::string>{"PersonID", "FullName", "Front Desk", "note",
                                               "homeoffice"}));
}

TEST(PgCatalogue, GivesPrimaryKeysInKeyOrder) {
    TestDatabase db(Backend::PostgreSQL);
    auto connection = db.connect();
    // The key lists OffLoc before Sec, the reverse of their order in the table, so key order and
    // column order give different answers.
    connection->run("CREATE TABLE Settings (Sec TEXT, OffLoc INTEGER, Val TEXT, "
                    "PRIMARY KEY (OffLoc, Sec))",
                    {});
    connection->run("CREATE TABLE Loose (Val TEXT)", {});
    // Names come back folded to lower case, in the order the PRIMARY KEY clause gave.
    EXPECT_EQ(connection->primaryKey("Settings"), (std::vector<std::string>{"offloc", "sec"}));
    // The table name is matched without regard to case.
    EXPECT_EQ(connection->primaryKey("settings"), (std::vector<std::string>{"offloc", "sec"}));
    // A table without a key and a table that does not exist both give an empty list rather than an
    // error.
    EXPECT_TRUE(connection->primaryKey("Loose").empty());
    EXPECT_TRUE(connection->primaryKey("Nowhere").empty());
}

// --- errors ---
enum class ErrorClass { Sql, Constraint, Busy, Connection };

ErrorClass classOf(const DataError& error) {
    // Each subclass is tried before the SqlError fallback, so an error counts as Sql only when it
    // is none of the other three.
    if (dynamic_cast<const esd::data::ConstraintError*>(&error) != nullptr) {
        return ErrorClass::Constraint;
    }
    if (dynamic_cast<const esd::data::BusyError*>(&error) != nullptr) {
        return ErrorClass::Busy;
    }
    if (dynamic_cast<const esd::data::ConnectionError*>(&error) != nullptr) {
        return ErrorClass::Connection;
    }
    // Anything left must still be an SqlError; otherwise the test fails here, though Sql is
    // returned anyway.
    EXPECT_NE(dynamic_cast<const esd::data::SqlError*>(&error), nullptr);
    return ErrorClass::Sql;
}

struct ErrorCase {
    const char* name;
    const char* sql;
    ErrorClass expected;
    // The five-character SQLSTATE the server sent, expected as engineCode().
    const char* sqlState;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class PgErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PgErrors, MapToTheDataErrorClassWithStatementAndOperation) {
    TestDatabase db(Backend::PostgreSQL);
    auto connection = db.connect();
    // The key on id and NOT NULL on name give DuplicateKey and NotNull something to break; row 1
    // is already there for the duplicate.
    connection->run("CREATE TABLE k (id INTEGER PRIMARY KEY, name TEXT NOT NULL)", {});
    connection->run("INSERT INTO k VALUES (1, 'one')", {});
    // 50 ms, so pg_sleep(5) in StatementTimeout is cancelled with 57014 long before five seconds
    // pass.
    connection->run("SET statement_timeout = 50", {});
    try {
        connection->run(GetParam().sql, {});
        // Reached only if run did not throw.
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_EQ(classOf(error), GetParam().expected) << error.what();
        EXPECT_EQ(error.engineCode(), GetParam().sqlState);
        // The error carries the statement exactly as given, and the operation "execute" for run.
        EXPECT_EQ(error.sql(), GetParam().sql);
        EXPECT_EQ(error.operation(), "execute");
    }
}

// ParameterWithoutValue sends $1 with no value bound; the server refuses it as a protocol
// violation, 08P01, which is still expected to map to Sql, not Connection.
INSTANTIATE_TEST_SUITE_P(
    Statements, PgErrors,
    ::testing::Values(
        ErrorCase{"Syntax", "SELEC 1", ErrorClass::Sql, "42601"},
        ErrorCase{"UnknownTable", "SELECT * FROM nowhere", ErrorClass::Sql, "42P01"},
        ErrorCase{"DuplicateKey", "INSERT INTO k VALUES (1, 'again')", ErrorClass::Constraint,
                  "23505"},
        ErrorCase{"NotNull", "INSERT INTO k VALUES (2, NULL)", ErrorClass::Constraint, "23502"},
        ErrorCase{"StatementTimeout", "SELECT pg_sleep(5)", ErrorClass::Busy, "57014"},
        ErrorCase{"ParameterWithoutValue", "SELECT $1", ErrorClass::Sql, "08P01"}),
    caseName<ErrorCase>);

TEST(PgSessions, LockHeldByAnotherSessionIsBusy) {
    TestDatabase db(Backend::PostgreSQL);
    auto holder = db.connect();
    auto waiter = db.connect();
    holder->run("CREATE TABLE k (id INTEGER PRIMARY KEY)", {});
    holder->run("INSERT INTO k VALUES (1)", {});
    // The transaction keeps holder's row lock from the UPDATE below until it is destroyed at the
    // end of the test.
    esd::data::Transaction transaction(*holder);
    holder->run("UPDATE k SET id = 2 WHERE id = 1", {});
    // Without a timeout the waiter would block until holder's transaction ends, which happens only
    // after the expectation; 50 ms makes it give up.
    waiter->run("SET lock_timeout = 50", {});
    EXPECT_THROW(waiter->run("UPDATE k SET id = 3 WHERE id = 1", {}), esd::data::BusyError);
}

void endSession(Connection& admin, Connection& victim) {
    // pg_terminate_backend ends the idle session as a shutdown or restart of the server does:
    // FATAL 57P01 (administrator command), then the socket closes.
    const auto pid = dynamic_cast<esd::data::PgConnection&>(victim).backendPid();
    // The second argument makes the server wait up to 5000 ms for the backend to exit, so the
    // victim's session is already gone when this returns.
    fetch(admin, "SELECT pg_terminate_backend($1, 5000)", {Variant(std::int32_t{pid})});
}

struct EndedSessionCase {
    const char* name;
    bool read;           // a SELECT; otherwise an INSERT
    bool inTransaction;  // the session ends with a transaction open
};

void PrintTo(const EndedSessionCase& c, std::ostream* os) {
    *os << c.name;
}

class PgEndedSession : public ::testing::TestWithParam<EndedSessionCase> {};

// Outside a transaction the statement that finds the session ended runs once on a new session;
// inside one the transaction is gone, which its caller learns with the server's SQLSTATE.
TEST_P(PgEndedSession, StatementRunsOnANewSessionUnlessATransactionWasOpen) {
    const EndedSessionCase& c = GetParam();
    TestDatabase db(Backend::PostgreSQL);
    auto victim = db.connect();
    auto admin = db.connect();
    victim->run("CREATE TABLE k (id INTEGER)", {});
    // The backend's process id before the session ends, to show afterwards that another session
    // took over.
    const auto pid = dynamic_cast<esd::data::PgConnection&>(*victim).backendPid();
    // run returns a row count, wrapped as a double Variant, so a read and a write can be compared
    // through one lambda.
    const auto statement = [&] {
        if (c.read) {
            return fetch(*victim, "SELECT COUNT(*) FROM k")->value(0, 0);
        }
        return Variant(static_cast<double>(victim->run("INSERT INTO k VALUES (2)", {})));
    };
    // Optional, so the transaction exists only in the cases that open one and can be ended at a
    // chosen point with reset.
    std::optional<esd::data::Transaction> transaction;
    if (c.inTransaction) {
        transaction.emplace(*victim);
        // This row belongs to the open transaction and is lost with the session.
        victim->run("INSERT INTO k VALUES (1)", {});
    }
    endSession(*admin, *victim);

    if (!c.inTransaction) {
        // Read finds 0 rows in k; Write reports 1 row inserted.
        EXPECT_EQ(statement(), c.read ? Variant(std::int32_t{0}) : Variant(1.0));
        EXPECT_NE(dynamic_cast<esd::data::PgConnection&>(*victim).backendPid(), pid);
        // Counted from admin's session: 1 for Write shows the INSERT ran exactly once, 0 for Read
        // that nothing was written.
        EXPECT_EQ(fetch(*admin, "SELECT COUNT(*) FROM k")->value(0, 0),
                  Variant(std::int32_t{c.read ? 0 : 1}));
        return;
    }
    try {
        statement();
        // Reached only if the statement did not throw, having run on a new session in autocommit.
        FAIL() << "the statement ran outside the transaction its caller opened";
    } catch (const esd::data::ConnectionError& error) {
        EXPECT_EQ(error.engineCode(), "57P01");
        // The description is expected to tell the user in words, not only by code, that the
        // database cannot be reached and why.
        EXPECT_NE(error.description().find("The practice database cannot be reached"),
                  std::string::npos) << error.description();
        EXPECT_NE(error.description().find("shut down or restarted"), std::string::npos)
            << error.description();
    }
    // The server already rolled the transaction back, so committing must fail rather than report
    // success.
    EXPECT_THROW(transaction->commit(), esd::data::ConnectionError);
    transaction.reset();
    // 0 rows: neither the INSERT inside the transaction nor the statement after the drop was
    // written.
    EXPECT_EQ(fetch(*admin, "SELECT COUNT(*) FROM k")->value(0, 0), Variant(std::int32_t{0}));
}

// Every combination of read or write, with or without an open transaction.
INSTANTIATE_TEST_SUITE_P(
    Statements, PgEndedSession,
    ::testing::Values(EndedSessionCase{"Read", true, false}, EndedSessionCase{"Write", false, false},
                      EndedSessionCase{"ReadInTransaction", true, true},
                      EndedSessionCase{"WriteInTransaction", false, true}),
    caseName<EndedSessionCase>);

// A write that was sent may have run when its session ends: it is never sent again.
TEST(PgSessions, WriteUnderWayWhenTheSessionEndsFailsAndIsNotSentAgain) {
    TestDatabase db(Backend::PostgreSQL);
    auto victim = db.connect();
    auto holder = db.connect();
    auto admin = db.connect();
    victim->run("CREATE TABLE k (id INTEGER PRIMARY KEY, n INTEGER)", {});
    victim->run("INSERT INTO k VALUES (1, 0)", {});
    // Built in place around holder, so the other thread can end it with reset.
    std::optional<esd::data::Transaction> holding(std::in_place, *holder);
    // An UPDATE that changes nothing still takes the row lock, which victim's UPDATE below then
    // waits for.
    holder->run("UPDATE k SET n = n WHERE id = 1", {});
    const std::int32_t pid = dynamic_cast<esd::data::PgConnection&>(*victim).backendPid();
    // Once the write waits for the row, its session is ended and the row let go: a write sent
    // again would run at once.
    std::thread ender([&] {
        esd::test::endSessionOnceItWaitsForALock(*admin, pid);
        // The lock is let go only after victim's session is ended; in the other order victim's
        // UPDATE would simply succeed.
        holding.reset();
    });
    // Blocks in this thread until the session is ended underneath it.
    EXPECT_THROW(victim->run("UPDATE k SET n = n + 1 WHERE id = 1", {}),
                 esd::data::ConnectionError);
    // Joined before checking, so holder's transaction has ended when admin reads the row.
    ender.join();
    // n is still 0: the UPDATE neither ran before its session ended nor was sent again on a new
    // one.
    EXPECT_EQ(fetch(*admin, "SELECT n FROM k")->value(0, 0), Variant(std::int32_t{0}));
    // The next statement runs again and updates the one row.
    EXPECT_EQ(victim->run("UPDATE k SET n = n + 1 WHERE id = 1", {}), 1);
}

struct RestartCase {
    const char* name;
    bool read;
    bool inTransaction;
    bool backBeforeTheStatement;  // otherwise the server is still stopped when it is sent
};

void PrintTo(const RestartCase& c, std::ostream* os) {
    *os << c.name;
}

// The server of a cluster of this suite's own is stopped (and started again) between two
// statements of an idle session.
class PgRestart : public ::testing::TestWithParam<RestartCase> {
protected:
    // One cluster serves all four cases; it is made before the first and stopped through its
    // destructor after the last.
    static void SetUpTestSuite() { s_cluster = std::make_unique<esd::test::PrivateCluster>(); }
    static void TearDownTestSuite() { s_cluster.reset(); }
    // Static, so SetUpTestSuite, TearDownTestSuite and every case share the one cluster.
    static std::unique_ptr<esd::test::PrivateCluster> s_cluster;
};
std::unique_ptr<esd::test::PrivateCluster> PgRestart::s_cluster;

TEST_P(PgRestart, StatementAfterARestartRunsOnceUnlessATransactionWasOpen) {
    const RestartCase& c = GetParam();
    // Opened by URL rather than through TestDatabase, since the session must reach the private
    // cluster.
    auto session = Connection::open(s_cluster->url());
    // The cluster outlives each case, so k may remain from the case before.
    session->run("DROP TABLE IF EXISTS k", {});
    session->run("CREATE TABLE k (id INTEGER)", {});
    const auto statement = [&] {
        if (c.read) {
            return fetch(*session, "SELECT COUNT(*) FROM k")->value(0, 0);
        }
        return Variant(static_cast<double>(session->run("INSERT INTO k VALUES (2)", {})));
    };
    std::optional<esd::data::Transaction> transaction;
    if (c.inTransaction) {
        transaction.emplace(*session);
        session->run("INSERT INTO k VALUES (1)", {});
    }
    s_cluster->stop();
    if (c.backBeforeTheStatement) {
        s_cluster->start();
    }

    // Only a statement with no open transaction, sent once the server is back, runs on a new
    // session; the other paths must fail.
    if (c.backBeforeTheStatement && !c.inTransaction) {
        EXPECT_EQ(statement(), c.read ? Variant(std::int32_t{0}) : Variant(1.0));
    } else {
        try {
            statement();
            // ADD_FAILURE rather than FAIL, so the case goes on to start the server again; FAIL
            // would return and leave it stopped for later cases.
            ADD_FAILURE() << "the statement ran";
        } catch (const esd::data::ConnectionError& error) {
            EXPECT_EQ(error.engineCode(), "57P01");
            EXPECT_NE(error.description().find("shut down or restarted"), std::string::npos)
                << error.description();
        }
        // In ReadWhileTheServerIsStopped the server is started only now, so the checks below and
        // later cases find it running.
        if (!c.backBeforeTheStatement) {
            s_cluster->start();
        }
        if (transaction) {
            EXPECT_THROW(transaction->commit(), esd::data::ConnectionError);
            transaction.reset();
        }
    }
    // Counted from a new session: the bool gives 1 only for Write, where !read,
    // backBeforeTheStatement and !inTransaction all hold; WriteInTransaction gives 0, since its
    // rows went with the session, and the reads wrote nothing.
    auto other = Connection::open(s_cluster->url());
    EXPECT_EQ(fetch(*other, "SELECT COUNT(*) FROM k")->value(0, 0),
              Variant(std::int32_t{!c.read && c.backBeforeTheStatement && !c.inTransaction}));
    // Whatever failed, the session is usable again with the server back.
    EXPECT_EQ(session->run("INSERT INTO k VALUES (3)", {}), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, PgRestart,
    ::testing::Values(RestartCase{"Read", true, false, true},
                      RestartCase{"Write", false, false, true},
                      RestartCase{"WriteInTransaction", false, true, true},
                      RestartCase{"ReadWhileTheServerIsStopped", true, false, false}),
    caseName<RestartCase>);

TEST(PgSessions, RowLeftWhileTheSessionIsGoneKeepsItsChangeAndTheNextMoveWritesIt) {
    TestDatabase db(Backend::PostgreSQL);
    auto victim = db.connect();
    auto admin = db.connect();
    victim->run("CREATE TABLE k (id INTEGER PRIMARY KEY, note VARCHAR(20))", {});
    victim->run("INSERT INTO k VALUES (1, 'stored'), (2, 'other')", {});
    // A static cursor with optimistic locking, positioned on row 0 (id 1).
    auto rows = victim->openRecordset("SELECT id, note FROM k ORDER BY id",
                                      esd::data::CursorType::Static, esd::data::LockType::Optimistic);
    // Edits row 0 in the recordset only; the change waits to be written until the cursor moves.
    rows->setValue("note", "typed");
    {
        // The session ends inside a transaction, so the write goes with it.
        esd::data::Transaction transaction(*victim);
        endSession(*admin, *victim);

        // Moving would first write the pending edit; it fails with the session gone, and the
        // recordset is expected to stay on row 0 with the edit kept.
        EXPECT_THROW(rows->moveNext(), esd::data::ConnectionError);
        EXPECT_EQ(rows->currentRow(), 0);
        EXPECT_TRUE(rows->isRowChanged());
        EXPECT_EQ(rows->value("note"), Variant("typed"));
    }
    // With the ended transaction destroyed, the move writes the pending note, and admin then reads
    // it from the table.
    rows->moveNext();
    EXPECT_EQ(fetch(*admin, "SELECT note FROM k WHERE id = 1")->value(0, 0), Variant("typed"));
}

TEST(PgSessions, TransactionCutByADroppedSessionIsNeverReportedCommitted) {
    TestDatabase db(Backend::PostgreSQL);
    auto victim = db.connect();
    auto admin = db.connect();
    victim->run("CREATE TABLE k (id INTEGER)", {});
    {
        esd::data::Transaction transaction(*victim);
        victim->run("INSERT INTO k VALUES (1)", {});
        const auto pid = dynamic_cast<esd::data::PgConnection&>(*victim).backendPid();
        // Ends the session directly, as endSession does, while the transaction and its row are
        // open.
        fetch(*admin, "SELECT pg_terminate_backend($1, 5000)", {Variant(std::int32_t{pid})});
        // The first statement after the drop learns of it.
        EXPECT_THROW(victim->run("INSERT INTO k VALUES (2)", {}), esd::data::ConnectionError);
        // The reset session must not run this in autocommit, outside the caller's transaction.
        EXPECT_THROW(victim->run("INSERT INTO k VALUES (3)", {}), esd::data::ConnectionError);
        // The server already rolled the work back, so commit must fail rather than claim the row
        // was stored.
        EXPECT_THROW(transaction.commit(), esd::data::ConnectionError);
    }
    // 0 rows: the INSERT of 1 went with the dropped session.
    EXPECT_EQ(fetch(*admin, "SELECT COUNT(*) FROM k")->value(0, 0), Variant(std::int32_t{0}));
    // With the transaction object destroyed, statements on victim run again.
    EXPECT_EQ(victim->run("INSERT INTO k VALUES (4)", {}), 1);
}

TEST(PgSessions, UnreachableServerIsAConnectionError) {
    // Port 1 on the loopback address is expected to have no server; connect_timeout=2 bounds the
    // wait to two seconds.
    EXPECT_THROW(Connection::open("postgresql://esd@127.0.0.1:1/postgres?connect_timeout=2"),
                 esd::data::ConnectionError);
}

TEST(PgSessions, CommitOfATransactionWithAFailedStatementIsAnError) {
    TestDatabase db(Backend::PostgreSQL);
    auto connection = db.connect();
    connection->run("CREATE TABLE k (id INTEGER PRIMARY KEY)", {});
    {
        esd::data::Transaction transaction(*connection);
        connection->run("INSERT INTO k VALUES (1)", {});
        // The duplicate key fails this statement, and on the server it aborts the whole
        // transaction.
        EXPECT_THROW(connection->run("INSERT INTO k VALUES (1)", {}), esd::data::ConstraintError);
        // The server answers COMMIT of an aborted transaction by rolling it back, and the
        // connection is expected to report that as an SqlError, not as success.
        EXPECT_THROW(transaction.commit(), esd::data::SqlError);
    }
    // 0 rows: the first INSERT of 1 went with the rollback too.
    EXPECT_EQ(fetch(*connection, "SELECT COUNT(*) FROM k")->value(0, 0), Variant(std::int32_t{0}));
    // The session is usable again after the failed commit.
    EXPECT_EQ(connection->run("INSERT INTO k VALUES (1)", {}), 1);
}

TEST(PgSessions, AStatementSeesWhatAnotherSessionCommitted) {
    TestDatabase db(Backend::PostgreSQL);
    auto reader = db.connect();
    auto writer = db.connect();
    writer->run("CREATE TABLE k (id INTEGER)", {});
    // reader first sees k empty.
    EXPECT_EQ(fetch(*reader, "SELECT COUNT(*) FROM k")->value(0, 0), Variant(std::int32_t{0}));
    writer->run("INSERT INTO k VALUES (1)", {});
    // refresh is called between the two reads, before reader looks at k again.
    reader->refresh();
    EXPECT_EQ(fetch(*reader, "SELECT COUNT(*) FROM k")->value(0, 0), Variant(std::int32_t{1}));
}

}  // namespace
