#pragma once
// One session on the practice database, SQLite (embedded file) or PostgreSQL (server).
//
// Statements arrive in the desktop-database dialect the component writes (#date# literals,
// DELETE * FROM, [bracketed names], True/False, "double-quoted" strings, & concatenation) and are
// translated for the engine (JetSql.h). Values the caller holds as values are passed as
// parameters: each '?' outside a literal is bound, in order, never spliced into the text.
// A text holds one statement (a trailing ';' or comment is fine); more is SqlError on both
// engines, before anything runs.
//
// Every statement runs in autocommit unless a Transaction (Transaction.h) is open on the
// connection. refresh() guarantees that a recordset opened afterwards sees every change committed
// by any connection to the same database.
//
// Not thread-safe: a connection belongs to one thread.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Types.h"
#include "platform/values/Variant.h"

namespace esd::data {

class Recordset;
class RowSet;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // target: "postgresql://..." or "postgres://..." or a libpq "key=value" string opens
    // PostgreSQL; "sqlite:<path>" or any other text is the path of a SQLite file (created when
    // missing). Failure: ConnectionError.
    static std::shared_ptr<Connection> open(const std::string& target);

    virtual ~Connection();
    virtual Engine engine() const = 0;

    // Runs a statement that returns no rows; the number of rows it affected.
    std::int64_t execute(std::string_view sql, std::span<const Variant> params = {});

    // Runs a query and fetches every row into a new recordset.
    std::shared_ptr<Recordset> openRecordset(std::string_view sql,
                                             CursorType cursor = CursorType::ForwardOnly,
                                             LockType lock = LockType::ReadOnly,
                                             std::int32_t options = adCmdUnspecified,
                                             std::span<const Variant> params = {});

    // RefreshConnection / engine idle: after it, reads see every committed change.
    virtual void refresh() = 0;

    // How long a statement waits for a lock another workstation holds (its write in progress)
    // before it fails with BusyError: a setting of this connection. SQLite waits 5 s unless set;
    // PostgreSQL waits without limit unless set (its lock_timeout; zero means no limit there).
    virtual void setBusyTimeout(std::chrono::milliseconds timeout) = 0;
    virtual std::chrono::milliseconds busyTimeout() const = 0;

    // The engine text a statement is translated to.
    std::string translate(std::string_view sql) const;

    // Called with every statement text exactly as received, before translation. For tests and
    // diagnostics; one observer at a time (an empty function removes it).
    void setStatementObserver(std::function<void(std::string_view)> observer);

    // --- used by Recordset and Transaction, not by the component ---
    // Fetches the rows of an already translated statement (requery, clone-free refetch).
    virtual std::shared_ptr<RowSet> fetch(const std::string& engineSql,
                                          std::span<const Variant> params) = 0;
    virtual std::int64_t run(const std::string& engineSql, std::span<const Variant> params) = 0;
    // Primary-key column names of a base table, in key order; empty when it has none.
    virtual std::vector<std::string> primaryKey(const std::string& table) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
    // The parameter that writes `value` (already of the column's kind: a date, a time or a
    // date-time as a Date Variant) into a column of that kind; write-back binds this instead of
    // the free-parameter rule. The default hands the value on unchanged.
    virtual Variant parameterFor(const Variant& value, ColumnKind kind) const;

protected:
    Connection() = default;
    void notifyStatement(std::string_view sql) const;

private:
    std::function<void(std::string_view)> m_observer;
};

}  // namespace esd::data
