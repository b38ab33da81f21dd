// The classic conversion functions (CDate, CStr, CInt, CLng, CDbl, Trim) and comparisons.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd::vb {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A number as the US locale writes it: blanks around, optional sign, digits with optional
// thousands commas, optional decimals and exponent. Anything else is not numeric.
std::optional<double> parseNumber(std::string_view text) {
    // Only spaces are trimmed; a tab around the number makes it non-numeric.
    const std::string trimmed = trim(text);
    std::string plain;
    plain.reserve(trimmed.size());
    std::size_t i = 0;
    if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) {
        plain += trimmed[i++];
    }
    bool digits = false;
    // Commas are dropped, and they count only after a digit, so ",5" stops here and then fails the
    // end check.
    for (; i < trimmed.size() && (isDigit(trimmed[i]) || (trimmed[i] == ',' && digits)); ++i) {
        if (trimmed[i] != ',') {
            plain += trimmed[i];
            digits = true;
        }
    }
    // A point alone adds no digit, so "." and "-." are rejected below.
    if (i < trimmed.size() && trimmed[i] == '.') {
        plain += trimmed[i++];
        for (; i < trimmed.size() && isDigit(trimmed[i]); ++i) {
            plain += trimmed[i];
            digits = true;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    // An exponent needs at least one digit: "1e" and "1e+" are not numbers.
    if (i < trimmed.size() && (trimmed[i] == 'e' || trimmed[i] == 'E')) {
        plain += trimmed[i++];
        if (i < trimmed.size() && (trimmed[i] == '+' || trimmed[i] == '-')) {
            plain += trimmed[i++];
        }
        const std::size_t exponentStart = i;
        for (; i < trimmed.size() && isDigit(trimmed[i]); ++i) {
            plain += trimmed[i];
        }
        if (i == exponentStart) {
            return std::nullopt;
        }
    }
    if (i != trimmed.size()) {
        return std::nullopt;
    }
    // The text holds no commas now, so strtod reads all of it.
    const double value = std::strtod(plain.c_str(), nullptr);
    // A value too big for a double, such as "1e999", is no number.
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Half to even, independent of the floating-point environment's rounding mode.
double roundHalfToEven(double value) {
    // std::round moves a half away from zero, so it serves only when the value is not exactly
    // halfway.
    const double rounded = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5) {
        // A half goes to the even neighbour: 2.5 gives 2*round(1.25) = 2, 3.5 gives 4, and -2.5
        // gives -2.
        return 2.0 * std::round(value / 2.0);
    }
    return rounded;
}

template <typename Int>
Int toWhole(const Variant& value, const char* source) {
    const double rounded = roundHalfToEven(toDouble(value));
    // Written negated so that NaN also fails. CInt(32767.5) rounds to 32768, which gives Error 6,
    // while -32768.5 rounds to -32768 and passes.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Int>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<Int>::max()))) {
        throw standardError(errc::Overflow, source);
    }
    return static_cast<Int>(rounded);
}

std::string numberText(double value, int significantDigits) {
    char buffer[32];
    // Uses %G, so very large or very small values switch to exponent form; 15 digits are used for
    // Double and 7 for Single.
    const int length = std::snprintf(buffer, sizeof buffer, "%.*G", significantDigits, value);
    std::string text(buffer, static_cast<std::size_t>(length));
    // Negative zero prints as "-0" and is shown as "0".
    return text == "-0" ? "0" : text;
}

}  // namespace

DateTime toDate(const Variant& value) {
    switch (value.type()) {
    case VarType::Date: return value.asDate();
    case VarType::Null: throw standardError(errc::InvalidUseOfNull, "CDate");
    case VarType::String: {
        if (const std::optional<DateTime> parsed = parseDateTime(value.asString())) {
            return *parsed;
        }
        throw standardError(errc::TypeMismatch, "CDate");
    }
    case VarType::Object: throw standardError(errc::TypeMismatch, "CDate");
    // Empty, Boolean and the numbers arrive here: Empty is day 0, and True is serial -1 (29 Dec
    // 1899). isInRange also rejects NaN.
    default: {
        const double serial = toDouble(value);
        if (!DateTime::isInRange(serial)) {
            throw standardError(errc::Overflow, "CDate");
        }
        return DateTime(serial);
    }
    }
}

