#include "platform/data/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "platform/data/DataError.h"
#include "platform/data/IsoDateText.h"
#include "platform/data/RowSet.h"
#include "platform/data/SqliteStatement.h"

namespace esd::data {

namespace {

constexpr std::chrono::milliseconds DefaultBusyTimeout{5000};
constexpr std::size_t CacheSize = 32;

bool contains(const std::string& upper, const char* word) {
    return upper.find(word) != std::string::npos;
}

// SQLite's own affinity rules, refined by the date and Boolean names the schema uses.
ColumnKind kindOfDeclaredType(const char* declared) {
    if (declared == nullptr) {
        return ColumnKind::Integer;  // an expression: widens by what it holds
    }
    std::string upper(declared);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (contains(upper, "DATETIME") || contains(upper, "TIMESTAMP")) {
        return ColumnKind::DateTime;
    }
    if (contains(upper, "DATE")) {
        return ColumnKind::Date;
    }
    if (contains(upper, "TIME")) {
        return ColumnKind::Time;
    }
    if (contains(upper, "BOOL") || upper == "BIT") {
        return ColumnKind::Boolean;
    }
    if (contains(upper, "INT")) {
        return ColumnKind::Integer;
    }
    if (contains(upper, "CHAR") || contains(upper, "CLOB") || contains(upper, "TEXT")) {
        return ColumnKind::Text;
    }
    for (const char* real :
         {"REAL", "FLOA", "DOUB", "NUMERIC", "DECIMAL", "MONEY", "CURRENCY", "SINGLE"}) {
        if (contains(upper, real)) {
            return ColumnKind::Real;
        }
    }
    return ColumnKind::Text;
}

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

void SqliteConnection::Closer::operator()(sqlite3* db) const noexcept {
    sqlite3_close_v2(db);
}

SqliteConnection::SqliteConnection(const std::string& path) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db.reset(raw);
    if (rc != SQLITE_OK) {
        throw ConnectionError(std::to_string(rc), "", "open",
                              "cannot open the database file '" + path + "': " +
                                  (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)));
    }
    sqlite3_extended_result_codes(m_db.get(), 1);
    setBusyTimeout(DefaultBusyTimeout);
    try {
        executePlain("PRAGMA journal_mode=WAL", "open");
        executePlain("PRAGMA foreign_keys=ON", "open");
    } catch (const DataError& error) {
        // A file that is not a database fails here, not at sqlite3_open_v2.
        throw ConnectionError(
            error.engineCode(), error.sql(), "open",
            "cannot open the database file '" + path + "': " + error.description());
    }
}

SqliteConnection::~SqliteConnection() = default;

void SqliteConnection::setBusyTimeout(std::chrono::milliseconds timeout) {
    const auto clamped = std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT32_MAX);
    sqlite3_busy_timeout(m_db.get(), static_cast<int>(clamped));
    m_busyTimeout = std::chrono::milliseconds(clamped);
}

void SqliteConnection::executePlain(const char* sql, const char* operation) {
    const int rc = sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throwSqliteError(m_db.get(), rc, sql, operation);
    }
}

void SqliteConnection::refresh() {
    // Nothing to do: every run resets its statement, so outside a transaction this connection
    // holds no read snapshot, and the next statement reads the newest committed state.
}

bool SqliteConnection::holdsNoStatement(std::string_view text) {
    while (!std::all_of(text.begin(), text.end(),
                        [](unsigned char c) { return std::isspace(c) != 0 || c == ';'; })) {
        try {
            SqliteStatement next(m_db.get(), text, false, text);
            if (next.handle() != nullptr) {
                return false;
            }
        } catch (const SqlError&) {
            return false;  // not even valid: still more than a comment
        }
    }
    return true;
}

SqliteStatement& SqliteConnection::statementFor(const std::string& engineSql) {
    const auto found = std::find_if(m_cache.begin(), m_cache.end(),
                                    [&](const auto& entry) { return entry.first == engineSql; });
    if (found != m_cache.end()) {
        std::rotate(m_cache.begin(), found, found + 1);
        return *m_cache.front().second;
    }
    std::string_view rest;
    auto statement = std::make_unique<SqliteStatement>(m_db.get(), engineSql, true, rest);
    if (statement->handle() == nullptr) {
        throw SqlError("", engineSql, "prepare", "The text holds no statement.");
    }
    // The server engine refuses a second statement in a text with parameters; refusing it here
    // too keeps what runs on one engine running on the other, and keeps a value pasted into a
    // statement from appending one of its own.
    if (!holdsNoStatement(rest)) {
        throw SqlError("", engineSql, "prepare", "A text may hold one statement only.");
    }
    if (m_cache.size() == CacheSize) {
        m_cache.pop_back();
    }
    m_cache.emplace(m_cache.begin(), engineSql, std::move(statement));
    return *m_cache.front().second;
}

