// Deleting the records that follow a record of a person's day, and reopening the latest one left,
// on both engines.
#include <map>
#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "tests/timecard/PracticeFixture.h"
#include "timecard/TimeRecordStore.h"

namespace esd::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Parameterized on Backend, so every TEST_P below runs once on SQLite and once on PostgreSQL.
class DeleteSubsequentRecordsTest : public PracticeFixture {
protected:
    // Base classes are built before members, so services() from the fixture is ready when the
    // store is initialized here.
    TimeRecordStore m_store{services()};

    // The 8:00 / 12:30 / 13:30 day of the person, each record with one AbsTable row.
    struct ThreeRecordDay {
        std::int32_t morning, noon, afternoon;
    };
    ThreeRecordDay addThreeRecordDay() {
        ThreeRecordDay ids{};
        // Morning and noon are closed, each ending where the next record begins; the afternoon
        // record stays open, and noon carries type 2.
        ids.morning = addTimeRecord({.in = "8:00 AM", .outDay = day(), .outTime = time("12:30 PM")});
        ids.noon = addTimeRecord(
            {.in = "12:30 PM", .outDay = day(), .outTime = time("1:30 PM"), .typ = std::int32_t{2}});
        ids.afternoon = addTimeRecord({.in = "1:30 PM"});
        // One absence row per record, so a test can check that deleting a record also deletes its
        // AbsTable rows.
        for (const std::int32_t id : {ids.morning, ids.noon, ids.afternoon}) {
            addAbsenceRow(id);
        }
        return ids;
    }

