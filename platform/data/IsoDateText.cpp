/*
 * Parses and prints ISO 'YYYY-MM-DD', 'HH:MM:SS' with an optional fraction, and the two joined by
 * a space or 'T'. They convert to and from day numbers, seconds of the day and DateTime serials.
 * Parsing reads fixed positions and fails with nullopt on any wrong character, out-of-range field
 * or invalid calendar date. A fraction rounds to the nearest second using its first digit. A
 * rounding past midnight wraps to 0 for a bare time but carries into the next day for a date-time.
 */
#include "platform/data/IsoDateText.h"

#include <cstdio>

#include "platform/values/DateTime.h"

namespace esd::data {

namespace {

constexpr std::int32_t SecondsPerDay = 86400;

// Reads exactly `count` digits at `pos`.
bool digits(std::string_view text, std::size_t pos, std::size_t count, std::int32_t& out) {
    // The length is checked before any indexing, so short text fails without reading past its end.
    if (pos + count > text.size()) {
        return false;
    }
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        out = out * 10 + (c - '0');
    }
    return true;
}

std::optional<std::int32_t> parseDateAt(std::string_view text) {
    std::int32_t y = 0, m = 0, d = 0;
    // The size test comes first, so that text[4] and text[7] are never read out of range.
    if (text.size() < 10 || !digits(text, 0, 4, y) || text[4] != '-' || !digits(text, 5, 2, m) ||
        text[7] != '-' || !digits(text, 8, 2, d)) {
        return std::nullopt;
    }
    // Fields that are digits but not a real date, such as 2023-02-30, are rejected here.
    if (!DateTime::isValidDate(y, m, d)) {
        return std::nullopt;
    }
    return DateTime::fromDate(y, m, d).dayNumber();
}

// 'HH:MM:SS' with an optional fraction; the result may be 86400 when a fraction rounds up.
std::optional<std::int32_t> parseTimeAt(std::string_view text) {
    std::int32_t h = 0, mi = 0, s = 0;
    if (!digits(text, 0, 2, h) || text.size() < 8 || text[2] != ':' || !digits(text, 3, 2, mi) ||
        text[5] != ':' || !digits(text, 6, 2, s)) {
        return std::nullopt;
    }
    if (h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    std::int32_t total = h * 3600 + mi * 60 + s;
    if (text.size() > 8) {
        // A '.' with no digits after it, or any other character in that position, fails.
        if (text[8] != '.' || text.size() == 9) {
            return std::nullopt;
        }
        for (std::size_t i = 9; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
        }
        // Only the first fraction digit decides: 12:00:00.5 gives 43201, while 12:00:00.49 gives
        // 43200.
        if (text[9] >= '5') {
            ++total;
        }
    }
    return total;
}

}  // namespace

std::optional<std::int32_t> parseIsoDate(std::string_view text) {
    // The exact length is required, so a date followed by a time is rejected here.
    if (text.size() != 10) {
        return std::nullopt;
    }
    return parseDateAt(text);
}

std::optional<std::int32_t> parseIsoTime(std::string_view text) {
    auto seconds = parseTimeAt(text);
    if (seconds && *seconds == SecondsPerDay) {
        seconds = 0;  // 23:59:59.6 rounds to the next midnight; a time of day wraps
    }
    return seconds;
}

std::optional<double> parseIsoDateTime(std::string_view text) {
    const auto day = parseDateAt(text);
    if (!day) {
        return std::nullopt;
    }
    // A bare date yields the day's serial with no time part.
    if (text.size() == 10) {
        return static_cast<double>(*day);
    }
    if (text[10] != ' ' && text[10] != 'T') {
        return std::nullopt;
    }
    const auto seconds = parseTimeAt(text.substr(11));
    if (!seconds) {
        return std::nullopt;
    }
    if (*seconds == SecondsPerDay) {
        // Example: "2024-01-31 23:59:59.7" rounds to 86400 seconds, which becomes February 1 at
        // 00:00:00.
        return DateTime::fromDayAndSecond(*day + 1, 0).serial();
    }
    return DateTime::fromDayAndSecond(*day, *seconds).serial();
}

// The buffers have room for any int, so that the compiler can prove no print is truncated.
std::string isoDateText(std::int32_t dayNumber) {
    const DateTime date(dayNumber);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return buffer;
}

std::string isoTimeText(std::int32_t secondOfDay) {
    char buffer[40];
    // Example: 43261 seconds is printed as 12:01:01.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", secondOfDay / 3600,
                  secondOfDay / 60 % 60, secondOfDay % 60);
    return buffer;
}

std::string isoDateTimeText(double serial) {
    const DateTime moment(serial);
    // The space separator is one that parseIsoDateTime accepts, so the printed text parses back.
    return isoDateText(moment.dayNumber()) + ' ' + isoTimeText(moment.secondOfDay());
}

}  // namespace esd::data
