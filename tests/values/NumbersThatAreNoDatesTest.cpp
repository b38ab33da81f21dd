// Numbers outside the date range (NaN and the infinities among them) are no dates: CDate and
// Format with a date pattern refuse them alike with Overflow; number patterns print real digits
// however many decimals they ask for.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"

namespace esd {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Runs action and returns the number of the Error it throws, or 0 when it returns normally.
// Exceptions of other types are not caught here.
std::int32_t errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.number();
    }
    return 0;
}

struct NoDateRow {
    const char* name;
    Variant value;
    const char* pattern;  // for Format
};

class NumberThatIsNoDate : public ::testing::TestWithParam<NoDateRow> {};

TEST_P(NumberThatIsNoDate, OverflowsInCDateAndInFormat) {
    const NoDateRow& row = GetParam();
    EXPECT_EQ(errorOf([&] { vb::toDate(row.value); }), errc::Overflow);
    EXPECT_EQ(errorOf([&] { vb::format(row.value, row.pattern); }), errc::Overflow)
        << "pattern " << row.pattern;
}

// The date range ends at serial -657434 (1 Jan 100) and 2958465 (31 Dec 9999), so 2958466 and
// -657435 are each one day beyond it. The other rows lie far outside it or are non-finite. The
// Single NaN row checks that a float input is refused too.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberThatIsNoDate,
    ::testing::Values(NoDateRow{"NaN", Variant(NaN), "mm/dd/yyyy"},
                      NoDateRow{"Infinity", Variant(Infinity), "mm/dd/yyyy"},
                      NoDateRow{"MinusInfinity", Variant(-Infinity), "Short Date"},
                      NoDateRow{"TenBillion", Variant(1e10), "mm/dd/yyyy"},
                      NoDateRow{"NearLongLimit", Variant(2147483000.0), "mmmm yyyy"},
                      NoDateRow{"PastYear9999", Variant(2958466.0), "yyyy"},
                      NoDateRow{"BeforeYear100", Variant(-657435.0), "General Date"},
                      NoDateRow{"NaNSingle", Variant(std::numeric_limits<float>::quiet_NaN()), "c"}),
    test::CaseName());

// Constructing a DateTime from these serials does not throw; the Overflow comes only when format
// reads the value.
TEST(NumberThatIsNoDate, ADateValueOutsideTheRangeOverflowsInFormat) {
    EXPECT_EQ(errorOf([] { vb::format(Variant(DateTime(NaN)), "mm/dd/yyyy"); }), errc::Overflow);
    EXPECT_EQ(errorOf([] { vb::format(Variant(DateTime(1e10)), "Long Date"); }), errc::Overflow);
}

// Both range ends still format, and toText shows the first day unpadded.
TEST(NumberThatIsNoDate, TheRangeEndsStillFormat) {
    EXPECT_EQ(vb::format(Variant(2958465.0), "mm/dd/yyyy"), "12/31/9999");
    EXPECT_EQ(vb::format(Variant(-657434.0), "mm/dd/yyyy"), "01/01/100");
    EXPECT_EQ(vb::toText(Variant(vb::toDate(Variant(-657434.0)))), "1/1/100");
}

struct ManyDecimalsRow {
    const char* name;
    double value;
    std::string pattern;
    std::string expected;
};

class ManyDecimals : public ::testing::TestWithParam<ManyDecimalsRow> {};

TEST_P(ManyDecimals, PrintTheValuesDigitsPaddedWithZeros) {
    const ManyDecimalsRow& row = GetParam();
    EXPECT_EQ(vb::format(Variant(row.value), row.pattern), row.expected);
}

// The expected text has as many decimals as the pattern has zeros, so 1.5 with 330 places is "1.5"
// followed by 329 zeros. The tiny and denormal rows need more places than a double's decimal
// digits. 1.25e-20 puts 19 zeros before 125, and 1.5e-314 puts 313 zeros before 15, padded to 320
// places. Optional # places drop trailing zeros however many there are.
INSTANTIATE_TEST_SUITE_P(
    Values, ManyDecimals,
    ::testing::Values(
        ManyDecimalsRow{"ThreeHundredThirtyZeros", 1.5, "0." + std::string(330, '0'),
                        "1.5" + std::string(329, '0')},
        ManyDecimalsRow{"NegativeValue", -2.25, "0." + std::string(330, '0'),
                        "-2.25" + std::string(328, '0')},
        ManyDecimalsRow{"FifteenDigitsThenZeros", 0.1, "0." + std::string(20, '0'),
                        "0.1" + std::string(19, '0')},
        ManyDecimalsRow{"LargeValueWithDecimals", 123456789.125, "0.0000", "123456789.1250"},
        ManyDecimalsRow{"OptionalPlacesDropTheZeros", 0.5, "0." + std::string(400, '#'), "0.5"},
        ManyDecimalsRow{"TinyValue", 1.25e-20, "0." + std::string(25, '0'),
                        "0.0000000000000000000125000"},
        ManyDecimalsRow{"DenormalWithMorePlacesThanADoubleScales", 1.5e-314,
                        "0." + std::string(320, '0'),
                        "0." + std::string(313, '0') + "1500000"}),
    test::CaseName());

// NaN and the infinities have no digits to print, so number patterns refuse them with Overflow
// just as date patterns do.
TEST(ManyDecimals, NonFiniteNumbersOverflowInANumberPattern) {
    EXPECT_EQ(errorOf([] { vb::format(Variant(NaN), "0.00"); }), errc::Overflow);
    EXPECT_EQ(errorOf([] { vb::format(Variant(Infinity), "#,##0"); }), errc::Overflow);
}

}  // namespace
}  // namespace esd
