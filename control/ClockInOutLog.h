#pragma once
// The clock in/out log: the time records of a date range that the user picks in
// ZAD_Print_IO_Log, shown for the job in the control's own grid and previewed on the printer the
// host names, then the control's day put back.
//
// The log query is made from the control's Sql, which must contain " WHERE " and join the
// persons table as xPaTB or UxPaTB; its old order is dropped, the range is added to its
// condition (dates written as short dates) and the rows are ordered by the user's choice. The
// clauses are found on the upper-case form of the text, so lower-case SQL works.
//
// The three names come back holding the printer the job used, each padded to 256 characters;
// after "&Cancel" (or the close box) nothing is queried or printed and they stay as they were.
// The control's Sql, rows, current row and repainting are restored also when the log fails; the
// failure then reaches the caller.
#include <QString>
#include <cstdint>

#include "platform/values/DateTime.h"

namespace esd {
class ControlContext;
}

namespace esd::output {

// The log SQL from the control's sql; start and end are swapped when start is later.
// sortOrder 0 ascending, else descending; sortOrderBy 0 name then date, else date then name.
QString LogSql(const QString& sql, DateTime start, DateTime end, std::int16_t sortOrder,
               std::int16_t sortOrderBy);

// Works through the control's context (timecard/ControlContext.h); its load is the control's Sql.
void PrintClockInOutLog(ControlContext& control, QString& DeviceName, QString& DriverName,
                        QString& PortName);

}  // namespace esd::output
