#include "suite/TimeClock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/data/Connection.h"
#include "platform/data/DataError.h"
#include "platform/data/Database.h"
#include "platform/data/Recordset.h"
#include "platform/data/Transaction.h"
#include "platform/values/Vb.h"
#include "suite/OpenTimeRecord.h"
#include "suite/PracticeRights.h"

namespace esd::suite {

namespace {

// The ReaID an office setting names; 0 for a setting that is no whole, positive number, so that a
// mistyped setting falls back like a missing one instead of stopping every clock-out.
std::int32_t reasonNamedBy(const Variant& setting) {
    if (!setting.isNumeric()) {
        return 0;
    }
    const double number = vb::toDouble(setting);
    const bool usable = number == std::trunc(number) && number >= 1 &&
                        number <= std::numeric_limits<std::int32_t>::max();
    return usable ? static_cast<std::int32_t>(number) : 0;
}

// Advisory-lock class of the time clock, so its locks never meet another feature's.
constexpr std::int32_t ClockLockClass = 0x54494D;  // "TIM"
// At most how many times a clock action runs when the server ends it for a serialization failure
// or a deadlock.
constexpr int Attempts = 5;

struct DayRecord {
    std::int32_t timId = 0;
    DateTime in;
    std::optional<DateTime> out;  // none: no valid clock-out
    bool open = false;            // makes the person clocked in (OpenTimeRecord.h)
    bool ofPersonsDay = false;    // TimRecSeq -1: the records the clock compares times with
};

DateTime joined(const Variant& date, const Variant& time) {
    return DateTime(date.asDate().datePart().serial() + time.asDate().timePart().serial());
}

bool isDateValue(const Variant& value) {
    return value.type() == VarType::Date;
}

// A time of day on the day. A time that ran past midnight (11:59 PM plus a minute is 12:00 AM of
// day 1) lies on the next day when carryPastMidnight; otherwise, as for a full date and time,
// only its time of day counts.
DateTime momentOn(DateTime day, const Variant& time, bool carryPastMidnight) {
    const DateTime value = vb::toDate(time);
    const std::int32_t carried = carryPastMidnight && value.dayNumber() == 1 ? 1 : 0;
    return DateTime::fromDayAndSecond(day.dayNumber() + carried, value.secondOfDay());
}

// Holds the person's clock on PostgreSQL for the session, from before the transaction begins to
// after it ends. Taken inside the transaction, the lock would come after the statement that takes
// the snapshot, and under repeatable read or serializable that snapshot is the only one: a clock
// action that waited for another would not see the record it wrote. On SQLite the Transaction
// itself holds the database's write lock (it begins IMMEDIATE), which serialises every writer.
class PersonClockLock {
public:
    PersonClockLock(data::Connection& connection, std::int32_t pid)
        : m_connection(connection),
          m_pid(pid),
          m_held(connection.engine() == data::Engine::PostgreSQL) {
        if (m_held) {
            run("SELECT pg_advisory_lock(?, ?)");
        }
    }
    ~PersonClockLock() {
        if (!m_held) {
            return;
        }
        try {
            run("SELECT pg_advisory_unlock(?, ?)");
        } catch (const data::DataError&) {
            // The session is gone, and the server freed its locks with it.
        }
    }
    PersonClockLock(const PersonClockLock&) = delete;
    PersonClockLock& operator=(const PersonClockLock&) = delete;

private:
    void run(const char* sql) {
        const Variant params[] = {ClockLockClass, m_pid};
        m_connection
            .openRecordset(sql, data::CursorType::ForwardOnly, data::LockType::ReadOnly,
                           data::adCmdUnspecified, params)
            ->close();
    }

