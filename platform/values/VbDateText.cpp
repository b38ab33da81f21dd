// Text to date and date to text by the classic US rules: the parsing side of IsDate/CDate and the
// platform's standard texts.
#include <array>
#include <cstdio>

#include "platform/values/CalendarNames.h"
#include "platform/values/Vb.h"

namespace esd::vb {

namespace {

// One piece of the text. kind decides which fields hold meaning, and number and digits begin at 0
// so that read can add to them digit by digit.
struct Token {
    enum class Kind : std::uint8_t { Number, Word, Separator };
    Kind kind;
    int number = 0;      // Number: its value
    int digits = 0;      // Number: how many digits were written
    char separator = 0;  // Separator: the character
    std::string_view word;
};

// A date-time text never needs more pieces than "Dec 5, 2026 12:05:09 PM"; anything longer is
// not a date, which also bounds the work done on arbitrary cell texts.
constexpr std::size_t MaxTokens = 12;
// With at most four digits a number stays at or below 9999, so the running value in read cannot
// overflow an int.
constexpr int MaxDigits = 4;

// Holds at most MaxTokens tokens. The is* probes return false past the end, so the readers can
// look ahead without checking bounds first.
class Tokens {
public:
    // Blanks and tabs only separate pieces. A run of digits becomes one Number, a run of ASCII
    // letters one Word, and each of / - : , one Separator. Any other character, a thirteenth piece
    // or a fifth digit returns false. For example "Dec 5, 2026" gives Word, Number 5, Separator
    // ',', Number 2026.
    bool read(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            // The limit is tested before a slot is claimed, so the array is never written past its
            // end.
            if (m_count == MaxTokens) {
                return false;
            }
            Token& token = m_tokens[m_count++];
            if (isDigit(c)) {
                token.kind = Token::Kind::Number;
                while (i < text.size() && isDigit(text[i])) {
                    token.number = token.number * 10 + (text[i] - '0');
                    // Leading zeros count as digits, so "00005" fails just as "12345" does.
                    if (++token.digits > MaxDigits) {
                        return false;
                    }
                    ++i;
                }
            } else if (isLetter(c)) {
                token.kind = Token::Kind::Word;
                const std::size_t start = i;
                while (i < text.size() && isLetter(text[i])) {
                    ++i;
                }
                // word is a view into text, so text has to outlive the tokens, as it does inside
                // parseDateTime.
                token.word = text.substr(start, i - start);
            } else if (c == '/' || c == '-' || c == ':' || c == ',') {
                token.kind = Token::Kind::Separator;
                token.separator = c;
                ++i;
            } else {
                return false;
            }
        }
        return true;
    }

    std::size_t size() const { return m_count; }
    bool isNumber(std::size_t i) const { return i < m_count && m_tokens[i].kind == Token::Kind::Number; }
    bool isWord(std::size_t i) const { return i < m_count && m_tokens[i].kind == Token::Kind::Word; }
    bool isSeparator(std::size_t i, char c) const {
        return i < m_count && m_tokens[i].kind == Token::Kind::Separator && m_tokens[i].separator == c;
    }
    const Token& operator[](std::size_t i) const { return m_tokens[i]; }

private:
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

