#pragma once
// The seeded practice's reference data: offices and their hours, reasons, persons, employees with
// their weekly schedules, users and rights. Plain values, shared by the writer (which stores them)
// and the time-record generator (which clocks the employees by the same schedules and hours).
//
// Times are minutes after midnight; -1 means "not stored" (a NULL column).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace esd::data {
class Connection;
}

namespace esd::suite {

struct ReasonEntry {
    std::int32_t id;
    std::string description;
    std::int32_t type;  // ReaTyp; clock-in reasons use 0
    std::string category;
    std::int32_t displaySequence;
    std::int32_t foreColour;  // 24-bit, red in the lowest byte
    std::int32_t backColour;
};

struct DayHours {
    std::int32_t worksFlag = 0;  // EBWorDay: not 0 = works; -1 = NULL
    std::int32_t start = -1;
    std::int32_t end = -1;
};

struct WeekSchedule {
    std::int32_t effectiveDay = 0;  // day number from which the row applies
    std::array<DayHours, 7> days;   // 0 = Sunday
};

struct EmployeeEntry {
    std::int32_t pid = 0;
    std::string lastName, firstName, middleName, title;
    std::int32_t office = 1;
    std::vector<WeekSchedule> schedules;  // ascending by effectiveDay; may be empty
    std::int32_t visitingWeekday = -1;    // weekday worked at the other office, -1 = none
};

struct UserEntry {
    std::int32_t id;
    std::string name;
    std::int32_t pid;
    std::int32_t office;
    std::vector<std::string> rights;
};

class PracticeCatalogue {
public:
    // employeeCount of at least 10 gives the ten base employees first, then more built from the
    // same schedule profiles. lastDay anchors the schedules' from-dates (day number).
    PracticeCatalogue(std::int32_t employeeCount, std::int32_t lastDay);

    static constexpr std::int32_t OfficeCount = 2;
    static constexpr std::int32_t EndOfDayReason = 255;  // ReaID that reopening never undoes

    const std::vector<ReasonEntry>& reasons() const { return m_reasons; }
    const std::vector<EmployeeEntry>& employees() const { return m_employees; }
    const std::vector<UserEntry>& users() const { return m_users; }
    // Employees and the other persons of PaTable.
    std::int32_t personCount() const;

    // The ReaIDs of one type, in display order; clock-in reasons are type 0.
    const std::vector<std::int32_t>& reasonsOfType(std::int32_t type) const;

    // Opening hours the office settings store for an office and weekday; -1 where none is stored.
    static DayHours storedOfficeHours(std::int32_t office, std::int32_t weekday);
    // The hours in force: stored ones, else the suite's defaults (9:00 to 17:30).
    static DayHours officeHours(std::int32_t office, std::int32_t weekday);

    // The schedule row that applies on a day, or null.
    static const WeekSchedule* scheduleOn(const EmployeeEntry& employee, std::int32_t day);

    // Writes offices, persons, reasons, schedules, office settings, users and rights.
    void write(data::Connection& connection) const;

private:
    void writePersons(data::Connection& connection) const;
    void writeSchedules(data::Connection& connection) const;
    void writeSettings(data::Connection& connection) const;
    void writeUsers(data::Connection& connection) const;

    std::vector<ReasonEntry> m_reasons;
    std::vector<EmployeeEntry> m_employees;
    std::vector<UserEntry> m_users;
    std::map<std::int32_t, std::vector<std::int32_t>> m_reasonsByType;
};

}  // namespace esd::suite
