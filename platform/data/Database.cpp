/*
 * Turns an open type into SQL text and a lock on the shared connection. Table names are wrapped in
 * a bracketed SELECT; snapshots and read-only dynasets get a read-only lock, and everything else
 * is optimistic. Every recordset uses a static cursor.
 */
#include "platform/data/Database.h"

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Recordset.h"

namespace esd::data {

Database::Database(std::shared_ptr<Connection> connection) : m_connection(std::move(connection)) {}

std::shared_ptr<Recordset> Database::openRecordset(std::string_view sqlOrTable, OpenType type,
                                                   std::int32_t options) {
    std::string sql(sqlOrTable);
    LockType lock = LockType::Optimistic;
    switch (type) {
        case OpenType::Table:
            // A ']' would end the bracketed name early, so such names are refused before any text
            // is built.
            if (sql.find(']') != std::string::npos) {
                throw SqlError("", sql, "OpenRecordset", "'" + sql + "' is not a table name.");
            }
            sql = "SELECT * FROM [" + sql + "]";
            break;
        case OpenType::Dynaset:
            if ((options & dbReadOnly) != 0) {
                lock = LockType::ReadOnly;
            }
            break;
        case OpenType::Snapshot:
            lock = LockType::ReadOnly;
            break;
    }
    // The options are not passed on; the connection's default applies.
    return m_connection->openRecordset(sql, CursorType::Static, lock);
}

void Database::idle(std::int32_t) {
    // Both idle modes (1: release read locks, 8: refresh the cache) come down to the same
    // guarantee: the next recordset reads every committed change.
    m_connection->refresh();
}

}  // namespace esd::data
