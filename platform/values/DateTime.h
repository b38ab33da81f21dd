#pragma once
// The classic day-count date: a double whose whole part counts days from 30 Dec 1899 (day 0) and
// whose fraction is the time of day. A time of day alone is a value on day 0; a date alone has no
// fraction. Negative whole parts are days before 1899 with the fraction still counting forward
// from midnight, as in the classic representation. Not tied to any time zone.
#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <iosfwd>

namespace esd {

class DateTime {
public:
    constexpr DateTime() = default;
    constexpr explicit DateTime(double serial) : m_serial(serial) {}

    // Invalid parts (month 13, 30 February, hour 24, ...) give std::nullopt-like failure through
    // isValidDate()/isValidTime(); these factories assume valid input.
    static DateTime fromDate(int year, int month, int day);
    static DateTime fromTime(int hour, int minute, int second);
    static DateTime fromDateTime(int year, int month, int day, int hour, int minute, int second);
    static bool isValidDate(int year, int month, int day);
    static bool isValidTime(int hour, int minute, int second);

    // The serials that are dates: 1 Jan 100 to 31 Dec 9999 23:59:59. NaN and the infinities are
    // outside, as is every number whose day would not fit the day arithmetic.
    static constexpr double MinSerial = -657434.0;
    static constexpr double MaxSerial = 2958465.999988426;
    static constexpr bool isInRange(double serial) { return serial >= MinSerial && serial <= MaxSerial; }

    constexpr double serial() const { return m_serial; }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int weekday() const;  // 0 = Sunday ... 6 = Saturday

    // The day alone (time of day dropped) and the time of day alone (on day 0).
    DateTime datePart() const;
    DateTime timePart() const;
    bool hasDate() const;  // whole part is not day 0
    bool hasTime() const;  // fraction is not zero

    // Whole days since day 0 and seconds since midnight, rounded to the nearest second. Inline:
    // the data layer converts every date cell it reads or writes through these.
    std::int32_t dayNumber() const { return split().day; }
    std::int32_t secondOfDay() const { return split().second; }
    static DateTime fromDayAndSecond(std::int32_t dayNumber, std::int32_t secondOfDay) {
        const double fraction = static_cast<double>(secondOfDay) / SecondsPerDay;
        return DateTime(dayNumber < 0 ? dayNumber - fraction : dayNumber + fraction);
    }

    // Compares to the second, the precision every stored time has.
    friend bool operator==(DateTime a, DateTime b);
    friend std::partial_ordering operator<=>(DateTime a, DateTime b);

    // The standard text and the serial ("12/5/2026 2:05:09 PM (46361.587)"), for diagnostics.
    friend std::ostream& operator<<(std::ostream& out, DateTime value);

private:
    static constexpr std::int32_t SecondsPerDay = 86400;

    struct DayAndSecond {
        std::int32_t day;
        std::int32_t second;
    };

    // The fraction counts forward from midnight on negative days too, so a time that rounds up
    // to the next midnight always moves one day later in time: day + 1 on either side of day 0.
    // A serial outside the date range (which callers refuse before they get here) is clamped
    // rather than converted past the integer's range.
    DayAndSecond split() const {
        constexpr double Limit = 2147483647.0 - 1.0;
        const double whole = std::isnan(m_serial) ? 0.0 : std::clamp(std::trunc(m_serial), -Limit, Limit);
        auto day = static_cast<std::int32_t>(whole);
        const double fraction = std::fabs(m_serial - whole);
        auto second = fraction < 1.0 ? static_cast<std::int32_t>(std::lround(fraction * SecondsPerDay)) : 0;
        if (second >= SecondsPerDay) {
            second -= SecondsPerDay;
            ++day;
        }
        return {day, second};
    }

    double m_serial = 0.0;
};

}  // namespace esd
