#pragma once
// How values are written into the literal statements of the timecard: numbers in plain decimal,
// dates and times in the platform's standard texts, to stand between '#' signs.
//
// A day is written with the short date form and a time of day with the long time form. For a
// date without time of day and a time without date these are exactly the standard texts
// ("12/5/2026", "2:05:09 PM"); unlike the general standard text they also keep a stray time part
// out of a day and a date part out of a time (midnight stays "12:00:00 AM"), so the engine always
// reads the kind of value the column holds.
#include <cstdint>
#include <string>

#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

namespace esd::statement {

std::string decimal(std::int32_t number);
std::string dayText(const Variant& day);    // CDate rules; Null or not a date: esd::Error
std::string timeText(const Variant& time);  // CDate rules; Null or not a date: esd::Error
// The day as "mm/dd/yyyy" (two-digit month and day, four-digit year).
std::string fixedDayText(DateTime day);

}  // namespace esd::statement