std::string toText(const Variant& value) {
    switch (value.type()) {
    case VarType::Empty: return {};
    case VarType::Null: throw standardError(errc::InvalidUseOfNull, "CStr");
    case VarType::Boolean: return value.asBool() ? "True" : "False";
    case VarType::Integer: return std::to_string(value.asInteger());
    case VarType::Long: return std::to_string(value.asLong());
    case VarType::Single: return numberText(value.asSingle(), 7);
    case VarType::Double: return numberText(value.asDouble(), 15);
    case VarType::String: return value.asString();
    case VarType::Date: return standardText(value.asDate());
    case VarType::Object: break;
    }
    throw standardError(errc::TypeMismatch, "CStr");
}

double toDouble(const Variant& value) {
    switch (value.type()) {
    case VarType::Empty: return 0.0;
    case VarType::Null: throw standardError(errc::InvalidUseOfNull, "CDbl");
    case VarType::Boolean: return value.asBool() ? -1.0 : 0.0;  // True is -1 in the classic BASIC
    case VarType::Integer: return value.asInteger();
    case VarType::Long: return value.asLong();
    case VarType::Single: return value.asSingle();
    case VarType::Double: return value.asDouble();
    case VarType::Date: return value.asDate().serial();
    case VarType::String:
        if (const std::optional<double> number = parseNumber(value.asString())) {
            return *number;
        }
        // A text that does not parse falls through to Error 13.
        break;
    case VarType::Object: break;
    }
    throw standardError(errc::TypeMismatch, "CDbl");
}

std::int16_t toInteger(const Variant& value) { return toWhole<std::int16_t>(value, "CInt"); }
std::int32_t toLong(const Variant& value) { return toWhole<std::int32_t>(value, "CLng"); }

std::string trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::optional<bool> equals(const Variant& a, const Variant& b) {
    if (a.isNull() || b.isNull()) {
        return std::nullopt;
    }
    if (a.isObject() || b.isObject()) {
        if (a.isObject() && b.isObject()) {
            // Equal only when both hold the same object, compared by pointer.
            return a.asObject() == b.asObject();
        }
        throw standardError(errc::TypeMismatch, "Compare");
    }
    const bool aText = a.type() == VarType::String;
    const bool bText = b.type() == VarType::String;
    if (aText && bText) {
        return a.asString() == b.asString();
    }
    // Empty reads as "" beside a text and as 0 beside a number.
    if ((aText && b.isEmpty()) || (bText && a.isEmpty())) {
        // An empty text equals Empty.
        return (aText ? a.asString() : b.asString()).empty();
    }
    // A text beside a date or a number is read as that kind first, as the classic typed
    // comparison does ("the day equals the text 12/05/2026"); a text that cannot be read so is
    // simply unequal.
    if (aText || bText) {
        const Variant& text = aText ? a : b;
        const Variant& other = aText ? b : a;
        if (other.type() == VarType::Date) {
            const std::optional<DateTime> date = parseDateTime(text.asString());
            // Compares to the second, so "12/05/2026" does not equal that day at 9:00 AM.
            return date && *date == other.asDate();
        }
        const std::optional<double> number = parseNumber(text.asString());
        // The other side may be Boolean, so the text "-1" equals True.
        return number && *number == toDouble(other);
    }
    if (a.type() == VarType::Date && b.type() == VarType::Date) {
        return a.asDate() == b.asDate();
    }
    // A date beside a number compares by its exact serial, with no rounding to the second.
    return toDouble(a) == toDouble(b);
}

bool changed(const Variant& oldValue, const Variant& newValue) {
    if (oldValue.isNull() || newValue.isNull()) {
        // True only when exactly one side is Null.
        return oldValue.isNull() != newValue.isNull();
    }
    // equals returns a value here because neither side is Null. An object beside a non-object
    // still throws Error 13.
    return !*equals(oldValue, newValue);
}

}  // namespace esd::vb
