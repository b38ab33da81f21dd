/*
 * Checks vb::format, which turns a Variant into text through a classic pattern or a named format,
 * and checks vb::standardText. Each FormatRow pairs a value, a pattern and the exact expected
 * text, and three suites cover date and time placeholders, named formats and number patterns.
 * Dates print in month/day/year order with English month and day names. Text that parses as a date
 * or a number is formatted as that value, other text comes back unchanged, and Null gives empty
 * text. StandardText also checks that the standard form reads back through parseDateTime.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/values/Vb.h"

namespace esd {
namespace {

// Shared fixtures: 09:05 with no date part, and Saturday 5 Dec 2026 at 14:05:09, which is serial
// 46361 plus 50709/86400.
const DateTime NineOhFive = DateTime::fromTime(9, 5, 0);
const DateTime Afternoon = DateTime::fromDateTime(2026, 12, 5, 14, 5, 9);

struct FormatRow {
    const char* name;
    Variant value;
    const char* pattern;
    const char* expected;
};

class FormatPattern : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatPattern, WritesTheClassicText) {
    const FormatRow& row = GetParam();
    EXPECT_EQ(vb::format(row.value, row.pattern), row.expected) << "pattern " << row.pattern;
}

// The rows show several rules. m and mm mean minutes right after an hour and month elsewhere. An
// AM/PM designator switches hours to the 12-hour clock, so hour 0 prints 12 am and hour 12 prints
// 12 pm, and the designator keeps the pattern's letter case. In "w q y ww", Saturday is weekday 7,
// December is quarter 4 and 5 Dec is day 334 + 5 = 339.
INSTANTIATE_TEST_SUITE_P(
    DateAndTimePatterns, FormatPattern,
    ::testing::Values(
        FormatRow{"UpperCaseMAfterHourMeansMinutes", NineOhFive, "HH:MM AM/PM", "09:05 AM"},
        FormatRow{"LowerCaseDesignatorStaysLowerCase", NineOhFive, "hh:nn am/pm", "09:05 am"},
        FormatRow{"AmpmUsesTheLocaleDesignator", Afternoon, "hh:mm ampm", "02:05 PM"},
        FormatRow{"UnpaddedHour", Afternoon, "h:nn AM/PM", "2:05 PM"},
        FormatRow{"SingleLetterDesignator", Afternoon, "h:nnA/P", "2:05P"},
        FormatRow{"HoursAndSecondsOn12HourClock", Afternoon, "h:mm:ss AM/PM", "2:05:09 PM"},
        FormatRow{"MidnightIsTwelveAm", DateTime::fromTime(0, 0, 0), "hh:nn am/pm", "12:00 am"},
        FormatRow{"NoonIsTwelvePm", DateTime::fromTime(12, 0, 0), "hh:nn am/pm", "12:00 pm"},
        FormatRow{"WithoutDesignatorHoursRunTo23", Afternoon, "hh:nn", "14:05"},
        FormatRow{"MonthBeforeDayAndYearStaysMonth", Afternoon, "mm/dd/yyyy", "12/05/2026"},
        FormatRow{"MonthThenMinuteInOnePattern", Afternoon, "mm/dd/yyyy hh:mm", "12/05/2026 14:05"},
        FormatRow{"MonthAndWeekdayNames", Afternoon, "ddd mmm d yy", "Sat Dec 5 26"},
        FormatRow{"WeekdayQuarterAndDayOfYear", Afternoon, "w q y ww", "7 4 339 49"},
        FormatRow{"ShortAndLongDatePlaceholders", Afternoon, "ddddd|dddddd", "12/5/2026|Saturday, December 5, 2026"},
        FormatRow{"StandardTextAndLongTimePlaceholders", Afternoon, "c|ttttt", "12/5/2026 2:05:09 PM|2:05:09 PM"},
        FormatRow{"QuotedAndEscapedLiterals", Afternoon, "\"Day \"d\\h", "Day 5h"},
        FormatRow{"DateTextIsFormattedAsItsDate", Variant("12/5/2026"), "mm/dd/yyyy", "12/05/2026"},
        FormatRow{"TimeTextIsFormattedAsItsTime", Variant("9:05 am"), "hh:nn am/pm", "09:05 am"},
        FormatRow{"NumberIsFormattedAsSerial", Variant(46361.5), "mm/dd/yyyy hh:nn", "12/05/2026 12:00"},
        FormatRow{"OtherTextComesBackUnchanged", Variant("abc"), "mm/dd/yyyy", "abc"},
        FormatRow{"NullGivesEmptyText", Variant(Variant::Null), "mm/dd/yyyy", ""},
        FormatRow{"EmptyPatternGivesStandardText", Afternoon, "", "12/5/2026 2:05:09 PM"}),
    test::CaseName());

// Names match ignoring letter case. Short Time keeps the 24-hour clock, while Medium Time pads the
// hour and adds AM/PM. Office times stored as text are parsed first, so "17:30" prints as 5:30:00
// PM, and text that is no time comes back as is. Currency puts negatives in parentheses, and
// Yes/No prints Yes for the Integer -1.
INSTANTIATE_TEST_SUITE_P(
    NamedFormats, FormatPattern,
    ::testing::Values(
        FormatRow{"LongTime", NineOhFive, "Long Time", "9:05:00 AM"},
        FormatRow{"MediumTime", NineOhFive, "Medium Time", "09:05 AM"},
        FormatRow{"NamesIgnoreLetterCase", Afternoon, "medium time", "02:05 PM"},
        FormatRow{"ShortDate", Afternoon, "Short Date", "12/5/2026"},
        FormatRow{"ShortTime", Afternoon, "Short Time", "14:05"},
        FormatRow{"LongDate", Afternoon, "Long Date", "Saturday, December 5, 2026"},
        FormatRow{"MediumDate", Afternoon, "Medium Date", "05-Dec-26"},
        FormatRow{"GeneralDate", Afternoon, "General Date", "12/5/2026 2:05:09 PM"},
        FormatRow{"OfficeOpeningDefault", Variant("9:00:00 AM"), "Long Time", "9:00:00 AM"},
        FormatRow{"OfficeClosingDefault", Variant("5:30:00 PM"), "Long Time", "5:30:00 PM"},
        FormatRow{"StoredOfficeTimeIn24HourForm", Variant("17:30"), "Long Time", "5:30:00 PM"},
        FormatRow{"OfficeTimeThatIsNoTime", Variant("closed"), "Long Time", "closed"},
        FormatRow{"InsertLimitFrom", DateTime::fromTime(8, 1, 0), "medium time", "08:01 AM"},
        FormatRow{"InsertLimitTo", DateTime::fromTime(12, 29, 0), "medium time", "12:29 PM"},
        FormatRow{"Fixed", Variant(2.345), "Fixed", "2.35"},
        FormatRow{"Standard", Variant(1234567.891), "Standard", "1,234,567.89"},
        FormatRow{"Percent", Variant(0.125), "Percent", "12.50%"},
        FormatRow{"CurrencyNegative", Variant(-1234.5), "Currency", "($1,234.50)"},
        FormatRow{"YesNo", Variant(std::int16_t{-1}), "Yes/No", "Yes"},
        FormatRow{"GeneralNumber", Variant(std::int32_t{42}), "General Number", "42"}),
    test::CaseName());

// Patterns split into positive;negative;zero sections. A negative section prints the magnitude
// with its own decoration, so -5 with "0;(0)" gives "(5)". -0.01 rounds to 0.0 and loses its sign,
// and 2.5 rounds away from zero to 3.
INSTANTIATE_TEST_SUITE_P(
    NumberPatterns, FormatPattern,
    ::testing::Values(
        FormatRow{"ThousandsAndTwoDecimals", Variant(1234.5), "#,##0.00", "1,234.50"},
        FormatRow{"HalfRoundsAwayFromZero", Variant(2.5), "0", "3"},
        FormatRow{"NegativeGetsMinus", Variant(-3.456), "0.0", "-3.5"},
        FormatRow{"NegativeRoundingToZeroHasNoSign", Variant(-0.01), "0.0", "0.0"},
        FormatRow{"NegativeSection", Variant(std::int32_t{-5}), "0;(0)", "(5)"},
        FormatRow{"ZeroSection", Variant(0.0), "0.00;(0.00);\"zero\"", "zero"},
        FormatRow{"PercentScales", Variant(0.5), "0%", "50%"},
        FormatRow{"OptionalDigitsDropTrailingZeros", Variant(3.1), "#.##", "3.1"},
        FormatRow{"LeadingZerosPad", Variant(std::int16_t{7}), "000", "007"},
        FormatRow{"NumericTextIsFormattedAsNumber", Variant("3.5"), "0.00", "3.50"}),
    test::CaseName());

// Builds the footer text from two named formats: the date alone as Short Date and the time alone
// as Medium Time.
TEST(FormatFooter, PrintFooterShowsShortDateAndMediumTime) {
    const DateTime day = DateTime::fromDate(2026, 12, 5);
    const DateTime time = DateTime::fromTime(14, 5, 9);
    EXPECT_EQ("Date : " + vb::format(day, "Short Date") + " Time : " + vb::format(time, "Medium Time"),
              "Date : 12/5/2026 Time : 02:05 PM");
}

// A value and its standard text; the test checks both directions.
struct StandardTextRow {
    const char* name;
    DateTime value;
    const char* expected;
};

class StandardText : public ::testing::TestWithParam<StandardTextRow> {};

TEST_P(StandardText, ShowsDateAloneTimeAloneOrBoth) {
    const StandardTextRow& row = GetParam();
    EXPECT_EQ(vb::standardText(row.value), row.expected);
    EXPECT_EQ(vb::toText(Variant(row.value)), row.expected);
    // parseDateTime returns an optional, and comparing it with a DateTime checks that it holds
    // this exact value.
    EXPECT_EQ(vb::parseDateTime(row.expected), row.value) << "the standard text reads back";
}

// A value with no date part prints only the time, and a value at midnight prints only the date.
// Serial 0.0 is both, yet it prints as the time 12:00:00 AM rather than as empty text.
INSTANTIATE_TEST_SUITE_P(
    Values, StandardText,
    ::testing::Values(
        StandardTextRow{"DateAlone", DateTime::fromDate(2026, 12, 5), "12/5/2026"},
        StandardTextRow{"TimeAlone", DateTime::fromTime(14, 5, 9), "2:05:09 PM"},
        StandardTextRow{"DateAndTime", DateTime::fromDateTime(2026, 12, 5, 14, 5, 9), "12/5/2026 2:05:09 PM"},
        StandardTextRow{"MidnightOnDayZero", DateTime(0.0), "12:00:00 AM"},
        StandardTextRow{"MorningWithoutPadding", DateTime::fromTime(8, 0, 0), "8:00:00 AM"},
        StandardTextRow{"TwoDigitMonthAndDay", DateTime::fromDate(2026, 10, 15), "10/15/2026"}),
    test::CaseName());

}  // namespace
}  // namespace esd
