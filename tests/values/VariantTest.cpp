/*
 * Checks the Variant container and the standard Error values. Variant holds one value of a kind
 * such as Empty, Null, a number, text, a Date or an Object reference, and reports that kind. It
 * throws TypeMismatch when read as a different kind, and it prints itself for test failure
 * messages. standardError builds an Error from a number and a source name, carrying the classic
 * description.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "platform/values/Error.h"
#include "platform/values/Variant.h"

namespace esd {
namespace {

TEST(Variant, HoldsEachKindAndReportsItsType) {
    EXPECT_EQ(Variant().type(), VarType::Empty);
    EXPECT_EQ(Variant(Variant::Null).type(), VarType::Null);
    EXPECT_EQ(Variant(true).type(), VarType::Boolean);
    EXPECT_EQ(Variant(std::int16_t{1}).type(), VarType::Integer);
    EXPECT_EQ(Variant(std::int32_t{1}).type(), VarType::Long);
    EXPECT_EQ(Variant(1.0f).type(), VarType::Single);
    EXPECT_EQ(Variant(1.0).type(), VarType::Double);
    EXPECT_EQ(Variant("x").type(), VarType::String);
    EXPECT_EQ(Variant(DateTime(1.0)).type(), VarType::Date);
    EXPECT_EQ(Variant(std::make_shared<Object>()).type(), VarType::Object);
    // Date and String values count as non-numeric, even when the text holds digits.
    EXPECT_TRUE(Variant(std::int16_t{1}).isNumeric());
    EXPECT_FALSE(Variant(DateTime(1.0)).isNumeric());
    EXPECT_FALSE(Variant("1").isNumeric());
}

TEST(Variant, ReadingAnotherKindIsATypeMismatch) {
    const Variant text("abc");
    EXPECT_EQ(text.asString(), "abc");
    try {
        (void)text.asLong();
        FAIL();
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), errc::TypeMismatch);
        EXPECT_EQ(error.description(), "Type mismatch");
    }
    // An Integer read as Long also throws, so the accessors convert nothing, even where the value
    // would fit.
    EXPECT_THROW((void)Variant(std::int16_t{1}).asLong(), Error) << "no silent widening";
}

TEST(Variant, CopyingSharesTheObjectReference) {
    auto object = std::make_shared<Object>();
    const Variant original(object);
    const Variant copy = original;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.asObject().get(), object.get());
    // There are three owners: the local pointer, original and copy. So copying a Variant shares
    // the object rather than cloning it.
    EXPECT_EQ(object.use_count(), 3);
}

TEST(Variant, PrintsKindAndValueForFailureMessages) {
    const auto printed = [](const Variant& value) {
        std::ostringstream out;
        out << value;
        return out.str();
    };
    EXPECT_EQ(printed(Variant(std::int32_t{12})), "Long 12");
    EXPECT_EQ(printed(Variant("12")), "String \"12\"");
    EXPECT_EQ(printed(Variant(Variant::Null)), "Null");
    // A Date prints its standard text followed by its serial in parentheses.
    EXPECT_EQ(printed(Variant(DateTime::fromDate(2026, 12, 5))), "Date 12/5/2026 (46361)");
}

TEST(StandardError, CarriesTheClassicDescriptions) {
    const std::pair<std::int32_t, const char*> expected[] = {
        {errc::InvalidProcedureCall, "Invalid procedure call or argument"},
        {errc::Overflow, "Overflow"},
        {errc::SubscriptOutOfRange, "Subscript out of range"},
        {errc::TypeMismatch, "Type mismatch"},
        {errc::ObjectVariableNotSet, "Object variable or With block variable not set"},
        {errc::InvalidUseOfNull, "Invalid use of Null"},
        {errc::DuplicateKey, "This key is already associated with an element of this collection"},
    };
    // what() must return the same text as description() for every listed number.
    for (const auto& [number, description] : expected) {
        const Error error = standardError(number, "Cols.Add");
        EXPECT_EQ(error.number(), number);
        EXPECT_EQ(error.source(), "Cols.Add");
        EXPECT_EQ(error.description(), description);
        EXPECT_STREQ(error.what(), description);
    }
}

}  // namespace
}  // namespace esd
