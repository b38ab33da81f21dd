#pragma once
// The suite's date and time picker: a calendar (PickDate) and a keyboard-first time chooser
// (PickTime), both real modal Qt windows run with exec() on the user-interface thread.
//
// An instance is made for one use: the caller creates it, hands it the host services through
// IGlobal (the GIC; its HostForm, when there is one, owns the windows), calls one operation and
// releases it. DAC, GC and PV are only stored and handed back.
//
// Positions and lengths come in twips (1,440 per inch) in screen coordinates, and are converted
// to pixels with the screen's logical DPI (15 twips per pixel at 96 dpi).
#include <QString>
#include <cstdint>
#include <memory>

#include "host/GlobalServices.h"
#include "host/HeldGlobal.h"
#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

class QWidget;

namespace esd::suite {

class DateTimeDialog : public Object, public HeldGlobal {
public:
    // PickTime's result codes; every way of giving up gives Cancelled.
    static constexpr std::int32_t Picked = 1;
    static constexpr std::int32_t Cancelled = 2;
    static constexpr std::int32_t Deleted = 6;

    DateTimeDialog() = default;
    DateTimeDialog(const DateTimeDialog&) = delete;
    DateTimeDialog& operator=(const DateTimeDialog&) = delete;

    // Shows a calendar titled `title` on the day of `start` (a date, or a text that reads as
    // one; anything else, a time alone included, starts on today). Returns the picked day as a
    // Date without time of day, or Empty when the user gave up. `flag` is accepted for the
    // callers and changes nothing.
    Variant PickDate(const Variant& start, const QString& title, bool flag);

    // Shows the time chooser (TimePickerWindow.h, typing rules in TimeEntry.h) and waits.
    //  chosenTime     out: the chosen time of day (on day 0); written only for Picked.
    //  title          the window title.
    //  currentTime    where the chooser starts: a date-time (its time of day, to the minute) or a
    //                 text that reads as one; anything else starts at the lowest time when the
    //                 limits are on, else at 12:00 AM.
    //  anchorX/Y      screen position in twips of the chooser's top left corner.
    //  limitSwitch    on: only times from lowestTime to highestTime (both included, to the
    //                 minute) can be confirmed; a bound that is not a date-time leaves that side
    //                 open. Off: the bounds are ignored.
    //  deleteCaption  "" for no delete button; otherwise the button's caption ("&Delete"), and
    //                 the Delete key presses it.
    //  cellLeft..cellBottom  screen rectangle in twips of the cell the chooser belongs to; all 0
    //                 (or an empty rectangle) for none. The chooser avoids covering it.
    //  initialKey     the character code (48 to 57) of a digit typed to open the chooser, which
    //                 becomes the first typed digit; 0 (or anything else) for none.
    //  finalFlag      accepted for the callers; the chooser behaves the same either way.
    //  resultCode     out: Picked, Deleted or Cancelled.
    void PickTime(DateTime& chosenTime, const QString& title, const Variant& currentTime,
                  double anchorX, double anchorY, bool limitSwitch, const Variant& lowestTime,
                  const Variant& highestTime, const QString& deleteCaption, double cellLeft,
                  double cellTop, double cellRight, double cellBottom, std::int32_t initialKey,
                  bool finalFlag, std::int32_t& resultCode);

private:
    QWidget* owner() const;
};

}  // namespace esd::suite