    // Makes the engine refuse one kind of change (DELETE or UPDATE) of one time record, the way
    // a database rule or a lock held elsewhere would.
    void refuse(const char* change, std::int32_t timId) {
        const std::string id = std::to_string(timId);
        // A SQLite trigger takes its WHEN condition and body inline, and RAISE(ABORT) cancels the
        // statement. PostgreSQL needs a separate trigger function whose RAISE EXCEPTION aborts the
        // statement; the doubled quotes escape quotes inside the single-quoted function body.
        if (GetParam() == Backend::SQLite) {
            connection().execute(std::string("CREATE TRIGGER Refuse BEFORE ") + change +
                                 " ON TimTable WHEN old.TimID = " + id +
                                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        } else {
            connection().execute(
                "CREATE FUNCTION refuse_change() RETURNS trigger LANGUAGE plpgsql AS "
                "'BEGIN RAISE EXCEPTION ''refused''; END'");
            connection().execute(std::string("CREATE TRIGGER Refuse BEFORE ") + change +
                                 " ON TimTable FOR EACH ROW WHEN (OLD.TimID = " + id +
                                 ") EXECUTE FUNCTION refuse_change()");
        }
    }
};

TEST_P(DeleteSubsequentRecordsTest, DeletesTheRecordsAfterTheStartWithTheirAbsenceRows) {
    const ThreeRecordDay ids = addThreeRecordDay();
    const std::string noon = std::to_string(ids.noon);
    const std::string afternoon = std::to_string(ids.afternoon);
    const std::string start = std::to_string(ids.morning);

    recordStatements();
    // Start at morning with count -1 and stopAtOrdinary false; with the last argument true, the
    // expected statements end with the query for a record to reopen.
    EXPECT_TRUE(m_store.DeleteSubsequentRecords(ids.morning, -1, false, true));

    // Expected order: read the start record, then select the followers at or after its in time,
    // ordered by time and ID. For each follower, its AbsTable rows are deleted before its TimTable
    // row. Last comes the latest other record of the day, newest first.
    EXPECT_THAT(sentStatements(),
                ElementsAre("Select * from TimTable where TimID=" + start + ";",
                            "Select * from TimTable where OffLocID=7 AND TimPid=42 and "
                            "TimInDat=#3/5/2026# and TimInTim >=#8:00:00 AM# and TimRecSeq=-1 "
                            "order by TimInTim,TimID;",
                            "Delete * from AbsTable where AbsTable.AbsTimID=" + noon + ";",
                            "Delete * from TimTable where TimID=" + noon + ";",
                            "Delete * from AbsTable where AbsTable.AbsTimID=" + afternoon + ";",
                            "Delete * from TimTable where TimID=" + afternoon + ";",
                            "Select * from TimTable where OffLocID=7 AND TimPid=42 and "
                            "TimInDat=#3/5/2026# and TimRecSeq=-1 and TimID <> " + start +
                                " order by TimInTim Desc,TimID Desc;"));
    // Only the start record survives, and it keeps its own absence row.
    EXPECT_THAT(timIdsOf(Pid), ElementsAre(ids.morning));
    EXPECT_EQ(absenceRowsOf(ids.morning), 1);
    EXPECT_EQ(absenceRowsOf(ids.noon) + absenceRowsOf(ids.afternoon), 0);
}

// Table-driven: each case builds a labelled day, runs the walk from one label with the case's
// count and stopAtOrdinary, then compares the labels that remain.
TEST_P(DeleteSubsequentRecordsTest, WalkHonoursCountAndStopAtOrdinary) {
    struct Entry {
        const char* label;
        const char* in;
        // By default an entry has a null type, the fixture's office and sequence -1, which is what
        // the follower query filters on (OffLocID, TimRecSeq=-1).
        Variant typ = Variant::Null;
        std::int32_t office = Office;
        std::int32_t recSeq = -1;
    };
    struct Case {
        const char* name;
        std::vector<Entry> day;
        const char* start;
        std::int16_t count;
        bool stopAtOrdinary;
        std::vector<std::string> remaining;
    };
    const Variant ordinary = std::int32_t{0};
    const Variant typed = std::int32_t{3};
    const std::vector<Entry> threeRecords = {
        {"8:00", "8:00 AM"}, {"12:30", "12:30 PM"}, {"13:30", "1:30 PM"}};
    // Traced examples: count 1 from 8:00 removes only 12:30. A record at the start's own time that
    // was added before it (lower ID) stays, and one added after it goes. With stopAtOrdinary,
    // typed and null-type records go, but the walk stops at the type-0 record, so it and
    // typed-late stay. Another office or a sequence other than -1 is never touched.
    const Case cases[] = {
        {"AllFollowing", threeRecords, "8:00", -1, false, {"8:00"}},
        {"CountOneDeletesOnlyTheNext", threeRecords, "8:00", 1, false, {"8:00", "13:30"}},
        {"CountZeroDeletesNone", threeRecords, "8:00", 0, false, {"8:00", "12:30", "13:30"}},
        {"EarlierRecordsStay", threeRecords, "12:30", -1, false, {"8:00", "12:30"}},
        {"LastRecordHasNoFollowers", threeRecords, "13:30", -1, false, {"8:00", "12:30", "13:30"}},
        {"TieWithLowerIdStaysHigherIdGoes",
         {{"tie-before", "12:30 PM"}, {"start", "12:30 PM"}, {"tie-after", "12:30 PM"}},
         "start", -1, false, {"tie-before", "start"}},
        {"StopAtOrdinaryEndsAtTypeZeroNotAtNull",
         {{"start", "8:00 AM", typed},
          {"typed", "9:00 AM", typed},
          {"null-type", "10:00 AM"},
          {"ordinary", "11:00 AM", ordinary},
          {"typed-late", "12:00 PM", typed}},
         "start", -1, true, {"start", "ordinary", "typed-late"}},
        {"WithoutStopAtOrdinaryTypeZeroGoesToo",
         {{"start", "8:00 AM"}, {"ordinary", "9:00 AM", ordinary}, {"typed", "10:00 AM", typed}},
         "start", -1, false, {"start"}},
        {"OtherOfficesAndSequencesUntouched",
         {{"start", "8:00 AM"},
          {"other-office", "9:00 AM", Variant::Null, Office + 1},
          {"other-sequence", "10:00 AM", Variant::Null, Office, 0},
          {"follower", "11:00 AM"}},
         "start", -1, false, {"start", "other-office", "other-sequence"}},
    };
    std::int32_t pid = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pid per case gives each case its own day, so the records of earlier cases never
        // become followers in later ones.
        ++pid;  // each case is its own person's day
        std::map<std::int32_t, std::string> labels;
        std::map<std::string, std::int32_t> ids;
        for (const Entry& entry : c.day) {
            const std::int32_t id = addTimeRecord({.pid = pid,
                                                   .in = entry.in,
                                                   .typ = entry.typ,
                                                   .recSeq = entry.recSeq,
                                                   .office = entry.office});
            labels[id] = entry.label;
            ids[entry.label] = id;
        }
        EXPECT_TRUE(
            m_store.DeleteSubsequentRecords(ids.at(c.start), c.count, c.stopAtOrdinary, false));

        std::vector<std::string> remaining;
        for (const std::int32_t id : timIdsOf(pid)) {
            remaining.push_back(labels.at(id));
        }
        // The labels are compared without order, so only which records survive is checked.
        EXPECT_THAT(remaining, UnorderedElementsAreArray(c.remaining));
    }
}

