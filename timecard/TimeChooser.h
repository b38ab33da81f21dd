#pragma once
// The suite's time chooser for one time box: the pop-up time editor of the grid's time cells and
// the insert window's boxes open it here (DateTimePicker.h).
//
// User-interface thread only; the chooser is modal.
#include <QString>
#include <cstdint>

#include "platform/values/Variant.h"

namespace esd {

// A screen rectangle in twips.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// What only the insert window passes: a range of allowed times and the final flag.
struct TimePickerLimits {
    bool on = false;
    Variant lowest;
    Variant highest;
    bool finalFlag = false;
};

// Runs the chooser titled Title for TimeText: it starts at that time when TimeText is a valid
// time (with the delete button when DeleteCaption is not ""), else without a time and without
// the delete button. The anchor is the cell's right and top. InitialKey is the character code
// (48 to 57) of a digit typed to open it, or 0.
// OK: TimeText := the chosen time formatted "hh:nn am/pm", true. Delete: TimeText := "", true.
// Anything else: TimeText unchanged, false.
bool ShowTimePicker(QString& TimeText, const QString& Title, const TwipsRect& Cell,
                    const QString& DeleteCaption, std::int32_t InitialKey,
                    const TimePickerLimits& Limits = {});

// The same for a chooser that belongs to no cell (the insert window's boxes): its top left
// corner at (AnchorX, AnchorY), screen twips, and no cell rectangle for it to avoid.
bool ShowTimePicker(QString& TimeText, const QString& Title, double AnchorX, double AnchorY,
                    const QString& DeleteCaption, std::int32_t InitialKey,
                    const TimePickerLimits& Limits);

}  // namespace esd
