/*
 * Implements the store's reads and deletions as literal statements. OpenDayRecords goes through
 * the Database object as a dynaset; the other methods go through the Connection, and each of their
 * recordsets is held in a ClosingRecordset for the scope that reads it. DeleteSubsequentRecords
 * reads its start record once into StartRecord, then hands it to deleteFollowingRecords and
 * reopenLatestOtherRecord, which rebuild the person's day from it. Every TimTable deletion goes
 * through deleteTimeRecord paired with deleteAbsenceRows. The only member state is the services
 * reference and the StepFailures choice fixed at construction.
 */
#include "timecard/TimeRecordStore.h"

#include <optional>
#include <string>

#include "host/GlobalServices.h"
#include "platform/data/Connection.h"
#include "platform/data/Database.h"
#include "platform/data/Recordset.h"
#include "platform/values/Vb.h"
#include "platform/data/ClosingRecordset.h"
#include "platform/ui/DroppedErrors.h"
#include "suite/OpenTimeRecord.h"
#include "timecard/StatementText.h"

namespace esd {

namespace {

using data::CursorType;
using data::LockType;
using statement::decimal;

// Classic comparison with a number: Null compares as neither equal nor unequal.
std::optional<bool> equalsNumber(const Variant& value, std::int32_t number) {
    // vb::equals gives no value when a side is Null, so callers test == true for a definite match,
    // or != false for a match or Null.
    return vb::equals(value, Variant(number));
}

}  // namespace

// What step 1 of DeleteSubsequentRecords remembers of the start record.
struct TimeRecordStore::StartRecord {
    Variant day;
    std::int32_t pid = 0;
    Variant timeIn;
};

TimeRecordStore::TimeRecordStore(GlobalServices& services, StepFailures stepFailures)
    : m_services(services), m_stepFailures(stepFailures) {}

bool TimeRecordStore::OpenDayRecords(std::int32_t pid, DateTime day, std::int16_t typeFilter,
                                     std::shared_ptr<data::Recordset>& records, bool readOnly,
                                     bool allLocations) {
    std::string sql = "select TimTable.* from TimTable where ";
    if (!allLocations) {
        // The office condition ends with AND so that the person and day conditions follow it
        // whether or not it is present.
        sql += "OffLocID=" + decimal(m_services.OfficeLocationID()) + " AND ";
    }
    // The day is written here with the fixed mm/dd/yyyy pattern, while the Connection statements
    // below use dayText's short date form.
    sql += "TimPID = " + decimal(pid) + " and TimInDat =#" + statement::fixedDayText(day) + "#";
    if (typeFilter == 0) {
        sql += std::string(" and ") + suite::open_record::OrdinaryCondition;
    } else if (typeFilter > 0) {
        sql += " and TimTyp=" + decimal(typeFilter);
    }
    sql += " order by TimInTim,TimID;";

    records = m_services.Database()->openRecordset(sql, data::OpenType::Dynaset,
                                                   readOnly ? data::dbReadOnly : 0);
    if (records->recordCount() != 0) {
        records->moveFirst();
        return true;
    }
    records->close();
    records.reset();
    return false;
}

bool TimeRecordStore::HasOpenRecord(std::int32_t pid, DateTime day) {
    std::shared_ptr<data::Recordset> opened;
    // Filter 0 reads only ordinary records, and readOnly and allLocations are both true, so the
    // check spans every office and never edits.
    if (!OpenDayRecords(pid, day, 0, opened, true, true)) {
        return false;
    }
    data::ClosingRecordset records(std::move(opened));
    // Stops at the first record that isOpen accepts; an empty day was already answered false
    // above.
    for (; !records->eof(); records->moveNext()) {
        if (suite::open_record::isOpen(records->value("TimTyp"), records->value("TimOutDat"),
                                       records->value("TimOutTim"))) {
            return true;
        }
    }
    return false;
}

void TimeRecordStore::DeleteSingleTypedRecord(std::int32_t pid, DateTime day) {
    const std::string sql =
        "Select * from TimTable where OffLocID=" + decimal(m_services.OfficeLocationID()) +
        " AND TimPid=" + decimal(pid) + " and TimInDat=#" + statement::dayText(Variant(day)) +
        "# and TimRecSeq=-1;";
    // A static read-only cursor is enough, because this recordset is only counted and read; the
    // deletions run as separate statements.
    data::ClosingRecordset records(
        m_services.Connection()->openRecordset(sql, CursorType::Static, LockType::ReadOnly));
    if (records->isEmpty()) {
        return;
    }
    records->moveLast();
    // Returns unless the record is the only one and its TimTyp is definitely not 0; a Null TimTyp
    // yields no value, which is not false, so it returns too.
    if (records->recordCount() != 1 || equalsNumber(records->value("TimTyp"), 0) != false) {
        return;
    }
    // Deletes the TimTable row before its AbsTable rows, the opposite order from the walk in
    // deleteFollowingRecords.
    const std::int32_t timId = vb::toLong(records->value("TimID"));
    deleteTimeRecord(timId);
    deleteAbsenceRows(timId);
}

bool TimeRecordStore::DeleteSubsequentRecords(std::int32_t timId, std::int16_t count,
                                              bool stopAtOrdinary, bool reopenPrevious) {
    StartRecord start;
    {
        // The start record is found by TimID alone, at any office location; its day, person and
        // clock-in time then define the walk.
        data::ClosingRecordset records(m_services.Connection()->openRecordset(
            "Select * from TimTable where TimID=" + decimal(timId) + ";"));
        if (records->isEmpty()) {
            return false;
        }
        start.day = records->value("TiminDat");
        start.pid = vb::toLong(records->value("TimPid"));
        start.timeIn = records->value("TimInTim");
    }
    // The start record's recordset is already closed here, before any deletion runs.
    deleteFollowingRecords(start, timId, count, stopAtOrdinary);
    if (reopenPrevious) {
        reopenLatestOtherRecord(start, timId);
    }
    return true;
}

void TimeRecordStore::deleteFollowingRecords(const StartRecord& start, std::int32_t timId,
                                             std::int16_t count, bool stopAtOrdinary) {
    const std::string sql =
        "Select * from TimTable where OffLocID=" + decimal(m_services.OfficeLocationID()) +
        " AND TimPid=" + decimal(start.pid) + " and TimInDat=#" + statement::dayText(start.day) +
        "# and TimInTim >=#" + statement::timeText(start.timeIn) +
        "# and TimRecSeq=-1 order by TimInTim,TimID;";
    data::ClosingRecordset records(m_services.Connection()->openRecordset(sql));
    // Position -1: the start record has not been met yet; from 0 on, records follow it.
    std::int32_t position = -1;
    std::int32_t deleted = 0;
    for (; !records->eof(); records->moveNext()) {
        // Deletion begins only after the start record has been passed. Example with count 2 and
        // rows A, start, B, C, D: A and start are skipped, B and C are deleted, then the check
        // below ends the walk before D.
        if (position >= 0 && (count == -1 || (count > 0 && deleted < count))) {
            // The ordinary record that ends the walk is itself kept.
            if (stopAtOrdinary && equalsNumber(records->value("TimTyp"), 0) == true) {
                break;
            }
            // Each statement is a step of its own: a refused one leaves its rows in place, unless
            // the caller's transaction is to undo the whole change.
            const std::int32_t followingId = vb::toLong(records->value("TimID"));
            // Under Skip, droppingErrors drops each failure under its label, so a failed AbsTable
            // deletion still lets the TimTable deletion run.
            if (m_stepFailures == StepFailures::Skip) {
                ui::droppingErrors("deleting a later record's absences",
                                   [&] { deleteAbsenceRows(followingId); });
                ui::droppingErrors("deleting a later record",
                                   [&] { deleteTimeRecord(followingId); });
            } else {
                // Under Propagate, the first failure leaves the loop and the method, with earlier
                // deletions already committed.
                deleteAbsenceRows(followingId);
                deleteTimeRecord(followingId);
            }
            ++position;
            ++deleted;
        }
        // Count -1 never ends the walk here; count 0 ends it on the first row, before the start
        // record is even found.
        if (count != -1 && deleted >= count) {
            break;
        }
        // Marking the start record after the delete step keeps it from being deleted; deletion
        // begins with the next row.
        if (position == -1 && equalsNumber(records->value("TimID"), timId) == true) {
            position = 0;
        }
    }
}

void TimeRecordStore::reopenLatestOtherRecord(const StartRecord& start, std::int32_t timId) {
    // Excludes the start record, which is still stored; the descending order puts the latest
    // clock-in, with the highest TimID among equals, on the first row.
    const std::string sql =
        "Select * from TimTable where OffLocID=" + decimal(m_services.OfficeLocationID()) +
        " AND TimPid=" + decimal(start.pid) + " and TimInDat=#" + statement::dayText(start.day) +
        "# and TimRecSeq=-1 and TimID <> " + decimal(timId) + " order by TimInTim Desc,TimID Desc;";
    data::ClosingRecordset records(m_services.Connection()->openRecordset(sql));
    // Only the first row is examined: when that latest record has clock-out reason 255, nothing is
    // reopened, even if earlier records would qualify.
    if (records->isEmpty() || equalsNumber(records->value("TimOutReaIdx"), 255) == true) {
        return;
    }
    std::string update = "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL ";
    if (equalsNumber(records->value("TimInReaIdx"), 0) == true) {
        // vb::trim drops the trailing space so that the added column follows directly, and the
        // added text restores one space before WHERE.
        update = vb::trim(update) + ", TimOutReaIdx=0 ";
    }
    update += "WHERE TimID=" + decimal(vb::toLong(records->value("TimID"))) + ";";
    m_services.Connection()->execute(update);
}

void TimeRecordStore::deleteAbsenceRows(std::int32_t timId) {
    m_services.Connection()->execute(
        "Delete * from AbsTable where AbsTable.AbsTimID=" + decimal(timId) + ";");
}

void TimeRecordStore::deleteTimeRecord(std::int32_t timId) {
    m_services.Connection()->execute("Delete * from TimTable where TimID=" + decimal(timId) + ";");
}

}  // namespace esd
