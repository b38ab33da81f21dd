#pragma once
// A timesheet: the time records of a date range, grouped per person and per day of clock-in,
// with the minutes each record adds to the day's and the period's worked time.
//
// Which records count: a closed record adds the minutes from clock-in to clock-out (whole
// minutes, rounded down; a clock-out on a later day counts across midnight). An open record
// (clock-out date or time missing or not a date) adds the minutes up to the host's current time
// only when it was clocked in on the host's date, before that time; an open record of another
// day has no end to count to and adds nothing. A record whose clock-out lies before its clock-in,
// or that has no clock-in time, is listed with its state and adds nothing: summing it would
// subtract hours someone worked. A typed record (TimTyp above 0: an absence or another kind of
// day whose details lie in AbsTable) is listed and adds nothing either: it is no worked time.
//
// The records are those of the workstation's office with TimRecSeq -1 (the records this system
// works on), of every person who has one in the range, as the clock in/out log reads them.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/values/DateTime.h"

namespace esd {
class GlobalServices;
}

namespace esd::output {

enum class WorkedState {
    Closed,
    OpenCounted,    // open, counted up to the host's current time
    OpenUncounted,  // open on another day than the host's, or clocked in after its current time
    Reversed,       // clock-out before clock-in
    NoClockIn,
    Typed,  // a typed record, not worked time
};

// Whether a record in this state adds its minutes to the totals.
bool isCounted(WorkedState state);

struct TimesheetEntry {
    DateTime clockIn;                  // date and time; only the date when NoClockIn
    std::optional<DateTime> clockOut;  // date and time; none while open
    QString inReason;
    QString outReason;
    WorkedState state = WorkedState::Closed;
    std::int32_t workedMinutes = 0;  // 0 for a record that is not counted
};

struct TimesheetDay {
    DateTime day;
    std::vector<TimesheetEntry> entries;
    std::int32_t workedMinutes = 0;
};

struct TimesheetPerson {
    std::int32_t pid = 0;
    QString lastName;
    QString firstName;
    std::vector<TimesheetDay> days;
    std::int32_t workedMinutes = 0;
};

struct Timesheet {
    DateTime start;  // first and last day, start not after end
    DateTime end;
    DateTime now;  // the host's date and time the open records were counted to
    std::vector<TimesheetPerson> persons;  // by last name, first name, person number
};

// The state and minutes of one record, given the host's current date and time.
TimesheetEntry classifyEntry(DateTime clockIn, std::optional<DateTime> clockOut, bool hasClockIn,
                             DateTime now);

// Reads the range (swapped when start is after end) on the services' connection; the dates are
// bound as parameters. Database failures reach the caller.
Timesheet readTimesheet(GlobalServices& services, DateTime start, DateTime end);

}  // namespace esd::output
