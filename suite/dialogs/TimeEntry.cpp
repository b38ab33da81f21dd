/*
 * Keeps the time chooser's keyboard state and reads typed digits as a time. typeDigit adds a digit
 * only when read() still accepts the longer string, then showTyped turns that reading into a
 * minute of the day, using the half of the day saved in m_beforeTyping. Stepping, changing section
 * and setting the half all end the typing first, so the next digit starts a new time. The static
 * text helpers fix the "hh:mm AM" layout that the field's selection depends on.
 */
#include "suite/dialogs/TimeEntry.h"

#include <algorithm>
#include <cstdio>

namespace esd::suite {

namespace {

constexpr int MinutesPerHour = 60;
constexpr int MinutesPerHalfDay = 12 * MinutesPerHour;

// The minutes one Up or Down moves in each section: 60 for Hour, 720 for AmPm, and 1 for Minute by
// falling out of the switch.
int sectionStepMinutes(TimeEntry::Section section) {
    switch (section) {
        case TimeEntry::Section::Hour:
            return MinutesPerHour;
        case TimeEntry::Section::AmPm:
            return MinutesPerHalfDay;
        case TimeEntry::Section::Minute:
            break;
    }
    return 1;
}

// C++ % keeps the sign of the dividend, so -30 % 1440 is -30; adding a day turns it into 1410
// (11:30 PM).
int wrapToDay(int minutes) {
    const int wrapped = minutes % TimeEntry::MinutesPerDay;
    return wrapped < 0 ? wrapped + TimeEntry::MinutesPerDay : wrapped;
}

}  // namespace

std::optional<TimeEntry::Reading> TimeEntry::read(const std::string& digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    Reading reading;
    const int first = digits[0] - '0';
    std::size_t minuteStart = 1;
    // A first digit of 3 to 9 cannot start an hour of 23 or less, so it is the whole hour and the
    // minutes begin at index 1: "730" gives hour 7 with minute digits "30".
    if (first >= 3) {
        reading.hour = first;
        reading.hourComplete = true;
    } else if (digits.size() == 1) {
        reading.hour = first;
    } else {
        // "0905" gives 9 here, and the minutes start at index 2.
        const int twoDigitHour = first * 10 + (digits[1] - '0');
        reading.hourComplete = true;
        if (twoDigitHour <= 23) {
            reading.hour = twoDigitHour;
            minuteStart = 2;
        } else {
            // "25" is not an hour: the 2 is, and the 5 begins the minutes.
            reading.hour = first;
        }
    }
    const std::string minuteDigits = digits.size() > minuteStart ? digits.substr(minuteStart) : "";
    // "2460" is refused because hour 2 leaves the three minute digits "460"; "76" is refused
    // because the minute tens is 6.
    if (minuteDigits.size() > 2 || (!minuteDigits.empty() && minuteDigits[0] > '5')) {
        return std::nullopt;
    }
    // A single minute digit is read as the tens, so "73" shows 07:30 and is not yet complete.
    if (!minuteDigits.empty()) {
        reading.minute = (minuteDigits[0] - '0') * 10;
    }
    if (minuteDigits.size() == 2) {
        reading.minute += minuteDigits[1] - '0';
        reading.complete = true;
    }
    return reading;
}

// The argument is wrapped, so 1500 becomes 60. m_beforeTyping copies the wrapped value, which
// works because it is declared after m_minuteOfDay.
TimeEntry::TimeEntry(int minuteOfDay)
    : m_minuteOfDay(wrapToDay(minuteOfDay)), m_beforeTyping(m_minuteOfDay) {}

void TimeEntry::setSection(Section section) {
    endTyping();
    m_section = section;
}

void TimeEntry::moveSection(int delta) {
    // The clamp relies on the enum order Hour, Minute, AmPm, so Left on Hour and Right on AmPm
    // stay where they are.
    const int index = std::clamp(static_cast<int>(m_section) + delta,
                                 static_cast<int>(Section::Hour), static_cast<int>(Section::AmPm));
    setSection(static_cast<Section>(index));
}

void TimeEntry::setRange(std::optional<int> lowest, std::optional<int> highest) {
    m_lowest = lowest;
    m_highest = highest;
}

bool TimeEntry::isInRange() const {
    return (!m_lowest || m_minuteOfDay >= *m_lowest) && (!m_highest || m_minuteOfDay <= *m_highest);
}

bool TimeEntry::typeDigit(int digit) {
    if (digit < 0 || digit > 9) {
        return false;
    }
    const auto typedSoFar = read(m_typed);
    // A new time starts when nothing is typed or after a complete HHMM. m_beforeTyping then keeps
    // the time that Backspace returns to and whose half a typed 1 to 11 keeps.
    if (m_typed.empty() || (typedSoFar && typedSoFar->complete)) {
        m_typed.clear();
        m_beforeTyping = m_minuteOfDay;
    }
    std::string candidate = m_typed + static_cast<char>('0' + digit);
    // A refused digit leaves m_typed and the time as they were.
    if (!read(candidate)) {
        return false;
    }
    m_typed = std::move(candidate);
    showTyped();
    return true;
}

bool TimeEntry::removeLastDigit() {
    if (m_typed.empty()) {
        return false;
    }
    m_typed.pop_back();
    // With the last digit gone, the time from before typing comes back and the focus returns to
    // the hour.
    if (m_typed.empty()) {
        m_minuteOfDay = m_beforeTyping;
        m_section = Section::Hour;
    } else {
        showTyped();
    }
    return true;
}

void TimeEntry::setAfternoon(bool afternoon) {
    endTyping();
    const bool isAfternoon = m_minuteOfDay >= MinutesPerHalfDay;
    // 09:30 AM (570) with 'p' becomes 1290 (09:30 PM). The offset is only applied across halves,
    // so the result stays within the day.
    if (afternoon != isAfternoon) {
        m_minuteOfDay += afternoon ? MinutesPerHalfDay : -MinutesPerHalfDay;
    }
}

void TimeEntry::step(int delta) {
    endTyping();
    // On the hour at 11:30 PM (1410), Up gives 1470. With no range this wraps to 30 (12:30 AM);
    // with a range of 480 to 1020 it is clamped to 1020.
    const int target = m_minuteOfDay + delta * sectionStepMinutes(m_section);
    // An inverted range falls through to wrapping, because no clamp could satisfy both ends.
    const bool rangeAdmitsSomething = !(m_lowest && m_highest && *m_lowest > *m_highest);
    if ((m_lowest || m_highest) && rangeAdmitsSomething) {
        const int lowest = m_lowest.value_or(0);
        const int highest = m_highest.value_or(MinutesPerDay - 1);
        m_minuteOfDay = std::clamp(target, lowest, highest);
    } else {
        m_minuteOfDay = wrapToDay(target);
    }
}

std::string TimeEntry::timeText(int minuteOfDay) {
    const int hour = minuteOfDay / MinutesPerHour;
    const int minute = minuteOfDay % MinutesPerHour;
    const int clockHour = hour % 12 == 0 ? 12 : hour % 12;
    // 0 gives "12:00 AM" and 780 gives "01:00 PM". The eight characters and the terminator fit in
    // 16 bytes.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d %s", clockHour, minute,
                  hour < 12 ? "AM" : "PM");
    return buffer;
}

