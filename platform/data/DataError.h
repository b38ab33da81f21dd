#pragma once
// Failures of the data layer. Each carries the engine's own error code (SQLite result code or
// PostgreSQL SQLSTATE), the SQL text that failed and what was being done, and is an esd::Error so
// that it reaches the host with a number, a source and a description.
#include <string>

#include "platform/values/Error.h"

namespace esd::data {

class DataError : public esd::Error {
public:
    DataError(std::string engineCode, std::string sql, std::string operation, std::string message);

    const std::string& engineCode() const noexcept { return m_engineCode; }
    const std::string& sql() const noexcept { return m_sql; }
    const std::string& operation() const noexcept { return m_operation; }

private:
    std::string m_engineCode;
    std::string m_sql;
    std::string m_operation;
};

// The statement could not be prepared or run (syntax, unknown table or column).
class SqlError : public DataError {
    using DataError::DataError;
};
// The engine or server is not reachable, or the session was lost.
class ConnectionError : public DataError {
    using DataError::DataError;
};
// The database is locked or busy beyond the wait the connection allows.
class BusyError : public DataError {
    using DataError::DataError;
};
// A key, foreign-key, not-null or check constraint refused the change.
class ConstraintError : public DataError {
    using DataError::DataError;
};
// Optimistic write-back found the row changed or deleted by someone else (zero rows affected).
class ConflictError : public DataError {
    using DataError::DataError;
};
// A recordset operation that its cursor, lock or state does not allow (write to a read-only
// recordset or column, move past the end, unknown bookmark, closed recordset).
class RecordsetError : public DataError {
    using DataError::DataError;
};

}  // namespace esd::data
