#pragma once
// The time record store: reads a person's day of TimTable records, tells whether the person is
// clocked in, and deletes the chain of records that follows a deleted one.
//
// Records this store reads, changes or deletes all have TimRecSeq = -1; a person's day is the
// records of one office location (GlobalServices::OfficeLocationID), person and TimInDat, in the
// order TimInTim, TimID. Whether the person is clocked in follows suite/OpenTimeRecord.h, the rule
// the time clock writes by. Whenever a TimTable row is deleted here, the AbsTable rows whose
// AbsTimID is its TimID go with it.
//
// Statements are sent as literal text in the desktop-database dialect, built piece by piece;
// other parts of the suite and the host's own tools recognise them by that text. The only values
// spliced into them are integers the caller or a fetched row holds (person number, TimID, office
// number, type filter), written in plain decimal, and dates and times written between '#' signs,
// so no outside text can reach the statements.
//
// No transaction is taken: each statement commits on its own, and a failure leaves the
// statements that already ran done. Failures of the database layer reach the caller, except
// inside the walk of DeleteSubsequentRecords, where each failing statement is skipped. A caller
// that runs the store inside its own transaction asks for StepFailures::Propagate instead: then
// every failure reaches it, so it can roll the whole change back rather than commit half of it.
//
// Keeps no state between calls and holds the services only by reference: the owner keeps them
// alive for the store's life. User-interface thread only.
#include <cstdint>
#include <memory>

#include "platform/values/DateTime.h"

namespace esd {

class GlobalServices;

namespace data {
class Recordset;
}

class TimeRecordStore {
public:
    // What a failing statement inside the walk of DeleteSubsequentRecords does.
    enum class StepFailures { Skip, Propagate };

    explicit TimeRecordStore(GlobalServices& services,
                             StepFailures stepFailures = StepFailures::Skip);

    // Opens the person's records of the day on the services' Database as a dynaset, ordered by
    // TimInTim, TimID. typeFilter 0: ordinary records (TimTyp Null or 0); above 0: records of
    // that TimTyp; below 0: every type. allLocations leaves out the office filter. Unlike a
    // person's day, TimRecSeq is not filtered.
    // True: records holds the open recordset on its first row; the caller closes it.
    // False (no rows): records is closed and reset.
    bool OpenDayRecords(std::int32_t pid, DateTime day, std::int16_t typeFilter,
                        std::shared_ptr<data::Recordset>& records, bool readOnly,
                        bool allLocations);

    // Whether the person has an open ordinary record on the day, at any office location and
    // whatever its TimRecSeq (suite/OpenTimeRecord.h).
    bool HasOpenRecord(std::int32_t pid, DateTime day);

    // When the person's day holds exactly one record and that record is typed (TimTyp a value
    // other than 0; Null does not count), deletes it with its AbsTable rows.
    void DeleteSingleTypedRecord(std::int32_t pid, DateTime day);

    // Deletes records that follow timId in its person's day, with their AbsTable rows, then
    // reopens the latest other record of the day. The start record itself stays (the caller
    // deletes it). Returns false, and changes nothing, when timId does not exist.
    //   count: how many following records to delete; -1 all, 0 none.
    //   stopAtOrdinary: end the walk at the first following record whose TimTyp is 0 (a Null
    //     TimTyp does not stop it).
    //   reopenPrevious: afterwards set the clock-out of the latest other record of the day to
    //     Null (and its clock-out reason to 0 when its clock-in reason is 0), unless its
    //     clock-out reason is 255, the clock-out that reopening never undoes.
    bool DeleteSubsequentRecords(std::int32_t timId, std::int16_t count, bool stopAtOrdinary,
                                 bool reopenPrevious);

private:
    struct StartRecord;

    void deleteFollowingRecords(const StartRecord& start, std::int32_t timId, std::int16_t count,
                                bool stopAtOrdinary);
    void reopenLatestOtherRecord(const StartRecord& start, std::int32_t timId);
    void deleteAbsenceRows(std::int32_t timId);
    void deleteTimeRecord(std::int32_t timId);

    GlobalServices& m_services;
    StepFailures m_stepFailures;
};

}  // namespace esd
