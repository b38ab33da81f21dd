// PickTime with the real chooser window, driven with keys as a user would.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <ostream>

#include "tests/support/ModalDriver.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"
#include "suite/dialogs/DateTimeDialog.h"
#include "suite/dialogs/TimeField.h"

namespace esd::suite {
namespace {

using esd::test::ModalDriver;

// Text of the dialog's TimeField, e.g. "09:05 AM".
QString shownTime(QWidget& dialog) {
    return dialog.findChild<TimeField*>()->text();
}

// The default push button, the one Return triggers; null when the dialog has none.
QPushButton* okButton(QWidget& dialog) {
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            return button;
        }
    }
    return nullptr;
}

// The arguments of one PickTime call, defaulting to what the grid's time cell passes for an empty
// cell: no time, no limits, no delete button, no rectangle, no key.
struct TimeRequest {
    Variant current;
    bool limits = false;
    Variant lowest;
    Variant highest;
    QString deleteCaption;
    // The cell's rectangle in screen twips, converted with the screen's logical DPI as in the
    // placement test.
    double cellLeft = 0, cellTop = 0, cellRight = 0, cellBottom = 0;
    double anchorX = 0, anchorY = 0;
    // Character code of the key that opened the chooser; 0 for none.
    std::int32_t initialKey = 0;
};

struct TimeOutcome {
    DateTime chosen;
    std::int32_t code = 0;
};

TimeOutcome pickTime(const TimeRequest& request, const ModalDriver::Script& script) {
    ModalDriver driver(script);
    DateTimeDialog dialog;
    // The 23:59:59 and -1 values are sentinels: tests that cancel or delete expect the time to
    // stay 23:59:59, which proves PickTime did not write it.
    TimeOutcome outcome{DateTime::fromTime(23, 59, 59), -1};
    dialog.PickTime(outcome.chosen, QStringLiteral("Clock In Time"), request.current,
                    request.anchorX, request.anchorY, request.limits, request.lowest,
                    request.highest, request.deleteCaption, request.cellLeft, request.cellTop,
                    request.cellRight, request.cellBottom, request.initialKey, false, outcome.code);
    EXPECT_TRUE(driver.scriptRan());
    EXPECT_TRUE(driver.finishedInTime()) << "the watchdog had to close the chooser";
    return outcome;
}

TEST(PickTime, TypingHourAndMinutesThenEnterPicksTheTime) {
    const TimeOutcome outcome = pickTime({}, [](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Clock In Time");
        // Two digits fill the hour and two the minutes: "0905" shows "09:05 AM".
        ModalDriver::type(dialog, QStringLiteral("0905"));
        EXPECT_EQ(shownTime(dialog), "09:05 AM");
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(outcome.code, DateTimeDialog::Picked);
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(9, 5, 0));
}

TEST(PickTime, StartsFromTheGivenTimeOnTheHourAndRightArrowMovesToTheMinutes) {
    TimeRequest request;
    // The seconds are dropped. 14:30:45 shows as "02:30 PM", Up on the hour gives 03:30 PM, Right
    // then Up on the minutes gives 15:31:00.
    request.current = DateTime::fromDateTime(2026, 12, 5, 14, 30, 45);
    const TimeOutcome outcome = pickTime(request, [](QWidget& dialog) {
        EXPECT_EQ(shownTime(dialog), "02:30 PM");
        ModalDriver::press(dialog, Qt::Key_Up);
        EXPECT_EQ(shownTime(dialog), "03:30 PM");
        ModalDriver::press(dialog, Qt::Key_Right);
        ModalDriver::press(dialog, Qt::Key_Up);
        ModalDriver::press(dialog, Qt::Key_Enter);
    });
    EXPECT_EQ(outcome.code, DateTimeDialog::Picked);
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(15, 31, 0));
}

