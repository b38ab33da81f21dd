/*
 * Works out an employee's start and end times for a date. It asks the host for the employee's
 * schedule row and reads the weekday's flag and times from it. When the row does not give both
 * times, the times come from the office settings of that weekday, and a setting that is not a time
 * falls back to the built-in default.
 */
#include "reasons/WorkSchedule.h"

#include <string>

#include "host/GlobalServices.h"
#include "platform/data/Recordset.h"
#include "platform/values/Vb.h"
#include "platform/data/ClosingRecordset.h"

namespace esd {

namespace {

constexpr const char* OfficeSection = "KTS_OFFICE_SETUP";
constexpr std::int32_t TextSetting = 2;

}  // namespace

WorkSchedule::WorkSchedule(GlobalServices& services) : m_services(services) {}

WorkSchedule::Day WorkSchedule::GetWorkSchedule(std::int32_t pid, DateTime workDate) {
    Day result;
    const int weekday = workDate.weekday();
    // The weekday index in decimal completes each column and setting name.
    const std::string suffix = std::to_string(weekday);

    const GlobalServices::ScheduleLookup schedule = m_services.EmployeeSchedule(pid, workDate);
    if (schedule.found != 0 && schedule.row) {
        // The recordset is closed when the scope ends, including when a read throws.
        data::ClosingRecordset row(schedule.row);
        const Variant works = row->value("EBWorDay" + suffix);
        const Variant start = row->value("EBWorStaTim" + suffix);
        const Variant end = row->value("EBWorEndTim" + suffix);
        // A Null flag compares as neither 0 nor not 0: it counts as not working.
        if (vb::equals(works, Variant(std::int32_t{0})) == false && !start.isNull() &&
            !end.isNull()) {
            result.Scheduled = true;
            // Only the time of day is kept, so the date part of a stored time does not matter.
            result.StartTime = vb::toDate(start).timePart();
            result.EndTime = vb::toDate(end).timePart();
        }
    }
    // When the employee's times are missing, both times come from the office settings, never just
    // one of them.
    if (!result.Scheduled) {
        result.StartTime = officeTime("OFFICE_START_TIME_", weekday, "9:00:00 AM");
        result.EndTime = officeTime("OFFICE_CLOSE_TIME_", weekday, "5:30:00 PM");
    }
    return result;
}

DateTime WorkSchedule::officeTime(const char* keyPrefix, int weekday, const char* defaultTime) {
    // The default is formatted in the same Long Time form as the stored text, so both are read
    // alike.
    const std::string fallback = vb::format(Variant(defaultTime), "Long Time");
    const Variant stored = m_services.OfficeSetting(
        OfficeSection, keyPrefix + std::to_string(weekday), TextSetting, Variant(fallback), 0, 0);
    std::string text = vb::format(stored, "Long Time");
    // Text that does not read as a date is replaced by the default.
    if (!vb::isDate(Variant(text))) {
        text = fallback;
    }
    return vb::toDate(Variant(text));
}

}  // namespace esd
