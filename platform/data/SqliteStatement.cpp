/*
 * Maps SQLite result codes to the data layer's exception types and wraps one prepared statement
 * for SqliteConnection. The constructor prepares only the first statement of a text and hands back
 * the unused tail, bind passes each Variant to the matching sqlite3_bind_* call by parameter
 * index, step advances one row and throws on any failure, and finish resets the statement and
 * clears its bindings so it can be run again. Callers open a StatementRun, then bind, then step
 * until false, and the run's destructor calls finish even when a step throws.
 */
#include "platform/data/SqliteStatement.h"

#include <sqlite3.h>

#include "platform/data/DataError.h"
#include "platform/data/IsoDateText.h"

namespace esd::data {

void throwSqliteError(sqlite3* db, int resultCode, const std::string& sql,
                      const std::string& operation) {
    // The connection's message describes its most recent failure in detail; without a connection
    // only the generic text of the code is available.
    std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode);
    std::string code = std::to_string(resultCode);
    // Masking with 0xff reduces an extended result code to its primary family, so codes such as
    // SQLITE_BUSY_SNAPSHOT or SQLITE_IOERR_READ reach their family's case, while the code string
    // passed on keeps the full extended value.
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            // The engine's own message is appended to the user-facing explanation rather than
            // replacing it.
            throw BusyError(code, sql, operation,
                            "The practice database is busy: another workstation is saving to it "
                            "and did not finish within the wait allowed (" + message + ").");
        case SQLITE_CONSTRAINT:
            throw ConstraintError(code, sql, operation, message);
        // Failures of the database file itself, not of the statement text, become ConnectionError.
        case SQLITE_CANTOPEN:
        case SQLITE_NOTADB:
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_PERM:
        case SQLITE_READONLY:
            throw ConnectionError(code, sql, operation, message);
        default:
            throw SqlError(code, sql, operation, message);
    }
}

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const noexcept {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql, bool persistent,
                                 std::string_view& rest)
    : m_db(db) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    // The explicit length means the text need not end in a NUL, which matters because `rest` views
    // pieces of a larger caller text; the persistent flag tells SQLite the statement will be kept
    // and reused.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()),
                                      persistent ? SQLITE_PREPARE_PERSISTENT : 0, &raw, &tail);
    // Ownership is taken before the result check, so the Finalizer frees any statement even when
    // this constructor throws; a text holding only spaces or comments yields a null handle with
    // SQLITE_OK, which callers test through handle().
    m_statement.reset(raw);
    // The tail marks where the first statement ends: for "SELECT 1; SELECT 2" it points just past
    // the semicolon, so m_sql is "SELECT 1;" and rest is " SELECT 2".
    const std::size_t used =
        tail != nullptr ? static_cast<std::size_t>(tail - sql.data()) : sql.size();
    m_sql = std::string(sql.substr(0, used));
    // `rest` is written before the result check, so the caller's view is updated even when
    // preparation fails.
    rest = sql.substr(used);
    if (rc != SQLITE_OK) {
        throwSqliteError(db, rc, std::string(sql), "prepare");
    }
}

namespace {

// Returns the result code instead of throwing, so bind can name the failing parameter; an Object
// has no SQL form and yields SQLITE_MISMATCH.
int bindOne(sqlite3_stmt* statement, int index, const Variant& value) {
    switch (value.type()) {
        case VarType::Empty:
        case VarType::Null:
            return sqlite3_bind_null(statement, index);
        case VarType::Boolean:
            return sqlite3_bind_int(statement, index, value.asBool() ? 1 : 0);
        case VarType::Integer:
            return sqlite3_bind_int(statement, index, value.asInteger());
        case VarType::Long:
            return sqlite3_bind_int(statement, index, value.asLong());
        case VarType::Single:
            return sqlite3_bind_double(statement, index, value.asSingle());
        case VarType::Double:
            return sqlite3_bind_double(statement, index, value.asDouble());
        case VarType::String: {
            const std::string& text = value.asString();
            return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
        case VarType::Date: {
            const DateTime date = value.asDate();
            // The form depends on which parts are zero: day 0 binds as time text (so day 0 at
            // second 0 is a time too), second 0 on any other day binds as date text, and anything
            // else binds as date-and-time text.
            const std::string text = date.dayNumber() == 0      ? isoTimeText(date.secondOfDay())
                                     : date.secondOfDay() == 0 ? isoDateText(date.dayNumber())
                                                               : isoDateTimeText(date.serial());
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is required here because `text`
            // is destroyed when this case returns.
            return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                     SQLITE_TRANSIENT);
        }
        case VarType::Object:
            return SQLITE_MISMATCH;
    }
    return SQLITE_MISMATCH;
}

}  // namespace

void SqliteStatement::bind(std::span<const Variant> params) {
    sqlite3_stmt* statement = m_statement.get();
    // Parameter i takes params[i-1]: a "?NNN" has index NNN and a plain "?" the next index, so no
    // name is looked up (the engine finds a name by a scan, which made long statements quadratic).
    const int count = sqlite3_bind_parameter_count(statement);
    // Only a shortfall is an error: a text using ?3 has a count of 3, so with two values the
    // message reads "parameter 3 has no value (2 given)"; values past the count are ignored.
    if (static_cast<std::size_t>(count) > params.size()) {
        throw SqlError(std::to_string(SQLITE_RANGE), m_sql, "bind",
                       "parameter " + std::to_string(params.size() + 1) + " has no value (" +
                           std::to_string(params.size()) + " given)");
    }
    // Every index from 1 up to the count takes params[index-1].
    for (int index = 1; index <= count; ++index) {
        const int rc = bindOne(statement, index, params[static_cast<std::size_t>(index - 1)]);
        if (rc != SQLITE_OK) {
            throw SqlError(std::to_string(rc), m_sql, "bind",
                           "parameter " + std::to_string(index) +
                               " cannot be bound: " + sqlite3_errstr(rc));
        }
    }
}

bool SqliteStatement::step(const char* operation) {
    const int rc = sqlite3_step(m_statement.get());
    // SQLITE_ROW means a row can be read through handle(); SQLITE_DONE ends the run without error.
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    // throwSqliteError never returns, so control does not fall off the end of this function.
    throwSqliteError(m_db, rc, m_sql, operation);
}

void SqliteStatement::finish() noexcept {
    // Resetting releases the read snapshot the statement held; clearing the bindings keeps a
    // cached statement from carrying the previous run's values into the next one.
    sqlite3_reset(m_statement.get());
    sqlite3_clear_bindings(m_statement.get());
}

}  // namespace esd::data
