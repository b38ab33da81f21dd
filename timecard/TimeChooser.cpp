/*
 * Opens the modal DateTimePicker for one time box and maps its outcome back onto the box's text.
 * Both public ShowTimePicker overloads funnel into pickTime; they differ only in where the anchor
 * comes from and whether a cell rectangle is passed. pickTime parses the current text, hands the
 * picker to the host, runs PickTime, releases the picker, then rewrites TimeText according to the
 * result code.
 */
#include "timecard/TimeChooser.h"

#include "host/IGlobalHelper.h"
#include "platform/values/Vb.h"
#include "timecard/DateTimePicker.h"

namespace esd {

namespace {

constexpr const char* ChosenTimeFormat = "hh:nn am/pm";

bool isValidTime(const QString& text) {
    return vb::isDate(Variant(text.toStdString()));
}

// One PickTime call: the anchor is the chooser's top left corner, Cell the rectangle it avoids
// (all 0 for none).
bool pickTime(QString& TimeText, const QString& Title, double anchorX, double anchorY,
              const TwipsRect& Cell, const QString& DeleteCaption, std::int32_t InitialKey,
              const TimePickerLimits& Limits) {
    // An empty or unparsable text starts the chooser at a default DateTime, and below it
    // suppresses the delete button by passing an empty caption.
    const bool hasTime = isValidTime(TimeText);
    const Variant currentTime =
        hasTime ? Variant(vb::toDate(Variant(TimeText.toStdString()))) : Variant(DateTime());
    std::unique_ptr<DateTimePicker> picker = DateTimePicker::create();
    IGlobalHelper::HandOver(*picker);
    DateTime chosen;
    std::int32_t result = 0;
    picker->PickTime(chosen, Title, currentTime, anchorX, anchorY, Limits.on, Limits.lowest,
                     Limits.highest, hasTime ? DeleteCaption : QString(), Cell.left, Cell.top,
                     Cell.right, Cell.bottom, InitialKey, Limits.finalFlag, result);
    // The picker is destroyed before the result is read; chosen and result are locals that
    // PickTime has already filled.
    picker.reset();

    switch (result) {
        case DateTimePicker::Picked:
            TimeText = QString::fromStdString(vb::format(Variant(chosen), ChosenTimeFormat));
            return true;
        case DateTimePicker::Deleted:
            TimeText.clear();
            return true;
        default:
            return false;
    }
}

}  // namespace

bool ShowTimePicker(QString& TimeText, const QString& Title, const TwipsRect& Cell,
                    const QString& DeleteCaption, std::int32_t InitialKey,
                    const TimePickerLimits& Limits) {
    // The cell's top right corner is the anchor, and the cell itself is still passed so the
    // chooser can avoid it.
    return pickTime(TimeText, Title, Cell.right, Cell.top, Cell, DeleteCaption, InitialKey,
                    Limits);
}

bool ShowTimePicker(QString& TimeText, const QString& Title, double AnchorX, double AnchorY,
                    const QString& DeleteCaption, std::int32_t InitialKey,
                    const TimePickerLimits& Limits) {
    // An all-zero rectangle tells pickTime that there is no cell to avoid.
    return pickTime(TimeText, Title, AnchorX, AnchorY, TwipsRect{}, DeleteCaption, InitialKey,
                    Limits);
}

}  // namespace esd
