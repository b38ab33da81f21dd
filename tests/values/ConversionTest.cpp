/*
 * Checks the classic value rules of the vb functions: conversion of variants to whole numbers,
 * dates and text, and the equals and changed comparisons. Whole numbers round half to even and
 * fail with the classic error numbers for overflow, type mismatch and Null. Text follows the
 * platform form, with fifteen significant digits for a double such as 1/3. Most checks are
 * parameterised tables whose rows carry a name that test::CaseName turns into the test's name.
 */
#include <functional>

#include <gtest/gtest.h>

#include "CaseName.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "tests/support/ErrorNumber.h"

namespace esd {
namespace {

// One object shared between rows, so SameObject compares an object with itself while OtherObject
// makes a second one.
const std::shared_ptr<Object> SharedObject = std::make_shared<Object>();

struct WholeNumberRow {
    const char* name;
    Variant value;
    std::int32_t expected;
};

class WholeNumber : public ::testing::TestWithParam<WholeNumberRow> {};

// Every row is checked with both toLong and toInteger, so each expected value lies within the
// Integer range.
TEST_P(WholeNumber, RoundsHalfToEven) {
    const WholeNumberRow& row = GetParam();
    EXPECT_EQ(vb::toLong(row.value), row.expected);
    EXPECT_EQ(vb::toInteger(row.value), row.expected);
}

// Examples: 2.5 gives 2 and 3.5 gives 4, the even neighbour; -32768.5 rounds to -32768 and stays
// in range; True converts to -1; text is trimmed and may carry thousands separators; the date
// 1900-01-01 converts to its serial, 2.
INSTANTIATE_TEST_SUITE_P(
    Values, WholeNumber,
    ::testing::Values(WholeNumberRow{"HalfDownToEven", Variant(2.5), 2},
                      WholeNumberRow{"HalfUpToEven", Variant(3.5), 4},
                      WholeNumberRow{"NegativeHalfToEven", Variant(-2.5), -2},
                      WholeNumberRow{"BelowHalf", Variant(2.4999), 2},
                      WholeNumberRow{"AboveHalf", Variant(-2.51), -3},
                      WholeNumberRow{"Single", Variant(1.5f), 2},
                      WholeNumberRow{"TrueIsMinusOne", Variant(true), -1},
                      WholeNumberRow{"EmptyIsZero", Variant(), 0},
                      WholeNumberRow{"NumericText", Variant(" 12.5 "), 12},
                      WholeNumberRow{"TextWithThousands", Variant("1,234"), 1234},
                      WholeNumberRow{"SignedText", Variant("-7"), -7},
                      WholeNumberRow{"DateIsItsSerial", Variant(DateTime::fromDate(1900, 1, 1)), 2},
                      WholeNumberRow{"IntegerLimit", Variant(32767.4), 32767},
                      WholeNumberRow{"NegativeLimitHalfToEven", Variant(-32768.5), -32768}),
    test::CaseName());

struct ConversionErrorRow {
    const char* name;
    Variant value;
    std::int32_t integerError;  // CInt
    std::int32_t longError;     // CLng, 0 when it converts
};

class ConversionError : public ::testing::TestWithParam<ConversionErrorRow> {};

using esd::test::errorNumberOf;

// errorNumberOf gives the error number the call raised, 0 when it raised none, as the longError
// column shows.
TEST_P(ConversionError, RaisesTheClassicError) {
    const ConversionErrorRow& row = GetParam();
    EXPECT_EQ(errorNumberOf([&] { vb::toInteger(row.value); }), row.integerError);
    EXPECT_EQ(errorNumberOf([&] { vb::toLong(row.value); }), row.longError);
}

// 32767.5 rounds half to even to 32768, past Integer but within Long; -40000 is a Long too small
// for Integer; 3e9 overflows both; a date written as text is a type mismatch for whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Values, ConversionError,
    ::testing::Values(
        ConversionErrorRow{"RoundsPastIntegerRange", Variant(32767.5), errc::Overflow, 0},
        ConversionErrorRow{"BelowIntegerRange", Variant(std::int32_t{-40000}), errc::Overflow, 0},
        ConversionErrorRow{"PastLongRange", Variant(3e9), errc::Overflow, errc::Overflow},
        ConversionErrorRow{"NotANumber", Variant("12 apples"), errc::TypeMismatch, errc::TypeMismatch},
        ConversionErrorRow{"EmptyText", Variant(""), errc::TypeMismatch, errc::TypeMismatch},
        ConversionErrorRow{"DateText", Variant("12/5/2026"), errc::TypeMismatch, errc::TypeMismatch},
        ConversionErrorRow{"Null", Variant(Variant::Null), errc::InvalidUseOfNull, errc::InvalidUseOfNull},
        ConversionErrorRow{"Object", Variant(std::make_shared<Object>()), errc::TypeMismatch,
                           errc::TypeMismatch}),
    test::CaseName());

struct TextRow {
    const char* name;
    Variant value;
    const char* expected;
};

class StandardTextOfValue : public ::testing::TestWithParam<TextRow> {};

TEST_P(StandardTextOfValue, IsThePlatformText) {
    EXPECT_EQ(vb::toText(GetParam().value), GetParam().expected);
}

// 1/3 shows fifteen significant digits, a large double switches to exponent form such as 1E+20,
// and a Single shows 0.1 rather than the float's binary tail.
INSTANTIATE_TEST_SUITE_P(
    Values, StandardTextOfValue,
    ::testing::Values(TextRow{"Empty", Variant(), ""},
                      TextRow{"True", Variant(true), "True"},
                      TextRow{"False", Variant(false), "False"},
                      TextRow{"Integer", Variant(std::int16_t{-12}), "-12"},
                      TextRow{"Long", Variant(std::int32_t{123456}), "123456"},
                      TextRow{"WholeDouble", Variant(3.0), "3"},
                      TextRow{"FractionDouble", Variant(0.1), "0.1"},
                      TextRow{"FifteenDigits", Variant(1.0 / 3.0), "0.333333333333333"},
                      TextRow{"SingleSevenDigits", Variant(0.1f), "0.1"},
                      TextRow{"LargeDoubleInExponentForm", Variant(1e20), "1E+20"},
                      TextRow{"Text", Variant("abc"), "abc"}),
    test::CaseName());

// FAIL is reached only if toText returns; the catch checks both the number and the description
// text.
TEST(ConversionNull, StandardTextOfNullIsInvalidUseOfNull) {
    try {
        vb::toText(Variant(Variant::Null));
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), errc::InvalidUseOfNull);
        EXPECT_EQ(error.description(), "Invalid use of Null");
    }
}

