#pragma once
// The ISO texts dates and times are stored as (SQLite keeps them as text; PostgreSQL prints them
// this way): 'YYYY-MM-DD', 'HH:MM:SS' and 'YYYY-MM-DD HH:MM:SS'. Sorting these texts sorts the
// values, which is why the SQLite engine stores them so.
//
// Day numbers count from 30 Dec 1899 (day 0), the classic date's origin; seconds count from
// midnight. Parsing is strict: wrong separators, month 13, 30 February or hour 24 fail. A 'T'
// between date and time and a fraction of a second (rounded to the second) are accepted, since
// other writers produce them.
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
std::string isoDateTimeText(double serial);

// The whole day and the second of the day of a serial, rounded to the nearest second.
void splitSerial(double serial, std::int32_t& dayNumber, std::int32_t& secondOfDay);

}  // namespace esd::data
