#pragma once
// Collects rows for one table and writes them as multi-row INSERT statements with bound
// parameters, many rows per statement, which is what makes a bulk load fast on both engines (one
// prepare and one round trip per batch instead of per row). The caller owns the transaction.
//
// flush() writes what is pending; the destructor does not (a failed load must not write on
// unwind), so the caller flushes before committing.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/values/Variant.h"

namespace esd::data {
class Connection;
}

namespace esd::suite {

class BulkInsert {
public:
    // rowsPerStatement is capped so that a statement stays below the engines' parameter limits.
    BulkInsert(data::Connection& connection, std::string table, std::vector<std::string> columns,
               std::int32_t rowsPerStatement);

    // Rows of this table refer to rows of `referenced` (a foreign key): every flush of this
    // batch flushes `referenced` first, so a referenced row is always written before its
    // dependants. `referenced` must outlive this object.
    void setReferenced(BulkInsert& referenced) { m_referenced = &referenced; }

    // One row, its values in column order.
    void add(std::initializer_list<Variant> values);
    void flush();

    std::int64_t rowsWritten() const { return m_rowsWritten; }

private:
    std::string statementFor(std::size_t rows) const;

    data::Connection& m_connection;
    std::string m_table;
    std::vector<std::string> m_columns;
    std::size_t m_rowsPerStatement;
    std::string m_fullBatchSql;
    std::vector<Variant> m_pending;
    BulkInsert* m_referenced = nullptr;
    std::int64_t m_rowsWritten = 0;
};

}  // namespace esd::suite