    data::Connection& m_connection;
    std::int32_t m_pid;
    bool m_held;
};

// Serialization failure or deadlock: the server rolled the transaction back, and running it again
// from the start is the remedy it asks for.
bool asksForRetry(const data::BusyError& error) {
    return error.engineCode() == "40001" || error.engineCode() == "40P01";
}

// Runs work in a transaction under the person's clock lock and commits it; runs it again when the
// server asks for a retry.
template <typename Work>
void underPersonClock(data::Connection& connection, std::int32_t pid, Work work) {
    for (int attempt = 1;; ++attempt) {
        try {
            PersonClockLock lock(connection, pid);
            data::Transaction transaction(connection);
            work();
            transaction.commit();
            return;
        } catch (const data::BusyError& error) {
            if (!asksForRetry(error) || attempt == Attempts) {
                throw;
            }
        }
    }
}

// Every record of the person with that TimInDat, at every office, whatever its TimRecSeq.
std::vector<DayRecord> recordsOfDay(data::Connection& connection, std::int32_t pid, DateTime date) {
    const Variant params[] = {pid, date};
    auto rows = connection.openRecordset(
        "SELECT TimID, TimInDat, TimInTim, TimOutDat, TimOutTim, TimTyp, TimRecSeq FROM TimTable "
        "WHERE TimPid = ? AND TimInDat = ? ORDER BY TimInTim, TimID",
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
        record.open = open_record::isOpen(rows->valueAt(row, 5), outDate, outTime);
        record.ofPersonsDay = vb::equals(rows->valueAt(row, 6), Variant(std::int32_t{-1})) == true;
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

std::int32_t TimeClock::ordinaryClockOutReason(data::Connection& connection,
                                               std::int32_t configured) {
    const Variant params[] = {configured};
    auto reasons = connection.openRecordset(
        "SELECT ReaID FROM ReaTable WHERE ReaTyp = 11 "
        "ORDER BY CASE WHEN ReaID = ? THEN 0 ELSE 1 END, ReaDisSeq, ReaDes, ReaID LIMIT 1",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified, params);
    const std::int32_t reason = reasons->eof() ? 0 : vb::toLong(reasons->value(0));
    reasons->close();
    return reason;
}

void TimeClock::ClockIn(std::int32_t pid, const Variant& date, const Variant& time, std::int32_t,
                        std::int32_t, const std::string&) {
    constexpr const char* Source = "TimeClock.ClockIn";
    const std::shared_ptr<data::Connection> db = connection(Source);
    const DateTime day = vb::toDate(date).datePart();
    const DateTime at = momentOn(day, time, false);
    const std::int32_t office = GIC()->OfficeLocationID();

    underPersonClock(*db, pid, [&] {
        const std::vector<DayRecord> records = recordsOfDay(*db, pid, day);
        if (std::any_of(records.begin(), records.end(),
                        [](const DayRecord& r) { return r.open; })) {
            return;  // already clocked in: nothing to write
        }
        for (const DayRecord& record : records) {
            if (record.ofPersonsDay && record.out && record.in <= at && at < *record.out) {
                throw TimeClockError(TimeClockError::Refusal::InsideClosedRecord, Source,
                                     "The clock-in time " + timeText(at) +
                                         " falls inside the record from " + timeText(record.in) +
                                         " to " + timeText(*record.out) + ".");
            }
        }
        const Variant params[] = {pid, day, at.timePart(), office};
        db->execute(
            "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, TimInReaIdx, "
            "TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) VALUES (?, ?, ?, NULL, NULL, 0, 0, -1, 0, "
            "?)",
            params);
    });
}

void TimeClock::ClockOut(std::int32_t pid, const Variant& date, const Variant& time, std::int32_t,
                         const std::string&) {
    constexpr const char* Source = "TimeClock.ClockOut";
    const std::shared_ptr<data::Connection> db = connection(Source);
    const DateTime day = vb::toDate(date).datePart();
    const DateTime at = momentOn(day, time, true);
    const std::int32_t configuredReason =
        reasonNamedBy(GIC()->OfficeSetting(SuiteSection, ClockOutReasonKey, 1, Variant(0), 0, 0));

    underPersonClock(*db, pid, [&] {
        std::vector<std::int32_t> open;
        for (const DayRecord& record : recordsOfDay(*db, pid, day)) {
            if (!record.open) {
                continue;
            }
            if (at < record.in) {
                throw TimeClockError(TimeClockError::Refusal::OutBeforeIn, Source,
                                     "The clock-out time " + timeText(at) +
                                         " is earlier than the clock-in time " +
                                         timeText(record.in) + ".");
            }
            open.push_back(record.timId);
        }
        if (open.empty()) {
            return;  // not clocked in: nothing to close
        }
        const std::int32_t reason = ordinaryClockOutReason(*db, configuredReason);
        for (std::int32_t timId : open) {
            const Variant params[] = {at.datePart(), at.timePart(), reason, timId};
            db->execute(
                "UPDATE TimTable SET TimOutDat = ?, TimOutTim = ?, TimOutReaIdx = ? "
                "WHERE TimID = ?",
                params);
        }
    });
}

}  // namespace esd::suite
