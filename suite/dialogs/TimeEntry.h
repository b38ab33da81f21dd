#pragma once
// The keyboard state of the time chooser: a time of day in whole minutes, the section the arrows
// act on, the digits typed so far, and the optional range a confirmed time must lie in. Plain C++
// so that the typing rules can be checked without a window.
//
// Typing: digits fill HHMM from the left, whatever the section that has the focus (the hour, when
// the chooser opens). An hour of 1 to 11 is one of the 12-hour clock the field shows and keeps
// the half of the day of the time being edited (the time when typing began): on a morning time
// "0905" is 09:05 AM and "7" then "30" is 07:30 AM (a first digit of 3 to 9 is a whole hour),
// "245" is 02:45 AM (24 to 29 cannot be hours); on an afternoon time "2" is 02:00 PM. "12" is
// noon on any time: a working day meets noon far more often than midnight. Hours 0 and 13 to 23
// are 24-hour hours and set the half themselves: "0015" is 12:15 AM, "2130" 09:30 PM. 'a'/'p'
// afterwards change the half. A digit that cannot continue the time (a minute's tens of 6 or
// more, a fifth digit) is refused, except that a digit after a complete HHMM starts a new time.
// Missing minute digits count as 0, so the shown time follows every keystroke. Backspace takes
// back the last digit; with none left the time returns to what it was before typing began.
//
// Everything else ends the typing, so the next digit starts a new time: 'a'/'p' set the half of
// the day; Up/Down step the focused section (minutes by 1, hours by 1, the AM/PM section by 12
// hours); Left/Right move the focus.
//
// Range: with no range, stepping wraps around midnight. With a range, stepping never leaves it
// (a step that would is clamped to the nearer end, and a step from outside lands on the range),
// while typed times are kept exactly as typed even outside it: the dialog then refuses to confirm
// them (isInRange()) instead of silently changing what the user typed. A range whose lowest end
// lies after its highest end admits nothing.
#include <optional>
#include <string>

namespace esd::suite {

class TimeEntry {
public:
    enum class Section { Hour, Minute, AmPm };

    static constexpr int MinutesPerDay = 24 * 60;

    // The typed digits read as a time: hour and minute so far, and whether a further digit would
    // start a new time. std::nullopt when the digits cannot form a time.
    struct Reading {
        int hour = 0;
        int minute = 0;
        bool hourComplete = false;
        bool complete = false;
    };
    static std::optional<Reading> read(const std::string& digits);

    explicit TimeEntry(int minuteOfDay = 0);

    int minuteOfDay() const { return m_minuteOfDay; }
    Section section() const { return m_section; }
    void setSection(Section section);
    void moveSection(int delta);

    // Both ends inclusive, in minutes of the day; either may be absent.
    void setRange(std::optional<int> lowest, std::optional<int> highest);
    const std::optional<int>& lowest() const { return m_lowest; }
    const std::optional<int>& highest() const { return m_highest; }
    bool isInRange() const;

    // False when the digit (0 to 9) is refused; the time is then unchanged.
    bool typeDigit(int digit);
    // False when no typed digit is left to take back.
    bool removeLastDigit();
    void setAfternoon(bool afternoon);
    void step(int delta);

    // The shown text, always "hh:mm AM" or "hh:mm PM" (12-hour, two-digit hour).
    std::string text() const { return timeText(m_minuteOfDay); }
    static std::string timeText(int minuteOfDay);
    // Where a section stands in text(): first character and length.
    static int sectionStart(Section section);
    static int sectionLength(Section section);
    // The section a character position of text() belongs to.
    static Section sectionAt(int position);

private:
    void endTyping();
    void showTyped();

    int m_minuteOfDay;
    int m_beforeTyping;
    // Typing starts at the hour, so the hour is what the chooser shows selected first.
    Section m_section = Section::Hour;
    std::string m_typed;
    std::optional<int> m_lowest;
    std::optional<int> m_highest;
};

}  // namespace esd::suite
