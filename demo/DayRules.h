#pragma once
// What the demo host checks before it lets the control change a time record (BeforeChange): the
// record's clock-out must not come before its clock-in, and the record must not overlap another
// record of the same person and day. A record without a clock-out is open and runs on without
// end; a record without a clock-in is not checked. A stored record keeps a date: clearing it is
// refused, since no day would list the record again.
//
// The record is read from the database by its TimID (the host's RequestedValue), the one changed
// value is applied to it, and the result is compared with the person's other records of that
// day, with those of the day before that were clocked out on it, and, for a record clocked out on
// a later day, with the records of that day too. A change of the date moves the clock-out date
// along, as a whole record moves. A new record (an inserted pair) is compared in the same way with
// every record of its person and day.
#include <QString>
#include <cstdint>

#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

namespace esd::data {
class Connection;
}

namespace esd::demo {

class DayRules {
public:
    explicit DayRules(data::Connection& connection);

    // The message that refuses the change of `field` (a dayfield position) to `newValue` in
    // record `timId`, or "" when the change keeps the day consistent. Fields other than the
    // date and the two times, and unknown records, always pass.
    QString refusal(std::int32_t timId, std::int32_t field, const Variant& newValue) const;

    // The message that refuses a new record of person `pid` on `day` from inTime to outTime
    // (times of day), or "" when it ends no earlier than it starts and overlaps no record of
    // that person and day.
    QString insertionRefusal(std::int32_t pid, DateTime day, DateTime inTime,
                             DateTime outTime) const;

    // The clock-out date record `timId` takes when its date becomes `newDay`: the stored one
    // moved by as many days. Null for an open record, a record without a day, or an unknown one.
    Variant movedClockOutDay(std::int32_t timId, DateTime newDay) const;

private:
    data::Connection& m_connection;
};

}  // namespace esd::demo
