#pragma once
// The rules a new clock-in/clock-out pair must keep before it may be inserted: both times are
// valid times, a clock-out reason is chosen, the clock-in is not later than the clock-out, and both
// lie within the free window from lim1 to lim2 (equal times and times on a limit pass). The insert
// window checks them when the user presses OK, and the insertion checks them again on what the
// window hands back, so the two can never disagree.
//
// Times come as the texts of the window's boxes and are compared to the second.
#include <QString>
#include <cstdint>

#include "platform/values/DateTime.h"

namespace esd::insertrules {

// Every broken rule as one line of five blanks, the reason and CR LF, after a leading CR LF; the
// time-order and window rules are checked only when both times are valid. Exactly CR LF when the
// pair passes.
QString problems(const QString& clockIn, const QString& clockOut, std::int32_t reaId, DateTime lim1,
                 DateTime lim2);

bool passes(const QString& clockIn, const QString& clockOut, std::int32_t reaId, DateTime lim1,
            DateTime lim2);

// A box's text as a time of day; the caller has checked that it is a valid time.
DateTime timeOf(const QString& text);

}  // namespace esd::insertrules
