#pragma once
// Parsers for PostgreSQL's text output of the types the engine decodes (see PgConnection.h), for a
// session with DateStyle ISO. Hand-written because they run once per cell of every fetched row:
// a 200,000-row result has millions of them. Dates and times are the ISO forms of IsoDateText.h;
// what PostgreSQL adds is a zone offset after the time of timetz and timestamptz.
//
// Each returns std::nullopt when the text is not in the expected form (for dates and times also
// 'infinity', BC dates and years past 9999, which the day-count date does not hold).
#include <cstdint>
#include <optional>
#include <string_view>

namespace esd::data::pgtext {

// "-123" -> -123; no blanks, no '+', no overflow check beyond int64 (int2/int4/int8 only).
std::optional<std::int64_t> parseInteger(std::string_view text);
// float4, float8, numeric: "1.5", "-2e-07", "NaN", "Infinity".
std::optional<double> parseReal(std::string_view text);
// bool: "t" / "f".
std::optional<bool> parseBoolean(std::string_view text);
// date "2026-12-05" -> days since 30 Dec 1899.
std::optional<std::int32_t> parseDate(std::string_view text);
// time / timetz "08:05:09", "08:05:09.5", "08:05:09+02" -> seconds since midnight, rounded to the
// nearest second. The zone of a timetz is dropped: the clock time is kept.
std::optional<std::int32_t> parseTime(std::string_view text);
// timestamp / timestamptz "2026-12-05 08:05:09[.ffffff][+zz]" -> the day-count serial of the clock
// time shown (the session's zone for timestamptz), rounded to the second.
std::optional<double> parseTimestamp(std::string_view text);

}  // namespace esd::data::pgtext
