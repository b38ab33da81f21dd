// PickDate with the real calendar window, driven with keys.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDate>
#include <QWidget>
#include <ostream>

#include "tests/support/ModalDriver.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"
#include "suite/dialogs/DateTimeDialog.h"

namespace esd::suite {
namespace {

using esd::test::ModalDriver;

// The driver is created before the dialog so it is already waiting when PickDate shows the
// calendar modally. The result is whatever PickDate returns once the script or the watchdog closes
// the window.
Variant pickDate(const Variant& start, const ModalDriver::Script& script) {
    ModalDriver driver(script);
    DateTimeDialog dialog;
    const Variant picked = dialog.PickDate(start, QStringLiteral("Calendar"), true);
    EXPECT_TRUE(driver.scriptRan());
    EXPECT_TRUE(driver.finishedInTime()) << "the watchdog had to close the calendar";
    return picked;
}

// The day highlighted in the calendar widget inside the dialog.
QDate shownDate(QWidget& dialog) {
    return dialog.findChild<QCalendarWidget*>()->selectedDate();
}

TEST(PickDate, EnterReturnsTheSelectedDay) {
    // From 5 December, Right moves to the 6th and Down a week later to the 13th.
    const Variant picked = pickDate(DateTime::fromDate(2026, 12, 5), [](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Calendar");
        ModalDriver::press(dialog, Qt::Key_Right);
        ModalDriver::press(dialog, Qt::Key_Down);
        ModalDriver::press(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(picked, Variant(DateTime::fromDate(2026, 12, 13)));
}

TEST(PickDate, EscapeReturnsANonDate) {
    const Variant picked = pickDate(DateTime::fromDate(2026, 12, 5), [](QWidget& dialog) {
        ModalDriver::press(dialog, Qt::Key_Right);
        ModalDriver::press(dialog, Qt::Key_Escape);
    });
    // The selection was moved, yet Escape still returns an empty Variant rather than any date.
    EXPECT_TRUE(picked.isEmpty());
}

// Where the calendar opens for each kind of start value.
struct StartCase {
    const char* name;
    Variant start;
    QDate expected;  // null: today

    // Lets gtest print the case by its name in failure output.
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

class PickDateStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(PickDateStart, OpensOnTheStartDay) {
    // A null expected date is resolved to today's date when the test runs, so those cases follow
    // the clock.
    const QDate expected =
        GetParam().expected.isNull() ? QDate::currentDate() : GetParam().expected;
    QDate shown;
    const Variant picked = pickDate(GetParam().start, [&shown](QWidget& dialog) {
        shown = shownDate(dialog);
        // Enter accepts the day the calendar opened on, so the picked value shows how the start
        // value was read.
        ModalDriver::press(dialog, Qt::Key_Enter);
    });
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(picked,
              Variant(DateTime::fromDate(expected.year(), expected.month(), expected.day())))
        << "the picked day carries no time of day";
}

// The test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Start, PickDateStart,
    ::testing::Values(StartCase{"DateWithTimeOfDay", DateTime::fromDateTime(2026, 3, 1, 17, 45, 0),
                                QDate(2026, 3, 1)},
                      StartCase{"DateText", Variant("12/5/2026"), QDate(2026, 12, 5)},
                      StartCase{"TimeAloneStartsToday", DateTime::fromTime(9, 5, 0), QDate()},
                      StartCase{"EmptyStartsToday", Variant(), QDate()},
                      StartCase{"NullStartsToday", Variant(Variant::Null), QDate()},
                      StartCase{"NonDateTextStartsToday", Variant("13/45/2004"), QDate()}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace esd::suite
