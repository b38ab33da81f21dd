#pragma once
// The checks the value fuzz targets run on every input, shared with the regression test that
// replays the kept inputs in the ordinary build. Each decodes the bytes, runs one path of the
// values layer, and answers whether the result holds its invariants; a classic runtime error
// (Overflow, Type mismatch) is a valid answer, any other exception escapes.
//
// Input layout: CDate: first byte even → the next 8 bytes are a Double (missing bytes are zero);
// odd → the rest is a text. Format: first byte odd → the value is a Date Variant, even → a
// Double; the next 8 bytes are its serial or number, the rest is the pattern.
#include <cstdint>
#include <span>

namespace esd::fuzz {

// CDate, then the standard text of the date: the year of any date CDate accepts lies in 100..9999.
bool checkCDate(std::span<const std::uint8_t> input);
// Format with a date pattern (or a named date format): a date is printed only for a value in
// the date range, and never with a negative year.
bool checkFormatDate(std::span<const std::uint8_t> input);
// Format with a number pattern: digits, never "inf" or "nan".
bool checkFormatNumber(std::span<const std::uint8_t> input);

}  // namespace esd::fuzz
