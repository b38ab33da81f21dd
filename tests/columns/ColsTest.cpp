/*
 * Tests Cols, a collection of Col descriptors, together with the defaults of a lone Col. Add and
 * AddCol append at 1-based positions. A descriptor is stored under its sKey unless that is blank,
 * and then under its key; keys match case-insensitively, and an empty one leaves the descriptor
 * unkeyed and free to repeat. ITEM looks up by position, key or Variant and answers null on a
 * miss. Remove fails with 5 and a duplicate key fails with 457. Descriptors are shared pointers,
 * so equality checks identity.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "columns/Col.h"
#include "columns/Cols.h"
#include "platform/values/Error.h"
#include "tests/support/ErrorNumber.h"

namespace esd {
namespace {

using esd::test::errorNumberOf;

// One Add case: key and sKey are passed to Add, and lookup is the text expected to find the
// result.
struct KeyCase {
    const char* name;
    QString key;
    QString sKey;
    QString lookup;  // finds the new descriptor; empty: reachable by position only
};

class ColsAddKey : public ::testing::TestWithParam<KeyCase> {};

// Position 1 must return the very pointer Add returned; with no lookup, even the empty key must
// find nothing.
TEST_P(ColsAddKey, StoresUnderTheExpectedKey) {
    const KeyCase& c = GetParam();
    Cols cols;
    auto added = cols.Add(c.key, 1200.0F, Variant(), false, c.sKey);
    ASSERT_EQ(cols.Count(), 1);
    EXPECT_EQ(cols.ITEM(1), added);
    if (c.lookup.isEmpty()) {
        EXPECT_EQ(cols.ITEM(c.key), nullptr);
    } else {
        EXPECT_EQ(cols.ITEM(c.lookup), added);
    }
}

// Traced: sKey "   " is blank, so "Clock In" is stored and "CLOCK IN" finds it. sKey " In " is not
// blank and keeps its spaces, so only " in " matches.
INSTANTIATE_TEST_SUITE_P(
    Keys, ColsAddKey,
    ::testing::Values(
        KeyCase{"NoSKeyUsesKeyFoundInOtherCase", "Clock In", "", "clock in"},
        KeyCase{"BlankSKeyUsesKey", "Clock In", "   ", "CLOCK IN"},
        KeyCase{"SKeyWinsOverKey", "Clock In", "TimInTim", "timintim"},
        KeyCase{"SKeyKeepsItsBlanks", "Clock In", " In ", " in "},
        KeyCase{"EmptyKeyAndSKeyIsUnkeyed", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Arguments are key, width, value, locked, sKey and format. Visible comes out true here, though a
// bare Col starts invisible.
TEST(Cols, AddFillsTheDescriptorAndLeavesTypeButtonAndActionInitial) {
    Cols cols;
    auto col = cols.Add("Date", 1500.0F, Variant(std::int32_t{7}), true, "", "mm/dd/yyyy");
    EXPECT_EQ(col->Key(), "Date");
    EXPECT_FLOAT_EQ(col->Width(), 1500.0F);
    EXPECT_EQ(col->Value(), Variant(std::int32_t{7}));
    EXPECT_TRUE(col->Locked());
    EXPECT_EQ(col->ColFormat(), "mm/dd/yyyy");
    EXPECT_TRUE(col->Visible()) << "Visible defaults to True in Add";
    EXPECT_EQ(col->ColType(), 0);
    EXPECT_FALSE(col->Button());
    EXPECT_EQ(col->DblClickAction(), dcaNone);
}

// Two empty keys do not clash, and each Add makes a distinct descriptor.
TEST(Cols, UnkeyedDescriptorsMayRepeat) {
    Cols cols;
    cols.Add("", 0.0F, Variant(), false);
    cols.Add("", 0.0F, Variant(), false);
    EXPECT_EQ(cols.Count(), 2);
    EXPECT_NE(cols.ITEM(1), cols.ITEM(2));
}

// Positions 0, -1 and one past Count, an unknown key, Empty and Null all yield null rather than an
// error.
TEST(Cols, ItemWithoutSuchDescriptorIsNullAndNoError) {
    Cols cols;
    cols.Add("Clock In", 0.0F, Variant(), false);
    cols.Add("Clock Out", 0.0F, Variant(), false);
    EXPECT_EQ(cols.ITEM(0), nullptr);
    EXPECT_EQ(cols.ITEM(3), nullptr);
    EXPECT_EQ(cols.ITEM(-1), nullptr);
    EXPECT_EQ(cols.ITEM("Reason"), nullptr);
    EXPECT_EQ(cols.ITEM(Variant()), nullptr);
    EXPECT_EQ(cols.ITEM(Variant(Variant::Null)), nullptr);
}

// Numbers are rounded to a position: 1.4 goes to 1, and 2.5 goes to 2 by rounding half to even.
// Any text, even "2", is treated as a key.
TEST(Cols, ItemByVariantTakesNumbersAsPositionsAndTextsAsKeys) {
    Cols cols;
    auto in = cols.Add("Clock In", 0.0F, Variant(), false);
    auto out = cols.Add("Clock Out", 0.0F, Variant(), false);
    EXPECT_EQ(cols.ITEM(Variant(std::int16_t{2})), out);
    EXPECT_EQ(cols.ITEM(Variant(1.4)), in);
    EXPECT_EQ(cols.ITEM(Variant(2.5)), out) << "half rounds to even";
    EXPECT_EQ(cols.ITEM(Variant("CLOCK OUT")), out);
    EXPECT_EQ(cols.ITEM(Variant("2")), nullptr) << "a text is always a key";
}

// A clash is found whether the existing key meets a key, an sKey or a copied Col; every failed add
// leaves Count at 1.
TEST(Cols, DuplicateKeyFailsWith457AndAddsNothing) {
    Cols cols;
    cols.Add("Clock In", 0.0F, Variant(), false);
    EXPECT_EQ(errorNumberOf([&] { cols.Add("CLOCK IN", 0.0F, Variant(), false); }), 457);
    EXPECT_EQ(errorNumberOf([&] { cols.Add("Other", 0.0F, Variant(), false, "clock in"); }), 457);
    Col sameKey;
    sameKey.setKey("Clock in");
    EXPECT_EQ(errorNumberOf([&] { cols.AddCol(sameKey); }), 457);
    EXPECT_EQ(cols.Count(), 1);
}

// Removing position 1 moves B to position 1. Removing by text matches the key without regard to
// case.
TEST(Cols, RemoveByPositionOrKeyShiftsLaterPositions) {
    Cols cols;
    cols.Add("A", 0.0F, Variant(), false);
    auto b = cols.Add("B", 0.0F, Variant(), false);
    auto c = cols.Add("C", 0.0F, Variant(), false);
    cols.Remove(1);
    EXPECT_EQ(cols.ITEM(1), b);
    cols.Remove(Variant("b"));
    EXPECT_EQ(cols.ITEM(1), c);
    EXPECT_EQ(cols.Count(), 1);
    EXPECT_EQ(cols.ITEM("B"), nullptr);
}

// Unlike ITEM, Remove treats each miss as an error, Empty included, and removes nothing.
TEST(Cols, RemoveOfUnknownKeyOrPositionFailsWith5) {
    Cols cols;
    cols.Add("A", 0.0F, Variant(), false);
    EXPECT_EQ(errorNumberOf([&] { cols.Remove("Z"); }), 5);
    EXPECT_EQ(errorNumberOf([&] { cols.Remove(0); }), 5);
    EXPECT_EQ(errorNumberOf([&] { cols.Remove(2); }), 5);
    EXPECT_EQ(errorNumberOf([&] { cols.Remove(Variant()); }), 5);
    EXPECT_EQ(cols.Count(), 1);
}

// After RemoveAll, "a" no longer clashes with the former "A".
TEST(Cols, RemoveAllEmptiesAndFreesKeys) {
    Cols cols;
    cols.Add("A", 0.0F, Variant(), false);
    cols.Add("B", 0.0F, Variant(), false);
    cols.RemoveAll();
    EXPECT_EQ(cols.Count(), 0);
    EXPECT_NO_THROW(cols.Add("a", 0.0F, Variant(), false));
}

// The copy keeps key, width, value, locked, format and visible. Type, button and double-click
// action go back to their initial values.
TEST(Cols, AddColStoresACopyWithoutTypeButtonOrAction) {
    Col source;
    source.setKey("Clock In");
    source.setWidth(900.0F);
    source.setValue(Variant("8:00 AM"));
    source.setLocked(true);
    source.setColFormat("HH:MM AM/PM");
    source.setVisible(true);
    source.setColType(ctTime);
    source.setButton(true);
    source.setDblClickAction(dcaNotes);

    Cols cols;
    cols.AddCol(source);
    auto copy = cols.ITEM("clock in");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), &source);
    EXPECT_EQ(copy->Key(), "Clock In");
    EXPECT_FLOAT_EQ(copy->Width(), 900.0F);
    EXPECT_EQ(copy->Value(), Variant("8:00 AM"));
    EXPECT_TRUE(copy->Locked());
    EXPECT_EQ(copy->ColFormat(), "HH:MM AM/PM");
    EXPECT_TRUE(copy->Visible());
    EXPECT_EQ(copy->ColType(), 0);
    EXPECT_FALSE(copy->Button());
    EXPECT_EQ(copy->DblClickAction(), dcaNone);

    source.setWidth(1.0F);
    EXPECT_FLOAT_EQ(copy->Width(), 900.0F) << "the collection holds a copy, not the original";
}

// A default Col has an empty key, so the same source can be added twice.
TEST(Cols, AddColWithEmptyKeyIsUnkeyed) {
    Col source;
    Cols cols;
    cols.AddCol(source);
    cols.AddCol(source);
    EXPECT_EQ(cols.Count(), 2);
}

// NewEnum returns the pointers in position order, unkeyed ones included, and they remain after
// RemoveAll empties the collection.
TEST(Cols, NewEnumListsInPositionOrderAndIsASnapshot) {
    Cols cols;
    auto a = cols.Add("A", 0.0F, Variant(), false);
    auto b = cols.Add("", 0.0F, Variant(), false);
    auto listed = cols.NewEnum();
    cols.RemoveAll();
    ASSERT_EQ(listed.size(), 2U);
    EXPECT_EQ(listed[0], a);
    EXPECT_EQ(listed[1], b);
}

// An object value reads back as the same object, not a copy; a plain value compares equal on each
// read.
TEST(Col, ValueKeepsAnObjectByReferenceAndPlainValuesByCopy) {
    Col col;
    auto other = std::make_shared<Col>();
    col.setValue(Variant(std::shared_ptr<Object>(other)));
    EXPECT_EQ(col.Value().asObject().get(), other.get());

    col.setValue(Variant("x"));
    Variant read = col.Value();
    EXPECT_EQ(read, Variant("x"));
    EXPECT_EQ(col.Value(), Variant("x"));
}

TEST(Col, StartsEmptyAndInvisible) {
    Col col;
    EXPECT_EQ(col.Key(), "");
    EXPECT_FALSE(col.Visible());
    EXPECT_EQ(col.ColType(), 0);
    EXPECT_FALSE(col.Button());
    EXPECT_EQ(col.ColFormat(), "");
    EXPECT_FALSE(col.Locked());
    EXPECT_TRUE(col.Value().isEmpty());
    EXPECT_FLOAT_EQ(col.Width(), 0.0F);
    EXPECT_EQ(col.DblClickAction(), dcaNone);
}

// Setting ctchar reads back as ctInReason, and ctNumeric reads back as ctOutReason.
TEST(Col, InReasonIsTheCharValue) {
    Col col;
    col.setColType(ctchar);
    EXPECT_EQ(col.ColType(), ctInReason);
    col.setColType(ctNumeric);
    EXPECT_EQ(col.ColType(), ctOutReason);
}

}  // namespace
}  // namespace esd
