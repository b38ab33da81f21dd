#pragma once
// Optimistic write-back of one changed row of a RowSet to its base tables.
//
// A result column is writable when it comes from a base table (by the engine's origin data)
// whose every primary-key column is also in the result, and the statement selects it as a plain
// column of that table, which its top-level FROM names once (SelectShape.h): the key then finds
// the row the value was read from. Columns of other tables, expressions, scalar subqueries,
// columns of a table joined to itself and columns of tables without a primary key are read-only. Result columns with the same origin
// (ReaDes and "ReaDes AS Reason") are one value: changes are keyed by the first such column,
// the canonical one, and a written value is assigned to all of them.
//
// write() issues, per base table, "UPDATE [t] SET [c] = ? ... WHERE [key] = ? AND [c] = ? ..."
// (or "[c] IS NULL" where the value read was Null) with every value bound, so a row that someone
// else changed or deleted since it was read matches nothing: ConflictError naming the table and
// key. "Someone else" includes another recordset of the same group: each change carries the value
// its editor read, so the second of two clones writing one field conflicts. Tables are written in the order their first column appears; a table written successfully
// leaves the change set, so a retry never writes it twice.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/Variant.h"

namespace esd::data {

class Connection;
class RowSet;

class RowWriter {
public:
    // Asks the connection for the primary key of every base table in the result; `sql` is the
    // statement (desktop dialect) that gave the rows.
    RowWriter(Connection& connection, const RowSet& rows, std::string_view sql);

    bool isWritable(std::int32_t column) const;
    std::int32_t canonical(std::int32_t column) const;
    // Why `column` is read-only, for the error a write to it raises.
    std::string readOnlyReason(std::int32_t column) const;

    // The value as a column of this result column's kind holds it: whole numbers rounded half
    // to even, texts of numbers and dates parsed, dates narrowed to the date or the time by the
    // kind, Empty as Null. A value the kind cannot take: Error 13.
    Variant columnValue(const RowSet& rows, std::int32_t column, const Variant& value) const;

    // A value entered for a column, with the value the column held when the entry began: the
    // proof of no change since is the value this editor saw, not the shared rows' latest value,
    // which a clone's write may have replaced meanwhile.
    struct Change {
        Variant entered;
        Variant read;
    };
    using Changes = std::map<std::int32_t, Change>;  // canonical column -> change

    // Writes `changes` of `row`, assigns the written values into `rows` and removes them from
    // `changes`. A failure leaves the unwritten tables' changes.
    void write(Connection& connection, RowSet& rows, std::int32_t row, Changes& changes) const;

private:
    struct Table {
        std::string name;
        std::vector<std::int32_t> keyColumns;  // canonical result columns of the key
        bool keyed = false;                    // every key column is in the result
    };
    std::vector<Table> m_tables;
    std::vector<std::int32_t> m_tableOf;    // result column -> index in m_tables, or -1
    std::vector<bool> m_rowUnknown;         // result column -> has an origin, but not its row
    std::vector<std::int32_t> m_canonical;  // result column -> first column of its origin
    std::vector<std::string> m_baseColumns; // result column -> its base column's name
};

}  // namespace esd::data
