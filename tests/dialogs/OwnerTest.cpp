// The host services handed to DateTimeDialog decide who owns its windows.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>

#include "tests/support/ModalDriver.h"
#include "platform/values/DateTime.h"
#include "suite/dialogs/DateTimeDialog.h"
#include "tests/host/InertServices.h"

namespace esd::suite {
namespace {

using esd::test::ModalDriver;

// The owner of the window that `open` shows; the window is left with Escape.
QWidget* ownerOfWindow(const std::function<void()>& open) {
    // The script runs once the modal window shows; it records the window's parent and then closes
    // it with Escape, so open can return.
    QWidget* owner = nullptr;
    ModalDriver driver([&owner](QWidget& window) {
        owner = window.parentWidget();
        ModalDriver::press(window, Qt::Key_Escape);
    });
    // open blocks until the modal window is closed by the script or by the driver's watchdog.
    open();
    EXPECT_TRUE(driver.scriptRan());
    EXPECT_TRUE(driver.finishedInTime());
    return owner;
}

struct Owners {
    QWidget* calendar = nullptr;
    QWidget* timeChooser = nullptr;
};

// Opens the calendar and then the time chooser, one after the other, on the same dialog object.
Owners ownersOfBothWindows(DateTimeDialog& dialog) {
    Owners owners;
    owners.calendar = ownerOfWindow([&dialog] {
        dialog.PickDate(DateTime::fromDate(2026, 12, 5), QStringLiteral("Calendar"), true);
    });
    owners.timeChooser = ownerOfWindow([&dialog] {
        DateTime chosen;
        std::int32_t code = 0;
        // The arguments match an empty cell's: a start time, no limits, no delete caption, and
        // zero for the rectangle, the anchor and the key.
        dialog.PickTime(chosen, QStringLiteral("Clock In Time"), DateTime::fromTime(9, 5, 0), 0, 0,
                        false, {}, {}, QString(), 0, 0, 0, 0, 0, false, code);
    });
    return owners;
}

TEST(DateTimeDialogOwner, HostFormOfTheHandedServicesOwnsBothWindows) {
    QWidget hostForm;
    auto services = std::make_shared<esd::test::InertServices>();
    services->SetHostForm(&hostForm);
    DateTimeDialog dialog;
    // The services are handed through the IGlobal interface the dialog implements.
    IGlobal& global = dialog;
    global.setGIC(services);

    const Owners owners = ownersOfBothWindows(dialog);
    EXPECT_EQ(owners.calendar, &hostForm);
    EXPECT_EQ(owners.timeChooser, &hostForm);
}

// No services are handed over, so neither window gets a parent.
TEST(DateTimeDialogOwner, WithoutServicesTheWindowsStandAlone) {
    DateTimeDialog dialog;
    const Owners owners = ownersOfBothWindows(dialog);
    EXPECT_EQ(owners.calendar, nullptr);
    EXPECT_EQ(owners.timeChooser, nullptr);
}

}  // namespace
}  // namespace esd::suite
