#pragma once
// The fetched rows of one statement, kept compactly and shared by a recordset and its clones.
//
// Storage is per column and typed: 32- or 64-bit integers, doubles, dates as a day number,
// times as a second of the day, date-times as a serial, Booleans as 0/1, and texts interned per
// column (one copy of each distinct text, 4-byte ids per row), with one null bit per cell.
// Variants are made only on read. Every RowSet has a process-unique id; bookmarks combine it with
// the row number, so a bookmark of another (older) RowSet is recognised as unknown.
//
// Filled once by an engine backend (beginRow / put* per column in order), then read; assign()
// changes one cell after a successful write-back. A put of another kind is converted where the
// column's kind holds it exactly (an ISO text into a date column, an integer into a real one);
// otherwise the column widens (integer to real, anything to text) and its ColumnInfo::kind says
// so, so that no value read is altered.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Types.h"
#include "platform/values/Variant.h"

namespace esd::data {

struct ColumnInfo {
    std::string name;        // as the result names it (alias case preserved)
    ColumnKind kind = ColumnKind::Text;
    std::string baseTable;   // empty when the column is an expression
    std::string baseColumn;
};

class RowSet {
public:
    explicit RowSet(std::vector<ColumnInfo> columns);
    ~RowSet();
    RowSet(RowSet&&) noexcept;
    RowSet& operator=(RowSet&&) noexcept;

    const std::vector<ColumnInfo>& columns() const { return m_columns; }
    std::uint64_t id() const { return m_id; }
    std::int32_t rowCount() const { return m_rows; }

    // --- filling, row by row, each column of a row exactly once, in order ---
    void reserve(std::size_t rows);
    void beginRow();
    void putNull();
    void putInteger(std::int64_t value);
    void putReal(double value);
    void putBoolean(bool value);
    void putText(std::string_view value);
    void putDate(std::int32_t dayNumber);
    void putTime(std::int32_t secondOfDay);
    void putDateTime(double serial);
    // After the last row: gives back the room reserved ahead (vectors grow by doubling).
    void shrinkToFit();

    // --- reading; a row or column out of range: std::out_of_range ---
    bool isNull(std::int32_t row, std::int32_t column) const;
    Variant value(std::int32_t row, std::int32_t column) const;
    void assign(std::int32_t row, std::int32_t column, const Variant& value);

    // Bytes held for the rows (for the memory benchmark).
    std::size_t memoryUsage() const;

    // How a column keeps its cells: 32- or 64-bit integers, doubles or text ids (RowSet.cpp).
    enum class Storage : std::uint8_t;

private:
    struct Column;
    Column& nextCell();
    void putWidenedText(std::string_view value);
    void widen(std::size_t column, Storage to);
    void checkCell(std::int32_t row, std::int32_t column) const;
    bool nullBit(std::size_t row, std::size_t column) const;
    std::string cellText(std::size_t row, std::size_t column) const;
    static std::string realText(double value);

    std::vector<ColumnInfo> m_columns;
    std::vector<Column> m_storage;  // defined in RowSet.cpp
    std::uint64_t m_id;
    std::int32_t m_rows = 0;
    std::int32_t m_nextColumn = 0;
};

}  // namespace esd::data
