// The grid's small value types, without a database.
#include <gtest/gtest.h>

#include "platform/grid/GridStyle.h"
#include "platform/values/Error.h"
#include "platform/grid/ValueList.h"

namespace esd::grid {
namespace {

// One translation case: the test name, the value stored in the cell, and the display text
// displayOf should give for it.
struct TranslationCase {
    const char* name;
    Variant stored;
    const char* expected;  // nullptr: no entry, the cell shows the value itself
};

// Parameterized over TranslationCase; every case runs against the same three-entry list built in
// the test body.
class ValueListTranslation : public ::testing::TestWithParam<TranslationCase> {};

// The list is built fresh for each case with translation on, so 0, 11 and 255 map to their
// captions; a case with no expected text checks that displayOf returns an empty optional rather
// than any text.
TEST_P(ValueListTranslation, ShowsTheEntrysDisplayText) {
    ValueList list;
    list.setTranslate(true);
    list.add({Variant(std::int32_t{0}), "Regular Working Hour"});
    list.add({Variant(std::int32_t{11}), "Lunch"});
    list.add({Variant(std::int32_t{255}), "End of Day"});
    const auto& c = GetParam();
    const auto shown = list.displayOf(c.stored);
    if (c.expected == nullptr) {
        EXPECT_FALSE(shown.has_value());
    } else {
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(*shown, c.expected);
    }
}

// The cases show matching by numeric value across stored types: a 16-bit 11 finds the 32-bit entry
// 11, and a double 255.0 finds 255, while 7 and Null find nothing. The lambda names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Values, ValueListTranslation,
    ::testing::Values(TranslationCase{"ZeroIsTheFirstEntry", Variant(std::int32_t{0}),
                                      "Regular Working Hour"},
                      TranslationCase{"IntegerMatchesLong", Variant(std::int16_t{11}), "Lunch"},
                      TranslationCase{"DoubleMatchesLong", Variant(255.0), "End of Day"},
                      TranslationCase{"UnknownValue", Variant(std::int32_t{7}), nullptr},
                      TranslationCase{"NullHasNoEntry", Variant(Variant::Null), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Normal keeps insertion order, so index 1 is Vacation; SortedComboBox orders by display text,
// with the empty caption first. valueOf maps a caption back to its stored value and gives an empty
// optional for unknown text, and item(3) on a three-entry list throws esd::Error.
TEST(ValueList, SortedDropDownSortsDisplaysAndFindsValuesBack) {
    ValueList list;
    list.add({Variant(std::int32_t{0}), ""});
    list.add({Variant(std::int32_t{4}), "Vacation"});
    list.add({Variant(std::int32_t{2}), "Business"});
    list.setPresentation(ValueListPresentation::Normal);
    EXPECT_EQ(list.dropDownOrder()[1]->display, "Vacation") << "list order unless sorted";
    list.setPresentation(ValueListPresentation::SortedComboBox);
    const auto order = list.dropDownOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->display, "");
    EXPECT_EQ(order[1]->display, "Business");
    EXPECT_EQ(order[2]->display, "Vacation");
    EXPECT_EQ(list.valueOf("Business"), Variant(std::int32_t{2}));
    EXPECT_FALSE(list.valueOf("Sick").has_value());
    EXPECT_THROW(list.item(3), esd::Error);
}

// Classic colors pack red in the lowest byte, then green, then blue: 0x0000FF becomes pure red,
// and the inverse packs (0x12, 0x34, 0x56) as 0x563412.
TEST(ClassicColor, RedIsTheLowestByte) {
    EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(0x00FF00), QColor(0, 255, 0));
    EXPECT_EQ(toQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(toClassicColor(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

}  // namespace
}  // namespace esd::grid
