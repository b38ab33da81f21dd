/*
 * Checks vb::parseDateTime, the text reader behind isDate and toDate. Valid rows must give the
 * exact DateTime, and isDate and toDate must agree with the parse. Invalid rows must give no
 * value, make isDate false and make toDate throw TypeMismatch. A final test checks that isDate
 * accepts Date values and rejects Empty, Null, Double and Boolean values.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd {
namespace {

// One accepted text and the exact value it must yield.
struct ValidTextRow {
    const char* name;
    const char* text;
    DateTime expected;
};

class ParseValidText : public ::testing::TestWithParam<ValidTextRow> {};

TEST_P(ParseValidText, GivesTheValueAndCountsAsDate) {
    const ValidTextRow& row = GetParam();
    const std::optional<DateTime> parsed = vb::parseDateTime(row.text);
    ASSERT_TRUE(parsed.has_value()) << row.text;
    EXPECT_EQ(*parsed, row.expected) << row.text;
    // DateTime equality compares to the second, so comparing the serials too checks that the parse
    // leaves no stray fraction of a second.
    EXPECT_DOUBLE_EQ(parsed->serial(), row.expected.serial()) << row.text;
    EXPECT_TRUE(vb::isDate(Variant(row.text)));
    EXPECT_EQ(vb::toDate(Variant(row.text)), row.expected);
}

const DateTime Dec5 = DateTime::fromDate(2026, 12, 5);

// Accepted forms include month/day/year with / or -, ISO year-month-day, and month names before or
// after the day, with Sept as an abbreviation. Times may have or omit seconds, and may carry an
// am/pm word or single letter with or without a blank. Surrounding blanks are allowed. A two-digit
// year is windowed, so 26 reads as 2026 and 75 as 1975. With a designator, 12 am maps to hour 0
// and 12 pm stays 12.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseValidText,
    ::testing::Values(
        ValidTextRow{"MonthDayYear", "12/5/2026", Dec5},
        ValidTextRow{"TwoDigitMonthAndDay", "12/05/2026", Dec5},
        ValidTextRow{"DashedMonthDayYear", "12-5-2026", Dec5},
        ValidTextRow{"IsoDate", "2026-12-05", Dec5},
        ValidTextRow{"MonthNameDayCommaYear", "Dec 5, 2026", Dec5},
        ValidTextRow{"FullMonthName", "December 5 2026", Dec5},
        ValidTextRow{"DayMonthNameYear", "5-Dec-2026", Dec5},
        ValidTextRow{"DayMonthNameYearWithBlanks", "5 Dec 2026", Dec5},
        ValidTextRow{"SeptAbbreviation", "Sept 1, 2026", DateTime::fromDate(2026, 9, 1)},
        ValidTextRow{"MonthNameDateWithTime", "Dec 5, 2026 9:05 am", DateTime::fromDateTime(2026, 12, 5, 9, 5, 0)},
        ValidTextRow{"TwoDigitYearBeforeWindowIs2000s", "12/5/26", Dec5},
        ValidTextRow{"TwoDigitYearAfterWindowIs1900s", "12/5/75", DateTime::fromDate(1975, 12, 5)},
        ValidTextRow{"LeapDay", "2/29/2024", DateTime::fromDate(2024, 2, 29)},
        ValidTextRow{"LowerCaseAm", "9:05 am", DateTime::fromTime(9, 5, 0)},
        ValidTextRow{"AmWithoutBlank", "9:05am", DateTime::fromTime(9, 5, 0)},
        ValidTextRow{"SingleLetterDesignator", "9:05 p", DateTime::fromTime(21, 5, 0)},
        ValidTextRow{"HourAndDesignatorOnly", "9 AM", DateTime::fromTime(9, 0, 0)},
        ValidTextRow{"TwentyFourHourClock", "13:00", DateTime::fromTime(13, 0, 0)},
        ValidTextRow{"TwelveAmIsMidnight", "12:00 am", DateTime::fromTime(0, 0, 0)},
        ValidTextRow{"TwelvePmIsNoon", "12:00 PM", DateTime::fromTime(12, 0, 0)},
        ValidTextRow{"ElevenFiftyNinePm", "11:59 pm", DateTime::fromTime(23, 59, 0)},
        ValidTextRow{"LongTimeText", "5:30:00 PM", DateTime::fromTime(17, 30, 0)},
        ValidTextRow{"MediumTimeText", "08:01 AM", DateTime::fromTime(8, 1, 0)},
        ValidTextRow{"StandardDateAndTime", "12/5/2026 2:05:09 PM", DateTime::fromDateTime(2026, 12, 5, 14, 5, 9)},
        ValidTextRow{"IsoDateAndTime", "2026-12-05 08:00:00", DateTime::fromDateTime(2026, 12, 5, 8, 0, 0)},
        ValidTextRow{"SurroundingBlanks", "  12/5/2026  ", Dec5}),
    test::CaseName());

// Text that must be refused.
struct InvalidTextRow {
    const char* name;
    const char* text;
};

class ParseInvalidText : public ::testing::TestWithParam<InvalidTextRow> {};

TEST_P(ParseInvalidText, IsNoDateAndCDateRefusesIt) {
    const InvalidTextRow& row = GetParam();
    EXPECT_FALSE(vb::parseDateTime(row.text).has_value()) << row.text;
    EXPECT_FALSE(vb::isDate(Variant(row.text)));
    // If toDate returns, FAIL records a fatal failure and leaves the test. An Error with any other
    // number fails the expectation.
    try {
        vb::toDate(Variant(row.text));
        FAIL() << row.text << " converted";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), errc::TypeMismatch);
    }
}

// Refusals cover impossible parts, including 13:00 PM since a designator needs a 12-hour hour.
// They also cover empty input, unfilled input masks, a bare number, a date missing its year, mixed
// separators, unknown words, trailing text and a five-digit year.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseInvalidText,
    ::testing::Values(InvalidTextRow{"MonthAndDayOutOfRange", "13/45/2004"},
                      InvalidTextRow{"ThirtiethOfFebruary", "2/30/2026"},
                      InvalidTextRow{"Minute60", "12:60"},
                      InvalidTextRow{"Hour24", "24:00"},
                      InvalidTextRow{"Hour13WithDesignator", "13:00 PM"},
                      InvalidTextRow{"Second60", "9:05:60"},
                      InvalidTextRow{"EmptyText", ""},
                      InvalidTextRow{"BlanksOnly", "   "},
                      InvalidTextRow{"EmptyDateMask", "  /  /"},
                      InvalidTextRow{"EmptyTimeMask", ":    M"},
                      InvalidTextRow{"BareNumber", "905"},
                      InvalidTextRow{"MonthAndDayOnly", "12/5"},
                      InvalidTextRow{"MixedSeparators", "12/5-2026"},
                      InvalidTextRow{"UnknownWord", "9:05 xm"},
                      InvalidTextRow{"TrailingGarbage", "12/5/2026 x"},
                      InvalidTextRow{"FiveDigitYear", "12/5/20260"},
                      InvalidTextRow{"PlainWord", "tomorrow"}),
    test::CaseName());

// A Double that is a valid serial is still no date: isDate goes by the Variant's kind and, for
// text, by whether it parses, not by numeric value.
TEST(IsDate, AcceptsDateValuesOnly) {
    EXPECT_TRUE(vb::isDate(Variant(DateTime::fromDate(2026, 12, 5))));
    EXPECT_FALSE(vb::isDate(Variant()));
    EXPECT_FALSE(vb::isDate(Variant(Variant::Null)));
    EXPECT_FALSE(vb::isDate(Variant(46361.0)));
    EXPECT_FALSE(vb::isDate(Variant(true)));
}

}  // namespace
}  // namespace esd
