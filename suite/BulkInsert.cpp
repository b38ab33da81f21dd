/*
 * Collects rows of values and writes them to one table as multi-row INSERT statements with ?
 * placeholders. add checks each row's width and flushes once a full batch is pending. The
 * statement for a full batch is built once, and a shorter last batch gets a statement of its own.
 * Before writing, flush first flushes the inserter held in m_referenced, so that inserter's
 * pending rows reach the database ahead of these.
 */
#include "suite/BulkInsert.h"

#include <algorithm>
#include <stdexcept>

#include "platform/data/Connection.h"

namespace esd::suite {

namespace {
// Below SQLite's default variable limit (32766) and PostgreSQL's protocol limit (65535).
constexpr std::size_t MaxParameters = 30000;
}  // namespace

BulkInsert::BulkInsert(data::Connection& connection, std::string table,
                       std::vector<std::string> columns, std::int32_t rowsPerStatement)
    : m_connection(connection),
      m_table(std::move(table)),
      m_columns(std::move(columns)),
      m_rowsPerStatement(std::clamp<std::size_t>(static_cast<std::size_t>(rowsPerStatement), 1,
                                                 MaxParameters / m_columns.size())) {
    m_fullBatchSql = statementFor(m_rowsPerStatement);
    m_pending.reserve(m_rowsPerStatement * m_columns.size());
}

void BulkInsert::add(std::initializer_list<Variant> values) {
    if (values.size() != m_columns.size()) {
        throw std::invalid_argument("BulkInsert: row for " + m_table + " has " +
                                    std::to_string(values.size()) + " values, expected " +
                                    std::to_string(m_columns.size()));
    }
    m_pending.insert(m_pending.end(), values.begin(), values.end());
    // A row that fills the batch exactly triggers the write; the size never goes past a full
    // batch.
    if (m_pending.size() == m_rowsPerStatement * m_columns.size()) {
        flush();
    }
}

void BulkInsert::flush() {
    if (m_pending.empty()) {
        return;
    }
    if (m_referenced != nullptr) {
        m_referenced->flush();
    }
    const std::size_t rows = m_pending.size() / m_columns.size();
    // A shorter, final batch needs a statement with fewer value groups.
    m_connection.execute(rows == m_rowsPerStatement ? m_fullBatchSql : statementFor(rows),
                         m_pending);
    // Counted only after execute returns; when it throws, the rows stay pending.
    m_rowsWritten += static_cast<std::int64_t>(rows);
    m_pending.clear();
}

// For a table t with columns a and b and 2 rows this builds "INSERT INTO t (a, b) VALUES
// (?,?),(?,?)".
std::string BulkInsert::statementFor(std::size_t rows) const {
    std::string sql = "INSERT INTO " + m_table + " (";
    std::string placeholders = "(";
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        sql += (i == 0 ? "" : ", ") + m_columns[i];
        placeholders += i == 0 ? "?" : ",?";
    }
    placeholders += ")";
    sql += ") VALUES ";
    // Each row adds its placeholder group and one comma.
    sql.reserve(sql.size() + rows * (placeholders.size() + 1));
    for (std::size_t row = 0; row < rows; ++row) {
        if (row > 0) {
            sql += ',';
        }
        sql += placeholders;
    }
    return sql;
}

}  // namespace esd::suite
