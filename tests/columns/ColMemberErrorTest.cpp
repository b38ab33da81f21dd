/*
 * Checks how failures of column members are reported: colMemberError builds an Error with a fixed
 * number, the caller's source text and a description taken from whatever exception is pending.
 * When there is no usable description, it uses a fallback text. guardColMember returns its
 * callable's result and turns a thrown Error into one of these.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "columns/ColMemberError.h"

namespace esd::columns {
namespace {

// One parameterised case: the exception left pending and the description the built Error must
// carry; name becomes the generated test's suffix.
struct PendingCase {
    const char* name;
    std::exception_ptr pending;
    std::string description;
};

class ColMemberErrorCases : public ::testing::TestWithParam<PendingCase> {};

// Only the description depends on the pending exception; the number and source must not change
// across the five cases.
TEST_P(ColMemberErrorCases, CarriesNumberSourceAndPendingDescription) {
    const PendingCase& c = GetParam();
    const Error error = colMemberError("Col:Width Property Let", c.pending);
    EXPECT_EQ(error.number(), -2147211505);
    EXPECT_EQ(error.source(), "Col:Width Property Let");
    EXPECT_EQ(error.description(), c.description);
}

// The last three cases share the fallback: an Error with empty text, an int thrown as a foreign
// object, and a null exception_ptr meaning nothing is pending.
INSTANTIATE_TEST_SUITE_P(
    Pending, ColMemberErrorCases,
    ::testing::Values(
        PendingCase{"ComponentErrorKeepsItsDescription",
                    std::make_exception_ptr(Error(6, "x", "Overflow")), "Overflow"},
        PendingCase{"StandardExceptionGivesItsText",
                    std::make_exception_ptr(std::runtime_error("out of memory")),
                    "out of memory"},
        PendingCase{"ErrorWithoutDescriptionFallsBack",
                    std::make_exception_ptr(Error(6, "x", "")), "An unknown error has occurred!"},
        PendingCase{"ForeignObjectFallsBack", std::make_exception_ptr(42),
                    "An unknown error has occurred!"},
        PendingCase{"NothingPendingFallsBack", std::exception_ptr(),
                    "An unknown error has occurred!"}),
    [](const auto& info) { return std::string(info.param.name); });

// The throwing lambda names its int return type so it matches the passing call; reaching FAIL
// means the guard swallowed the failure.
TEST(GuardColMember, PassesResultsThroughAndTranslatesFailures) {
    EXPECT_EQ(guardColMember("Col:Locked Property Get", [] { return 3; }), 3);
    try {
        guardColMember("Col:Value Property Set", []() -> int { throw Error(91, "y", "gone"); });
        FAIL() << "the failure must leave the guard";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), ColErrorNumber);
        EXPECT_EQ(error.source(), "Col:Value Property Set");
        EXPECT_EQ(error.description(), "gone");
    }
}

}  // namespace
}  // namespace esd::columns
