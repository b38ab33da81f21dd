#pragma once
// The one way the component reaches the suite's date and time picker (DateTimeDialog): the
// calendar of date cells and the time chooser of time cells and of the insert window.
//
// A picker is made for one use (create()), receives the host services through the IGlobal
// hand-over (IGlobalHelper::HandOver; a picker offers its IGlobal as IGlobalProvider), is asked
// once and released. In the product create() gives a picker over a real DateTimeDialog; a test
// installs a factory with DateTimePickerInstaller that answers from a script, in the way the
// modal seam (platform/ui/ModalSeam.h) is replaced for message boxes.
//
// The arguments and results are DateTimeDialog's: see suite/dialogs/DateTimeDialog.h.
//
// User-interface thread only; the installed factory is a process-wide setting.
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "host/GlobalServices.h"
#include "host/IGlobalProvider.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

namespace esd {

class DateTimePicker : public Object, public IGlobalProvider {
public:
    // PickTime's result codes.
    static constexpr std::int32_t Picked = 1;
    static constexpr std::int32_t Deleted = 6;

    // A date when the user picked one; anything else (Empty) when the user gave up.
    virtual Variant PickDate(const Variant& start, const QString& title, bool flag) = 0;

    virtual void PickTime(DateTime& chosenTime, const QString& title, const Variant& currentTime,
                          double anchorX, double anchorY, bool limitSwitch,
                          const Variant& lowestTime, const Variant& highestTime,
                          const QString& deleteCaption, double cellLeft, double cellTop,
                          double cellRight, double cellBottom, std::int32_t initialKey,
                          bool finalFlag, std::int32_t& resultCode) = 0;

    // A new picker from the installed factory, else one over a real DateTimeDialog.
    static std::unique_ptr<DateTimePicker> create();

    using Factory = std::function<std::unique_ptr<DateTimePicker>()>;

private:
    friend class DateTimePickerInstaller;
    static Factory& installed();
};

// Makes a factory current for its lifetime and restores the previous one, so installers nest.
class DateTimePickerInstaller {
public:
    explicit DateTimePickerInstaller(DateTimePicker::Factory factory);
    ~DateTimePickerInstaller();
    DateTimePickerInstaller(const DateTimePickerInstaller&) = delete;
    DateTimePickerInstaller& operator=(const DateTimePickerInstaller&) = delete;

private:
    DateTimePicker::Factory m_previous;
};

}  // namespace esd
