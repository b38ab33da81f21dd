/*
 * Builds, once per result, a map from each result column to the base table it can be written back
 * to, then turns one row's entered changes into one guarded UPDATE per table. The constructor asks
 * SelectShape which columns are plain columns of a singly-named table, folds columns with the same
 * origin onto the first of them, and gathers each table's primary key as canonical column indexes.
 * isWritable and readOnlyReason read that map, and columnValue converts an entry to the column's
 * kind before it goes into Changes. write binds the entered values and the values read, and on
 * success copies each written value into every column that shares its origin.
 */
#include "platform/data/RowWriter.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/FieldName.h"
#include "platform/data/RowSet.h"
#include "platform/data/SelectShape.h"
#include "platform/values/Vb.h"

namespace esd::data {

namespace {

// The dialect's [bracketed] names cannot hold a closing bracket.
bool bracketable(std::string_view name) {
    return name.find(']') == std::string_view::npos;
}

// Adds no escaping, so the result is one name only when bracketable() accepts the name.
std::string bracketed(std::string_view name) {
    std::string text;
    text.reserve(name.size() + 2);
    text += '[';
    text += name;
    text += ']';
    return text;
}

// Text of a key value for the conflict message, with Null written out as the word Null.
std::string valueText(const Variant& value) {
    return value.isNull() ? std::string("Null") : vb::toText(value);
}

}  // namespace

RowWriter::RowWriter(Connection& connection, const RowSet& rows, std::string_view sql) {
    const auto& columns = rows.columns();
    const auto count = static_cast<std::int32_t>(columns.size());
    // When the statement has no shape, every entry is false, so every column with an origin
    // becomes row-unknown and read-only.
    const std::vector<bool> ofOneInstance = columnsOfOneTableInstance(selectShape(sql), columns);
    // -1 marks a column with no writable table: expressions and columns whose row is unknown keep
    // it, and only columns passing both checks below get a table index.
    m_tableOf.assign(columns.size(), -1);
    m_rowUnknown.assign(columns.size(), false);
    m_canonical.resize(columns.size());
    for (std::int32_t c = 0; c < count; ++c) {
        const ColumnInfo& info = columns[static_cast<std::size_t>(c)];
        // Every column starts as its own canonical column; a later column with the same origin is
        // redirected below.
        m_canonical[static_cast<std::size_t>(c)] = c;
        if (info.baseTable.empty() || info.baseColumn.empty()) {
            continue;
        }
        if (!ofOneInstance[static_cast<std::size_t>(c)]) {
            m_rowUnknown[static_cast<std::size_t>(c)] = true;
            continue;
        }
        // Earlier columns are scanned in order and the first match's canonical is taken, so a
        // chain collapses onto the first column: columns 0, 2 and 5 all from ReaDes map 2 to 0,
        // and 5 finds 0 first, also giving 0.
        for (std::int32_t d = 0; d < c; ++d) {
            const ColumnInfo& earlier = columns[static_cast<std::size_t>(d)];
            if (earlier.baseTable == info.baseTable &&
                sameFieldName(earlier.baseColumn, info.baseColumn)) {
                m_canonical[static_cast<std::size_t>(c)] = m_canonical[static_cast<std::size_t>(d)];
                break;
            }
        }
        // Tables are listed in the order their first column appears, matched by exact name; that
        // order is the order write() later updates them in.
        const auto table = std::find_if(m_tables.begin(), m_tables.end(),
                                        [&](const Table& t) { return t.name == info.baseTable; });
        if (table != m_tables.end()) {
            m_tableOf[static_cast<std::size_t>(c)] =
                static_cast<std::int32_t>(table - m_tables.begin());
        } else {
            m_tableOf[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(m_tables.size());
            m_tables.push_back(Table{info.baseTable, {}, false});
        }
    }
    // One primaryKey query per distinct table; keyColumns keeps the key's own order.
    for (std::size_t t = 0; t < m_tables.size(); ++t) {
        Table& table = m_tables[t];
        const auto key = connection.primaryKey(table.name);
        table.keyed = !key.empty() && bracketable(table.name);
        for (const auto& keyColumn : key) {
            std::int32_t found = -1;
            // Takes the first result column of this table with that base column and records its
            // canonical index; a key column absent from the result records -1 and leaves the table
            // unkeyed.
            for (std::int32_t c = 0; c < count && found < 0; ++c) {
                if (m_tableOf[static_cast<std::size_t>(c)] == static_cast<std::int32_t>(t) &&
                    sameFieldName(columns[static_cast<std::size_t>(c)].baseColumn, keyColumn)) {
                    found = m_canonical[static_cast<std::size_t>(c)];
                }
            }
            table.keyed = table.keyed && found >= 0;
            table.keyColumns.push_back(found);
        }
    }
    m_baseColumns.reserve(columns.size());
    for (const auto& info : columns) {
        m_baseColumns.push_back(info.baseColumn);
    }
}

// All three conditions must hold: the column has a table, that table's whole key is in the result,
// and the base column's name fits in brackets.
bool RowWriter::isWritable(std::int32_t column) const {
    const std::int32_t table = m_tableOf.at(static_cast<std::size_t>(column));
    return table >= 0 && m_tables[static_cast<std::size_t>(table)].keyed &&
           bracketable(m_baseColumns[static_cast<std::size_t>(column)]);
}

std::int32_t RowWriter::canonical(std::int32_t column) const {
    return m_canonical.at(static_cast<std::size_t>(column));
}

// Checks in the same order as isWritable, so for a read-only column the last reason left is the
// bracket in the column's name.
std::string RowWriter::readOnlyReason(std::int32_t column) const {
    const std::int32_t table = m_tableOf.at(static_cast<std::size_t>(column));
    if (table < 0) {
        return m_rowUnknown.at(static_cast<std::size_t>(column))
                   ? "the statement computes it or names its table more than once, so the row "
                     "it belongs to is not known"
                   : "it is not a column of a table";
    }
    const Table& base = m_tables[static_cast<std::size_t>(table)];
    if (!base.keyed) {
        return "its table " + base.name + " has no primary key, or its key is not in the result";
    }
    return "its name cannot be written";
}

Variant RowWriter::columnValue(const RowSet& rows, std::int32_t column,
                               const Variant& value) const {
    // Empty and Null both become Null, whatever the column's kind.
    if (value.isNull() || value.isEmpty()) {
        return Variant::Null;
    }
    // Converted here, before anything is written, so that a value the column cannot hold is
    // refused at once and what the recordset shows is what the engine stores.
    switch (rows.columns().at(static_cast<std::size_t>(column)).kind) {
        case ColumnKind::Integer:
        case ColumnKind::BigInt: {
            // Half to even, as the default rounding mode does; past 32 bits a Double carries it.
            const double whole = std::nearbyint(vb::toDouble(value));
            return std::fabs(whole) <= 2147483647.0 ? Variant(static_cast<std::int32_t>(whole))
                                                    : Variant(whole);
        }
        case ColumnKind::Real:
            return Variant(vb::toDouble(value));
        case ColumnKind::Boolean:
            // A Boolean is kept as it is; anything else counts as true when its number is nonzero,
            // so 5 gives true and 0 gives false.
            return value.type() == VarType::Boolean ? value : Variant(vb::toDouble(value) != 0.0);
        case ColumnKind::Text:
            return Variant(vb::toText(value));
        case ColumnKind::Date:
        case ColumnKind::Time:
        case ColumnKind::DateTime:
            // The three date kinds leave the switch to share one toDate conversion below.
            break;
    }
    const DateTime date = vb::toDate(value);
    // Plain indexing here, since at() above has already checked the column.
    switch (rows.columns()[static_cast<std::size_t>(column)].kind) {
        case ColumnKind::Date:
            return Variant(date.datePart());
        case ColumnKind::Time:
            return Variant(date.timePart());
        default:
            return Variant(date);
    }
}

void RowWriter::write(Connection& connection, RowSet& rows, std::int32_t row,
                      Changes& changes) const {
    const auto& columns = rows.columns();
    const auto kindOf = [&](std::int32_t c) { return columns[static_cast<std::size_t>(c)].kind; };
    for (std::size_t t = 0; t < m_tables.size(); ++t) {
        const Table& table = m_tables[t];
        std::vector<std::int32_t> changed;
        // Changes are keyed by canonical column, and a canonical column's table index selects the
        // changes for this table.
        for (const auto& [column, value] : changes) {
            if (m_tableOf[static_cast<std::size_t>(column)] == static_cast<std::int32_t>(t)) {
                changed.push_back(column);
            }
        }
        if (changed.empty()) {
            continue;
        }
        // The SET list follows the ascending column order of the map.
        std::string sql = "UPDATE " + bracketed(table.name) + " SET ";
        std::vector<Variant> params;
        for (std::size_t i = 0; i < changed.size(); ++i) {
            sql += (i == 0 ? "" : ", ") + bracketed(m_baseColumns[changed[i]]) + " = ?";
            // Parameters must follow the order of the question marks: the SET values first, then
            // the WHERE values.
            params.push_back(
                connection.parameterFor(changes.at(changed[i]).entered, kindOf(changed[i])));
        }
        // The key finds the row; the values read of the changed columns prove nobody changed
        // them since.
        std::vector<std::int32_t> conditions = table.keyColumns;
        for (const std::int32_t column : changed) {
            if (std::find(conditions.begin(), conditions.end(), column) == conditions.end()) {
                conditions.push_back(column);
            }
        }
        std::string keyText;
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            const std::int32_t column = conditions[i];
            const auto change = changes.find(column);
            // A changed column, key included, is matched by the value its editor read, so an
            // UPDATE that changes a key still finds the row by the old key.
            const Variant read = change != changes.end() ? change->second.read : rows.value(row, column);
            const std::string name = bracketed(m_baseColumns[column]);
            // A comparison with Null matches no row, so a Null read becomes IS NULL and binds no
            // parameter, which keeps the parameters aligned with the question marks.
            sql += (i == 0 ? " WHERE " : " AND ") + name + (read.isNull() ? " IS NULL" : " = ?");
            if (!read.isNull()) {
                params.push_back(connection.parameterFor(read, kindOf(column)));
            }
            // Only key conditions go into the message, for example "ID = 7 and Line = Null".
            if (i < table.keyColumns.size()) {
                keyText +=
                    (i == 0 ? "" : " and ") + m_baseColumns[column] + " = " + valueText(read);
            }
        }
        // No affected row means the guards matched nothing; tables updated earlier in this loop
        // have already been erased from changes, so a retry resumes at this table.
        if (connection.execute(sql, params) == 0) {
            throw ConflictError("", sql, "write-back",
                                "The row of " + table.name + " with " + keyText +
                                    " was changed or deleted by another user since it was "
                                    "read; the values entered are kept.");
        }
        // Runs only after the UPDATE succeeded; the value goes into every result column whose
        // canonical column is this one, such as ReaDes and its alias, before the change is
        // dropped.
        for (const std::int32_t column : changed) {
            for (std::size_t x = 0; x < m_canonical.size(); ++x) {
                if (m_canonical[x] == column) {
                    rows.assign(row, static_cast<std::int32_t>(x), changes.at(column).entered);
                }
            }
            changes.erase(column);
        }
    }
}

}  // namespace esd::data
