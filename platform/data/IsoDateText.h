#pragma once
// The ISO texts dates and times are stored as (SQLite keeps them as text; PostgreSQL prints them
// this way): 'YYYY-MM-DD', 'HH:MM:SS' and 'YYYY-MM-DD HH:MM:SS'. Sorting these texts sorts the
// values, which is why the SQLite engine stores them so.
//
// Day numbers count from 30 Dec 1899 (day 0), the classic date's origin; seconds count from
// midnight. The calendar is DateTime's. Parsing is strict: wrong separators, month 13,
// 30 February, hour 24 or a year outside the classic range (100 to 9999) fail. A 'T' between
// date and time and a fraction of a second (rounded to the second) are accepted, since other
// writers produce them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace esd::data {

std::optional<std::int32_t> parseIsoDate(std::string_view text);
std::optional<std::int32_t> parseIsoTime(std::string_view text);
// A date-time as the classic serial (days plus fraction of a day); a date alone is accepted
// and gives midnight.
std::optional<double> parseIsoDateTime(std::string_view text);

std::string isoDateText(std::int32_t dayNumber);
std::string isoTimeText(std::int32_t secondOfDay);
// Rounded to the nearest second; a time that rounds up to midnight is the next day's.
std::string isoDateTimeText(double serial);

}  // namespace esd::data
