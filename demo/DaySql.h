#pragma once
// The host's SQL for one employee's day, of the kind the practice application assigns to the
// control: TimTable joined to the persons table under the alias xPaTB, the shown columns under
// their captions, the keys TimID and PID for the control's editing, and the clock-out date (hidden:
// it moves along when the user moves a record to another day), clock-in order.
//
// Only the records of the workstation's office form the day: the control deletes a record's later
// records, reopens the previous one and bounds an inserted pair within that office's records, so
// a grid that also showed another office's records would show a day the control does not act on.
//
// The control's Sql takes a complete statement, so the values are written into the text here.
// They are values the demo holds (integers and a date), never text a user typed: the person
// number in plain decimal, the day as a #mm/dd/yyyy# literal.
#include <QString>
#include <cstdint>

#include "platform/values/DateTime.h"

namespace esd::demo {

QString daySql(std::int32_t pid, DateTime day, std::int32_t office);

// The SQL the clock in/out log starts from: every person's records of the office (the log adds
// the range and its order), with the names first and the reasons as their descriptions, since
// the log's grid has no reason lists to translate the numbers. Assigning it loads all of the
// office's records once; the log then reloads just its range.
QString logSql(std::int32_t office);

// Field positions of daySql's result, for the descriptors and the row colouring.
namespace dayfield {
inline constexpr std::int32_t Date = 0;
inline constexpr std::int32_t ClockIn = 1;
inline constexpr std::int32_t ClockOut = 2;
inline constexpr std::int32_t InReason = 3;
inline constexpr std::int32_t OutReason = 4;
inline constexpr std::int32_t TimID = 5;
inline constexpr std::int32_t PID = 6;
inline constexpr std::int32_t OutDate = 7;
}  // namespace dayfield

}  // namespace esd::demo
