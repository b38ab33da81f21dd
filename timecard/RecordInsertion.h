#pragma once
// Inserting a missed clock-in/clock-out pair before or after a record of the grid.
//
// InsertRecord works out the free window beside the record from the person's other records of
// that day at the current office (TimRecSeq -1):
// - before: from the latest clock-out of the records that start before it (a clock-in while one
//   has no clock-out) to its own clock-in;
// - after: from its own clock-out to the clock-in of the nearest later-starting record;
// with no such neighbour the day's ends (12:00 AM, 11:59 PM) bound it, and a record of the day
// before that was clocked out on this day takes the day until its clock-out. The window is the
// time the neighbours leave free, so a pair chosen inside it overlaps none of them. The window is narrowed by
// one minute at each end. When less than a minute is left the user is told that the range is too
// small; otherwise the insert window (ESDetInsert.h) asks for the pair and its clock-out reason.
// What it hands back is checked once more with the window's own rules; only a pair confirmed with
// OK that passes them goes to the host in AddNewRecord (with RInTim one minute after the
// clock-out), and the control does not read the event's arguments back. The host writes the
// records; the grid's recordset is then requeried after the engine and the host's connection are
// refreshed, pending window messages running after each step, whatever the host did.
//
// A record that does not exist (any more) does nothing. A record that has no clock-out (still
// open) or is clocked out on a later day leaves no room after it; an earlier record clocked out
// on a later day leaves none before the next. A neighbour without a valid time is passed over, so
// that a missing time never becomes a bound. Database failures reach the caller;
// nothing has been written by then.
//
// Keeps no state between calls. User-interface thread only; the insert window is modal and host
// code may run while pending window messages run.
#include <cstdint>

namespace esd {

class ControlContext;

class RecordInsertion {
public:
    // The context must outlive it.
    explicit RecordInsertion(ControlContext& context);

    void InsertRecord(bool InsertBefore, std::int32_t TimID);

private:
    ControlContext& m_context;
};

}  // namespace esd