// Each day has three records: earlier (7:00 to 7:30, closed), latest (8:00 to 12:00, closed, with
// the case's reasons) and start (1:00 PM, open). No follower exists, so only the reopen step acts,
// choosing latest as the newest record other than start.
TEST_P(DeleteSubsequentRecordsTest, ReopensTheLatestOtherRecordUnlessEndOfDay) {
    struct Case {
        const char* name;
        std::int32_t inReason;
        Variant outReason;
        bool reopened;
        Variant outReasonAfter;
        const char* update;  // with {id} for the reopened record's TimID; "" when none is sent
    };
    // An in reason of 5 keeps the out reason. An in reason of 0 also resets TimOutReaIdx to 0. An
    // out reason of 255 sends no UPDATE and keeps the clock-out. A null out reason is not treated
    // as 255, so that record is reopened.
    const Case cases[] = {
        {"ClockInReasonKeepsClockOutReason", 5, std::int32_t{11}, true, std::int32_t{11},
         "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL WHERE TimID={id};"},
        {"NoClockInReasonClearsClockOutReason", 0, std::int32_t{11}, true, std::int32_t{0},
         "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL, TimOutReaIdx=0 WHERE TimID={id};"},
        {"EndOfDayKeepsItsClockOut", 0, std::int32_t{255}, false, std::int32_t{255}, ""},
        {"NullClockOutReasonIsNotEndOfDay", 5, Variant::Null, true, Variant::Null,
         "UPDATE TimTable SET timOutDat=NULL, timOutTim=NULL WHERE TimID={id};"},
    };
    std::int32_t pid = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++pid;
        const std::int32_t earlier = addTimeRecord({.pid = pid, .in = "7:00 AM",
                                                    .outDay = day(), .outTime = time("7:30 AM")});
        const std::int32_t latest = addTimeRecord({.pid = pid,
                                                   .in = "8:00 AM",
                                                   .outDay = day(),
                                                   .outTime = time("12:00 PM"),
                                                   .inReason = c.inReason,
                                                   .outReason = c.outReason});
        const std::int32_t start = addTimeRecord({.pid = pid, .in = "1:00 PM"});

        recordStatements();
        EXPECT_TRUE(m_store.DeleteSubsequentRecords(start, -1, false, true));
        const std::vector<std::string> sent = sentStatements();

        std::string update = c.update;
        if (!update.empty()) {
            // The {id} placeholder becomes latest's ID; for example, with latest at 17 the
            // expected text ends in "WHERE TimID=17;".
            update.replace(update.find("{id}"), 4, std::to_string(latest));
            EXPECT_EQ(sent.back(), update);
        } else {
            // When no update is expected, the last statement sent must be the reopen query, so the
            // check is that it starts with "Select".
            EXPECT_EQ(sent.back().rfind("Select", 0), 0u) << sent.back();
        }
        EXPECT_EQ(timeRecordValue(latest, "TimOutDat").isNull(), c.reopened);
        EXPECT_EQ(timeRecordValue(latest, "TimOutTim").isNull(), c.reopened);
        EXPECT_EQ(timeRecordValue(latest, "TimOutReaIdx").isNull(), c.outReasonAfter.isNull());
        if (!c.outReasonAfter.isNull()) {
            EXPECT_EQ(vb::toLong(timeRecordValue(latest, "TimOutReaIdx")),
                      vb::toLong(c.outReasonAfter));
        }
        // The reopen touches only the newest other record; earlier keeps its clock-out in every
        // case.
        EXPECT_FALSE(timeRecordValue(earlier, "TimOutTim").isNull());
    }
}

