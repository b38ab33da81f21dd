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

#include "timecard/ControlContext.h"
#include "timecard/TimeChooser.h"

namespace esd {

class PopupTimeEditor {
public:
    explicit PopupTimeEditor(ControlContext& context);

    // Col: the 0-based grid column of the current row's time cell. InitialKey: as for
    // ShowTimePicker. The caller has checked that the column is a time column.
    void EditTimeCell(std::int16_t& Col, std::int32_t InitialKey);

    // The screen rectangle of the current row's cell in grid column `column`, in twips, with the
    // host's FetchMyXY offset.
    TwipsRect cellRectangle(std::int32_t column);

private:
    // BeforeEdit, the chooser and, when the user chose, the change of the cell.
    void pickAndChange(std::int16_t column, std::int32_t initialKey, RequestedValues& requested);
    // Closes every path: the row's unwritten change forgotten, the grid re-positioned and taking
    // input again.
    void finishEdit(bool refocusGrid);
    void changeCell(std::int32_t column, std::int32_t colNumber, const QString& timeText);
    void repositionGrid();

    ControlContext& m_context;
};

}  // namespace esd
