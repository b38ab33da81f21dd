// The parsers of PostgreSQL's text output: the forms the server prints, and forms that must be
// refused rather than read as a wrong value.
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/data/PgTextDecoder.h"
#include "platform/values/DateTime.h"

namespace {

namespace pgtext = esd::data::pgtext;
using esd::DateTime;

// Text one of the parsers must refuse, with the case's name.
struct TextCase {
    const char* name;
    const char* text;
};

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

// --- integers ---
struct IntegerCase {
    const char* name;
    const char* text;
    std::int64_t expected;
};
void PrintTo(const IntegerCase& c, std::ostream* os) {
    *os << c.name;
}
class PgIntegerText : public ::testing::TestWithParam<IntegerCase> {};
TEST_P(PgIntegerText, Parses) {
    // parseInteger gives an optional 64-bit integer, compared with the expected value.
    EXPECT_EQ(pgtext::parseInteger(GetParam().text), GetParam().expected);
}
// BeyondInt32 is 2^33, which needs 64 bits; Int64Minimum's digits alone are one past INT64_MAX, so
// it fits only once the sign is applied.
INSTANTIATE_TEST_SUITE_P(Valid, PgIntegerText,
                         ::testing::Values(IntegerCase{"Zero", "0", 0},
                                           IntegerCase{"Negative", "-255", -255},
                                           IntegerCase{"BeyondInt32", "8589934592", 8589934592},
                                           IntegerCase{"Int64Minimum", "-9223372036854775808",
                                                       INT64_MIN}),
                         caseName<IntegerCase>);

class PgIntegerTextRefused : public ::testing::TestWithParam<TextCase> {};
TEST_P(PgIntegerTextRefused, GivesNothing) {
    // Refused text yields nullopt, not a partial number: "12 " is not read as 12, nor "1.5" as 1.
    EXPECT_EQ(pgtext::parseInteger(GetParam().text), std::nullopt);
}
INSTANTIATE_TEST_SUITE_P(Invalid, PgIntegerTextRefused,
                         ::testing::Values(TextCase{"Empty", ""}, TextCase{"SignOnly", "-"},
                                           TextCase{"Decimal", "1.5"},
                                           TextCase{"TrailingBlank", "12 "}),
                         caseName<TextCase>);

// --- reals and Booleans ---
TEST(PgRealText, ParsesTheServersForms) {
    EXPECT_EQ(pgtext::parseReal("1.25"), 1.25);
    EXPECT_EQ(pgtext::parseReal("-2e-07"), -2e-07);
    // Twenty digits are more than int64 holds, yet they parse as a double.
    EXPECT_EQ(pgtext::parseReal("12345678901234567890"), 12345678901234567890.0);
    // value() throws on nullopt, so this also checks that "NaN" was accepted at all.
    EXPECT_TRUE(std::isnan(pgtext::parseReal("NaN").value()));
    EXPECT_TRUE(std::isinf(pgtext::parseReal("-Infinity").value()));
    // A trailing x refuses the whole text rather than giving 1.5.
    EXPECT_EQ(pgtext::parseReal("1.5x"), std::nullopt);
    EXPECT_EQ(pgtext::parseReal(""), std::nullopt);
}

TEST(PgBooleanText, ReadsOnlyTAndF) {
    EXPECT_EQ(pgtext::parseBoolean("t"), true);
    EXPECT_EQ(pgtext::parseBoolean("f"), false);
    // Only the t and f the server prints are read; "true" is refused.
    EXPECT_EQ(pgtext::parseBoolean("true"), std::nullopt);
}

// --- dates, times, timestamps ---
struct DateTimeCase {
    const char* name;
    const char* text;
    DateTime expected;
};
void PrintTo(const DateTimeCase& c, std::ostream* os) {
    *os << c.name;
}

class PgDateText : public ::testing::TestWithParam<DateTimeCase> {};
TEST_P(PgDateText, GivesTheDayNumber) {
    // parseDate gives the same day number DateTime::dayNumber gives for that calendar day,
    // including days before 1899-12-30.
    EXPECT_EQ(pgtext::parseDate(GetParam().text), GetParam().expected.dayNumber());
}
INSTANTIATE_TEST_SUITE_P(
    Valid, PgDateText,
    ::testing::Values(DateTimeCase{"DayZero", "1899-12-30", DateTime::fromDate(1899, 12, 30)},
                      DateTimeCase{"BeforeDayZero", "1850-03-01", DateTime::fromDate(1850, 3, 1)},
                      DateTimeCase{"LeapDay", "2024-02-29", DateTime::fromDate(2024, 2, 29)}),
    caseName<DateTimeCase>);

class PgTimeText : public ::testing::TestWithParam<DateTimeCase> {};
TEST_P(PgTimeText, GivesTheSecondOfDay) {
    // parseTime gives the second of the day: 14:05:09 is 14*3600 + 5*60 + 9 = 50709.
    EXPECT_EQ(pgtext::parseTime(GetParam().text), GetParam().expected.secondOfDay());
}
// A half second rounds up, so 14:05:09.5 gives 50710, while .2 rounds down; zone offsets such as
// +02 and -05:30 are dropped, not applied, leaving the clock time as printed.
INSTANTIATE_TEST_SUITE_P(
    Valid, PgTimeText,
    ::testing::Values(
        DateTimeCase{"Afternoon", "14:05:09", DateTime::fromTime(14, 5, 9)},
        DateTimeCase{"FractionRoundsUp", "14:05:09.5", DateTime::fromTime(14, 5, 10)},
        DateTimeCase{"ZoneDropped", "14:05:09+02", DateTime::fromTime(14, 5, 9)},
        DateTimeCase{"HalfHourZoneDropped", "14:05:09.2-05:30", DateTime::fromTime(14, 5, 9)}),
    caseName<DateTimeCase>);

class PgTimestampText : public ::testing::TestWithParam<DateTimeCase> {};
TEST_P(PgTimestampText, GivesTheSerialToTheSecond) {
    const auto serial = pgtext::parseTimestamp(GetParam().text);
    ASSERT_TRUE(serial.has_value());
    // Compared through a DateTime built from the serial, which holds whole seconds.
    EXPECT_EQ(DateTime(*serial), GetParam().expected);
}
// RollsOverToNextDay: 23:59:59.6 rounds up to 24:00:00, which becomes 00:00 of 6 December; .25 and
// .4 round down, and zones are dropped as with times.
INSTANTIATE_TEST_SUITE_P(
    Valid, PgTimestampText,
    ::testing::Values(
        DateTimeCase{"Plain", "2026-12-05 08:00:00", DateTime::fromDateTime(2026, 12, 5, 8, 0, 0)},
        DateTimeCase{"Microseconds", "2026-12-05 08:00:00.25",
                     DateTime::fromDateTime(2026, 12, 5, 8, 0, 0)},
        DateTimeCase{"RollsOverToNextDay", "2026-12-05 23:59:59.6",
                     DateTime::fromDateTime(2026, 12, 6, 0, 0, 0)},
        DateTimeCase{"WithZone", "2026-12-05 08:00:00+01",
                     DateTime::fromDateTime(2026, 12, 5, 8, 0, 0)},
        DateTimeCase{"WithNegativeHalfHourZone", "2026-12-05 08:00:00.4-03:30",
                     DateTime::fromDateTime(2026, 12, 5, 8, 0, 0)},
        DateTimeCase{"BeforeDayZero", "1899-12-29 06:00:00",
                     DateTime::fromDateTime(1899, 12, 29, 6, 0, 0)}),
    caseName<DateTimeCase>);

// Forms the day-count date cannot hold or that are not the server's ISO output.
struct RefusedCase {
    const char* name;
    const char* text;
    // Chooses which of the three parsers the text goes to.
    enum { Date, Time, Timestamp } kind;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}
class PgDateTimeTextRefused : public ::testing::TestWithParam<RefusedCase> {};
TEST_P(PgDateTimeTextRefused, GivesNothing) {
    const auto& c = GetParam();
    switch (c.kind) {
    case RefusedCase::Date:
        EXPECT_EQ(pgtext::parseDate(c.text), std::nullopt);
        break;
    case RefusedCase::Time:
        EXPECT_EQ(pgtext::parseTime(c.text), std::nullopt);
        break;
    case RefusedCase::Timestamp:
        EXPECT_EQ(pgtext::parseTimestamp(c.text), std::nullopt);
        break;
    }
}
// Each case pairs a form close to valid with the parser that must refuse it, such as a US-ordered
// date, a time without seconds or with a PM suffix, and a timestamp with no time part.
INSTANTIATE_TEST_SUITE_P(
    Invalid, PgDateTimeTextRefused,
    ::testing::Values(RefusedCase{"DateInfinity", "infinity", RefusedCase::Date},
                      RefusedCase{"DateBeforeChrist", "0044-03-15 BC", RefusedCase::Date},
                      RefusedCase{"DateUsOrder", "12/05/2026", RefusedCase::Date},
                      RefusedCase{"DatePastYear9999", "10000-01-01", RefusedCase::Date},
                      RefusedCase{"TimeWithoutSeconds", "08:00", RefusedCase::Time},
                      RefusedCase{"TimeTrailingText", "08:00:00 PM", RefusedCase::Time},
                      RefusedCase{"TimestampDateOnly", "2026-12-05", RefusedCase::Timestamp},
                      RefusedCase{"TimestampInfinity", "-infinity", RefusedCase::Timestamp}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
