/*
 * Turns the host's loosely typed arguments into Qt values, runs the picker windows modally and
 * turns their result back. PickDate reads a start day from the Variant and returns a Date or
 * Empty. PickTime converts the optional bounds to whole minutes, seeds a TimeEntry, places the
 * chooser in pixels beside its anchor and away from the given cell, then maps exec's result onto
 * Picked, Deleted or Cancelled. Both windows are owned by the host form when the services supply
 * one.
 */
#include "suite/dialogs/DateTimeDialog.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <optional>

#include "platform/values/Vb.h"
#include "suite/dialogs/DatePickerWindow.h"
#include "suite/dialogs/PopupPlacement.h"
#include "suite/dialogs/TimeField.h"
#include "suite/dialogs/TimePickerWindow.h"

namespace esd::suite {

namespace {

constexpr int SecondsPerMinute = 60;
constexpr int MinutesPerHour = 60;
constexpr std::int32_t FirstDigitKey = 48;  // '0'
constexpr std::int32_t LastDigitKey = 57;   // '9'

std::optional<DateTime> asDateTime(const Variant& value) {
    if (!vb::isDate(value)) {
        return std::nullopt;
    }
    return vb::toDate(value);
}

// A bound with seconds admits only the whole minutes inside it.
std::optional<int> lowestMinute(const Variant& bound) {
    const auto time = asDateTime(bound);
    if (!time) {
        return std::nullopt;
    }
    // Rounds up: a lowest time of 08:05:30 (second 29130) gives (29130 + 59) / 60 = 486, which is
    // 08:06.
    return (time->secondOfDay() + SecondsPerMinute - 1) / SecondsPerMinute;
}

std::optional<int> highestMinute(const Variant& bound) {
    const auto time = asDateTime(bound);
    if (!time) {
        return std::nullopt;
    }
    // Rounds down: a highest time of 08:05:30 gives 29130 / 60 = 485, which is 08:05.
    return time->secondOfDay() / SecondsPerMinute;
}

// Twips are converted with the primary screen's DPI, the one Qt's logical pixels are based on.
QPoint pixelPoint(double xTwips, double yTwips) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    // At 96 logical dpi, 1440 twips become 96 pixels.
    return {twipsToPixels(xTwips, primary->logicalDotsPerInchX()),
            twipsToPixels(yTwips, primary->logicalDotsPerInchY())};
}

// The usable area of the screen the point falls on (the primary one when it falls on none).
QRect availableAround(const QPoint& point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    return (screen ? screen : QGuiApplication::primaryScreen())->availableGeometry();
}

}  // namespace

QWidget* DateTimeDialog::owner() const {
    const std::shared_ptr<GlobalServices> services = GIC();
    // With no services or no host form, the window has no parent.
    return services ? services->HostForm() : nullptr;
}

Variant DateTimeDialog::PickDate(const Variant& start, const QString& title, bool /*flag*/) {
    QDate startDay = QDate::currentDate();
    // A time alone has no date part and leaves the calendar on today.
    if (const auto given = asDateTime(start); given && given->hasDate()) {
        startDay = QDate(given->year(), given->month(), given->day());
    }
    DatePickerWindow window(startDay, title, owner());
    if (window.exec() != QDialog::Accepted) {
        // An Empty Variant tells the caller that the user gave up.
        return {};
    }
    const QDate picked = window.selectedDate();
    return DateTime::fromDate(picked.year(), picked.month(), picked.day());
}

void DateTimeDialog::PickTime(DateTime& chosenTime, const QString& title,
                              const Variant& currentTime, double anchorX, double anchorY,
                              bool limitSwitch, const Variant& lowestTime,
                              const Variant& highestTime, const QString& deleteCaption,
                              double cellLeft, double cellTop, double cellRight, double cellBottom,
                              std::int32_t initialKey, bool /*finalFlag*/,
                              std::int32_t& resultCode) {
    std::optional<int> lowest;
    std::optional<int> highest;
    if (limitSwitch) {
        lowest = lowestMinute(lowestTime);
        highest = highestMinute(highestTime);
    }
    const auto current = asDateTime(currentTime);
    // The start minute is the current time truncated to the minute, else the lowest bound, else 0
    // (12:00 AM).
    TimeEntry entry(current ? current->secondOfDay() / SecondsPerMinute : lowest.value_or(0));
    entry.setRange(lowest, highest);

    TimePickerWindow window(entry, title, deleteCaption, owner());
    // A key code of 53, for example, types the digit 5 before the window shows.
    if (initialKey >= FirstDigitKey && initialKey <= LastDigitKey) {
        window.field().typeDigit(initialKey - FirstDigitKey);
    }
    // The size must be final before popupPosition uses it to place the window.
    window.adjustSize();
    const QPoint anchor = pixelPoint(anchorX, anchorY);
    std::optional<QRect> cell;
    // A cell is used only with a positive width and height; its pixel size is the difference of
    // its converted corners.
    if (cellRight > cellLeft && cellBottom > cellTop) {
        const QPoint topLeft = pixelPoint(cellLeft, cellTop);
        const QPoint size = pixelPoint(cellRight, cellBottom) - topLeft;
        cell = QRect(topLeft, QSize(size.x(), size.y()));
    }
    window.move(popupPosition(window.size(), anchor, cell, availableAround(anchor)));

    switch (window.exec()) {
        case TimePickerWindow::ResultOk: {
            const int minute = window.chosenMinute();
            // Minute 485 becomes 08:05:00 on day 0; chosenTime is left alone for every other
            // result.
            chosenTime = DateTime::fromTime(minute / MinutesPerHour, minute % MinutesPerHour, 0);
            resultCode = Picked;
            break;
        }
        case TimePickerWindow::ResultDelete:
            resultCode = Deleted;
            break;
        // Rejection (Escape or closing the window) and any other exec result count as Cancelled.
        default:
            resultCode = Cancelled;
            break;
    }
}

}  // namespace esd::suite
