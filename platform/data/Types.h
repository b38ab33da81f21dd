#pragma once
// Codes shared by the connection-style (cursor and lock) and the database-style (open type)
// interfaces. The numeric values are the classic ones the component's statements pass.
#include <cstdint>

namespace esd::data {

enum class CursorType : std::int32_t { ForwardOnly = 0, Static = 3 };
enum class LockType : std::int32_t { Unspecified = -1, ReadOnly = 1, Optimistic = 3 };
enum class OpenType : std::int32_t { Table = 1, Dynaset = 2, Snapshot = 4 };
inline constexpr std::int32_t dbReadOnly = 4;  // option of Database::openRecordset
inline constexpr std::int32_t adCmdUnspecified = -1;

enum class Engine { SQLite, PostgreSQL };

// How a result column's values are kept and handed out. Dates and times are typed by the base
// column's declared type (DATE, TIME, DATETIME/TIMESTAMP), so comparisons in SQL stay correct.
enum class ColumnKind : std::uint8_t { Integer, BigInt, Real, Boolean, Text, Date, Time, DateTime };

}  // namespace esd::data
