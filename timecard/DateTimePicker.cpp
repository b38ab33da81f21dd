/*
 * Makes pickers: an installed factory when one is current, else a picker that passes every call
 * straight to its own suite DateTimeDialog. The factory lives in one function-local static that
 * installers swap in and out, so the innermost living installer decides what create() returns.
 */
#include "timecard/DateTimePicker.h"

#include "suite/dialogs/DateTimeDialog.h"

namespace esd {

namespace {

// The product's picker: the suite's dialog, which takes the services itself.
class DialogPicker final : public DateTimePicker {
public:
    // Offers the dialog itself as the IGlobal, so the services handed over reach the dialog.
    std::shared_ptr<IGlobal> IGHInterface() override { return m_dialog; }

    Variant PickDate(const Variant& start, const QString& title, bool flag) override {
        return m_dialog->PickDate(start, title, flag);
    }

    void PickTime(DateTime& chosenTime, const QString& title, const Variant& currentTime,
                  double anchorX, double anchorY, bool limitSwitch, const Variant& lowestTime,
                  const Variant& highestTime, const QString& deleteCaption, double cellLeft,
                  double cellTop, double cellRight, double cellBottom, std::int32_t initialKey,
                  bool finalFlag, std::int32_t& resultCode) override {
        m_dialog->PickTime(chosenTime, title, currentTime, anchorX, anchorY, limitSwitch,
                           lowestTime, highestTime, deleteCaption, cellLeft, cellTop, cellRight,
                           cellBottom, initialKey, finalFlag, resultCode);
    }

private:
    // Each picker owns a fresh dialog, made together with the picker.
    std::shared_ptr<suite::DateTimeDialog> m_dialog = std::make_shared<suite::DateTimeDialog>();
};

// The codes must match so that PickTime's resultCode passes through unchanged.
static_assert(DateTimePicker::Picked == suite::DateTimeDialog::Picked);
static_assert(DateTimePicker::Deleted == suite::DateTimeDialog::Deleted);

}  // namespace

DateTimePicker::Factory& DateTimePicker::installed() {
    static Factory factory;
    return factory;
}

std::unique_ptr<DateTimePicker> DateTimePicker::create() {
    // An empty std::function tests false, so with nothing installed the real dialog is used.
    if (const Factory& factory = installed()) {
        return factory();
    }
    return std::make_unique<DialogPicker>();
}

// Moves the current factory aside before installing the new one; the destructor moves it back, so
// nested installers unwind in reverse order.
DateTimePickerInstaller::DateTimePickerInstaller(DateTimePicker::Factory factory)
    : m_previous(std::move(DateTimePicker::installed())) {
    DateTimePicker::installed() = std::move(factory);
}

DateTimePickerInstaller::~DateTimePickerInstaller() {
    DateTimePicker::installed() = std::move(m_previous);
}

}  // namespace esd
