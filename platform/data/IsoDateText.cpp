#include "platform/data/IsoDateText.h"

#include <cmath>
#include <cstdio>

namespace esd::data {

namespace {

constexpr std::int32_t SecondsPerDay = 86400;
// Days from 1970-01-01 to 1899-12-30, the classic day 0.
constexpr std::int32_t EpochOffset = -25569;

// Proleptic Gregorian calendar arithmetic on whole days (H. Hinnant's civil algorithms), so that
// decoding a date costs a few integer operations instead of a calendar library call.
std::int32_t daysFromCivil(std::int32_t y, std::int32_t m, std::int32_t d) {
    y -= m <= 2;
    const std::int32_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int32_t yoe = y - era * 400;
    const std::int32_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int32_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 - EpochOffset;
}

void civilFromDays(std::int32_t dayNumber, std::int32_t& y, std::int32_t& m, std::int32_t& d) {
    const std::int32_t z = dayNumber + EpochOffset + 719468;
    const std::int32_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int32_t doe = z - era * 146097;
    const std::int32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int32_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

bool isLeap(std::int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

std::int32_t daysInMonth(std::int32_t y, std::int32_t m) {
    static constexpr std::int32_t days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `count` digits at `pos`.
bool digits(std::string_view text, std::size_t pos, std::size_t count, std::int32_t& out) {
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
    if (text.size() < 10 || !digits(text, 0, 4, y) || text[4] != '-' || !digits(text, 5, 2, m) ||
        text[7] != '-' || !digits(text, 8, 2, d)) {
        return std::nullopt;
    }
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) {
        return std::nullopt;
    }
    return daysFromCivil(y, m, d);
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
        if (text[8] != '.' || text.size() == 9) {
            return std::nullopt;
        }
        for (std::size_t i = 9; i < text.size(); ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return std::nullopt;
            }
        }
        if (text[9] >= '5') {
            ++total;
        }
    }
    return total;
}

}  // namespace

std::optional<std::int32_t> parseIsoDate(std::string_view text) {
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
    std::int32_t wholeDay = *day;
    std::int32_t second = *seconds;
    if (second == SecondsPerDay) {
        ++wholeDay;
        second = 0;
    }
    // Classic serials before day 0 keep a forward-counting fraction: -1.25 is 29 Dec 1899 06:00.
    const double fraction = static_cast<double>(second) / SecondsPerDay;
    return wholeDay >= 0 ? wholeDay + fraction : wholeDay - fraction;
}

void splitSerial(double serial, std::int32_t& dayNumber, std::int32_t& secondOfDay) {
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    std::int64_t seconds = std::llround(fraction * SecondsPerDay);
    dayNumber = static_cast<std::int32_t>(whole);
    if (seconds >= SecondsPerDay) {
        seconds -= SecondsPerDay;
        dayNumber += serial >= 0 ? 1 : -1;
    }
    secondOfDay = static_cast<std::int32_t>(seconds);
}

std::string isoDateText(std::int32_t dayNumber) {
    std::int32_t y = 0, m = 0, d = 0;
    civilFromDays(dayNumber, y, m, d);
    char buffer[40];  // room for any int, so the compiler sees no truncation
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", y, m, d);
    return buffer;
}

std::string isoTimeText(std::int32_t secondOfDay) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", secondOfDay / 3600,
                  secondOfDay / 60 % 60, secondOfDay % 60);
    return buffer;
}

std::string isoDateTimeText(double serial) {
    std::int32_t day = 0, second = 0;
    splitSerial(serial, day, second);
    return isoDateText(day) + ' ' + isoTimeText(second);
}

}  // namespace esd::data