TEST(ConversionDate, NumbersAreSerialsWithinTheClassicRange) {
    // The whole part of a serial is the day and the fraction the time, so 46361.5 is noon on
    // 2026-12-05; Empty is serial 0, and 3e6 lies outside the date range.
    EXPECT_EQ(vb::toDate(Variant(46361.5)), DateTime::fromDateTime(2026, 12, 5, 12, 0, 0));
    EXPECT_EQ(vb::toDate(Variant()), DateTime(0.0));
    EXPECT_EQ(errorNumberOf([] { vb::toDate(Variant(3e6)); }), errc::Overflow);
    EXPECT_EQ(errorNumberOf([] { vb::toDate(Variant(Variant::Null)); }), errc::InvalidUseOfNull);
}

// An object compared with a number raises instead of returning unequal.
TEST(CompareObjects, AnObjectBesideAValueIsATypeMismatch) {
    EXPECT_EQ(errorNumberOf([] { vb::equals(Variant(SharedObject), Variant(std::int32_t{1})); }),
              errc::TypeMismatch);
}

TEST(Trim, RemovesBlanksOnly) {
    // Only spaces are removed from the ends: the tab stays, as do inner spaces.
    EXPECT_EQ(vb::trim("  /  /  "), "/  /");
    EXPECT_EQ(vb::trim("\tx "), "\tx");
    EXPECT_EQ(vb::trim("   "), "");
}

struct CompareRow {
    const char* name;
    Variant oldValue;
    Variant newValue;
    // nullopt when either side is Null, since such a comparison has no truth value.
    std::optional<bool> equal;
    bool changed;
};

class CompareValues : public ::testing::TestWithParam<CompareRow> {};

TEST_P(CompareValues, EqualsAndChangedFollowTheClassicRules) {
    const CompareRow& row = GetParam();
    // changed is the negation of equal except with Null: both Null is unchanged, one Null alone is
    // changed.
    EXPECT_EQ(vb::equals(row.oldValue, row.newValue), row.equal);
    EXPECT_EQ(vb::changed(row.oldValue, row.newValue), row.changed);
}

// Nine is 09:00 as a time-only DateTime, serial 9/24.
const Variant Nine = DateTime::fromTime(9, 0, 0);

// Times 0.3 s apart still count as equal; a day equals its text only when the date has no time;
// texts compare binary, so case counts; numeric text compares as its number.
INSTANTIATE_TEST_SUITE_P(
    Values, CompareValues,
    ::testing::Values(
        CompareRow{"BothNullIsUnchanged", Variant::Null, Variant::Null, std::nullopt, false},
        CompareRow{"OldNullOnly", Variant::Null, Nine, std::nullopt, true},
        CompareRow{"NewNullOnly", Nine, Variant::Null, std::nullopt, true},
        CompareRow{"SameTime", Nine, Variant(DateTime::fromTime(9, 0, 0)), true, false},
        CompareRow{"SameTimeBelowASecond", Nine, Variant(DateTime(9.0 / 24 + 0.3 / 86400)), true, false},
        CompareRow{"OtherTime", Nine, Variant(DateTime::fromTime(9, 1, 0)), false, true},
        CompareRow{"IntegerAndDoubleByValue", Variant(std::int16_t{3}), Variant(3.0), true, false},
        CompareRow{"DateAndItsSerial", Variant(DateTime(2.0)), Variant(std::int32_t{2}), true, false},
        CompareRow{"TextsAreBinary", Variant("Abc"), Variant("abc"), false, true},
        CompareRow{"EmptyEqualsEmptyText", Variant(), Variant(""), true, false},
        CompareRow{"EmptyEqualsZero", Variant(), Variant(0.0), true, false},
        CompareRow{"NumberEqualsItsNumericText", Variant(std::int32_t{5}), Variant(" 5.0"), true, false},
        CompareRow{"NumberAndOtherText", Variant(std::int32_t{5}), Variant("five"), false, true},
        CompareRow{"DayEqualsItsText", Variant(DateTime::fromDate(2026, 12, 5)), Variant("12/05/2026"), true, false},
        CompareRow{"DayWithTimeDiffersFromDayText", Variant(DateTime::fromDateTime(2026, 12, 5, 8, 0, 0)),
                   Variant("12/05/2026"), false, true},
        CompareRow{"TimeAndTimeText", Variant("09:00 am"), Nine, true, false},
        CompareRow{"DateAndOtherText", Nine, Variant("soon"), false, true},
        CompareRow{"SameObject", Variant(SharedObject), Variant(SharedObject), true, false},
        CompareRow{"OtherObject", Variant(SharedObject), Variant(std::make_shared<Object>()), false, true}),
    test::CaseName());

}  // namespace
}  // namespace esd
