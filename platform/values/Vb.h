#pragma once
// The conversions of the classic desktop BASIC that the component relies on, with its rules:
// US month/day/year dates, 12- and 24-hour times, banker's rounding for whole numbers. The
// platform's standard texts are fixed to the US forms: a date alone "12/5/2026", a time alone
// "2:05:09 PM", both together "12/5/2026 2:05:09 PM".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

namespace esd::vb {

// IsDate: a Date value, or a text that parses as a date, a time or both. Null and Empty are not.
bool isDate(const Variant& value);

// Text to date/time by the classic rules: "12/5/2026", "2026-12-05", "Dec 5, 2026", "9:05 am",
// "13:00", "0905"-less forms only (no bare digit runs), "12/5/2026 2:05:09 PM". "13/45/2004",
// "2/30/2026" and "12:60" are not dates. A text with only a time gives a value on day 0.
std::optional<DateTime> parseDateTime(std::string_view text);

// CDate: Date as is, a date text parsed, a number as a serial; otherwise Error 13.
DateTime toDate(const Variant& value);

// CStr: the platform's standard text of a value (dates in the US forms above, Booleans "True" /
// "False", numbers in plain decimal). Null gives Error 94 (invalid use of Null); Empty gives "".
std::string toText(const Variant& value);

// The standard text of a date-time value: date alone, time alone, or both, as described above.
std::string standardText(DateTime value);

// CInt / CLng: numbers and numeric texts rounded half to even; out of range gives Error 6, a
// non-numeric value Error 13, Null Error 94.
std::int16_t toInteger(const Variant& value);
std::int32_t toLong(const Variant& value);
double toDouble(const Variant& value);

// Format(value, pattern). Patterns in use: "mm/dd/yyyy", "hh:nn am/pm", "HH:MM AM/PM" (m after h
// means minutes; AM/PM upper case as written, am/pm lower case), "h:mm:ss AM/PM", and the named
// formats "Medium Time" ("02:05 PM"), "Long Time" ("2:05:09 PM"), "Short Date" ("12/5/2026"),
// "General Date". A Null value gives ""; an empty pattern gives the standard text. A value that
// is a date text is formatted as that date; other texts come back unchanged.
std::string format(const Variant& value, std::string_view pattern);

// Trim: blanks removed on both ends (blanks only, like the classic Trim$).
std::string trim(std::string_view text);

// Classic "=" for the values the component compares: numbers by value, texts by binary
// comparison, dates by value to the second; a text beside a date or number is read as a date or
// number first ("12/05/2026" equals the day 5 Dec 2026 without time of day) and is unequal when it
// cannot be; Empty is "" beside a text and 0 otherwise; two objects are equal when they are the
// same object, an object beside anything else is Error 13. Either side Null gives std::nullopt
// (the comparison is Null).
std::optional<bool> equals(const Variant& a, const Variant& b);

// "The value has changed": exactly one of old and new is Null, or both are non-Null and differ.
bool changed(const Variant& oldValue, const Variant& newValue);

}  // namespace esd::vb
