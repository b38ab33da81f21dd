#pragma once
// The PostgreSQL engine behind Connection, over libpq. Only Connection::open and the engine's own
// tests use this header; libpq's types stay forward-declared so that nobody else sees them.
//
// Statements run through PQexecParams with every parameter sent as text and typed by the server
// from its place in the statement (a DateTime goes as "YYYY-MM-DD HH:MM:SS", which DATE, TIME and
// TIMESTAMP all accept; a Boolean as "1"/"0", which BOOLEAN and the integer types accept).
// Results are fetched whole, in text format, and decoded once by the column's type into a RowSet:
//   int2, int4 -> Integer; int8 -> BigInt; float4, float8, numeric -> Real; bool -> Boolean;
//   date -> Date (day number); time, timetz -> Time (second of the day, rounded);
//   timestamp, timestamptz -> DateTime (the session's local time, rounded to the second);
//   every other type -> Text (its PostgreSQL text form).
// Text format is chosen over binary so that any type a query returns can still be shown; the
// session is fixed to UTF-8 and ISO dates so that the decoders see one form only.
//
// Names: a result column keeps the spelling the statement writes (NameSpelling.h), although the
// server reports unquoted names folded to lower case.
//
// Origins: PQftable/PQftablecol name each result column's base table and column (a view's column
// names the view); the names are read from the catalogue once per table oid and cached for the
// life of the connection (a table renamed on the same connection keeps its old name here).
//
// Errors: SQLSTATE class 08, or a session the server dropped -> ConnectionError, with the
// server's SQLSTATE (57P01 for a shutdown, also when it arrived while the session was idle) and a
// description that says the practice database cannot be reached and why; class 23 ->
// ConstraintError; class 40, 55P03 (lock not available), 57014 (query cancelled) -> BusyError;
// anything else -> SqlError. A session the server ended while it was idle (a restart, a terminated
// backend) is found before the next statement is sent: outside a transaction that statement runs
// on a new session (PQreset) and fails only when no new session can be opened, with the server's
// SQLSTATE. A session lost while a statement was under way fails that statement (it may have run)
// and is reset by the next call. Session settings are applied again after a reset. A transaction
// open when the session dropped is lost: every call fails with ConnectionError (commit included)
// until the transaction is rolled back, so nothing runs outside it unnoticed.
//
// A text is one statement: a second one stacked on it is refused whole (SqlError).
//
// refresh(): nothing is cached across statements. In autocommit every statement is its own
// transaction with a fresh snapshot (READ COMMITTED), so a statement run after another session's
// commit sees it; refresh() has nothing to do.
//
// Inside a transaction, a failed statement leaves PostgreSQL's transaction aborted: later
// statements fail until the Transaction rolls back.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Connection.h"

struct pg_conn;
struct pg_result;

namespace esd::data {

// Opens a session; target is a libpq URL or key=value string. Failure: ConnectionError.
std::shared_ptr<Connection> openPostgres(const std::string& target);

class PgConnection : public Connection {
public:
    explicit PgConnection(const std::string& target);  // failure: ConnectionError
    ~PgConnection() override;

    Engine engine() const override { return Engine::PostgreSQL; }
    void refresh() override {}
    void setBusyTimeout(std::chrono::milliseconds timeout) override;
    std::chrono::milliseconds busyTimeout() const override { return m_busyTimeout; }

    std::shared_ptr<RowSet> fetch(const std::string& engineSql,
                                  std::span<const Variant> params) override;
    std::int64_t run(const std::string& engineSql, std::span<const Variant> params) override;
    std::vector<std::string> primaryKey(const std::string& table) override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;

    // The server process serving this session (pg_backend_pid), for diagnostics and tests.
    int backendPid() const;

private:
    struct ConnDeleter {
        void operator()(pg_conn* conn) const;
    };
    struct ResultDeleter {
        void operator()(pg_result* result) const;
    };
    using Result = std::unique_ptr<pg_result, ResultDeleter>;

    // A column's name as the catalog holds it (folded) and as its table declared it ("" when
    // folding lost nothing or no spelling was stored with the column).
    struct ColumnNames {
        std::string name;
        std::string declared;
    };
    // A base table's name and its columns by attribute number.
    struct TableNames {
        std::string table;
        std::unordered_map<int, ColumnNames> columns;
    };

    void configureSession();
    void ensureConnected(const std::string& sql, const char* operation);
    // Runs one statement; a failed result becomes the matching DataError.
    Result exec(const std::string& sql, std::span<const Variant> params, const char* operation);
    // Sends one statement on a live session; the result may be a failure (or null).
    Result send(const std::string& sql, std::span<const Variant> params, const char* operation);
    static bool succeeded(const pg_result* result);
    [[noreturn]] void fail(pg_result* result, const std::string& sql, const char* operation);
    std::shared_ptr<RowSet> decode(pg_result* result, const std::string& sql);
    // Stores the spelling of the mixed-case columns a CREATE TABLE declares as their comments,
    // for decode() to name them so in every later result (PostgreSQL folds them).
    void keepDeclaredSpelling(const std::string& engineSql);
    const TableNames* tableNames(unsigned int tableOid);

    static void noticeReceived(void* self, const pg_result* notice);

    // The FATAL error with which the server ended an idle session, until the session is reset.
    struct SessionEnd {
        std::string state;
        std::string message;
    };

    std::unique_ptr<pg_conn, ConnDeleter> m_conn;
    std::optional<SessionEnd> m_serverEnded;
    bool m_endReported = false;
    std::chrono::milliseconds m_busyTimeout{0};  // lock_timeout, applied again after a reset
    std::unordered_map<unsigned int, TableNames> m_tables;
    bool m_inTransaction = false;
    bool m_transactionLost = false;  // the session dropped inside the open transaction
};

}  // namespace esd::data