std::shared_ptr<RowSet> SqliteConnection::fetch(const std::string& engineSql,
                                                std::span<const Variant> params) {
    SqliteStatement& statement = statementFor(engineSql);
    if (sqlite3_column_count(statement.handle()) == 0) {
        throw SqlError("", engineSql, "open", "The statement returns no rows.");
    }
    StatementRun run(statement);
    statement.bind(params);
    return readRows(statement);
}

std::int64_t SqliteConnection::run(const std::string& engineSql, std::span<const Variant> params) {
    SqliteStatement& statement = statementFor(engineSql);
    StatementRun run(statement);
    statement.bind(params);
    const sqlite3_int64 before = sqlite3_total_changes64(m_db.get());
    while (statement.step("execute")) {
    }
    // sqlite3_changes64 keeps the count of the last INSERT/UPDATE/DELETE; a statement that
    // changed nothing (DDL, SELECT) must not report that stale count.
    return sqlite3_total_changes64(m_db.get()) != before ? sqlite3_changes64(m_db.get()) : 0;
}

std::shared_ptr<RowSet> SqliteConnection::readRows(SqliteStatement& statement) {
    sqlite3_stmt* handle = statement.handle();
    // The first step comes before the columns are described: a cached statement whose table
    // changed since it was prepared is prepared again inside that step, columns included.
    bool hasRow = statement.step("fetch");
    const int count = sqlite3_column_count(handle);
    std::vector<ColumnInfo> columns;
    columns.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c) {
        columns.push_back(ColumnInfo{orEmpty(sqlite3_column_name(handle, c)),
                                     kindOfDeclaredType(sqlite3_column_decltype(handle, c)),
                                     orEmpty(sqlite3_column_table_name(handle, c)),
                                     orEmpty(sqlite3_column_origin_name(handle, c))});
    }
    auto rows = std::make_shared<RowSet>(std::move(columns));
    for (; hasRow; hasRow = statement.step("fetch")) {
        rows->beginRow();
        for (int c = 0; c < count; ++c) {
            // One column lookup per cell; the sqlite3_value_* readers skip the per-call error
            // bookkeeping of the sqlite3_column_* ones.
            sqlite3_value* cell = sqlite3_column_value(handle, c);
            switch (sqlite3_value_type(cell)) {
                case SQLITE_INTEGER:
                    rows->putInteger(sqlite3_value_int64(cell));
                    break;
                case SQLITE_FLOAT:
                    rows->putReal(sqlite3_value_double(cell));
                    break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const auto* text = static_cast<const char*>(sqlite3_value_blob(cell));
                    rows->putText(std::string_view(
                        text, static_cast<std::size_t>(sqlite3_value_bytes(cell))));
                    break;
                }
                default:
                    rows->putNull();
                    break;
            }
        }
    }
    rows->shrinkToFit();
    return rows;
}

std::vector<std::string> SqliteConnection::primaryKey(const std::string& table) {
    static const std::string sql =
        "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk";
    SqliteStatement& statement = statementFor(sql);
    StatementRun run(statement);
    const Variant name(table);
    statement.bind(std::span<const Variant>(&name, 1));
    std::vector<std::string> key;
    while (statement.step("primary key")) {
        key.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement.handle(), 0)));
    }
    return key;
}

void SqliteConnection::begin() {
    // IMMEDIATE takes the write lock now (waiting up to the busy timeout), instead of failing
    // later when a read has to become a write under another writer.
    executePlain("BEGIN IMMEDIATE", "begin");
}

void SqliteConnection::commit() {
    executePlain("COMMIT", "commit");
}

void SqliteConnection::rollback() noexcept {
    sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

Variant SqliteConnection::parameterFor(const Variant& value, ColumnKind kind) const {
    if (value.type() != VarType::Date) {
        return value;
    }
    const DateTime date = value.asDate();
    switch (kind) {
        case ColumnKind::Date:
            return Variant(isoDateText(date.dayNumber()));
        case ColumnKind::Time:
            return Variant(isoTimeText(date.secondOfDay()));
        case ColumnKind::DateTime:
            return Variant(isoDateTimeText(date.serial()));
        default:
            return value;
    }
}

}  // namespace esd::data
