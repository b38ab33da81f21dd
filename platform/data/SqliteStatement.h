#pragma once
// One prepared SQLite statement, finalized by its owner, with the binding rules of the engine:
// Null and Empty bind as NULL, Booleans as 0/1, dates as the ISO text of their form (a date alone
// as 'YYYY-MM-DD', a value on day 0 as 'HH:MM:SS', anything else as 'YYYY-MM-DD HH:MM:SS'),
// which is how the engine stores them (IsoDateText.h). Internal to the SQLite engine.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/values/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace esd::data {

// Throws the DataError subclass that matches an SQLite result code: busy/locked -> BusyError,
// constraint -> ConstraintError, cannot open / not a database / I/O -> ConnectionError, anything
// else -> SqlError. The message is the engine's own.
[[noreturn]] void throwSqliteError(sqlite3* db, int resultCode, const std::string& sql,
                                   const std::string& operation);

class SqliteStatement {
public:
    // Prepares the first statement of `sql`; `rest` receives what follows it. Persistent
    // statements are meant to be kept (the cache); the others are used once.
    SqliteStatement(sqlite3* db, std::string_view sql, bool persistent, std::string_view& rest);

    sqlite3_stmt* handle() const { return m_statement.get(); }
    const std::string& sql() const { return m_sql; }

    // Binds the parameters: "?NNN" takes params[NNN-1], a plain "?" the next in order. Fewer
    // values than the text has parameters is an SqlError; values past the last are unused.
    void bind(std::span<const Variant> params);
    // Steps once; true while a row is available. Engine failures throw (see above).
    bool step(const char* operation);
    // Ends the run: resets the statement (releasing the read snapshot it holds, so later
    // statements see newer commits) and drops the bindings. Never throws.
    void finish() noexcept;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const noexcept;
    };
    sqlite3* m_db;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
    std::string m_sql;
};

// Calls finish() on scope exit, also when a step throws.
class StatementRun {
public:
    explicit StatementRun(SqliteStatement& statement) : m_statement(statement) {}
    ~StatementRun() { m_statement.finish(); }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

private:
    SqliteStatement& m_statement;
};

}  // namespace esd::data
