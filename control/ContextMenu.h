#pragma once
// The control's context menu MnuRightClick and the grid's mouse-up handling that opens it; it
// works through the control's context (timecard/ControlContext.h).
//
// Entries, by index: 0 "&Delete" (enabled by RightToDeleteRow over a row), 1 the clock entry
// ("&Clock in" / "&Clock out" + the person's display name + " for " + the day; enabled with a
// date in CurrentDate, a person in Pid and RightToAddRow), 2 a separator, 3 "Insert &Before" and
// 4 "Insert &After" (enabled over a row with a date, a person and RightToAddRow; "Insert &After"
// only when the clicked record has a clock-out).
//
// A mouse button released over a column of the grid raises MouseUp to the host first, with the
// position in twips of the grid; the host may ask for a requery (Requery) and may keep the menu
// from showing (Cancel). Only a right click without Shift, Ctrl or Alt opens the menu. A right
// click on a row makes that cell current. A row inside the selection keeps the selection, so
// that "&Delete" works on every selected row; a row outside it becomes the only selected row, so
// that "&Delete" never works on rows other than the one the menu was opened on. The context-menu
// key and Shift+F10 open the same menu for the current row, without MouseUp.
//
// Choosing an entry stores its index as text in Tag; after the menu closes the choice is run:
// the deletion of the selected rows (RowDeletion.h), the clock action (Clocking.h) or the
// insertion next to the current record (timecard/RecordInsertion.h). A
// failure of anything the user started here is shown by the user-action guard (UserAction.h) and
// does not leave the handler.
//
// User-interface thread only.
#include <QObject>
#include <QPoint>
#include <QString>
#include <cstdint>

#include "control/Clocking.h"

class QAction;

namespace esd {

class ControlContext;

class ContextMenu : public QObject {
    Q_OBJECT

public:
    enum Entry {
        DeleteEntry = 0,
        ClockEntry = 1,
        Separator = 2,
        InsertBeforeEntry = 3,
        InsertAfterEntry = 4
    };

    // Fills the control's MnuRightClick and connects to its grid; the context must outlive it.
    explicit ContextMenu(ControlContext& context);

    // The grid's mouse-up notification (position in grid pixels).
    void MouseUp(int Button, int Shift, double X, double Y);
    void KeyDown(int& KeyCode, int Shift);

    // The index of the entry chosen last, as text; "" while the menu is open or when it was
    // dismissed.
    QString Tag() const { return m_tag; }

private:
    void openMenu(bool overRow, const QPoint& gridPos);
    // The current row becomes the selection unless it is selected already.
    void selectCurrentRowUnlessSelected();
    bool clockInOffered() const;
    QString clockCaption(bool clockIn) const;
    void dispatch(bool clockIn);
    QAction& entry(Entry index) const;

    ControlContext& m_context;
    Clocking m_clocking;
    QString m_tag;
};

}  // namespace esd
