#pragma once
// The database-object stand-in: opens recordsets by SQL text or table name with an open type, on
// the same session as a Connection (one session may serve both). idle() is the engine's idle
// call: mode 1 releases read locks, mode 8 refreshes the cache; after either, a recordset opened
// afterwards sees every committed change.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/data/Types.h"

namespace esd::data {

class Connection;
class Recordset;

class Database {
public:
    explicit Database(std::shared_ptr<Connection> connection);

    // Table: sqlOrTable names a table ("PaTable"), opened as "SELECT * FROM" it, writable when it
    // has a primary key. Dynaset: a query, writable where its columns are keyed base columns,
    // unless options holds dbReadOnly. Snapshot: a read-only query.
    std::shared_ptr<Recordset> openRecordset(std::string_view sqlOrTable,
                                             OpenType type = OpenType::Dynaset,
                                             std::int32_t options = 0);

    void idle(std::int32_t mode);

    const std::shared_ptr<Connection>& connection() const { return m_connection; }

private:
    std::shared_ptr<Connection> m_connection;
};

}  // namespace esd::data
