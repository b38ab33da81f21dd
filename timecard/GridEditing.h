#pragma once
// The control's handlers of the grid's editing, keyboard and click notifications: it tells the
// host before an edit starts and before and after a value changes (BeforeEdit, BeforeChange,
// AfterChange), lets it cancel, checks what was typed into date and time cells, opens the
// calendar of date cells and the pop-up time editor of time cells, and keeps typing out of
// reason cells.
//
// Column kinds come from the descriptors in the control's Columns (descriptor i + 1 describes
// grid column i); a column without a descriptor is a plain column.
//
// - Plain columns: the grid's own edit; BeforeChange may refuse it, AfterChange follows and the
//   row is committed at once (RowCommit.h).
// - Date and time columns: when the edit ends, the edit text is checked. A valid date or time
//   becomes the new value, an empty text or empty mask ("/  /", ":    M") becomes Null, anything
//   else is reported (" is not a valid date." / " is not a valid time." under "Schedule
//   Details") and keeps the stored value. Only a changed value (Null against a value, or two
//   different values) raises BeforeChange and, unless the host refuses, is written into the
//   cell, formatted with the column's number format, and raises AfterChange. The grid is kept
//   from taking the raw typed value into the row, so a refused or invalid text leaves this cell
//   on the value it held while the row's other accepted values stay. The row is written when it
//   is left.
// - The grid's changed flag is cleared when an edit ends; that never drops accepted values.
// - Reason columns: every key and character is swallowed, arrows included, and an edit started
//   by typing is refused before the host hears of it. Only Tab and Shift+Tab (leaving the cell
//   or, with Ctrl, the grid), F4 or Alt+Down (opening the reason list) and the context-menu key
//   or Shift+F10 pass.
// - Time columns: a digit (main keyboard or keypad) or Delete opens the pop-up time editor, as do
//   the cell button and a double click on a time cell that shows its button.
// - A click clears PopupEditActive; so does a scroll of the rows (a pop-up editor is modal, so a
//   scroll means none is open).
//
// Failures: every notification is an action of the user (platform/ui/UserAction.h): a failure is
// shown under the window's title with its description and stops there. An edit whose start or
// acceptance failed is refused, a key whose handling failed is swallowed.
//
// User-interface thread only.
#include <QObject>
#include <cstdint>
#include <functional>

#include "columns/ColTyp.h"
#include "platform/values/Variant.h"

namespace esd {

class ControlContext;

class GridEditing : public QObject {
    Q_OBJECT

public:
    // Connects itself to the control's grid; the context must outlive it.
    explicit GridEditing(ControlContext& context);

    void EditStarting(int ColIndex, int KeyAscii, bool& Cancel);
    void ValueChanging(int ColIndex, const Variant& OldValue, bool& Cancel);
    void ValueChanged(int ColIndex);
    void EditEnded(int ColIndex);
    void CellButtonClick(int ColIndex);
    void KeyDown(int& KeyCode, int Shift);
    void KeyPress(int& KeyAscii);
    void Click();
    void DblClick();
    void Scrolled(int TopRow);

private:
    bool guarded(const std::function<void()>& handler);
    std::int32_t kindOf(int colIndex) const;
    bool isReason(int colIndex) const;
    bool isDateOrTime(int colIndex) const;
    void pickDate();
    void editTime(int colIndex, std::int32_t initialKey);

    ControlContext& m_context;
};

}  // namespace esd
