// Where the time chooser goes: beside its cell and on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "suite/dialogs/PopupPlacement.h"

namespace esd::suite {
namespace {

// One conversion case: a length in twips and a logical DPI go in, and the whole pixel count
// expected back is checked; the name labels the case.
struct TwipsCase {
    const char* name;
    double twips;
    double dpi;
    int pixels;

    // Gives googletest the case name to print instead of a raw byte dump of the struct.
    friend void PrintTo(const TwipsCase& c, std::ostream* os) { *os << c.name; }
};

class TwipsToPixels : public ::testing::TestWithParam<TwipsCase> {};

// Worked example: at 1440 twips per inch, 1500 twips at 96 DPI is 1500 / 1440 × 96 = 100 pixels;
// 22 twips is about 1.47 pixels and must round to 1; a negative position converts with its sign
// kept.
TEST_P(TwipsToPixels, ConvertsWithTheLogicalDpi) {
    EXPECT_EQ(twipsToPixels(GetParam().twips, GetParam().dpi), GetParam().pixels);
}

// The lambda turns each case's name into the test suffix, so a failure reads as the case it broke.
INSTANTIATE_TEST_SUITE_P(Units, TwipsToPixels,
                         ::testing::Values(TwipsCase{"FifteenTwipsPerPixelAt96Dpi", 1500, 96, 100},
                                           TwipsCase{"OneInchAt144Dpi", 1440, 144, 144},
                                           TwipsCase{"RoundsToNearestPixel", 22, 96, 1},
                                           TwipsCase{"NegativeLeftOfPrimaryScreen", -1500, 96,
                                                     -100}),
                         [](const auto& info) { return std::string(info.param.name); });

// A 100 x 50 pop-up on an 800 x 600 screen.
struct PlacementCase {
    const char* name;
    QPoint anchor;
    // When no cell is given, the anchor alone decides the place, as the top-left corner of the
    // pop-up.
    std::optional<QRect> cell;
    QPoint expected;

    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PopupPosition : public ::testing::TestWithParam<PlacementCase> {};

// Every case uses the same 100 × 50 pop-up and the 800 × 600 screen at the origin, so only the
// anchor and the cell vary.
TEST_P(PopupPosition, KeepsBesideTheCellAndOnTheScreen) {
    const QPoint placed =
        popupPosition(QSize(100, 50), GetParam().anchor, GetParam().cell, QRect(0, 0, 800, 600));
    EXPECT_EQ(placed, GetParam().expected) << placed.x() << "," << placed.y();
}

// Traced: at x 780 the pop-up would end at 880, past 800, so it flips to the cell's left, 680 −
// 100 = 580; at y 590 it would end at 640, so it rises to end at the cell's bottom, 600 − 50 =
// 550; without a cell it is pushed back to 800 − 100 = 700; a wide cell flipped left gives 20 −
// 100 = −80, pushed back to 0.
INSTANTIATE_TEST_SUITE_P(
    Placement, PopupPosition,
    ::testing::Values(
        PlacementCase{"RightOfCellAtItsTop", {300, 200}, QRect(200, 200, 100, 20), {300, 200}},
        PlacementCase{
            "FlipsLeftOfCellAtRightEdge", {780, 200}, QRect(680, 200, 100, 20), {580, 200}},
        PlacementCase{
            "RisesToCellBottomAtBottomEdge", {300, 590}, QRect(200, 590, 100, 10), {300, 550}},
        PlacementCase{"WithoutCellAnchorIsTopLeft", {300, 200}, std::nullopt, {300, 200}},
        PlacementCase{"WithoutCellPushedBackFromRightEdge", {780, 200}, std::nullopt, {700, 200}},
        PlacementCase{"PushedOntoScreenFromAboveLeft", {-40, -30}, std::nullopt, {0, 0}},
        PlacementCase{
            "WideCellFlippedOffScreenPushedBack", {790, 100}, QRect(20, 100, 770, 20), {0, 100}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 900 × 700 pop-up cannot fit an 800 × 600 screen at (10, 20), so the screen's top-left corner
// wins over the anchor at (50, 50).
TEST(PopupPosition, LargerThanScreenKeepsTopLeftCorner) {
    EXPECT_EQ(popupPosition(QSize(900, 700), QPoint(50, 50), std::nullopt, QRect(10, 20, 800, 600)),
              QPoint(10, 20));
}

}  // namespace
}  // namespace esd::suite
