#pragma once
// The suite's time clock: writes a person's clock-in and clock-out records (TimTable).
//
// ClockIn writes an ordinary record (TimRecSeq -1, TimTyp 0, clock-in reason 0) at the current
// office (the services' OfficeLocationID) with no clock-out. ClockOut closes the records that make
// the person clocked in on that date (OpenTimeRecord.h: open ordinary records at any office,
// whatever their TimRecSeq) with the date, the time and the practice's ordinary clock-out reason:
// the type-11 ("Clock Out" category) reason the office setting ClockOutReasonKey names
// (PracticeRights.h); without that setting, or when it names no reason of type 11, the first
// reason of type 11 in display order; 0 when the catalogue has none. A clock-out time that ran past
// midnight (11:59 PM plus a minute arrives as 12:00 AM of the day after day 0) is written as that
// time on the next day.
//
// A clock-in for a person already clocked in on that date, and a clock-out for one who is not,
// write nothing and return normally: the caller checks the effect (clocked in afterwards or not).
// Refusals that have a reason to tell (TimeClockError), each writing nothing:
//  - ClockIn at a moment inside a closed record of that date (from its clock-in, included, to its
//    clock-out, excluded: clocking in again when the last record ended is fine);
//  - ClockOut earlier than an open record's clock-in.
// Failures of the database reach the caller.
//
// Concurrency: the check and the write run in one transaction under a lock on the person's clock
// (PostgreSQL: a session advisory lock on the person number, taken before the transaction begins
// and released after it ends, so the transaction's snapshot sees what an earlier holder committed
// under any isolation level; SQLite: the database's write lock, which a transaction takes when it
// begins), so two workstations clocking the same person at the same moment write one record. A
// transaction the server ends for a serialization failure or a deadlock runs again, up to five
// times. A lock not granted within the connection's wait gives BusyError.
//
// Uses the database set as Db (else the services' Database) and the services for the office. The
// services arrive by the component's hand-over (the clock is an IGlobal: its GIC is the services)
// or through setServices; DAC, GC and PV are only kept.
// Dates and times arrive as the caller has them: date values or texts ("12/05/2026", "08:05 AM");
// one that is not a date or time fails with error 13 (Null: 94) before anything is read.
#include <cstdint>
#include <memory>
#include <string>

#include "host/GlobalServices.h"
#include "host/HeldGlobal.h"
#include "platform/values/Error.h"
#include "platform/values/Variant.h"

namespace esd::data {
class Connection;
class Database;
}  // namespace esd::data

namespace esd::suite {

class TimeClockError : public Error {
public:
    enum class Refusal : std::int32_t {
        OutBeforeIn = 3,
        InsideClosedRecord = 4,
    };
    // Numbers from vbObjectError + 512 + the refusal.
    TimeClockError(Refusal refusal, std::string source, std::string description);
    Refusal refusal() const noexcept { return m_refusal; }

private:
    Refusal m_refusal;
};

// Receives the host services by the IGlobal hand-over (or setServices); GIC is the services.
class TimeClock : public Object, public HeldGlobal {
public:
    void setServices(std::shared_ptr<GlobalServices> services) { setGIC(std::move(services)); }
    std::shared_ptr<GlobalServices> services() const { return GIC(); }

    const std::string& AppPath() const { return m_appPath; }
    void setAppPath(std::string path) { m_appPath = std::move(path); }
    const std::shared_ptr<data::Database>& Db() const { return m_db; }
    void setDb(std::shared_ptr<data::Database> db) { m_db = std::move(db); }

    // The two or one numeric arguments are reserved (callers pass 0); the user name is accepted
    // for the host's own audit and not stored by this clock. Without services: error 91.
    void ClockIn(std::int32_t pid, const Variant& date, const Variant& time, std::int32_t reserved1,
                 std::int32_t reserved2, const std::string& userName);
    void ClockOut(std::int32_t pid, const Variant& date, const Variant& time, std::int32_t reserved,
                  const std::string& userName);

private:
    std::shared_ptr<data::Connection> connection(const char* source) const;
    // `configured`: the setting's ReaID, 0 when none is set.
    static std::int32_t ordinaryClockOutReason(data::Connection& connection,
                                               std::int32_t configured);

    std::shared_ptr<data::Database> m_db;
    std::string m_appPath;
};

}  // namespace esd::suite
