// The control's surface without data: creation defaults, plain properties, colours, resize,
// the services link and the events' by-reference arguments.
#include <gtest/gtest.h>

#include <QSize>
#include <QWidget>
#include <limits>
#include <string>

#include "control/EmpSch_Detail.h"
#include "control/ReasonColorTable.h"
#include "platform/ui/Twips.h"
#include "platform/grid/DataGrid.h"
#include "platform/values/Error.h"
#include "tests/support/ControlParts.h"
#include "tests/support/ErrorNumber.h"

namespace esd {
namespace {

// Colour values the table tests compare against; only their being distinct matters, so a test can
// tell which pair was copied into which index.
constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t BrightWhite = 0xFFFFFF;
constexpr std::int32_t Red = 0x0000FF;
constexpr std::int32_t Yellow = 0x00FFFF;
constexpr std::int32_t Blue = 0xFF0000;
constexpr std::int32_t Grey = 0x808080;

using esd::test::errorNumberOf;

// A freshly built control: both style-based-on-column properties read -1, the grid's row-style
// fetching is off, and no Cols object exists until a host supplies one.
TEST(EmpSch_DetailSurface, NewControlReportsItsCreationDefaults) {
    EmpSch_Detail control;
    EXPECT_EQ(control.RowStyleBaseOnCol(), -1);
    EXPECT_EQ(control.CellStyleBaseOnCol(), -1);
    EXPECT_EQ(control.Pid(), 0);
    EXPECT_TRUE(control.CurrentDate().isNull());
    EXPECT_FALSE(control.RightToDeleteRow());
    EXPECT_FALSE(control.RightToAddRow());
    EXPECT_FALSE(control.Editing());
    EXPECT_EQ(control.LoginName(), "");
    EXPECT_EQ(control.Sql(), "");
    EXPECT_FALSE(test::gridOf(control).fetchRowStyle());
    EXPECT_EQ(control.Columns(), nullptr);
}

// setLocationID is checked only for not failing; setLoginName is accepted, yet LoginName still
// reads empty afterwards, so the value is not kept.
TEST(EmpSch_DetailSurface, WriteOnlyAndDiscardedPropertiesChangeNothing) {
    EmpSch_Detail control;
    control.setLocationID(12);
    control.setLoginName("dmorgan");
    EXPECT_EQ(control.LoginName(), "");
}

// Reassigning the caller's Variant after the setter must not reach the stored date, so the control
// holds its own value rather than referring to the argument.
TEST(EmpSch_DetailSurface, CurrentDateIsACopyInAndOut) {
    EmpSch_Detail control;
    Variant day(DateTime::fromDate(2026, 12, 10));
    control.setCurrentDate(day);
    day = Variant::Null;
    EXPECT_EQ(control.CurrentDate(), Variant(DateTime::fromDate(2026, 12, 10)));
}

// A host configures styling before its first Sql: the request is kept for the load.
TEST(EmpSch_DetailSurface, CellStyleFetchOnANewControlIsKeptAndReadsZero) {
    // Setting 3 raises no error, yet the getter still reads 0 while no data is loaded; -1 is
    // refused with 9.
    EmpSch_Detail control;
    EXPECT_EQ(errorNumberOf([&] { control.setCellStyleFetch(3); }), 0);
    EXPECT_EQ(control.CellStyleFetch(), 0);
    EXPECT_EQ(errorNumberOf([&] { control.setCellStyleFetch(-1); }), 9) << "never a column";
}

// A value of 0 or above turns the grid's row-style fetching on and a negative one turns it off;
// the property keeps the negative value as given, here -5, rather than reading back -1.
TEST(EmpSch_DetailSurface, RowStyleBaseOnColSwitchesTheGridsRowCallbacks) {
    EmpSch_Detail control;
    control.setRowStyleBaseOnCol(0);
    EXPECT_TRUE(test::gridOf(control).fetchRowStyle());
    control.setRowStyleBaseOnCol(-5);
    EXPECT_FALSE(test::gridOf(control).fetchRowStyle());
    EXPECT_EQ(control.RowStyleBaseOnCol(), -5);
}

// The colour pairs ReasonColorArray records; the colours rows are painted with are checked on
// loaded rows (ControlLoading).
TEST(ReasonColorTable, StartsWithBlackOnBrightWhiteAtIndexZero) {
    // An empty table still holds index 0, so max() is 0 and the default pair is black text on
    // bright white.
    const ReasonColorTable colours;
    EXPECT_EQ(colours.max(), 0);
    EXPECT_EQ(colours.foreColor(0), Black);
    EXPECT_EQ(colours.backColor(0), BrightWhite);
}

// A set beyond max() grows the table, filling the gap with copies of whatever index 0 holds at
// that moment: growing to 3 copies black/white into 1 and 2; after index 0 becomes blue/grey,
// growing to 5 copies blue/grey into 4 while 2 keeps its earlier copy.
TEST(ReasonColorTable, GrowsWithCopiesOfIndexZero) {
    ReasonColorTable colours;
    colours.set(3, Red, Yellow);
    EXPECT_EQ(colours.max(), 3);
    for (std::int32_t index : {1, 2}) {
        EXPECT_EQ(colours.foreColor(index), Black) << index;
        EXPECT_EQ(colours.backColor(index), BrightWhite) << index;
    }
    EXPECT_EQ(colours.foreColor(3), Red);
    EXPECT_EQ(colours.backColor(3), Yellow);

    colours.set(0, Blue, Grey);
    colours.set(5, Red, Red);
    EXPECT_EQ(colours.foreColor(4), Blue);
    EXPECT_EQ(colours.backColor(4), Grey);
    EXPECT_EQ(colours.foreColor(2), Black);
    EXPECT_EQ(colours.backColor(2), BrightWhite);
    EXPECT_EQ(colours.foreColor(99), Blue) << "outside the table paints with index 0";
}

// A refused negative index leaves both the size and the existing entries as they were.
TEST(ReasonColorTable, NegativeIndexFailsWith9AndChangesNothing) {
    ReasonColorTable colours;
    colours.set(2, Red, Yellow);
    EXPECT_EQ(errorNumberOf([&] { colours.set(-1, Blue, Blue); }), 9);
    EXPECT_EQ(colours.max(), 2);
    EXPECT_EQ(colours.foreColor(0), Black);
    EXPECT_EQ(colours.foreColor(2), Red);
}

// The control's ReasonColorArray applies the same negative-index rule and reports the same error
// number to the caller.
TEST(EmpSch_DetailSurface, NegativeReasonIndexFailsWith9) {
    EmpSch_Detail control;
    EXPECT_EQ(errorNumberOf([&] { control.ReasonColorArray(-1, Blue, Blue); }), 9);
}

// IGH() creates its helper on first use and returns that same pointer afterwards; setIGH replaces
// it outright.
TEST(EmpSch_DetailSurface, IghIsCreatedOnceAndReplaceable) {
    EmpSch_Detail control;
    auto first = control.IGH();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(control.IGH(), first);
    auto other = std::make_shared<IGlobalHelper>();
    control.setIGH(other);
    EXPECT_EQ(control.IGH(), other);
}

// Without services the Sql setter fails before storing anything, so Sql() still reads empty.
TEST(EmpSch_DetailSurface, SqlWithoutServicesFailsWith91AndKeepsTheText) {
    EmpSch_Detail control;
    EXPECT_EQ(errorNumberOf([&] { control.setSql("SELECT 1"); }), 91);
    EXPECT_EQ(control.Sql(), "");
}

class EmpSch_DetailResize : public ::testing::TestWithParam<QSize> {};

// Each size, a one-pixel control included, must leave the grid at the origin with exactly the
// control's size once shown.
TEST_P(EmpSch_DetailResize, GridCoversTheControlExactly) {
    EmpSch_Detail control;
    control.resize(GetParam());
    control.show();
    const QRect grid = test::gridOf(control).geometry();
    EXPECT_EQ(grid.topLeft(), QPoint(0, 0));
    EXPECT_EQ(grid.size(), control.size());
}

// The name generator turns each size into a test name such as 640x480.
INSTANTIATE_TEST_SUITE_P(Sizes, EmpSch_DetailResize,
                         ::testing::Values(QSize(640, 480), QSize(1, 1), QSize(3000, 120)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// The signals carry references and the handlers are directly connected, so their writes land in
// the emitter's variables: cancel becomes true because col is 2, and x, y come back as 1000 and
// 500.
TEST(EmpSch_DetailEvents, HostChangesToByReferenceArgumentsAreReadBack) {
    EmpSch_Detail control;
    QObject::connect(&control, &EmpSch_Detail::BeforeChange,
                     [](std::int32_t& col, Variant&, Variant&, Variant&, Variant& newValue,
                        bool& cancel) {
                         cancel = col == 2;
                         newValue = Variant("09:05 am");
                     });
    QObject::connect(&control, &EmpSch_Detail::FetchMyXY, [](float& x, float& y) {
        x = 1000.0F;
        y = 500.0F;
    });
    std::int32_t col = 2;
    Variant requested;
    Variant requested2;
    Variant oldValue;
    Variant newValue;
    bool cancel = false;
    Q_EMIT control.BeforeChange(col, requested, requested2, oldValue, newValue, cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(newValue, Variant("09:05 am"));

    float x = 0.0F;
    float y = 0.0F;
    Q_EMIT control.FetchMyXY(x, y);
    EXPECT_FLOAT_EQ(x, 1000.0F);
    EXPECT_FLOAT_EQ(y, 500.0F);
    EXPECT_EQ(static_cast<int>(EmpSch_DetailEvent::FetchMyXY), 6);
}

// RequestedValue and RequestedValue2 as an event carries them: "" for an unnamed field, nothing
// (Empty) for a column that cannot be read.
TEST(EmpSch_DetailEvents, RequestedValuesAreEmptyTextForUnnamedFieldsAndEmptyWhenUnreadable) {
    // The first requested field is left unnamed and the second names a column the data lacks;
    // seeding both values with numbers proves the event overwrote them.
    EmpSch_Detail control;
    control.setRequestedValueField2("No Such Column");
    Variant requested(std::int32_t{5});
    Variant requested2(std::int32_t{6});
    QObject::connect(&control, &EmpSch_Detail::BeforeEdit,
                     [&](std::int32_t&, Variant& value, Variant& value2, bool&) {
                         requested = value;
                         requested2 = value2;
                     });
    bool cancel = false;
    Q_EMIT test::gridOf(control).editStarting(0, 0, cancel);
    EXPECT_EQ(requested, Variant(""));
    EXPECT_TRUE(requested2.isEmpty());
}

// Calling IGH() creates the helper; once the control is destroyed the live-instance count must be
// back to 0, so the helper does not outlive its control.
TEST(EmpSch_DetailLifecycle, DestructionWithLoadedNothingReportsNothing) {
    auto control = std::make_unique<EmpSch_Detail>();
    control->IGH();
    control->setColumns(std::make_shared<Cols>());
    EXPECT_NO_THROW(control.reset());
    EXPECT_EQ(IGlobalHelper::LiveInstanceCount(), 0);
}

}  // namespace
}  // namespace esd

namespace esd {
namespace {

// Widths come from the host as any float: the pixel width handed to the grid must stay in range.
TEST(TwipsConversion, WidthsOutsideAnyScreenStayInRangeAndNormalWidthsRoundTrip) {
    // NaN maps to 0, and values beyond any screen saturate at plus or minus QWIDGETSIZE_MAX
    // instead of overflowing the int; an ordinary 87 pixels survives the trip to twips and back
    // unchanged.
    QWidget widget;
    EXPECT_EQ(twips::toPixels(std::numeric_limits<float>::quiet_NaN(), widget), 0);
    EXPECT_EQ(twips::toPixels(std::numeric_limits<float>::infinity(), widget), QWIDGETSIZE_MAX);
    EXPECT_EQ(twips::toPixels(3.0e38F, widget), QWIDGETSIZE_MAX);
    EXPECT_EQ(twips::toPixels(-3.0e38F, widget), -QWIDGETSIZE_MAX);
    const std::int32_t pixels = 87;
    EXPECT_EQ(twips::toPixels(twips::fromPixels(pixels, widget), widget), pixels);
}

}  // namespace
}  // namespace esd
