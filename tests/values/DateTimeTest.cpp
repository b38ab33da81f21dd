/*
 * Checks DateTime's serial-day model, where day 0 is 30 Dec 1899 and the fraction of a day gives
 * the time of day. A parameterized suite builds values from calendar parts and expects the serial,
 * each part and the weekday back. The split tests check rounding to whole seconds, and that
 * fromDayAndSecond inverts dayNumber and secondOfDay. Later tests check datePart and timePart,
 * comparison at one-second resolution, and the isValidDate and isValidTime rules.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/values/DateTime.h"

namespace esd {
namespace {

// One calendar case. The rows count weekday from 0 for Sunday to 6 for Saturday: 30 Dec 1899 is 6,
// 1 Jan 1900 is 1 and 29 Feb 2000 is 2.
struct CalendarRow {
    const char* name;
    int year, month, day, hour, minute, second;
    double serial;
    int weekday;
};

class DateTimeCalendar : public ::testing::TestWithParam<CalendarRow> {};

TEST_P(DateTimeCalendar, BuildsTheClassicSerialAndReadsItsPartsBack) {
    const CalendarRow& row = GetParam();
    const DateTime value =
        DateTime::fromDateTime(row.year, row.month, row.day, row.hour, row.minute, row.second);
    // The tolerance absorbs rounding in the time fraction. For the 2026 row the fraction is (50400
    // + 300 + 9) / 86400 = 50709/86400, about 0.5869.
    EXPECT_NEAR(value.serial(), row.serial, 1e-9);
    EXPECT_EQ(value.year(), row.year);
    EXPECT_EQ(value.month(), row.month);
    EXPECT_EQ(value.day(), row.day);
    EXPECT_EQ(value.hour(), row.hour);
    EXPECT_EQ(value.minute(), row.minute);
    EXPECT_EQ(value.second(), row.second);
    EXPECT_EQ(value.weekday(), row.weekday);
}

// The rows span the whole range, from 1 Jan 100 (serial -657434) to 31 Dec 9999 (2958465). For
// -1.25 the day is -1 (29 Dec), and the 0.25 fraction still means 06:00, not 18:00.
INSTANTIATE_TEST_SUITE_P(
    Values, DateTimeCalendar,
    ::testing::Values(
        CalendarRow{"DayZeroIsSaturday30Dec1899", 1899, 12, 30, 0, 0, 0, 0.0, 6},
        CalendarRow{"FirstOfJanuary1900", 1900, 1, 1, 0, 0, 0, 2.0, 1},
        CalendarRow{"LeapDay2000", 2000, 2, 29, 0, 0, 0, 36585.0, 2},
        CalendarRow{"FifthDecember2026AfternoonIsSaturday", 2026, 12, 5, 14, 5, 9,
                    46361.0 + (14 * 3600 + 5 * 60 + 9) / 86400.0, 6},
        CalendarRow{"DayBeforeDayZeroCountsTimeForward", 1899, 12, 29, 6, 0, 0, -1.25, 5},
        CalendarRow{"LastSecondOfYear9999", 9999, 12, 31, 23, 59, 59, 2958465.0 + 86399 / 86400.0, 5},
        CalendarRow{"FirstOfYear100", 100, 1, 1, 0, 0, 0, -657434.0, 5}),
    test::CaseName());

TEST(DateTimeSplit, RoundsToTheNearestSecondAndCarriesIntoTheNextDay) {
    // 86399.6 s rounds up to 86400, which carries into the next day, so serial 1.99999537 becomes
    // day 2 at second 0.
    const DateTime almostMidnight(1.0 + 86399.6 / 86400.0);
    EXPECT_EQ(almostMidnight.dayNumber(), 2);
    EXPECT_EQ(almostMidnight.secondOfDay(), 0);

    // Below day 0 the fraction counts forward from day -1, so the same carry lands on day 0, not
    // day -2.
    const DateTime negativeAlmostMidnight(-1.0 - 86399.6 / 86400.0);
    EXPECT_EQ(negativeAlmostMidnight.dayNumber(), 0);
    EXPECT_EQ(negativeAlmostMidnight.secondOfDay(), 0);
}

TEST(DateTimeSplit, FromDayAndSecondIsTheInverseOnBothSidesOfDayZero) {
    // Days on both sides of 0 are covered because negative serials store the time as a forward
    // fraction rather than subtracting it.
    for (const std::int32_t day : {-700000, -2, -1, 0, 1, 46361, 2958465}) {
        for (const std::int32_t second : {0, 1, 43200, 86399}) {
            const DateTime value = DateTime::fromDayAndSecond(day, second);
            EXPECT_EQ(value.dayNumber(), day) << day << " " << second;
            EXPECT_EQ(value.secondOfDay(), second) << day << " " << second;
        }
    }
}

TEST(DateTimeParts, DatePartAndTimePartSplitAValue) {
    const DateTime value = DateTime::fromDateTime(2026, 12, 5, 8, 30, 0);
    EXPECT_EQ(value.datePart(), DateTime::fromDate(2026, 12, 5));
    EXPECT_EQ(value.timePart(), DateTime::fromTime(8, 30, 0));
    EXPECT_TRUE(value.hasDate());
    EXPECT_TRUE(value.hasTime());
    EXPECT_FALSE(value.timePart().hasDate());
    EXPECT_FALSE(value.datePart().hasTime());
}

TEST(DateTimeCompare, ComparesToTheSecond) {
    const DateTime nine = DateTime::fromTime(9, 0, 0);
    // The extra 0.4 s rounds away, so both sides fall on 09:00:00 and compare equal.
    EXPECT_EQ(nine, DateTime(nine.serial() + 0.4 / 86400.0));
    EXPECT_LT(nine, DateTime::fromTime(9, 0, 1));
    EXPECT_GT(DateTime::fromDate(2026, 12, 5), DateTime::fromDateTime(2026, 12, 4, 23, 59, 59));
    // Before day 0 the fraction still counts forward: -1.75 is 18:00 and -1.25 is 06:00.
    EXPECT_GT(DateTime(-1.75), DateTime(-1.25));
}

// a, b and c are read both as year/month/day and as hour/minute/second, so each row states both
// verdicts.
struct ValidityRow {
    const char* name;
    int a, b, c;
    bool validDate;
    bool validTime;
};

class DateTimeValidity : public ::testing::TestWithParam<ValidityRow> {};

TEST_P(DateTimeValidity, RejectsImpossiblePartsOnly) {
    const ValidityRow& row = GetParam();
    EXPECT_EQ(DateTime::isValidDate(row.a, row.b, row.c), row.validDate);
    EXPECT_EQ(DateTime::isValidTime(row.a, row.b, row.c), row.validTime);
}

// 1900 is no leap year because it is divisible by 100 but not by 400. Year 99 falls below the
// first valid year, 100.
INSTANTIATE_TEST_SUITE_P(
    Values, DateTimeValidity,
    ::testing::Values(ValidityRow{"Month13Hour13", 2004, 13, 5, false, false},
                      ValidityRow{"Feb30", 2026, 2, 30, false, false},
                      ValidityRow{"Feb29InLeapYear", 2024, 2, 29, true, false},
                      ValidityRow{"Feb29In1900IsNoLeapDay", 1900, 2, 29, false, false},
                      ValidityRow{"ElevenFiftyNine", 11, 59, 59, false, true},
                      ValidityRow{"Minute60", 12, 60, 0, false, false},
                      ValidityRow{"Hour24", 24, 0, 0, false, false},
                      ValidityRow{"Midnight", 0, 0, 0, false, true},
                      ValidityRow{"Year99OutOfRange", 99, 1, 1, false, false}),
    test::CaseName());

}  // namespace
}  // namespace esd
