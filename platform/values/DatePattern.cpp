// The date/time pattern language of Format, with the classic rules: placeholders are found
// without regard to case, "m" right after an hour placeholder means minutes, the presence of an
// AM/PM designator switches hours to the 12-hour clock, and the designator keeps the letter case
// in which the pattern writes it.
#include <cstdio>

#include "platform/values/CalendarNames.h"
#include "platform/values/FormatPatterns.h"
#include "platform/values/Vb.h"

namespace esd::vb::detail {

namespace {

// What a run of one placeholder letter means; Literal also covers any character that forms no
// placeholder.
enum class Field : std::uint8_t {
    Literal,
    Day,
    Weekday,
    Month,
    Minute,
    Year,
    Hour,
    Second,
    Quarter,
    StandardText,  // c
    LongTime,      // ttttt
    Designator,    // AM/PM, am/pm, A/P, a/p: as written
    LocaleDesignator,  // AMPM: the locale's own AM and PM
};

// count is the run's length; text points into the pattern, so the pattern must outlive its pieces.
struct Piece {
    Field field = Field::Literal;
    int count = 0;
    std::string_view text;  // a literal's text, or the designator as written
};

class PatternScanner {
public:
    explicit PatternScanner(std::string_view pattern) : m_pattern(pattern) {}

    // Yields one piece per call and false at the end. The order of checks matters: escape, then
    // quoted text, then designators, and only then letter runs.
    bool next(Piece& piece) {
        if (m_at >= m_pattern.size()) {
            return false;
        }
        const char c = m_pattern[m_at];
        const char lower = asciiLower(c);
        // A backslash that ends the pattern escapes nothing and falls through to become a
        // one-character literal.
        if (c == '\\' && m_at + 1 < m_pattern.size()) {
            piece = {Field::Literal, 1, m_pattern.substr(m_at + 1, 1)};
            m_at += 2;
            return true;
        }
        // An unterminated quote makes the rest of the pattern literal: `"at` gives the literal
        // `at` and ends the scan.
        if (c == '"') {
            const std::size_t end = m_pattern.find('"', m_at + 1);
            const std::size_t stop = end == std::string_view::npos ? m_pattern.size() : end;
            piece = {Field::Literal, 1, m_pattern.substr(m_at + 1, stop - m_at - 1)};
            m_at = end == std::string_view::npos ? stop : stop + 1;
            return true;
        }
        // An 'a' that starts none of these designators falls through and fieldOf makes it a
        // one-character literal.
        if (lower == 'a') {
            for (const std::string_view designator : {std::string_view("am/pm"), std::string_view("a/p")}) {
                if (startsWithIgnoringCase(designator)) {
                    piece = {Field::Designator, 1, m_pattern.substr(m_at, designator.size())};
                    m_at += designator.size();
                    return true;
                }
            }
            if (startsWithIgnoringCase("ampm")) {
                piece = {Field::LocaleDesignator, 1, m_pattern.substr(m_at, 4)};
                m_at += 4;
                return true;
            }
        }
        const Field field = fieldOf(lower);
        if (field == Field::Literal) {
            piece = {Field::Literal, 1, m_pattern.substr(m_at, 1)};
            ++m_at;
            return true;
        }
        const std::size_t start = m_at;
        // A run is one letter in any case, so "Dd" is a Day of count 2 and "yyyy" a Year of count
        // 4.
        while (m_at < m_pattern.size() && asciiLower(m_pattern[m_at]) == lower) {
            ++m_at;
        }
        piece = {field, static_cast<int>(m_at - start), m_pattern.substr(start, m_at - start)};
        // "tt" stays a literal whose text is "tt", written out as is.
        if (field == Field::LongTime && piece.count != 5) {
            piece.field = Field::Literal;  // only "ttttt" means the long time
        }
        return true;
    }

private:
    static Field fieldOf(char lower) {
        switch (lower) {
        case 'd': return Field::Day;
        case 'w': return Field::Weekday;
        case 'm': return Field::Month;
        case 'n': return Field::Minute;
        case 'y': return Field::Year;
        case 'h': return Field::Hour;
        case 's': return Field::Second;
        case 'q': return Field::Quarter;
        case 'c': return Field::StandardText;
        case 't': return Field::LongTime;
        default: return Field::Literal;
        }
    }

    bool startsWithIgnoringCase(std::string_view prefix) const {
        // substr stops at the pattern's end, so a tail shorter than the prefix simply fails to
        // match.
        return equalsIgnoringCase(m_pattern.substr(m_at, prefix.size()), prefix);
    }

