/*
 * Reads one office's time records of a date range into a Timesheet grouped by person, then by day.
 * readTimesheet runs one parameterised query whose ORDER BY brings each person's rows, and within
 * them each day's rows, together. It starts a new person or day whenever the pid or day differs
 * from the previous row. entryOf turns each row into an entry through classifyEntry, which decides
 * the state and the worked minutes. Day and person totals are summed as the rows are read.
 */
#include "output/TimesheetRecords.h"

#include <utility>

#include "host/GlobalServices.h"
#include "platform/data/ClosingRecordset.h"
#include "platform/data/Connection.h"
#include "platform/values/Variant.h"
#include "platform/values/Vb.h"

namespace esd::output {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

// Flattening to seconds makes differences across midnight and across days plain subtraction.
std::int64_t secondsOf(DateTime value) {
    return static_cast<std::int64_t>(value.dayNumber()) * secondsPerDay + value.secondOfDay();
}

// Integer division drops partial minutes. For example, 09:00:00 to 17:29:59 is 30599 seconds,
// giving 509 minutes.
std::int32_t minutesBetween(DateTime from, DateTime to) {
    return static_cast<std::int32_t>((secondsOf(to) - secondsOf(from)) / 60);
}

// The date comes from day and the time from timeOfDay, because the table keeps them in separate
// columns.
DateTime at(DateTime day, DateTime timeOfDay) {
    return DateTime::fromDayAndSecond(day.dayNumber(), timeOfDay.secondOfDay());
}

// A null or any non-date value gives nullopt, meaning that part of the clock time is missing.
std::optional<DateTime> dateOf(const Variant& value) {
    if (!vb::isDate(value)) {
        return std::nullopt;
    }
    return vb::toDate(value);
}

QString textOf(const Variant& value) {
    return value.isNull() ? QString() : QString::fromStdString(vb::toText(value));
}

// Fields of the query below, by position.
enum Field {
    Pid,
    LastName,
    FirstName,
    InDay,
    InTime,
    OutDay,
    OutTime,
    InReason,
    OutReason,
    Type
};

// The persons table under the log's alias; the reasons by their number, none for 0 or an unknown
// number.
constexpr const char* recordsSql =
    "SELECT TimTable.TimPid, xPaTB.pLasNam, xPaTB.pFirNam, TimTable.TimInDat, TimTable.TimInTim, "
    "TimTable.TimOutDat, TimTable.TimOutTim, InRea.ReaDes, OutRea.ReaDes, TimTable.TimTyp "
    "FROM TimTable INNER JOIN PaTable AS xPaTB ON TimTable.TimPid = xPaTB.PID "
    "LEFT JOIN ReaTable AS InRea ON TimTable.TimInReaIdx = InRea.ReaID "
    "LEFT JOIN ReaTable AS OutRea ON TimTable.TimOutReaIdx = OutRea.ReaID "
    "WHERE TimTable.OffLocID = ? AND TimTable.TimRecSeq = -1 AND TimTable.TimInDat >= ? "
    "AND TimTable.TimInDat <= ? "
    "ORDER BY xPaTB.pLasNam, xPaTB.pFirNam, TimTable.TimPid, TimTable.TimInDat, "
    "TimTable.TimInTim, TimTable.TimID";

// The clock-out needs both its day and its time. Without a clock-in time, clockIn is the bare day
// and hasClockIn is false. A Type above 0 overrides whatever classifyEntry decided: the record
// becomes Typed with 0 minutes.
TimesheetEntry entryOf(const data::Recordset& row, DateTime now) {
    const DateTime day = vb::toDate(row.value(InDay)).datePart();
    const std::optional<DateTime> inTime = dateOf(row.value(InTime));
    const std::optional<DateTime> outDay = dateOf(row.value(OutDay));
    const std::optional<DateTime> outTime = dateOf(row.value(OutTime));
    std::optional<DateTime> clockOut;
    if (outDay && outTime) {
        clockOut = at(*outDay, *outTime);
    }
    TimesheetEntry entry =
        classifyEntry(inTime ? at(day, *inTime) : day, clockOut, inTime.has_value(), now);
    if (const Variant type = row.value(Type); !type.isNull() && vb::toLong(type) > 0) {
        entry.state = WorkedState::Typed;
        entry.workedMinutes = 0;
    }
    entry.inReason = textOf(row.value(InReason));
    entry.outReason = textOf(row.value(OutReason));
    return entry;
}

}  // namespace

