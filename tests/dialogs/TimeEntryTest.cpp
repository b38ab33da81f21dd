// The typing rules of the time chooser, without a window.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "suite/dialogs/TimeEntry.h"

namespace esd::suite {
namespace {

// Minute of the day, counted from midnight; for example, at(15, 17) is 917.
constexpr int at(int hour, int minute) {
    return hour * 60 + minute;
}

// Digits are typed one by one into an entry that starts at `start`; '-' is Backspace.
struct TypingCase {
    const char* name;
    int start;
    // Each character is one key: a digit, or '-' for Backspace.
    std::string keys;
    // The text the entry must show after the last key, in 12-hour form with AM or PM.
    std::string shown;

    friend void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }
};

class TimeEntryTyping : public ::testing::TestWithParam<TypingCase> {};

// A fresh entry per case, so nothing typed in one case carries over to the next.
TEST_P(TimeEntryTyping, ShowsTheTypedTime) {
    TimeEntry entry(GetParam().start);
    for (char key : GetParam().keys) {
        if (key == '-') {
            entry.removeLastDigit();
        } else {
            // Turns the digit character into its number, so '7' becomes 7.
            entry.typeDigit(key - '0');
        }
    }
    EXPECT_EQ(entry.text(), GetParam().shown);
}

// Two starts that differ only in the half of the day, so the cases show which half typed digits
// keep.
constexpr int Morning = at(3, 17);
constexpr int Afternoon = at(15, 17);

// Traced: after a 2, a 5 cannot make hour 25, so it becomes the minute tens, giving 02:50; a 7
// cannot begin a two-digit hour, so it is the whole hour and 30 the minutes; in "0961" the 6
// cannot be a minute tens and is refused, so 1 becomes the tens and the missing unit counts 0,
// giving 09:10; in "21308" the fifth digit starts 08:00 and keeps the PM of 21:30.
INSTANTIATE_TEST_SUITE_P(
    Digits, TimeEntryTyping,
    ::testing::Values(TypingCase{"FourDigitsMorning", Morning, "0905", "09:05 AM"},
                      TypingCase{"FourDigitsKeepTheAfternoon", Afternoon, "0905", "09:05 PM"},
                      TypingCase{"HourAloneKeepsTheAfternoon", at(13, 30), "2", "02:00 PM"},
                      TypingCase{"FourDigitsEvening", Morning, "2130", "09:30 PM"},
                      TypingCase{"ThirteenIsAnAfternoonHour", Morning, "13", "01:00 PM"},
                      TypingCase{"NoonIsTwelvePm", Afternoon, "1200", "12:00 PM"},
                      TypingCase{"TwelveInTheMorningIsNoonToo", at(11, 59), "1215", "12:15 PM"},
                      TypingCase{"DoubleZeroIsMidnight", Afternoon, "0015", "12:15 AM"},
                      TypingCase{"HighDigitIsWholeHour", Morning, "730", "07:30 AM"},
                      TypingCase{"HourDigitAloneShowsOnTheHour", Morning, "7", "07:00 AM"},
                      TypingCase{"TwentyFiveIsTwoAndFifty", Morning, "25", "02:50 AM"},
                      TypingCase{"MissingMinuteUnitCountsZero", Morning, "094", "09:40 AM"},
                      TypingCase{"MinuteTensAboveFiveRefused", Morning, "0961", "09:10 AM"},
                      TypingCase{"FifthDigitStartsNewTime", Morning, "09058", "08:00 AM"},
                      TypingCase{"NewTimeKeepsTheHalfOfTheLastOne", Morning, "21308", "08:00 PM"},
                      TypingCase{"BackspaceTakesBackLastDigit", Morning, "0905-", "09:00 AM"},
                      TypingCase{"BackspaceToNothingRestoresStart", Afternoon, "09--", "03:17 PM"},
                      TypingCase{"TwentyFourIsTwoAndForty", Morning, "246", "02:46 AM"}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys other than digits end the typing: the next digit starts a new time.
TEST(TimeEntry, AmPmKeysSetTheHalfOfTheDayAndEndTyping) {
    // Setting PM twice leaves 09:05 PM, so the call sets the half rather than toggling it.
    TimeEntry entry(at(9, 5));
    entry.setAfternoon(true);
    EXPECT_EQ(entry.text(), "09:05 PM");
    entry.setAfternoon(true);
    EXPECT_EQ(entry.text(), "09:05 PM");
    entry.typeDigit(9);
    // Typing 9 and then choosing AM ends the typing, so the 1 starts a new time, 01:00 AM, instead
    // of joining the 9.
    entry.setAfternoon(false);
    entry.typeDigit(1);
    EXPECT_EQ(entry.text(), "01:00 AM");
}

// Up/Down on the focused section; the entry starts with the minutes focused.
struct StepCase {
    const char* name;
    int start;
    TimeEntry::Section section;
    int delta;
    // An empty lower or upper bound leaves that side of the range open.
    std::optional<int> lowest;
    std::optional<int> highest;
    // The minute of the day expected after one step.
    int expected;

    friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

class TimeEntryStep : public ::testing::TestWithParam<StepCase> {};

// The range is set before the section and the step, so the step is judged against the range.
TEST_P(TimeEntryStep, StepsTheFocusedSection) {
    const StepCase& c = GetParam();
    TimeEntry entry(c.start);
    entry.setRange(c.lowest, c.highest);
    entry.setSection(c.section);
    entry.step(c.delta);
    EXPECT_EQ(entry.minuteOfDay(), c.expected) << entry.text();
}

using S = TimeEntry::Section;
// Traced: 9:59 plus a minute carries to 10:00; with no range, 0:00 minus a minute wraps to 23:59;
// with only an upper bound, the same step stays at 0:00; from 9:05, below a 10:00 lowest, one step
// up lands on 10:00; a lowest of 14:00 above a highest of 10:00 clamps nothing, so 12:00 becomes
// 12:01.
INSTANTIATE_TEST_SUITE_P(
    Arrows, TimeEntryStep,
    ::testing::Values(
        StepCase{"MinuteUpCarriesIntoHour", at(9, 59), S::Minute, 1, {}, {}, at(10, 0)},
        StepCase{"MinuteDownWrapsPastMidnight", at(0, 0), S::Minute, -1, {}, {}, at(23, 59)},
        StepCase{"HourUpWrapsPastMidnight", at(23, 30), S::Hour, 1, {}, {}, at(0, 30)},
        StepCase{"AmPmSectionTogglesHalfOfDay", at(9, 5), S::AmPm, 1, {}, {}, at(21, 5)},
        StepCase{"UpStopsAtHighest", at(14, 0), S::Minute, 1, at(10, 0), at(14, 0), at(14, 0)},
        StepCase{"HourDownStopsAtLowest", at(10, 30), S::Hour, -1, at(10, 0), at(14, 0), at(10, 0)},
        StepCase{"StepFromBelowLandsOnLowest", at(9, 5), S::Minute, 1, at(10, 0), at(14, 0),
                 at(10, 0)},
        StepCase{"OpenLowerSideStopsAtMidnight", at(0, 0), S::Minute, -1, {}, at(14, 0), at(0, 0)},
        StepCase{"EmptyRangeDoesNotClamp", at(12, 0), S::Minute, 1, at(14, 0), at(10, 0),
                 at(12, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed digits are not clamped to the range: 09:05 is kept below the 10:00 lowest and only
// reported as out of range.
TEST(TimeEntry, TypedTimeOutsideTheRangeIsKeptButNotInRange) {
    TimeEntry entry(at(11, 0));
    entry.setRange(at(10, 0), at(14, 0));
    EXPECT_TRUE(entry.isInRange());
    for (int digit : {0, 9, 0, 5}) {
        entry.typeDigit(digit);
    }
    EXPECT_EQ(entry.minuteOfDay(), at(9, 5));
    EXPECT_FALSE(entry.isInRange());
    // A one-minute range includes its own bounds: 9:05 to 9:05 takes 9:05 as in range.
    entry.setRange(at(9, 5), at(9, 5));
    EXPECT_TRUE(entry.isInRange());
}

TEST(TimeEntry, TypingMovesTheFocusFromHourToMinute) {
    TimeEntry entry;
    EXPECT_EQ(entry.section(), TimeEntry::Section::Hour) << "typing starts at the hour";
    // After one hour digit the hour stays focused; the second completes the hour and moves the
    // focus to the minutes.
    entry.typeDigit(1);
    EXPECT_EQ(entry.section(), TimeEntry::Section::Hour);
    entry.typeDigit(1);
    EXPECT_EQ(entry.section(), TimeEntry::Section::Minute);
    // Two forward moves from the minutes still end on the AM/PM section.
    entry.moveSection(1);
    entry.moveSection(1);
    EXPECT_EQ(entry.section(), TimeEntry::Section::AmPm);
}

}  // namespace
}  // namespace esd::suite