    std::string_view m_pattern;
    std::size_t m_at = 0;
};

void appendNumber(std::string& out, int value, bool twoDigits) {
    char buffer[16];
    // Padding only widens to two digits: 5 gives "05", but 2024 stays "2024".
    const int length = std::snprintf(buffer, sizeof buffer, twoDigits ? "%02d" : "%d", value);
    out.append(buffer, static_cast<std::size_t>(length));
}

int dayOfYear(DateTime value) {
    // 1 January gives 1.
    return value.dayNumber() - DateTime::fromDate(value.year(), 1, 1).dayNumber() + 1;
}

// Week 1 is the week (Sunday to Saturday) that holds 1 January.
int weekOfYear(DateTime value) {
    const DateTime firstOfYear = DateTime::fromDate(value.year(), 1, 1);
    // With 1 January on a Wednesday (weekday 3), 4 January gives (3 + 3) / 7 + 1 = 1 and the
    // Sunday 5 January gives (4 + 3) / 7 + 1 = 2.
    return (dayOfYear(value) - 1 + firstOfYear.weekday()) / 7 + 1;
}

void appendDesignator(std::string& out, const Piece& piece, bool afternoon) {
    if (piece.field == Field::LocaleDesignator) {
        out += afternoon ? "PM" : "AM";
    } else if (piece.text.size() == 5) {  // AM/PM in any letter case
        // Each half keeps its own case: "AM/pm" gives "AM" or "pm".
        out += afternoon ? piece.text.substr(3, 2) : piece.text.substr(0, 2);
    } else {  // A/P
        // "a/p" gives 'a' or 'p'.
        out += afternoon ? piece.text[2] : piece.text[0];
    }
}

void appendPiece(std::string& out, DateTime value, const Piece& piece, bool twelveHour,
                 bool afterHour) {
    // "d" writes 5 and "dd" writes 05; the same rule holds for every numeric field that uses
    // `padded`.
    const bool padded = piece.count >= 2;
    switch (piece.field) {
    case Field::Literal: out += piece.text; break;
    case Field::Day:
        if (piece.count <= 2) {
            appendNumber(out, value.day(), padded);
        } else if (piece.count == 3) {
            out += WeekdayNames[value.weekday()].substr(0, 3);
        } else if (piece.count == 4) {
            out += WeekdayNames[value.weekday()];
        } else {
            // Five d's give the short date and six or more the long date, built by running those
            // patterns through formatDatePattern.
            out += formatDatePattern(value, piece.count == 5 ? "m/d/yyyy" : "dddd, mmmm d, yyyy");
        }
        break;
    case Field::Weekday:
        // "w" gives the weekday 1 to 7 with Sunday as 1; "ww" or longer gives the week of the
        // year.
        appendNumber(out, piece.count == 1 ? value.weekday() + 1 : weekOfYear(value), false);
        break;
    case Field::Month:
        // In "h:mm" the colon is a literal and leaves afterHour set, so "mm" writes minutes; the
        // run length then only decides the padding.
        if (afterHour) {
            appendNumber(out, value.minute(), padded);
        } else if (piece.count <= 2) {
            appendNumber(out, value.month(), padded);
        } else {
            const std::string_view name = MonthNames[value.month() - 1];
            // "mmm" writes "Jan"; four or more m's write "January".
            out += piece.count == 3 ? name.substr(0, 3) : name;
        }
        break;
    case Field::Minute: appendNumber(out, value.minute(), padded); break;
    case Field::Year:
        // "y" is the day of the year; "yy" writes 2005 as "05"; three or more y's write the full
        // year.
        if (piece.count == 1) {
            appendNumber(out, dayOfYear(value), false);
        } else if (piece.count == 2) {
            appendNumber(out, value.year() % 100, true);
        } else {
            appendNumber(out, value.year(), false);
        }
        break;
    case Field::Hour: {
        const int hour = value.hour();
        // On the 12-hour clock hour 0 gives 12, 12 gives 12 and 13 gives 1.
        appendNumber(out, twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour, padded);
        break;
    }
    case Field::Second: appendNumber(out, value.second(), padded); break;
    case Field::Quarter: appendNumber(out, (value.month() - 1) / 3 + 1, false); break;
    case Field::StandardText: out += standardText(value); break;
    case Field::LongTime: out += formatDatePattern(value, "h:mm:ss AM/PM"); break;
    case Field::Designator:
    // Afternoon starts at hour 12.
    case Field::LocaleDesignator: appendDesignator(out, piece, value.hour() >= 12); break;
    }
}

}  // namespace

// Escaped characters and quoted text are literals, so "\d" alone is not a date pattern.
bool isDatePattern(std::string_view pattern) {
    PatternScanner scanner(pattern);
    Piece piece;
    while (scanner.next(piece)) {
        if (piece.field != Field::Literal) {
            return true;
        }
    }
    return false;
}

std::string formatDatePattern(DateTime value, std::string_view pattern) {
    bool twelveHour = false;
    {
        PatternScanner scanner(pattern);
        Piece piece;
        while (scanner.next(piece)) {
            twelveHour = twelveHour || piece.field == Field::Designator ||
                         piece.field == Field::LocaleDesignator;
        }
    }
    std::string out;
    out.reserve(pattern.size() + 8);
    PatternScanner scanner(pattern);
    Piece piece;
    bool afterHour = false;
    while (scanner.next(piece)) {
        appendPiece(out, value, piece, twelveHour, afterHour);
        // Literals leave afterHour as it was, so a separator between "h" and "m" does not break
        // the minutes rule.
        if (piece.field != Field::Literal) {
            afterHour = piece.field == Field::Hour;
        }
    }
    return out;
}

}  // namespace esd::vb::detail
