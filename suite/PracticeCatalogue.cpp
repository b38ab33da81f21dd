/*
 * Builds the seeded practice's reference data in memory and writes it through BulkInsert batches.
 * The constructor fills the reason list, indexes it by type, derives every employee's name and
 * schedule from ten fixed profiles, and builds the users. The static helpers storedOfficeHours,
 * officeHours and scheduleOn answer which hours apply on a day, from the same values that
 * writeSettings and writeSchedules store. write() opens no transaction of its own. Each writer
 * flushes its batch before returning, because a BulkInsert does not write on destruction.
 */
#include "suite/PracticeCatalogue.h"

#include <algorithm>

#include "platform/data/Connection.h"
#include "suite/BulkInsert.h"
#include "suite/PracticeRights.h"
#include "suite/SeedValues.h"

namespace esd::suite {

namespace {

// Packs a colour with red in the lowest byte, e.g. rgb(255, 250, 205) = 255 + 250*256 + 205*65536
// = 13499135.
constexpr std::int32_t rgb(std::int32_t red, std::int32_t green, std::int32_t blue) {
    return red | (green << 8) | (blue << 16);
}
constexpr std::int32_t Black = rgb(0, 0, 0);
// "Clock Out": the reason the time clock stamps on an ordinary clock-out, whatever the display
// order of the clock-out reasons.
constexpr std::int32_t OrdinaryClockOutReason = 43;
// Minutes after midnight, e.g. hm(17, 30) = 1050.
constexpr std::int32_t hm(std::int32_t hour, std::int32_t minute) {
    return hour * 60 + minute;
}

// The constructor indexes these entries in list order, so within one type the order here is the
// order reasonsOfType returns; keep each type's entries ascending by display sequence. Id 255
// matches PracticeCatalogue::EndOfDayReason.
std::vector<ReasonEntry> reasonCatalogue() {
    // Two reasons of a type share a display sequence on purpose: the list orders them by
    // description.
    return {
        {1, "Start of Day", 0, "InReason", 1, Black, rgb(255, 255, 255)},
        {2, "Back from Lunch", 0, "InReason", 2, Black, rgb(255, 255, 255)},
        {3, "Back from Break", 0, "InReason", 3, Black, rgb(255, 255, 255)},
        {4, "Returned from Errand", 0, "InReason", 4, Black, rgb(255, 255, 255)},
        {255, "End of Day", 255, "End of Day", 1, Black, rgb(220, 220, 220)},
        {31, "Shift Complete", 255, "End of Day", 2, Black, rgb(220, 220, 220)},
        {32, "Left Early - Approved", 255, "End of Day", 2, Black, rgb(200, 200, 200)},
        {OrdinaryClockOutReason, "Clock Out", 11, "Clock Out", 1, Black, rgb(255, 250, 205)},
        {41, "Lunch", 11, "Clock Out", 2, Black, rgb(255, 250, 205)},
        {42, "Break", 11, "Clock Out", 3, Black, rgb(255, 250, 205)},
        {44, "Office Errand", 11, "Clock Out", 4, Black, rgb(255, 239, 170)},
        {51, "Vacation", 1, "Vacation", 1, rgb(0, 80, 0), rgb(200, 240, 200)},
        {52, "Holiday", 1, "Vacation", 2, rgb(0, 80, 0), rgb(200, 240, 200)},
        {53, "Half Day Vacation", 1, "Vacation", 3, rgb(0, 80, 0), rgb(220, 250, 220)},
        {61, "Sick", 2, "Sick", 1, rgb(128, 0, 0), rgb(255, 210, 210)},
        {62, "Doctor Appointment", 2, "Sick", 2, rgb(128, 0, 0), rgb(255, 225, 225)},
        {63, "Sick Child", 2, "Sick", 3, rgb(128, 0, 0), rgb(255, 225, 225)},
        {71, "Personal", 3, "Personal", 1, rgb(0, 0, 128), rgb(210, 220, 255)},
        {72, "Bank", 3, "Personal", 2, rgb(0, 0, 128), rgb(225, 230, 255)},
        {73, "Family Matter", 3, "Personal", 2, rgb(0, 0, 128), rgb(225, 230, 255)},
        {81, "Business", 4, "Business", 1, Black, rgb(230, 210, 255)},
        {82, "Seminar", 4, "Business", 2, Black, rgb(230, 210, 255)},
        {83, "Supply Run", 4, "Business", 3, Black, rgb(240, 225, 255)},
        {84, "Lab Delivery", 4, "Business", 4, Black, rgb(240, 225, 255)},
        {91, "Overtime", 21, "Additional Payroll", 1, rgb(90, 60, 0), rgb(255, 228, 196)},
        {92, "Bonus Hours", 21, "Additional Payroll", 2, rgb(90, 60, 0), rgb(255, 228, 196)},
        {93, "Training Pay", 21, "Additional Payroll", 3, rgb(90, 60, 0), rgb(255, 228, 196)},
    };
}

// Weekly hours for the listed weekdays (0 = Sunday), not working on the others.
WeekSchedule weekOf(std::int32_t effectiveDay, std::initializer_list<std::int32_t> weekdays,
                    std::int32_t start, std::int32_t end) {
    // Days not listed keep the default DayHours: works flag 0 and start and end -1. Each listed
    // weekday must be 0 to 6, since the array index is not checked.
    WeekSchedule schedule;
    schedule.effectiveDay = effectiveDay;
    for (std::int32_t weekday : weekdays) {
        schedule.days[static_cast<std::size_t>(weekday)] = DayHours{1, start, end};
    }
    return schedule;
}

struct Profile {
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* title;
};

// Entry i becomes the employee with pid FirstEmployeePid + i, and its index also selects schedule
// profile i in giveProfile.
constexpr Profile BaseEmployees[] = {
    {"Morgan", "Diane", "R", "Dr."},  {"Patel", "Kiran", "", "Ms."},
    {"Nguyen", "Linh", "T", "Ms."},   {"Chen", "Robert", "A", "Mr."},
    {"Okafor", "Amaka", "", "Dr."},   {"Schmidt", "Jonas", "P", "Mr."},
    {"Garcia", "Elena", "M", "Ms."},  {"Brooks", "Tyrone", "", "Mr."},
    {"Kowalski", "Anna", "J", "Ms."}, {"Haddad", "Samir", "", "Mr."},
};
// 12 first names against 13 last names: being coprime, the index pairs (i % 12, i % 13) do not
// repeat within 156 consecutive employees.
constexpr const char* MoreFirstNames[] = {"Alex", "Maria", "James", "Sofia", "Daniel", "Grace",
                                          "Omar", "Hana",  "Lucas", "Nina",  "Peter",  "Zoe"};
constexpr const char* MoreLastNames[] = {"Walker", "Rossi",  "Kim",   "Novak", "Silva",
                                         "Berg",   "Dubois", "Ito",   "Shah",  "Lopez",
                                         "Young",  "Adams",  "Keller"};
// Persons who are not employees (patients and contacts of the practice).
constexpr Profile OtherPersons[] = {
    {"Lee", "Grace", "", "Mrs."},        {"Fischer", "Paul", "K", "Mr."},
    {"Moreau", "Claire", "", "Ms."},     {"Adeyemi", "Tunde", "", "Mr."},
    {"Svensson", "Ingrid", "L", "Mrs."},
};
// writePersons numbers the other persons from 1, so employee pids start here to stay clear of
// them.
constexpr std::int32_t FirstEmployeePid = 1001;

// The schedules of the ten profiles; employees past the tenth repeat them.
void giveProfile(EmployeeEntry& employee, std::int32_t profile, std::int32_t lastDay) {
    // The first schedule row takes effect five years (1825 days) before lastDay, e.g. lastDay
    // 20000 gives 18175.
    const std::int32_t hired = lastDay - 5 * 365;
    auto weekdays = [&](std::int32_t from, std::int32_t start, std::int32_t end) {
        return weekOf(from, {1, 2, 3, 4, 5}, start, end);
    };
    switch (profile) {
        case 0:
            employee.schedules = {weekdays(hired, hm(8, 0), hm(17, 0))};
            break;
        case 1:
            employee.schedules = {weekdays(hired, hm(7, 30), hm(16, 0))};
            break;
        // Tuesday to Friday plus a Saturday morning; visitingWeekday 4 marks Thursday as worked at
        // the other office.
        case 2: {
            WeekSchedule week = weekOf(hired, {2, 3, 4, 5}, hm(9, 0), hm(17, 30));
            week.days[6] = DayHours{1, hm(9, 0), hm(13, 0)};
            employee.schedules = {week};
            employee.visitingWeekday = 4;
            break;
        }
        case 3:
            employee.office = 2;
            employee.schedules = {weekOf(hired, {1, 3, 5}, hm(8, 0), hm(12, 30))};
            break;
        // The second row starts 365 days before lastDay, so scheduleOn picks it for the most
        // recent year and the first row for earlier days.
        case 4:  // changed hours a year ago
            employee.office = 2;
            employee.schedules = {weekdays(hired, hm(8, 0), hm(17, 0)),
                                  weekdays(lastDay - 365, hm(9, 0), hm(18, 0))};
            break;
        case 5:
            // An empty schedule list makes scheduleOn return null for every day.
            break;  // no schedule: the office hours apply
        case 6:
            employee.office = 2;
            employee.schedules = {weekOf(hired, {1, 2, 3, 4}, hm(7, 0), hm(17, 30))};
            break;
        case 7: {  // works Saturdays, but the schedule leaves their hours open
            WeekSchedule week = weekdays(hired, hm(8, 30), hm(17, 0));
            // Works flag 1 with start and end -1: the day is worked, but its times are stored as
            // NULL.
            week.days[6] = DayHours{1, -1, -1};
            employee.schedules = {week};
            break;
        }
        // The second row starts after lastDay, so every seeded day up to lastDay still falls under
        // the first row.
        case 8:  // a schedule change that starts next month
            employee.office = 2;
            employee.schedules = {weekdays(hired, hm(8, 0), hm(16, 30)),
                                  weekdays(lastDay + 30, hm(10, 0), hm(18, 30))};
            break;
        // Profile 9, since giveProfile receives i % 10.
        default:
            employee.schedules = {weekOf(hired, {1, 2, 4, 5}, hm(10, 0), hm(19, 0))};
            break;
    }
}

}  // namespace

PracticeCatalogue::PracticeCatalogue(std::int32_t employeeCount, std::int32_t lastDay)
    : m_reasons(reasonCatalogue()) {
    for (const ReasonEntry& reason : m_reasons) {
        m_reasonsByType[reason.type].push_back(reason.id);
    }
    // A count below 1 still gives one employee.
    const std::int32_t count = std::max<std::int32_t>(employeeCount, 1);
    constexpr auto baseCount = static_cast<std::int32_t>(std::size(BaseEmployees));
    constexpr auto firstCount = static_cast<std::int32_t>(std::size(MoreFirstNames));
    constexpr auto lastCount = static_cast<std::int32_t>(std::size(MoreLastNames));
    for (std::int32_t i = 0; i < count; ++i) {
        EmployeeEntry employee;
        employee.pid = FirstEmployeePid + i;
        if (i < baseCount) {
            const Profile& profile = BaseEmployees[i];
            employee.lastName = profile.lastName;
            employee.firstName = profile.firstName;
            employee.middleName = profile.middleName;
            employee.title = profile.title;
        } else {
            // Coprime list lengths keep the name pairs distinct for a long while.
            employee.firstName = MoreFirstNames[i % firstCount];
            employee.lastName = MoreLastNames[i % lastCount];
            // From i = 156 the pairs repeat, so a "-1" suffix is added for 156 to 311, "-2" from
            // 312, and so on.
            if (i >= firstCount * lastCount) {
                employee.lastName += "-" + std::to_string(i / (firstCount * lastCount));
            }
        }
        // Employee 23 takes profile 3, e.g. office 2, Monday, Wednesday and Friday mornings.
        giveProfile(employee, i % baseCount, lastDay);
        m_employees.push_back(std::move(employee));
    }

    // A user whose employee index does not exist is given pid 0, e.g. with three employees users 4
    // and 5; writeUsers stores no pid for them.
    const auto pidOf = [&](std::int32_t index) {
        return index < count ? FirstEmployeePid + index : 0;
    };
    m_users = {
        {1, "dmorgan", pidOf(0), 1, {RightAllReasons, RightDeleteRow, RightAddRow}},
        {2, "kpatel", pidOf(1), 1, {RightAddRow}},
        {3, "lnguyen", pidOf(2), 1, {}},
        {4, "rchen", pidOf(3), 2, {RightDeleteRow, RightAddRow}},
        {5, "aokafor", pidOf(4), 2, {RightAllReasons, RightDeleteRow, RightAddRow}},
    };
}

const std::vector<std::int32_t>& PracticeCatalogue::reasonsOfType(std::int32_t type) const {
    // The static empty vector keeps the returned reference valid for a type that has no reasons.
    static const std::vector<std::int32_t> none;
    const auto found = m_reasonsByType.find(type);
    return found == m_reasonsByType.end() ? none : found->second;
}

std::int32_t PracticeCatalogue::personCount() const {
    // The five other persons plus the employees, matching the rows that writePersons adds.
    return static_cast<std::int32_t>(std::size(OtherPersons) + m_employees.size());
}

// Office 1 is open Monday to Friday 8:00 to 17:00 and Saturday 9:00 to 13:00; office 2 is open
// Monday to Thursday 7:30 to 16:30. Any other office or day returns the default DayHours, with -1
// times and flag 0.
DayHours PracticeCatalogue::storedOfficeHours(std::int32_t office, std::int32_t weekday) {
    if (office == 1 && weekday >= 1 && weekday <= 5) {
        return {1, hm(8, 0), hm(17, 0)};
    }
    if (office == 1 && weekday == 6) {
        return {1, hm(9, 0), hm(13, 0)};
    }
    if (office == 2 && weekday >= 1 && weekday <= 4) {
        return {1, hm(7, 30), hm(16, 30)};
    }
    return {};
}

DayHours PracticeCatalogue::officeHours(std::int32_t office, std::int32_t weekday) {
    DayHours hours = storedOfficeHours(office, weekday);
    // The works flag is forced to 1 even where nothing is stored, and start and end are defaulted
    // independently; e.g. office 2 on Friday gives 540 to 1050.
    hours.worksFlag = 1;
    if (hours.start < 0) {
        hours.start = hm(9, 0);
    }
    if (hours.end < 0) {
        hours.end = hm(17, 30);
    }
    return hours;
}

// Returns the last row whose effectiveDay is on or before the day, which relies on the schedules
// being ascending. The result is null before the first row or when there is none. In profile 8,
// lastDay resolves to the first row and lastDay + 30 to the second.
const WeekSchedule* PracticeCatalogue::scheduleOn(const EmployeeEntry& employee, std::int32_t day) {
    const WeekSchedule* applying = nullptr;
    for (const WeekSchedule& schedule : employee.schedules) {
        if (schedule.effectiveDay <= day) {
            applying = &schedule;
        }
    }
    return applying;
}

void PracticeCatalogue::write(data::Connection& connection) const {
    // Each writer flushes before its BulkInsert leaves scope; rows still pending at destruction
    // are not written.
    BulkInsert offices(connection, "OffTable", {"OffLocID", "OffNam"}, 10);
    offices.add({std::int32_t{1}, "Main Street Office"});
    offices.add({std::int32_t{2}, "Riverside Office"});
    offices.flush();

    BulkInsert reasons(
        connection, "ReaTable",
        {"ReaID", "ReaDes", "ReaTyp", "ReaCat", "ReaDisSeq", "ReaForCol", "ReaBacCol"}, 100);
    for (const ReasonEntry& r : m_reasons) {
        reasons.add({r.id, r.description, r.type, r.category, r.displaySequence, r.foreColour,
                     r.backColour});
    }
    reasons.flush();

    writePersons(connection);
    writeSchedules(connection);
    writeSettings(connection);
    writeUsers(connection);
}

void PracticeCatalogue::writePersons(data::Connection& connection) const {
    BulkInsert persons(connection, "PaTable",
                       {"PID", "pLasNam", "pFirNam", "pMidNam", "pTit", "pEmpFlg", "pOffLocID"},
                       500);
    std::int32_t pid = 1;
    // Non-employees take pids 1 upward, with pEmpFlg 0 and office 1.
    for (const Profile& person : OtherPersons) {
        persons.add({pid++, person.lastName, person.firstName, person.middleName, person.title,
                     std::int32_t{0}, std::int32_t{1}});
    }
    for (const EmployeeEntry& e : m_employees) {
        persons.add(
            {e.pid, e.lastName, e.firstName, e.middleName, e.title, std::int32_t{1}, e.office});
    }
    persons.flush();
}

void PracticeCatalogue::writeSchedules(data::Connection& connection) const {
    // The column order is prefix first, then weekday: seven work flags, seven start times and
    // seven end times. The value list below follows the same order.
    std::vector<std::string> columns{"EBID", "EBPid", "EBEffDat"};
    for (const char* prefix : {"EBWorDay", "EBWorStaTim", "EBWorEndTim"}) {
        for (int day = 0; day < 7; ++day) {
            columns.push_back(prefix + std::to_string(day));
        }
    }
    BulkInsert rows(connection, "EBTable", columns, 200);
    // EBID counts across all employees, from 1.
    std::int32_t id = 1;
    for (const EmployeeEntry& e : m_employees) {
        for (const WeekSchedule& s : e.schedules) {
            const auto& d = s.days;
            rows.add({id++,
                      e.pid,
                      isoDate(s.effectiveDay),
                      d[0].worksFlag,
                      d[1].worksFlag,
                      d[2].worksFlag,
                      d[3].worksFlag,
                      d[4].worksFlag,
                      d[5].worksFlag,
                      d[6].worksFlag,
                      isoTime(d[0].start),
                      isoTime(d[1].start),
                      isoTime(d[2].start),
                      isoTime(d[3].start),
                      isoTime(d[4].start),
                      isoTime(d[5].start),
                      isoTime(d[6].start),
                      isoTime(d[0].end),
                      isoTime(d[1].end),
                      isoTime(d[2].end),
                      isoTime(d[3].end),
                      isoTime(d[4].end),
                      isoTime(d[5].end),
                      isoTime(d[6].end)});
        }
    }
    rows.flush();
}

void PracticeCatalogue::writeSettings(data::Connection& connection) const {
    BulkInsert settings(connection, "OfsTable", {"OfsOffLocID", "OfsSec", "OfsKey", "OfsVal"}, 100);
    // Office hours as the host stores them: text in the long time form ("8:00:00 AM").
    const auto longTime = [](std::int32_t minute) {
        const std::int32_t hour = minute / 60;
        const std::int32_t hour12 = hour % 12 == 0 ? 12 : hour % 12;
        char text[24];
        std::snprintf(text, sizeof text, "%d:%02d:00 %s", hour12, minute % 60,
                      hour < 12 ? "AM" : "PM");
        return std::string(text);
    };
    for (std::int32_t office = 1; office <= OfficeCount; ++office) {
        for (std::int32_t weekday = 0; weekday < 7; ++weekday) {
            const DayHours hours = storedOfficeHours(office, weekday);
            // Days without stored hours get no keys, so for them officeHours supplies its
            // defaults.
            if (hours.start < 0) {
                continue;
            }
            // The weekday number (0 = Sunday) is appended to the key prefixes, one start key and
            // one close key per open day.
            const std::string suffix = std::to_string(weekday);
            settings.add(
                {office, OfficeSetupSection, OfficeStartKey + suffix, longTime(hours.start)});
            settings.add(
                {office, OfficeSetupSection, OfficeCloseKey + suffix, longTime(hours.end)});
        }
    }
    // Office 0 holds the suite-wide switches.
    settings.add({std::int32_t{0}, SuiteSection, PrinterMatchNameOnlyKey, "1"});
    settings.add({std::int32_t{0}, SuiteSection, SuiteEditionKey, "1"});
    // Stores the clock-out reason by its ReaID, the same constant used for the "Clock Out" entry
    // of the reason list.
    settings.add(
        {std::int32_t{0}, SuiteSection, ClockOutReasonKey, std::to_string(OrdinaryClockOutReason)});
    settings.flush();
}

void PracticeCatalogue::writeUsers(data::Connection& connection) const {
    BulkInsert users(connection, "UsrTable", {"UsrID", "UsrNam", "UsrPid", "UsrOffLocID"}, 50);
    BulkInsert rights(connection, "UsrRigTable", {"UsrRigUsrID", "UsrRigNam", "UsrRigVal"}, 100);
    // Every flush of rights writes the pending users first, so a right row never precedes the
    // UsrTable row its foreign key refers to.
    rights.setReferenced(users);
    for (const UserEntry& user : m_users) {
        // A user without an employee (pid 0) passes -1 to optionalInteger, the catalogue's marker
        // for a value that is not stored.
        users.add({user.id, user.name, optionalInteger(user.pid > 0 ? user.pid : -1), user.office});
        for (const std::string& right : user.rights) {
            rights.add({user.id, right, std::int32_t{1}});
        }
    }
    // Flushing rights has already flushed the users, so the users' flush that follows only writes
    // whatever is still pending.
    rights.flush();
    users.flush();
}

}  // namespace esd::suite