    std::array<Token, MaxTokens> m_tokens{};
    std::size_t m_count = 0;
};

// "Dec", "December" and "Sept" name a month; anything else does not.
int monthFromName(std::string_view word) {
    // A word shorter than three letters is never a month, and this returns at once.
    if (word.size() < 3) {
        return 0;
    }
    // The full name, its first three letters and, for index 8, also "Sept" are compared without
    // regard to case. The result is the 1-based month.
    for (std::size_t m = 0; m < detail::MonthNames.size(); ++m) {
        const std::string_view name = detail::MonthNames[m];
        if (detail::equalsIgnoringCase(word, name) || detail::equalsIgnoringCase(word, name.substr(0, 3)) ||
            (m == 8 && detail::equalsIgnoringCase(word, "Sept"))) {
            return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

// Two-digit years follow the classic window: 00-29 are 2000-2029, 30-99 are 1930-1999.
int fullYear(const Token& year) {
    // A year written with three or four digits stands as written, so "099" is year 99. Otherwise
    // "29" gives 2029, "30" gives 1930 and "5" gives 2005.
    if (year.digits > 2) {
        return year.number;
    }
    return year.number + (year.number < 30 ? 2000 : 1900);
}

struct CalendarDay {
    int year;
    int month;
    int day;
};

// m/d/yyyy, m-d-yy, yyyy-mm-dd, "Dec 5, 2026", "5 Dec 2026", "5-Dec-2026".
std::optional<CalendarDay> readDate(const Tokens& t, std::size_t& i) {
    // Work is done on a copy, and i moves only on success, so a text that is not a date leaves
    // readTime starting at the first token.
    std::size_t at = i;
    CalendarDay result{};
    // The numeric shape is number, '/' or '-', number, then the same separator and a third number.
    // "5/12" or "5/12-2026" is not a date.
    if (t.isNumber(at) && (t.isSeparator(at + 1, '/') || t.isSeparator(at + 1, '-')) && t.isNumber(at + 2)) {
        const char separator = t[at + 1].separator;
        if (!t.isSeparator(at + 3, separator) || !t.isNumber(at + 4)) {
            return std::nullopt;
        }
        const Token& first = t[at];
        // A first number with more than two digits gives year-month-day: "2026-12-05" is {2026,
        // 12, 5}. Otherwise it is month-day-year with the year windowed: "12/5/26" is {2026, 12,
        // 5}.
        if (first.digits > 2) {
            result = {first.number, t[at + 2].number, t[at + 4].number};
        } else {
            result = {fullYear(t[at + 4]), first.number, t[at + 2].number};
        }
        at += 5;
    } else if (t.isWord(at) && monthFromName(t[at].word) != 0) {
        const int month = monthFromName(t[at].word);
        ++at;
        at += t.isSeparator(at, '-') ? 1 : 0;
        if (!t.isNumber(at)) {
            return std::nullopt;
        }
        const int day = t[at++].number;
        at += (t.isSeparator(at, ',') || t.isSeparator(at, '-')) ? 1 : 0;
        if (!t.isNumber(at)) {
            return std::nullopt;
        }
        result = {fullYear(t[at++]), month, day};
    } else if (const std::size_t monthAt = at + (t.isSeparator(at + 1, '-') ? 2 : 1);
               t.isNumber(at) && t.isWord(monthAt) && monthFromName(t[monthAt].word) != 0) {
        const int day = t[at].number;
        const int month = monthFromName(t[monthAt].word);
        at = monthAt + 1;
        at += t.isSeparator(at, '-') ? 1 : 0;
        if (!t.isNumber(at)) {
            return std::nullopt;
        }
        result = {fullYear(t[at++]), month, day};
    } else {
        return std::nullopt;
    }
    // The shape alone is not enough: an impossible day such as 2/30 rejects the date.
    if (!DateTime::isValidDate(result.year, result.month, result.day)) {
        return std::nullopt;
    }
    i = at;
    return result;
}

// 0 without a designator, 1 for am, 2 for pm, -1 for a word that is none of them.
int meridiem(std::string_view word) {
    // Never returns 0; readTime keeps 0 for "no word after the time".
    if (detail::equalsIgnoringCase(word, "am") || detail::equalsIgnoringCase(word, "a")) {
        return 1;
    }
    if (detail::equalsIgnoringCase(word, "pm") || detail::equalsIgnoringCase(word, "p")) {
        return 2;
    }
    return -1;
}

// h:mm, h:mm:ss, either with am/pm (also "9 am"), 24-hour without.
std::optional<std::int32_t> readTime(const Tokens& t, std::size_t& i) {
    std::size_t at = i;
    // The hour is at most two digits, so "1230" is not a time.
    if (!t.isNumber(at) || t[at].digits > 2) {
        return std::nullopt;
    }
    int hour = t[at++].number;
    int minute = 0;
    int second = 0;
    bool hasMinutes = false;
    // The minutes and the optional seconds may each have up to two digits; their range is checked
    // only by isValidTime.
    if (t.isSeparator(at, ':')) {
        if (!t.isNumber(at + 1) || t[at + 1].digits > 2) {
            return std::nullopt;
        }
        minute = t[at + 1].number;
        hasMinutes = true;
        at += 2;
        if (t.isSeparator(at, ':')) {
            if (!t.isNumber(at + 1) || t[at + 1].digits > 2) {
                return std::nullopt;
            }
            second = t[at + 1].number;
            at += 2;
        }
    }
    int designator = 0;
    // Any word after the time must be a designator, so "9 x" fails.
    if (t.isWord(at)) {
        designator = meridiem(t[at].word);
        if (designator < 0) {
            return std::nullopt;
        }
        ++at;
    }
    // "9" alone fails, while "9 am" and "9:00" pass.
    if (!hasMinutes && designator == 0) {
        return std::nullopt;  // a bare number is not a time
    }
    if (designator != 0) {
        // With a designator the hour may not exceed 12. hour % 12 maps 12 AM to 0 and 12 PM to 12,
        // and "9 pm" becomes 21.
        if (hour > 12) {
            return std::nullopt;
        }
        hour = hour % 12 + (designator == 2 ? 12 : 0);
    }
    if (!DateTime::isValidTime(hour, minute, second)) {
        return std::nullopt;
    }
    i = at;
    // Seconds since midnight: 12:05:09 PM gives 43509.
    return hour * 3600 + minute * 60 + second;
}

}  // namespace

// The date is read first, then the time, from the same position. Either may be missing but not
// both, and every token must be used. In "Dec 5, 2026 12:05:09 PM" the date takes 4 tokens and the
// time 6, so at reaches 10. A text of blanks alone has no tokens and fails.
std::optional<DateTime> parseDateTime(std::string_view text) {
    Tokens tokens;
    if (!tokens.read(text) || tokens.size() == 0) {
        return std::nullopt;
    }
    std::size_t at = 0;
    const std::optional<CalendarDay> date = readDate(tokens, at);
    const std::optional<std::int32_t> time = readTime(tokens, at);
    // Tokens left over, as in "5/12/2026 x", make the whole text fail.
    if (at != tokens.size() || (!date && !time)) {
        return std::nullopt;
    }
    const std::int32_t second = time.value_or(0);
    if (!date) {
        // A time with no date is placed on day number 0.
        return DateTime::fromDayAndSecond(0, second);
    }
    return DateTime::fromDayAndSecond(DateTime::fromDate(date->year, date->month, date->day).dayNumber(),
                                      second);
}

// Date values always count as dates and strings count when they parse; every other type, numbers
// included, never does.
bool isDate(const Variant& value) {
    switch (value.type()) {
    case VarType::Date: return true;
    case VarType::String: return parseDateTime(value.asString()).has_value();
    default: return false;
    }
}

// The date prints as m/d/yyyy without leading zeros when the day number is not 0. The time prints
// as h:mm:ss AM/PM when it is not midnight or when there is no date, so day 0 at midnight gives
// "12:00:00 AM" and a date at midnight shows the date alone.
std::string standardText(DateTime value) {
    const std::int32_t day = value.dayNumber();
    const std::int32_t second = value.secondOfDay();
    char buffer[40];
    int length = 0;
    if (day != 0) {
        length = std::snprintf(buffer, sizeof buffer, "%d/%d/%d", value.month(), value.day(), value.year());
    }
    if (second != 0 || day == 0) {
        const int hour = second / 3600;
        // Hours 0 and 12 both print as 12, for example 43509 seconds gives hour 12 and "12:05:09
        // PM".
        const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
        // The time is written after the date, and the leading blank is added only when a date was
        // written.
        length += std::snprintf(buffer + length, sizeof buffer - length, "%s%d:%02d:%02d %s",
                                day != 0 ? " " : "", hour12, second / 60 % 60, second % 60,
                                hour < 12 ? "AM" : "PM");
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace esd::vb
