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

// Text to date/time by the classic rules: "12/5/2026", "12-5-26" (two-digit years 00-29 are
// 2000-2029, 30-99 are 1930-1999), "2026-12-05", "Dec 5, 2026", "5-Dec-2026", "9:05 am", "9 AM",
// "13:00", "12/5/2026 2:05:09 PM", blanks around. "13/45/2004", "2/30/2026", "12:60", "24:00",
// "13:00 PM", bare digit runs ("905") and month/day without a year are not dates. Unlike the
// lenient classic parser, a month above 12 is never taken for the day ("13/5/2004" is no date):
// a typing slip in a timecard must not become another date silently. A text with only a time
// gives a value on day 0.
std::optional<DateTime> parseDateTime(std::string_view text);

// CDate: Date as is, a date text parsed, a number as a serial (Empty is day 0). A text that is
// no date and an object give Error 13, Null Error 94, a serial outside 1 Jan 100 to 31 Dec 9999
// Error 6.
DateTime toDate(const Variant& value);

// CStr: the platform's standard text of a value (dates in the US forms above, Booleans "True" /
// "False", numbers in plain decimal). Null gives Error 94 (invalid use of Null); Empty gives "".
std::string toText(const Variant& value);

// The standard text of a date-time value: date alone, time alone, or both, as described above.
std::string standardText(DateTime value);

// CInt / CLng / CDbl: numbers and numeric texts (US form, thousands commas allowed) rounded half
// to even; True is -1, Empty 0, a date its serial. Out of range gives Error 6, a non-numeric value
// Error 13, Null Error 94.
std::int16_t toInteger(const Variant& value);
std::int32_t toLong(const Variant& value);
double toDouble(const Variant& value);

// Format(value, pattern). Patterns in use: "mm/dd/yyyy", "hh:nn am/pm", "HH:MM AM/PM" (m after h
// means minutes; AM/PM upper case as written, am/pm lower case), "h:mm:ss AM/PM", and the named
// formats "Medium Time" ("02:05 PM"), "Long Time" ("2:05:09 PM"), "Short Date" ("12/5/2026"),
// "General Date", "Long Date", "Medium Date", "Short Time"; every user-defined date/time
// placeholder (d to dddddd, w, ww, m to mmmm, q, y, yy, yyyy, h, hh, n, nn, s, ss, c, ttttt,
// AM/PM, am/pm, A/P, a/p, AMPM; names ignore letter case). Number patterns ("0.00", "#,##0",
// "0%", sections for negative and zero) and the named number formats (Fixed, Standard, Percent,
// Currency, Yes/No, ...) for numbers. A Null or Empty value gives ""; an empty pattern gives the
// standard text. A text is formatted as the date or number it reads as; other texts come back
// unchanged.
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
