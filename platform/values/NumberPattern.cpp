// The number pattern language of Format: digit placeholders "0" (always shown) and "#" (shown
// when significant), one decimal point, thousands commas between integer placeholders, "%", and
// literal text before and after the digits. Up to three sections: positive;negative;zero.
// Interior literals between digit placeholders and scientific notation are not supported.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/values/Error.h"
#include "platform/values/FormatPatterns.h"

namespace esd::vb::detail {

namespace {

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> sections(std::string_view pattern) {
    std::vector<std::string_view> result;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\\') {
            ++i;
        } else if (pattern[i] == '"') {
            quoted = !quoted;
        } else if (pattern[i] == ';' && !quoted) {
            result.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    result.push_back(pattern.substr(start));
    return result;
}

struct NumberLayout {
    std::string prefix;
    std::string suffix;
    int integerZeros = 0;  // integer places always shown ("0" placeholders from the first "0" on)
    int integerPlaces = 0;
    int fractionPlaces = 0;
    int fractionZeros = 0;  // fraction places always shown (up to the last "0")
    bool decimalPoint = false;
    bool thousands = false;
    bool percent = false;
};

NumberLayout layoutOf(std::string_view section) {
    NumberLayout layout;
    bool seenDigit = false;
    bool pendingComma = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        std::string& literal = seenDigit ? layout.suffix : layout.prefix;
        if (c == '0' || c == '#') {
            if (layout.decimalPoint) {
                ++layout.fractionPlaces;
                if (c == '0') {
                    layout.fractionZeros = layout.fractionPlaces;
                }
            } else {
                layout.thousands = layout.thousands || pendingComma;
                ++layout.integerPlaces;
                if (c == '0' && layout.integerZeros == 0) {
                    layout.integerZeros = 1;
                } else if (layout.integerZeros > 0) {
                    ++layout.integerZeros;
                }
            }
            pendingComma = false;
            seenDigit = true;
        } else if (c == '.' && !layout.decimalPoint) {
            layout.decimalPoint = true;
            seenDigit = true;
        } else if (c == ',' && seenDigit && !layout.decimalPoint) {
            pendingComma = true;
        } else if (c == '%') {
            layout.percent = true;
            literal += c;
        } else if (c == '\\' && i + 1 < section.size()) {
            literal += section[++i];
        } else if (c == '"') {
            const std::size_t end = section.find('"', i + 1);
            const std::size_t stop = end == std::string_view::npos ? section.size() : end;
            literal += section.substr(i + 1, stop - i - 1);
            i = stop;
        } else {
            literal += c;
        }
    }
    return layout;
}

std::string groupThousands(const std::string& digits) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

// The value with `places` decimals, as printf writes it (no length limit).
std::string fixedText(double value, int places) {
    const int length = std::snprintf(nullptr, 0, "%.*f", places, value);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", places, value);
    return text;
}

// Decimals past the 15 significant digits Format works with carry nothing of the value; they are
// printed as zeros.
int meaningfulPlaces(double magnitude) {
    if (magnitude == 0.0) {
        return 0;
    }
    const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    return std::max(0, 15 - integerDigits);
}

// Lays out a non-negative value; rounding is half away from zero, as Format rounds.
std::string layoutNumber(double magnitude, const NumberLayout& layout) {
    const double scaled = layout.percent ? magnitude * 100.0 : magnitude;
    if (!std::isfinite(scaled)) {
        throw standardError(errc::Overflow, "Format");
    }
    const int meaningful = meaningfulPlaces(scaled);
    const int places = std::min(layout.fractionPlaces, meaningful);
    std::string text;
    if (places < meaningful) {
        // Format works on the value's 15-digit decimal form, so 2.345 rounds up to 2.35 even
        // though its binary double lies just below; the relative nudge stays below that
        // precision, which a cut before the 15th digit leaves room for.
        // A tiny value with hundreds of places has no factor a double can hold: printf rounds it.
        const double factor = std::pow(10.0, places);
        const double nudged = std::round(scaled * factor * (1.0 + 1e-15)) / factor;
        text = fixedText(std::isfinite(nudged) ? nudged : scaled, places);
    } else {
        text = fixedText(scaled, places);
    }
    if (places < layout.fractionPlaces) {
        text += places == 0 ? "." : "";
        text.append(static_cast<std::size_t>(layout.fractionPlaces - places), '0');
    }
    const std::size_t point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (integer == "0") {
        integer.clear();
    }
    if (static_cast<int>(integer.size()) < layout.integerZeros) {
        integer.insert(0, static_cast<std::size_t>(layout.integerZeros) - integer.size(), '0');
    }
    while (static_cast<int>(fraction.size()) > layout.fractionZeros && !fraction.empty() &&
           fraction.back() == '0') {
        fraction.pop_back();
    }
    std::string out = layout.prefix;
    out += layout.thousands ? groupThousands(integer) : integer;
    if (layout.decimalPoint) {
        out += '.';
        out += fraction;
    }
    out += layout.suffix;
    return out;
}

}  // namespace

std::string formatNumberPattern(double value, std::string_view pattern) {
    const std::vector<std::string_view> parts = sections(pattern);
    if (value == 0.0 && parts.size() >= 3 && !parts[2].empty()) {
        return layoutNumber(0.0, layoutOf(parts[2]));
    }
    if (value < 0.0 && parts.size() >= 2 && !parts[1].empty()) {
        return layoutNumber(-value, layoutOf(parts[1]));
    }
    const NumberLayout layout = layoutOf(parts[0]);
    std::string text = layoutNumber(std::fabs(value), layout);
    // A negative value that rounds to zero shows no sign.
    if (value < 0.0 && text.find_first_of("123456789") != std::string::npos) {
        text.insert(0, 1, '-');
    }
    return text;
}

}  // namespace esd::vb::detail
