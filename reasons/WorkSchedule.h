#pragma once
// An employee's working hours on a day: the employee's own weekly schedule when it covers the
// weekday, otherwise the office's opening hours of that weekday.
//
// The schedule row comes from the host (GlobalServices::EmployeeSchedule) with one group of
// columns per weekday, the weekday index (0 = Sunday ... 6 = Saturday) appended to the name:
// EBWorDay<d> (working-day flag, Null = not working), EBWorStaTim<d> and EBWorEndTim<d>. The
// office hours are the settings "OFFICE_START_TIME_<d>" and "OFFICE_CLOSE_TIME_<d>" of section
// "KTS_OFFICE_SETUP", stored as text in the long time form; a missing setting or one that is not
// a time gives 9:00:00 AM and 5:30:00 PM.
//
// Reads everything afresh on every call and changes nothing. Errors of the host operations and
// of the schedule recordset reach the caller; the recordset is closed in every case. Holds the
// services only by reference. User-interface thread only.
#include <cstdint>

#include "platform/values/DateTime.h"

namespace esd {

class GlobalServices;

class WorkSchedule {
public:
    // Times of day on day 0. Scheduled is true only when the employee's own schedule gave both
    // times; false when the office hours were used.
    struct Day {
        DateTime StartTime;
        DateTime EndTime;
        bool Scheduled = false;
    };

    explicit WorkSchedule(GlobalServices& services);

    Day GetWorkSchedule(std::int32_t pid, DateTime workDate);

private:
    DateTime officeTime(const char* keyPrefix, int weekday, const char* defaultTime);

    GlobalServices& m_services;
};

}  // namespace esd
