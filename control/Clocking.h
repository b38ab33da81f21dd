#pragma once
// Clocks the control's person in or out from the context menu's clock entry, through the
// control's context (timecard/ControlContext.h).
//
// ConfirmAndClock proposes the moment and asks the user: today it is now; for another day it is
// worked out from the day's latest record and the person's working hours (WorkSchedule.h):
// clocking out proposes the end of the working day, or one minute after the last clock-in when
// that is already past the end; clocking in proposes the start of the working day on a day
// without records, else the last clock-out, or one minute after the last clock-in when that
// record is still open. On Yes the suite's time clock writes the record, and the result says
// whether it took effect (the person is clocked in, resp. out, on that day afterwards): a clock
// that refuses or does nothing gives false.
//
// ClockAction then refreshes what the control shows: after a clock-in the engine is told to see
// every committed change and the host's connection is refreshed before GridRecordset is
// requeried (retried once after pending window messages had time to run); after a clock-out the
// grid is requeried too, so the record it closed no longer shows open. Finally AfterChangeMade
// tells the host. Errors of that refresh are ignored: the record is written, and the host
// reloads on AfterChangeMade.
//
// Other failures (the database, the host services, the time clock) reach the caller with
// nothing refreshed. Pending window messages run at the points the refresh names, so host code
// may run in between; it must not reload the grid from there. User-interface thread only.
#include <cstdint>
#include <string>

#include "platform/values/Variant.h"

namespace esd {

class ControlContext;
class GlobalServices;

class Clocking {
public:
    // The context must outlive this object.
    explicit Clocking(ControlContext& context);

    // The clock entry's action for the control's Pid and CurrentDate.
    void ClockAction(bool ClockIn);

    // Asks "Do you wish to clock ..." and clocks on Yes; true when the person is now clocked in
    // (ClockIn) or out (not ClockIn) on the day. Day Null or today: now; otherwise that day.
    bool ConfirmAndClock(bool ClockIn, std::int32_t Pid, const std::string& UserName, Variant& Day);

private:
    struct Proposal;

    GlobalServices& services() const;
    Proposal proposeForDay(std::int32_t pid, const Variant& day);
    void refreshAfterClockIn();
    void requeryGrid();

    ControlContext& m_context;
};

}  // namespace esd