TEST_P(DeleteSubsequentRecordsTest, DayOfOnlyTheStartRecordChangesNothing) {
    const std::int32_t start = addTimeRecord({.outDay = day(), .outTime = time("5:00 PM")});
    recordStatements();
    EXPECT_TRUE(m_store.DeleteSubsequentRecords(start, -1, false, true));
    const std::vector<std::string> sent = sentStatements();
    // All three statements are selects: the start record, its followers and the candidates for
    // reopening.
    EXPECT_EQ(sent.size(), 3u);  // start, followers, reopen candidates: no change sent
    EXPECT_THAT(timIdsOf(Pid), ElementsAre(start));
    EXPECT_FALSE(timeRecordValue(start, "TimOutTim").isNull());
}

TEST_P(DeleteSubsequentRecordsTest, UnknownStartRecordIsNotFound) {
    const ThreeRecordDay ids = addThreeRecordDay();
    // Adding 1000 to the highest ID added gives an ID that no record in this day has.
    const std::int32_t missing = ids.afternoon + 1000;
    recordStatements();
    EXPECT_FALSE(m_store.DeleteSubsequentRecords(missing, -1, false, true));
    // An unknown start ends the call after its first Select, returns false and deletes nothing.
    EXPECT_THAT(sentStatements(), ElementsAre("Select * from TimTable where TimID=" +
                                              std::to_string(missing) + ";"));
    EXPECT_THAT(timIdsOf(Pid), ElementsAre(ids.morning, ids.noon, ids.afternoon));
}

TEST_P(DeleteSubsequentRecordsTest, RefusedDeletionInTheWalkLeavesThatRecordAndGoesOn) {
    const ThreeRecordDay ids = addThreeRecordDay();
    // The trigger makes only noon's DELETE fail. The call must still return true and go on to
    // delete afternoon.
    refuse("DELETE", ids.noon);
    EXPECT_TRUE(m_store.DeleteSubsequentRecords(ids.morning, -1, false, false));
    EXPECT_THAT(timIdsOf(Pid), ElementsAre(ids.morning, ids.noon));
}

TEST_P(DeleteSubsequentRecordsTest, RefusedReopenReachesTheCaller) {
    const std::int32_t latest =
        addTimeRecord({.in = "8:00 AM", .outDay = day(), .outTime = time("12:00 PM")});
    const std::int32_t start = addTimeRecord({.in = "1:00 PM"});
    addTimeRecord({.in = "2:00 PM"});
    // The 2:00 PM record is deleted first, then the refused UPDATE of latest raises a DataError
    // that propagates out of the call.
    refuse("UPDATE", latest);
    EXPECT_THROW(m_store.DeleteSubsequentRecords(start, -1, false, true), data::DataError);
    // No transaction: the deletions made before the failure stay done.
    EXPECT_THAT(timIdsOf(Pid), ElementsAre(latest, start));
}

// AllBackends supplies both engines, and BackendName turns each into the readable suffix of the
// test name.
INSTANTIATE_TEST_SUITE_P(Engines, DeleteSubsequentRecordsTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
