/*
 * Property checks shared by the fuzz targets and the regression replay. Each check decodes the raw
 * input into a flag, a double and text, then runs one conversion. It returns false when the
 * outcome breaks a rule. Examples are a date outside the range, an Error other than Overflow or
 * TypeMismatch, a date pattern printing an out-of-range serial, or an inf or nan that the pattern
 * itself did not spell.
 */
#include "ValueFuzzChecks.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/values/CalendarNames.h"
#include "platform/values/Error.h"
#include "platform/values/FormatPatterns.h"
#include "platform/values/Vb.h"

namespace esd::fuzz {

namespace {

// The decoded input: the flag comes from the first byte's low bit, the number from up to eight
// following bytes, and the text from the rest.
struct Decoded {
    bool flag = false;
    double number = 0.0;
    std::string text;
};

// Empty input gives a false flag, 0.0 and empty text. When fewer than eight bytes follow the
// first, the missing bytes of the double stay zero. When withNumber is false, every byte after the
// first goes to the text.
Decoded decode(std::span<const std::uint8_t> input, bool withNumber) {
    Decoded out;
    if (input.empty()) {
        return out;
    }
    out.flag = (input[0] & 1U) != 0;
    input = input.subspan(1);
    if (withNumber) {
        unsigned char bytes[sizeof(double)] = {};
        const std::size_t taken = std::min(input.size(), sizeof bytes);
        std::memcpy(bytes, input.data(), taken);
        std::memcpy(&out.number, bytes, sizeof bytes);
        input = input.subspan(taken);
    }
    out.text.assign(reinterpret_cast<const char*>(input.data()), input.size());
    return out;
}

// These are the only errors a conversion may raise on bad input; any other Error counts as a
// finding.
bool isClassicError(const Error& error) {
    return error.number() == errc::Overflow || error.number() == errc::TypeMismatch;
}

// Slides a window the width of word over text and compares each slice ignoring letter case.
bool containsCaseless(std::string_view text, std::string_view word) {
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        if (vb::detail::equalsIgnoringCase(text.substr(i, word.size()), word)) {
            return true;
        }
    }
    return false;
}

// Matches the whole pattern, ignoring case, against the named number formats.
bool isNamedNumberFormat(std::string_view pattern) {
    for (const std::string_view name : {"General Number", "Currency", "Fixed", "Standard", "Percent",
                                        "Scientific", "Yes/No", "True/False", "On/Off"}) {
        if (vb::detail::equalsIgnoringCase(name, pattern)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool checkCDate(std::span<const std::uint8_t> input) {
    // A number is decoded only when the flag bit is clear. With the bit set, all remaining bytes
    // form the text, so text inputs lose nothing to the double.
    const Decoded decoded = decode(input, input.empty() || (input[0] & 1U) == 0);
    const Variant value = decoded.flag ? Variant(decoded.text) : Variant(decoded.number);
    try {
        const DateTime date = vb::toDate(value);
        vb::standardText(date);
        // Also calls standardText, so any date that toDate accepts must be printable too.
        return DateTime::isInRange(date.serial()) && date.year() >= 100 && date.year() <= 9999;
    } catch (const Error& error) {
        return isClassicError(error);
    }
}

bool checkFormatDate(std::span<const std::uint8_t> input) {
    const Decoded decoded = decode(input, true);
    // The flag picks either a Date holding the raw serial or a plain Double, so both paths into
    // format see the same out-of-range and non-finite values.
    const Variant value = decoded.flag ? Variant(DateTime(decoded.number)) : Variant(decoded.number);
    try {
        const std::string text = vb::format(value, decoded.text);
        // Only a date in the range may be printed through a date pattern; the named number
        // formats take the number path whatever letters they hold.
        return DateTime::isInRange(decoded.number) || !vb::detail::isDatePattern(decoded.text) ||
               isNamedNumberFormat(decoded.text);
    } catch (const Error& error) {
        return isClassicError(error);
    }
}

bool checkFormatNumber(std::span<const std::uint8_t> input) {
    const Decoded decoded = decode(input, true);
    try {
        const std::string text = vb::detail::formatNumberPattern(decoded.number, decoded.text);
        // The pattern's own letters may spell either word once its placeholders, quotes and escapes
        // are taken out.
        std::string literals;
        // Drops placeholder, separator, section, quote and escape characters, so only characters
        // the pattern could print as literals remain.
        std::copy_if(decoded.text.begin(), decoded.text.end(), std::back_inserter(literals),
                     [](char c) { return std::string_view("0#.,;\"\\").find(c) == std::string_view::npos; });
        return containsCaseless(literals, "inf") || containsCaseless(literals, "nan") ||
               (!containsCaseless(text, "inf") && !containsCaseless(text, "nan"));
    } catch (const Error& error) {
        return isClassicError(error);
    }
}

}  // namespace esd::fuzz
