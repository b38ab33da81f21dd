#pragma once
// A control context made of a real control's own interface, so that a test can run one of the
// control's parts (deletion, insertion, clocking) the way the context menu runs it, also where
// the menu would not let the user get there. Everything reaches the control itself: its grid,
// menu and rows (ControlParts.h), its properties, its services, and its signals, so a test's
// listeners hear the events the part raises.
//
// What the interface does not show (the pop-up editor state, the requested values, the pop-up
// editor itself) is not offered: those calls fail with std::logic_error.
#include <QMenu>
#include <memory>
#include <stdexcept>

#include "control/EmpSch_Detail.h"
#include "host/GlobalServices.h"
#include "host/IGlobalHelper.h"
#include "tests/support/ControlParts.h"
#include "timecard/ControlContext.h"

namespace esd::test {

class InterfaceContext final : public ControlContext {
public:
    explicit InterfaceContext(EmpSch_Detail& control) : m_control(control) {}

    QWidget& widget() override { return m_control; }
    grid::DataGrid& grid() override { return gridOf(m_control); }
    std::shared_ptr<Cols> columns() const override { return m_control.Columns(); }
    QMenu& menu() override { return menuOf(m_control); }
    std::shared_ptr<data::Recordset> gridRecordset() const override {
        return gridRowsOf(m_control);
    }
    QString sql() const override { return m_control.Sql(); }
    void load(const QString& sql) override { m_control.setSql(sql); }
    std::shared_ptr<GlobalServices> heldServices() const override {
        return m_control.IGH()->GIC();
    }

    std::int32_t pid() const override { return m_control.Pid(); }
    Variant currentDate() const override { return m_control.CurrentDate(); }
    bool rightToDeleteRow() const override { return m_control.RightToDeleteRow(); }
    bool rightToAddRow() const override { return m_control.RightToAddRow(); }

    bool popupEditActive() const override { throw notShown(); }
    void setPopupEditActive(bool) override { throw notShown(); }
    RequestedValues requestedValues() const override { throw notShown(); }

    bool raiseBeforeEdit(std::int32_t col, RequestedValues& requested) override {
        bool cancel = false;
        Q_EMIT m_control.BeforeEdit(col, requested.value, requested.value2, cancel);
        return cancel;
    }
    bool raiseBeforeChange(std::int32_t col, RequestedValues& requested, Variant& oldValue,
                           Variant& newValue) override {
        bool cancel = false;
        Q_EMIT m_control.BeforeChange(col, requested.value, requested.value2, oldValue, newValue,
                                      cancel);
        return cancel;
    }
    void raiseAfterChange(std::int32_t col, RequestedValues& requested,
                          Variant& newValue) override {
        Q_EMIT m_control.AfterChange(col, requested.value, requested.value2, newValue);
    }
    void raiseAddNewRecord(bool& insertBefore, std::int32_t& timId, std::int32_t& pid,
                           DateTime& dt, DateTime& inTim, DateTime& outTim, DateTime& rInTim,
                           std::int32_t& outReaIdx) override {
        Q_EMIT m_control.AddNewRecord(insertBefore, timId, pid, dt, inTim, outTim, rInTim,
                                      outReaIdx);
    }
    void raiseMouseUp(std::int16_t& button, std::int16_t& shift, float& x, float& y, bool& cancel,
                      bool& requery, Variant& bookmark) override {
        Q_EMIT m_control.MouseUp(button, shift, x, y, cancel, requery, bookmark);
    }
    void raiseAfterChangeMade() override { Q_EMIT m_control.AfterChangeMade(); }
    void raiseFetchMyXY(float& x, float& y) override { Q_EMIT m_control.FetchMyXY(x, y); }

    void editTimeCell(std::int32_t, std::int32_t) override { throw notShown(); }

private:
    static std::logic_error notShown() {
        return std::logic_error("not part of the control's interface");
    }

    EmpSch_Detail& m_control;
};

}  // namespace esd::test