bool isCounted(WorkedState state) {
    return state == WorkedState::Closed || state == WorkedState::OpenCounted;
}

// The state decides whether minutes are set. An open record counts only when its clock-in is today
// and not later than now. For example, clock-in 08:00 today with now at 10:30 gives OpenCounted
// with 150 minutes; the same clock-in yesterday gives OpenUncounted.
TimesheetEntry classifyEntry(DateTime clockIn, std::optional<DateTime> clockOut, bool hasClockIn,
                             DateTime now) {
    TimesheetEntry entry;
    entry.clockIn = clockIn;
    entry.clockOut = clockOut;
    if (!hasClockIn) {
        entry.state = WorkedState::NoClockIn;
    } else if (clockOut) {
        entry.state = *clockOut < clockIn ? WorkedState::Reversed : WorkedState::Closed;
    } else {
        const bool countable = clockIn.datePart() == now.datePart() && !(now < clockIn);
        entry.state = countable ? WorkedState::OpenCounted : WorkedState::OpenUncounted;
    }
    if (isCounted(entry.state)) {
        entry.workedMinutes = minutesBetween(clockIn, clockOut.value_or(now));
    }
    return entry;
}

Timesheet readTimesheet(GlobalServices& services, DateTime start, DateTime end) {
    Timesheet sheet;
    // Times are dropped from both bounds, and a reversed range is swapped, so that start is never
    // after end.
    sheet.start = start.datePart();
    sheet.end = end.datePart();
    if (sheet.end < sheet.start) {
        std::swap(sheet.start, sheet.end);
    }
    // now is read once, so every open record is counted to the same moment and the PDF notes show
    // that moment.
    sheet.now = services.CurrentDateTime(-1);

    // Given in placeholder order: office, first day, last day.
    const Variant params[] = {services.OfficeLocationID(), Variant(sheet.start),
                              Variant(sheet.end)};
    data::ClosingRecordset rows(services.Connection()->openRecordset(
        recordsSql, data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified,
        params));
    for (; !rows->eof(); rows->moveNext()) {
        const std::int32_t pid = vb::toLong(rows->value(Pid));
        // Grouping by adjacency relies on the ORDER BY: rows of one pid always arrive
        // consecutively, because the pid follows the names in the sort.
        if (sheet.persons.empty() || sheet.persons.back().pid != pid) {
            sheet.persons.push_back(
                {pid, textOf(rows->value(LastName)), textOf(rows->value(FirstName)), {}, 0});
        }
        TimesheetPerson& person = sheet.persons.back();
        // The same day entryOf derives. The day also follows the pid in the ORDER BY, so each
        // day's rows arrive together.
        const DateTime day = vb::toDate(rows->value(InDay)).datePart();
        if (person.days.empty() || !(person.days.back().day == day)) {
            person.days.push_back({day, {}, 0});
        }
        TimesheetDay& sheetDay = person.days.back();
        sheetDay.entries.push_back(entryOf(*rows, sheet.now));
        // Uncounted entries add only the workedMinutes classifyEntry and entryOf left them, and
        // isCounted states are the only ones given minutes there.
        sheetDay.workedMinutes += sheetDay.entries.back().workedMinutes;
        person.workedMinutes += sheetDay.entries.back().workedMinutes;
    }
    return sheet;
}

}  // namespace esd::output
