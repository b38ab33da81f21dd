#pragma once
// The pop-up time editor: time cells are never typed into; their value changes only through the
// suite's time chooser, which pops up next to the cell (DateTimePicker.h).
//
// ShowTimePicker wraps one PickTime call (the insert window uses it too); EditTimeCell runs it for
// the grid's current time cell: BeforeEdit, the chooser, BeforeChange, the new value written
// into the cell, AfterChange, and the row committed through GridRecordset (RowCommit.h). On every
// path, the host's cancel included, the grid forgets an unwritten change of the row, is
// re-positioned on the same row and column so that the edited row repaints, and takes user input
// again.
//
// Coordinates: the chooser takes screen positions in twips. The cell rectangle is built in the
// coordinates of the pop-up's owner, x + grid left + column left and y + grid top + row top, with
// (x, y) the offset the host returns from FetchMyXY in twips (both 0 when the host does not
// answer), and then mapped to the screen from the owner's origin. The owner is the host form
// (IGlobalHelper::HostForm) when the host gave one, else the control itself, so that a host that
// neither gives a form nor answers FetchMyXY still gets the chooser beside the cell.
//
// User-interface thread only; the chooser is modal and the commit lets pending messages run.
#include <QString>
#include <cstdint>

#include "platform/values/Variant.h"

namespace esd {

class EmpSch_Detail;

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

class PopupTimeEditor {
public:
    explicit PopupTimeEditor(EmpSch_Detail& control);

    // Col: the 0-based grid column of the current row's time cell. InitialKey: as for
    // ShowTimePicker. The caller has checked that the column is a time column.
    void EditTimeCell(std::int16_t& Col, std::int32_t InitialKey);

    // The screen rectangle of the current row's cell in grid column `column`, in twips, with the
    // host's FetchMyXY offset.
    TwipsRect cellRectangle(std::int32_t column);

private:
    void changeCell(std::int32_t column, std::int32_t colNumber, const QString& timeText);
    void repositionGrid();

    EmpSch_Detail& m_control;
};

}  // namespace esd