int TimeEntry::sectionStart(Section section) {
    switch (section) {
        case Section::Minute:
            return 3;
        case Section::AmPm:
            return 6;
        case Section::Hour:
            break;
    }
    return 0;
}

int TimeEntry::sectionLength(Section) {
    return 2;
}

TimeEntry::Section TimeEntry::sectionAt(int position) {
    // In "hh:mm AM" the colon at position 2 counts as Hour and the space at 5 as Minute.
    if (position >= sectionStart(Section::AmPm)) {
        return Section::AmPm;
    }
    return position >= sectionStart(Section::Minute) ? Section::Minute : Section::Hour;
}

void TimeEntry::endTyping() {
    m_typed.clear();
}

void TimeEntry::showTyped() {
    const auto reading = read(m_typed);
    // Called only after read() accepted m_typed, so reading holds a value.
    int hour = reading->hour;
    if (hour >= 1 && hour <= 11) {
        // An hour of the 12-hour clock, as the field shows it: the half of the day stays that of
        // the time being edited ("2" on 01:30 PM is 02:00 PM).
        hour += m_beforeTyping >= MinutesPerHalfDay ? 12 : 0;
    }
    // 12 stays noon whatever the half: a working day meets noon far more often than midnight,
    // which "00" or 'a' gives.
    m_minuteOfDay = hour * MinutesPerHour + reading->minute;
    // "7" completes the hour and moves the focus to Minute, while "1" keeps it on Hour.
    m_section = reading->hourComplete ? Section::Minute : Section::Hour;
}

}  // namespace esd::suite