TEST(PickTime, LeftArrowBringsTheArrowsBackToTheHours) {
    TimeRequest request;
    request.current = DateTime::fromTime(11, 30, 0);
    const TimeOutcome outcome = pickTime(request, [](QWidget& dialog) {
        // Right then Left puts the arrows back on the hour, so two Ups take 11:30 to 13:30,
        // crossing noon to show "01:30 PM".
        ModalDriver::press(dialog, Qt::Key_Right);
        ModalDriver::press(dialog, Qt::Key_Left);
        ModalDriver::press(dialog, Qt::Key_Up);
        ModalDriver::press(dialog, Qt::Key_Up);
        EXPECT_EQ(shownTime(dialog), "01:30 PM");
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(13, 30, 0));
}

TEST(PickTime, TypedDigitThatOpenedTheChooserIsTheFirstDigit) {
    TimeRequest request;
    request.current = DateTime::fromTime(15, 0, 0);
    // The key '7' becomes the first hour digit and shows "07:00 PM" from a 15:00 cell; "45p" then
    // sets the minutes to 45 and PM, giving 19:45.
    request.initialKey = '7';
    const TimeOutcome outcome = pickTime(request, [](QWidget& dialog) {
        EXPECT_EQ(shownTime(dialog), "07:00 PM");
        ModalDriver::type(dialog, QStringLiteral("45p"));
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(outcome.code, DateTimeDialog::Picked);
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(19, 45, 0));
}

TEST(PickTime, HourTypedWithoutAmPmKeepsTheHalfOfTheDayOfTheCell) {
    TimeRequest request;
    request.current = DateTime::fromTime(13, 30, 0);
    // '2' on a 13:30 cell gives "02:00 PM": PM is kept from the cell, and the minutes start again
    // at 00.
    request.initialKey = '2';
    const TimeOutcome outcome = pickTime(request, [](QWidget& dialog) {
        EXPECT_EQ(shownTime(dialog), "02:00 PM");
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(outcome.code, DateTimeDialog::Picked);
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(14, 0, 0));
}

TEST(PickTime, EscapeCancelsAndLeavesTheChosenTimeAlone) {
    TimeRequest request;
    request.current = DateTime::fromTime(8, 0, 0);
    const TimeOutcome outcome = pickTime(request, [](QWidget& dialog) {
        ModalDriver::type(dialog, QStringLiteral("1015"));
        ModalDriver::press(dialog, Qt::Key_Escape);
    });
    // Escape ends with Cancelled even after "1015" was typed, and the chosen time stays at its
    // sentinel.
    EXPECT_EQ(outcome.code, DateTimeDialog::Cancelled);
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(23, 59, 59));
}

// The delete button exists only with a caption; the Delete key and the button both give 6.
struct DeleteCase {
    const char* name;
    QString caption;
    bool clickButton;
    // The code PickTime must report: Deleted or Cancelled.
    std::int32_t expectedCode;

    friend void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }
};

class PickTimeDelete : public ::testing::TestWithParam<DeleteCase> {};

TEST_P(PickTimeDelete, OffersDeleteOnlyWithACaption) {
    const DeleteCase& c = GetParam();
    TimeRequest request;
    request.current = DateTime::fromTime(9, 5, 0);
    request.deleteCaption = c.caption;
    const TimeOutcome outcome = pickTime(request, [&c](QWidget& dialog) {
        // The delete button is looked up by its object name; it must exist exactly when a caption
        // is given.
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("delete"));
        ASSERT_EQ(button != nullptr, !c.caption.isEmpty());
        if (button) {
            EXPECT_EQ(button->text(), c.caption);
        }
        if (c.clickButton) {
            button->click();
            return;
        }
        // When no delete button exists, Delete leaves the dialog open, so Escape closes it before
        // the watchdog has to.
        ModalDriver::press(dialog, Qt::Key_Delete);
        if (dialog.isVisible()) {
            ModalDriver::press(dialog, Qt::Key_Escape);
        }
    });
    EXPECT_EQ(outcome.code, c.expectedCode);
    // Neither deleting nor cancelling writes a time, so the sentinel stays.
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(23, 59, 59));
}

INSTANTIATE_TEST_SUITE_P(
    Delete, PickTimeDelete,
    ::testing::Values(DeleteCase{"DeleteKeyWithCaption", QStringLiteral("&Delete"), false,
                                 DateTimeDialog::Deleted},
                      DeleteCase{"ButtonWithCaption", QStringLiteral("&Delete"), true,
                                 DateTimeDialog::Deleted},
                      DeleteCase{"DeleteKeyWithoutCaptionDoesNothing", QString(), false,
                                 DateTimeDialog::Cancelled}),
    [](const auto& info) { return std::string(info.param.name); });

