#include "platform/data/PgTextDecoder.h"

#include <charconv>

#include "platform/data/IsoDateText.h"

namespace esd::data::pgtext {
namespace {

constexpr std::size_t timeLength = 8;  // "HH:MM:SS"

// The text without a zone offset ("+02", "-05:30") that may follow the time starting at
// timeStart, after its seconds and their fraction. A plain loop: find_first_of costs a memchr per
// character, and this runs once per cell.
std::string_view withoutZone(std::string_view text, std::size_t timeStart) {
    for (std::size_t i = timeStart + timeLength; i < text.size(); ++i) {
        if (text[i] == '+' || text[i] == '-') {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

std::optional<double> parseReal(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> parseBoolean(std::string_view text) {
    if (text == "t") {
        return true;
    }
    if (text == "f") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::int32_t> parseDate(std::string_view text) {
    return parseIsoDate(text);
}

std::optional<std::int32_t> parseTime(std::string_view text) {
    return parseIsoTime(withoutZone(text, 0));
}

std::optional<double> parseTimestamp(std::string_view text) {
    constexpr std::size_t timeStart = 11;  // after "YYYY-MM-DD "
    if (text.size() <= timeStart) {
        return std::nullopt;  // a date alone is not a timestamp's output
    }
    return parseIsoDateTime(withoutZone(text, timeStart));
}

}  // namespace esd::data::pgtext
