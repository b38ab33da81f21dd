// Format: named formats, then the date/time or number pattern language, chosen by the pattern.
#include <array>
#include <cmath>

#include "platform/values/CalendarNames.h"
#include "platform/values/Error.h"
#include "platform/values/FormatPatterns.h"
#include "platform/values/Vb.h"

namespace esd::vb {

namespace {

struct NamedFormat {
    std::string_view name;
    std::string_view pattern;  // empty: handled by its own rule below
};

// The US forms of the named date and time formats.
constexpr std::array<NamedFormat, 7> NamedDateFormats = {{
    {"General Date", ""},
    {"Long Date", "dddd, mmmm d, yyyy"},
    {"Medium Date", "dd-mmm-yy"},
    {"Short Date", "m/d/yyyy"},
    {"Long Time", "h:mm:ss AM/PM"},
    {"Medium Time", "hh:mm AM/PM"},
    {"Short Time", "hh:mm"},
}};

constexpr std::array<NamedFormat, 9> NamedNumberFormats = {{
    {"General Number", ""},
    {"Currency", "$#,##0.00;($#,##0.00)"},
    {"Fixed", "0.00"},
    {"Standard", "#,##0.00"},
    {"Percent", "0.00%"},
    {"Scientific", ""},
    {"Yes/No", ""},
    {"True/False", ""},
    {"On/Off", ""},
}};

template <std::size_t N>
const NamedFormat* findNamed(const std::array<NamedFormat, N>& table, std::string_view pattern) {
    for (const NamedFormat& named : table) {
        if (detail::equalsIgnoringCase(named.name, pattern)) {
            return &named;
        }
    }
    return nullptr;
}

// The value as a date for a date pattern: dates as they are, date texts parsed, numbers as
// serials. A number that is no date (outside the range, NaN, infinite) overflows, as CDate of it.
std::optional<DateTime> dateOf(const Variant& value) {
    DateTime date;
    switch (value.type()) {
    case VarType::Date: date = value.asDate(); break;
    case VarType::String: return parseDateTime(value.asString());
    case VarType::Object: throw standardError(errc::TypeMismatch, "Format");
    default: date = DateTime(toDouble(value)); break;
    }
    if (!DateTime::isInRange(date.serial())) {
        throw standardError(errc::Overflow, "Format");
    }
    return date;
}

std::optional<double> numberOf(const Variant& value) {
    switch (value.type()) {
    case VarType::Object: throw standardError(errc::TypeMismatch, "Format");
    case VarType::String:
        try {
            return toDouble(value);
        } catch (const Error&) {
            return std::nullopt;  // a text that is no number is shown as it is
        }
    default: return toDouble(value);
    }
}

std::string formatNamedNumber(double number, const NamedFormat& named) {
    const std::string_view name = named.name;
    if (name == "Yes/No") {
        return number != 0.0 ? "Yes" : "No";
    }
    if (name == "True/False") {
        return number != 0.0 ? "True" : "False";
    }
    if (name == "On/Off") {
        return number != 0.0 ? "On" : "Off";
    }
    if (name == "Scientific") {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.2E", number);
        return buffer;
    }
    if (named.pattern.empty()) {
        return toText(Variant(number));
    }
    return detail::formatNumberPattern(number, named.pattern);
}

}  // namespace

std::string format(const Variant& value, std::string_view pattern) {
    if (value.isNull() || value.isEmpty()) {
        return {};
    }
    if (pattern.empty()) {
        return toText(value);
    }
    if (const NamedFormat* named = findNamed(NamedDateFormats, pattern)) {
        const std::optional<DateTime> date = dateOf(value);
        if (!date) {
            return toText(value);
        }
        return named->pattern.empty() ? standardText(*date) : detail::formatDatePattern(*date, named->pattern);
    }
    if (const NamedFormat* named = findNamed(NamedNumberFormats, pattern)) {
        const std::optional<double> number = numberOf(value);
        return number ? formatNamedNumber(*number, *named) : toText(value);
    }
    if (detail::isDatePattern(pattern)) {
        const std::optional<DateTime> date = dateOf(value);
        return date ? detail::formatDatePattern(*date, pattern) : toText(value);
    }
    const std::optional<double> number = numberOf(value);
    return number ? detail::formatNumberPattern(*number, pattern) : toText(value);
}

}  // namespace esd::vb