// The insert dialog's bounds: 10:00 AM to 02:00 PM.
TimeRequest limitedRequest() {
    TimeRequest request;
    request.current = DateTime::fromTime(11, 0, 0);
    request.limits = true;
    request.lowest = DateTime::fromTime(10, 0, 0);
    request.highest = DateTime::fromTime(14, 0, 0);
    return request;
}

TEST(PickTime, TimeOutsideTheLimitsCannotBeConfirmed) {
    const TimeOutcome outcome = pickTime(limitedRequest(), [](QWidget& dialog) {
        // 09:05 lies below 10:00, so OK is disabled and Return is ignored. 14:05 lies above 14:00,
        // so a click on OK is ignored too, and Escape ends the run.
        ModalDriver::type(dialog, QStringLiteral("0905"));
        EXPECT_FALSE(okButton(dialog)->isEnabled());
        ModalDriver::press(dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible()) << "Enter confirmed a time outside the limits";
        ModalDriver::type(dialog, QStringLiteral("1405"));
        okButton(dialog)->click();
        EXPECT_TRUE(dialog.isVisible()) << "OK confirmed a time outside the limits";
        ModalDriver::press(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(outcome.code, DateTimeDialog::Cancelled);
}

TEST(PickTime, TimeOnTheLimitIsConfirmed) {
    const TimeOutcome outcome = pickTime(limitedRequest(), [](QWidget& dialog) {
        ModalDriver::type(dialog, QStringLiteral("0905"));
        // The second typing replaces the first; 14:00 equals the highest time, so the bound is
        // inclusive and OK is enabled.
        ModalDriver::type(dialog, QStringLiteral("1400"));
        EXPECT_TRUE(okButton(dialog)->isEnabled());
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(outcome.code, DateTimeDialog::Picked);
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(14, 0, 0));
}

TEST(PickTime, ArrowsStopAtTheHighestTime) {
    TimeRequest request = limitedRequest();
    // From 13:59, two presses of Up end on 14:00, the highest time, and go no further.
    request.current = DateTime::fromTime(13, 59, 0);
    const TimeOutcome outcome = pickTime(request, [](QWidget& dialog) {
        ModalDriver::press(dialog, Qt::Key_Up);
        ModalDriver::press(dialog, Qt::Key_Up);
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(outcome.code, DateTimeDialog::Picked);
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(14, 0, 0));
}

TEST(PickTime, LimitsAreIgnoredWhenTheSwitchIsOff) {
    TimeRequest request = limitedRequest();
    // With the limits switch off, the same bounds are passed but 09:05 is accepted.
    request.limits = false;
    const TimeOutcome outcome = pickTime(request, [](QWidget& dialog) {
        ModalDriver::type(dialog, QStringLiteral("0905"));
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(outcome.code, DateTimeDialog::Picked);
    EXPECT_EQ(outcome.chosen, DateTime::fromTime(9, 5, 0));
}

// Screen twips become pixels with the screen's logical DPI; the chooser sits right of the cell.
TEST(PickTime, OpensBesideTheCellGivenInTwips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Twips per pixel is 1440 over the logical DPI. At 96 DPI that is 15, so a cell edge 50 pixels
    // in becomes 750 twips.
    const double twipsPerPixelX = 1440.0 / screen->logicalDotsPerInchX();
    const double twipsPerPixelY = 1440.0 / screen->logicalDotsPerInchY();
    const QRect area = screen->availableGeometry();
    TimeRequest request;
    request.cellLeft = (area.x() + 50) * twipsPerPixelX;
    request.cellRight = (area.x() + 150) * twipsPerPixelX;
    request.cellTop = (area.y() + 40) * twipsPerPixelY;
    request.cellBottom = (area.y() + 60) * twipsPerPixelY;
    // The anchor is the cell's top-right corner, 150 and 40 pixels into the available area, and
    // that is where the chooser's top-left is expected.
    request.anchorX = request.cellRight;
    request.anchorY = request.cellTop;
    QPoint placed;
    pickTime(request, [&placed](QWidget& dialog) {
        placed = dialog.pos();
        ModalDriver::press(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(placed, area.topLeft() + QPoint(150, 40));
}

}  // namespace
}  // namespace esd::suite
