#pragma once
// ControlContext: all that the control's parts may use of the control (EmpSch_Detail). The parts
// (grid editing, the pop-up time editor, row commit, insertion, and the context menu, deletion,
// clocking and printing of the log) take a ControlContext& and never the control itself; the
// control's private part implements it, and EmpSch_Detail.cpp wires the parts to it.
//
// Events: the raise* calls deliver one of the control's events to the host and return what the
// host answered (the Cancel flag). The arguments the host receives by reference are the ones
// passed here, so what the host writes into them is visible to the caller afterwards.
//
// RequestedValue and RequestedValue2: the values of the fields the host named
// (RequestedValueField, RequestedValueField2) in the grid's current row. A part reads them once
// at the start of what the user does (requestedValues()) and hands the same pair to every event
// of that action, so that BeforeChange and AfterChange of one edit carry the same pair even when
// the host changed it in between.
//
// User-interface thread only; the context lives as long as the control, and the parts it wires
// are gone before it.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "platform/values/DateTime.h"
#include "platform/values/Error.h"
#include "platform/values/Variant.h"

class QMenu;

namespace esd {

class Cols;
class GlobalServices;
namespace data {
class Recordset;
}
namespace grid {
class DataGrid;
}

struct RequestedValues {
    Variant value;
    Variant value2;
};

class ControlContext {
public:
    // The control as a widget: the owner of pop-ups when the host gave no form.
    virtual QWidget& widget() = 0;
    // The grid filling the control (IO_TDBG).
    virtual grid::DataGrid& grid() = 0;
    // The column model; null until the first load creates one.
    virtual std::shared_ptr<Cols> columns() const = 0;
    // The control's pop-up menu (MnuRightClick), filled and shown by the context menu.
    virtual QMenu& menu() = 0;
    // The grid's recordset of the last load; null before it.
    virtual std::shared_ptr<data::Recordset> gridRecordset() const = 0;
    // The text of the last successful load ("" before it), and a new load exactly as the host's
    // Sql makes it (the columns described anew; failures reach the caller).
    virtual QString sql() const = 0;
    virtual void load(const QString& sql) = 0;
    // The host's services (GIC), or null when the host gave none.
    virtual std::shared_ptr<GlobalServices> heldServices() const = 0;
    // The same, never null: without them a step fails with error 91 from errorSource.
    std::shared_ptr<GlobalServices> services(const char* errorSource) const {
        std::shared_ptr<GlobalServices> held = heldServices();
        if (!held) {
            throw standardError(errc::ObjectVariableNotSet, errorSource);
        }
        return held;
    }

    // What the host set: the person, the day shown (a date or Null) and the user's rights.
    virtual std::int32_t pid() const = 0;
    virtual Variant currentDate() const = 0;
    virtual bool rightToDeleteRow() const = 0;
    virtual bool rightToAddRow() const = 0;

    // Set while a pop-up editor is open (the control is then Editing).
    virtual bool popupEditActive() const = 0;
    virtual void setPopupEditActive(bool active) = 0;

    // The RequestedValue pair of the current row, see above.
    virtual RequestedValues requestedValues() const = 0;

    // Col is the 1-based column number the events carry. Each returns the host's Cancel.
    virtual bool raiseBeforeEdit(std::int32_t col, RequestedValues& requested) = 0;
    virtual bool raiseBeforeChange(std::int32_t col, RequestedValues& requested,
                                   Variant& oldValue, Variant& newValue) = 0;
    virtual void raiseAfterChange(std::int32_t col, RequestedValues& requested,
                                  Variant& newValue) = 0;
    // Hands an inserted pair to the host, which writes the records; the arguments are not read
    // back.
    virtual void raiseAddNewRecord(bool& insertBefore, std::int32_t& timId, std::int32_t& pid,
                                   DateTime& dt, DateTime& inTim, DateTime& outTim,
                                   DateTime& rInTim, std::int32_t& outReaIdx) = 0;
    // A mouse button released over the grid (position in twips of the grid); the host may set
    // cancel and requery.
    virtual void raiseMouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y,
                              bool& cancel, bool& requery, Variant& bookmark) = 0;
    // Stored records changed (rows deleted, a clock-in or clock-out written).
    virtual void raiseAfterChangeMade() = 0;
    // The host's offset of the control in twips; both stay 0 when the host does not answer.
    virtual void raiseFetchMyXY(float& x, float& y) = 0;

    // Opens the pop-up time editor on the current row's cell of 0-based grid column `column`;
    // initialKey is the character code of the digit typed to open it, or 0.
    virtual void editTimeCell(std::int32_t column, std::int32_t initialKey) = 0;

protected:
    ControlContext() = default;
    ~ControlContext() = default;
    ControlContext(const ControlContext&) = delete;
    ControlContext& operator=(const ControlContext&) = delete;
};

}  // namespace esd
