#include "suite/TimeClock.h"

#include <optional>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/Database.h"
#include "platform/data/Recordset.h"
#include "platform/data/Transaction.h"
#include "platform/values/Vb.h"

namespace esd::suite {

namespace {

// Advisory-lock class of the time clock, so its locks never meet another feature's.
constexpr std::int32_t ClockLockClass = 0x54494D;  // "TIM"

struct DayRecord {
    std::int32_t timId = 0;
    DateTime in;
    std::optional<DateTime> out;  // none: the record is open
    bool ordinary = true;
};

DateTime joined(const Variant& date, const Variant& time) {
    return DateTime(date.asDate().datePart().serial() + time.asDate().timePart().serial());
}

bool isDateValue(const Variant& value) {
    return value.type() == VarType::Date;
}

// Serialises clocking of one person until the transaction ends. On SQLite the Transaction itself
// already holds the database's write lock (it begins IMMEDIATE), which serialises every writer.
void lockPersonClock(data::Connection& connection, std::int32_t pid) {
    if (connection.engine() == data::Engine::PostgreSQL) {
        const Variant params[] = {ClockLockClass, pid};
        connection
            .openRecordset("SELECT pg_advisory_xact_lock(?, ?)", data::CursorType::ForwardOnly,
                           data::LockType::ReadOnly, data::adCmdUnspecified, params)
            ->close();
    }
}

// The person's records of the date at every office, as the clock sees them.
std::vector<DayRecord> recordsOfDay(data::Connection& connection, std::int32_t pid, DateTime date) {
    const Variant params[] = {pid, date};
    auto rows = connection.openRecordset(
        "SELECT TimID, TimInDat, TimInTim, TimOutDat, TimOutTim, TimTyp FROM TimTable "
        "WHERE TimPid = ? AND TimInDat = ? AND TimRecSeq = -1 ORDER BY TimInTim, TimID",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified, params);
    std::vector<DayRecord> records;
    for (std::int32_t row = 0; row < rows->recordCount(); ++row) {
        DayRecord record;
        record.timId = vb::toLong(rows->valueAt(row, 0));
        const Variant inDate = rows->valueAt(row, 1);
        const Variant inTime = rows->valueAt(row, 2);
        record.in = isDateValue(inTime) ? joined(inDate, inTime) : inDate.asDate();
        const Variant outDate = rows->valueAt(row, 3);
        const Variant outTime = rows->valueAt(row, 4);
        if (isDateValue(outDate) && isDateValue(outTime)) {
            record.out = joined(outDate, outTime);
        }
        const Variant type = rows->valueAt(row, 5);
        record.ordinary = type.isNull() || vb::toLong(type) == 0;
        records.push_back(record);
    }
    rows->close();
    return records;
}

std::string timeText(DateTime value) {
    return vb::standardText(value.timePart());
}

}  // namespace

TimeClockError::TimeClockError(Refusal refusal, std::string source, std::string description)
    : Error(errc::ObjectErrorBase + 512 + static_cast<std::int32_t>(refusal), std::move(source),
            std::move(description)),
      m_refusal(refusal) {}

std::shared_ptr<data::Connection> TimeClock::connection(const char* source) const {
    const std::shared_ptr<GlobalServices> services = GIC();
    if (!services) {
        throw standardError(errc::ObjectVariableNotSet, source);
    }
    const std::shared_ptr<data::Database> db = m_db ? m_db : services->Database();
    if (!db) {
        throw standardError(errc::ObjectVariableNotSet, source);
    }
    return db->connection();
}

std::int32_t TimeClock::ordinaryClockOutReason(data::Connection& connection) const {
    auto reasons = connection.openRecordset(
        "SELECT ReaID FROM ReaTable WHERE ReaTyp = 11 ORDER BY ReaDisSeq, ReaDes, ReaID LIMIT 1");
    const std::int32_t reason = reasons->eof() ? 0 : vb::toLong(reasons->value(0));
    reasons->close();
    return reason;
}

void TimeClock::ClockIn(std::int32_t pid, const Variant& date, const Variant& time, std::int32_t,
                        std::int32_t, const std::string&) {
    constexpr const char* Source = "TimeClock.ClockIn";
    const std::shared_ptr<data::Connection> db = connection(Source);
    const DateTime day = vb::toDate(date).datePart();
    const DateTime at = DateTime(day.serial() + vb::toDate(time).timePart().serial());
    const std::int32_t office = GIC()->OfficeLocationID();

    data::Transaction transaction(*db);
    lockPersonClock(*db, pid);
    for (const DayRecord& record : recordsOfDay(*db, pid, day)) {
        if (!record.out && record.ordinary) {
            throw TimeClockError(
                TimeClockError::Refusal::AlreadyClockedIn, Source,
                "The employee is already clocked in on " + vb::standardText(day) + ".");
        }
        if (record.out && record.in <= at && at < *record.out) {
            throw TimeClockError(TimeClockError::Refusal::InsideClosedRecord, Source,
                                 "The clock-in time " + timeText(at) +
                                     " falls inside the record from " + timeText(record.in) +
                                     " to " + timeText(*record.out) + ".");
        }
    }
    const Variant params[] = {pid, day, at.timePart(), office};
    db->execute(
        "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, TimInReaIdx, "
        "TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) VALUES (?, ?, ?, NULL, NULL, 0, 0, -1, 0, ?)",
        params);
    transaction.commit();
}

void TimeClock::ClockOut(std::int32_t pid, const Variant& date, const Variant& time, std::int32_t,
                         const std::string&) {
    constexpr const char* Source = "TimeClock.ClockOut";
    const std::shared_ptr<data::Connection> db = connection(Source);
    const DateTime day = vb::toDate(date).datePart();
    const DateTime at = DateTime(day.serial() + vb::toDate(time).timePart().serial());

    data::Transaction transaction(*db);
    lockPersonClock(*db, pid);
    std::vector<std::int32_t> open;
    for (const DayRecord& record : recordsOfDay(*db, pid, day)) {
        if (record.out || !record.ordinary) {
            continue;
        }
        if (at < record.in) {
            throw TimeClockError(TimeClockError::Refusal::OutBeforeIn, Source,
                                 "The clock-out time " + timeText(at) +
                                     " is earlier than the clock-in time " + timeText(record.in) +
                                     ".");
        }
        open.push_back(record.timId);
    }
    if (open.empty()) {
        throw TimeClockError(TimeClockError::Refusal::NotClockedIn, Source,
                             "The employee is not clocked in on " + vb::standardText(day) + ".");
    }
    const std::int32_t reason = ordinaryClockOutReason(*db);
    for (std::int32_t timId : open) {
        const Variant params[] = {day, at.timePart(), reason, timId};
        db->execute(
            "UPDATE TimTable SET TimOutDat = ?, TimOutTim = ?, TimOutReaIdx = ? WHERE TimID = ?",
            params);
    }
    transaction.commit();
}

}  // namespace esd::suite
