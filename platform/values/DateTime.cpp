/*
 * Converts between the day-count serial and calendar fields. Building a value goes through
 * daysFromCivil, which counts days from 1 Jan 1970, and Day0FromUnixEpoch then moves that count
 * onto day 0. The accessors run the reverse path through civilFromDays on the rounded day number
 * that split() gives. Comparisons use whole seconds from linearSecond, so serials less than half a
 * second apart are equal, and NaN is unordered.
 */
#include "platform/values/DateTime.h"

#include <cmath>
#include <ostream>

#include "platform/values/Vb.h"

namespace esd {

namespace {

constexpr std::int32_t SecondsPerDay = 86400;
// Day 0 (30 Dec 1899) counted from 1 Jan 1970, the epoch of the civil-date arithmetic below.
constexpr std::int32_t Day0FromUnixEpoch = -25569;

// Days from 1 Jan 1970 for a proleptic Gregorian date (H. Hinnant's algorithm, exact for every
// year the classic date range allows).
constexpr std::int32_t daysFromCivil(int year, int month, int day) {
    // Counts years from March, which makes 29 February the last day of its year; January and
    // February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years: year -1 gives era -1, not
    // 0.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    // Days since 1 March: month 3 gives 0, and month 1 gives (153*10+2)/5 = 306.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Shifts the count so that 1 Jan 1970 is 0; fromDate(1970,1,1) is then serial 0 - (-25569) =
    // 25569.
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
    int year;
    int month;
    int day;
};

// In 64 bits: a day number of any 32-bit value (a stored date far past the date range) must not
// overflow on its way to the year.
constexpr CivilDate civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<int>(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    // Shifted month 0 is March, so shifted months 10 and 11 are January and February.
    const int month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // Adds back the year that was taken off for January and February.
    return {static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

constexpr bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr int daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Needs month 1 to 12 because it indexes the table; isValidDate tests the month before it
    // calls this.
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Works in 64 bits so that day * 86400 cannot overflow. Serial -1.25 gives -86400 + 21600 =
// -64800, which keeps the order of time.
std::int64_t linearSecond(DateTime value) {
    return std::int64_t{value.dayNumber()} * SecondsPerDay + value.secondOfDay();
}

}  // namespace

// Valid input is assumed; the result has no fraction.
DateTime DateTime::fromDate(int year, int month, int day) {
    return DateTime(daysFromCivil(year, month, day) - Day0FromUnixEpoch);
}

// Gives a time alone, on day 0.
DateTime DateTime::fromTime(int hour, int minute, int second) {
    return fromDayAndSecond(0, hour * 3600 + minute * 60 + second);
}

DateTime DateTime::fromDateTime(int year, int month, int day, int hour, int minute, int second) {
    return fromDayAndSecond(daysFromCivil(year, month, day) - Day0FromUnixEpoch,
                            hour * 3600 + minute * 60 + second);
}

// The year bounds match MinSerial and MaxSerial.
bool DateTime::isValidDate(int year, int month, int day) {
    return year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

bool DateTime::isValidTime(int hour, int minute, int second) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

// Widens to 64 bits before the shift, as civilFromDays needs.
int DateTime::year() const { return civilFromDays(std::int64_t{dayNumber()} + Day0FromUnixEpoch).year; }
int DateTime::month() const { return civilFromDays(std::int64_t{dayNumber()} + Day0FromUnixEpoch).month; }
int DateTime::day() const { return civilFromDays(std::int64_t{dayNumber()} + Day0FromUnixEpoch).day; }
int DateTime::hour() const { return secondOfDay() / 3600; }
int DateTime::minute() const { return secondOfDay() / 60 % 60; }
int DateTime::second() const { return secondOfDay() % 60; }

int DateTime::weekday() const {
    // Day 0 was a Saturday.
    const int fromSaturday = dayNumber() % 7;
    // C++ % keeps the sign, so day -1 gives -1, and (-1 + 13) % 7 = 5 is Friday. Day 1 gives 0,
    // Sunday.
    return (fromSaturday + 7 + 6) % 7;
}

DateTime DateTime::datePart() const { return DateTime(dayNumber()); }
DateTime DateTime::timePart() const { return fromDayAndSecond(0, secondOfDay()); }
// A value on 30 Dec 1899 counts as having no date.
bool DateTime::hasDate() const { return dayNumber() != 0; }
bool DateTime::hasTime() const { return secondOfDay() != 0; }

bool operator==(DateTime a, DateTime b) {
    // NaN is never equal, not even to itself.
    return !std::isnan(a.m_serial) && !std::isnan(b.m_serial) && linearSecond(a) == linearSecond(b);
}

std::partial_ordering operator<=>(DateTime a, DateTime b) {
    if (std::isnan(a.m_serial) || std::isnan(b.m_serial)) {
        return std::partial_ordering::unordered;
    }
    return linearSecond(a) <=> linearSecond(b);
}

std::ostream& operator<<(std::ostream& out, DateTime value) {
    return out << vb::standardText(value) << " (" << value.serial() << ')';
}

}  // namespace esd
