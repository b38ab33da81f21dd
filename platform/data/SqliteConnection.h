#pragma once
// The SQLite engine behind Connection: one file, opened in WAL mode (readers never wait for a
// writer), with foreign keys enforced, a busy timeout (5 s unless changed) and no internal mutex
// (a connection belongs to one thread). A text holds one statement, as on the server engine;
// statements are prepared once and kept in a small cache keyed by their text. Every run resets its
// statement at the end, so no read snapshot outlives a call and each statement sees every change
// committed before it (refresh() has nothing left to release).
//
// Result columns are typed by the declared type of their base column (INT -> Integer, BOOL ->
// Boolean, REAL/FLOAT/DOUBLE/NUMERIC/DECIMAL/MONEY -> Real, DATE -> Date, TIME -> Time,
// DATETIME/TIMESTAMP -> DateTime, anything else -> Text); an expression column starts as Integer
// and widens by what it holds (RowSet.h). Dates are stored and compared as ISO text.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/Connection.h"

struct sqlite3;

namespace esd::data {

class SqliteStatement;

class SqliteConnection final : public Connection {
public:
    // Opens (creating when missing) the file at `path`. Failure: ConnectionError.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection() override;

    Engine engine() const override { return Engine::SQLite; }
    void refresh() override;
    std::shared_ptr<RowSet> fetch(const std::string& engineSql,
                                  std::span<const Variant> params) override;
    std::int64_t run(const std::string& engineSql, std::span<const Variant> params) override;
    std::vector<std::string> primaryKey(const std::string& table) override;
    void begin() override;
    void commit() override;
    void rollback() noexcept override;
    Variant parameterFor(const Variant& value, ColumnKind kind) const override;

    void setBusyTimeout(std::chrono::milliseconds timeout) override;
    std::chrono::milliseconds busyTimeout() const override { return m_busyTimeout; }

private:
    struct Closer {
        void operator()(sqlite3* db) const noexcept;
    };
    // The statement of a text, from the cache or prepared and cached. A text with more than
    // one statement: SqlError.
    SqliteStatement& statementFor(const std::string& engineSql);
    bool holdsNoStatement(std::string_view text);
    std::shared_ptr<RowSet> readRows(SqliteStatement& statement);
    void executePlain(const char* sql, const char* operation);

    std::unique_ptr<sqlite3, Closer> m_db;
    std::chrono::milliseconds m_busyTimeout{0};
    // Most recently used first; small enough that a linear search beats hashing long texts.
    std::vector<std::pair<std::string, std::unique_ptr<SqliteStatement>>> m_cache;
};

}  // namespace esd::data
