// Reading a person's day, the open-record test and the removal of a lone typed record, on both
// engines.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/timecard/PracticeFixture.h"
#include "timecard/TimeRecordStore.h"

namespace esd::test {
namespace {

using ::testing::ElementsAre;

// Puts a TimeRecordStore over the fixture's services. As a member it is built after the
// PracticeFixture base, whose constructor has already created the schema and the services.
class TimeRecordStoreTest : public PracticeFixture {
protected:
    TimeRecordStore m_store{services()};

    // The TimIDs a recordset holds, in its order, read from its first row on.
    static std::vector<std::int32_t> idsIn(data::Recordset& records) {
        std::vector<std::int32_t> ids;
        // The loop reads from the current row to eof, so the recordset passed in is spent
        // afterwards; each test closes it.
        for (; !records.eof(); records.moveNext()) {
            ids.push_back(vb::toLong(records.value("TimID")));
        }
        return ids;
    }
};

TEST_P(TimeRecordStoreTest, OpenDayRecordsFiltersByTypeInDayOrder) {
    // Inserted out of time order: the day's order is TimInTim, then TimID.
    const std::int32_t typedTwo = addTimeRecord({.in = "10:00 AM", .typ = std::int32_t{2}});
    const std::int32_t nullType = addTimeRecord({.in = "8:00 AM"});
    const std::int32_t typedThree = addTimeRecord({.in = "11:00 AM", .typ = std::int32_t{3}});
    const std::int32_t zeroType = addTimeRecord({.in = "9:00 AM", .typ = std::int32_t{0}});
    // This record has the same 8:00 AM as nullType but is inserted later, so it gets the larger
    // TimID (addTimeRecord returns MAX) and follows nullType in day order.
    const std::int32_t tieAfterNull = addTimeRecord({.in = "8:00 AM", .typ = std::int32_t{0}});

    struct Case {
        const char* name;
        std::int16_t typeFilter;
        std::vector<std::int32_t> expected;
    };
    // -1 keeps every type, 0 keeps null and zero types, and a positive value keeps only that type.
    // For example, filter 0 gives nullType and tieAfterNull at 8:00, then zeroType at 9:00.
    const Case cases[] = {
        {"EveryTypeForNegativeFilter", -1,
         {nullType, tieAfterNull, zeroType, typedTwo, typedThree}},
        {"OrdinaryForZeroIncludesNullType", 0, {nullType, tieAfterNull, zeroType}},
        {"OnlyThatTypeForPositiveFilter", 2, {typedTwo}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<data::Recordset> records;
        // The two flags after the out recordset are readOnly and allLocations; false keeps only
        // office 7.
        ASSERT_TRUE(m_store.OpenDayRecords(Pid, day(), c.typeFilter, records, true, false));
        ASSERT_TRUE(records && records->isOpen());
        EXPECT_EQ(idsIn(*records), c.expected);
        records->close();
    }
}

TEST_P(TimeRecordStoreTest, OpenDayRecordsSendsTheDayStatement) {
    addTimeRecord({});
    struct Case {
        const char* name;
        std::int16_t typeFilter;
        bool allLocations;
        const char* expected;
    };
    // Statements are recorded in their Jet form, before translation, with the date as
    // #mm/dd/yyyy#. "OffLocID=7 AND" appears only without allLocations. Filter 0 gives the
    // null-or-zero clause, n gives TimTyp=n, and -1 gives no type clause.
    const Case cases[] = {
        {"OrdinaryAtThisOffice", 0, false,
         "select TimTable.* from TimTable where OffLocID=7 AND TimPID = 42 and TimInDat "
         "=#03/05/2026# and ((TimTyp is null) or TimTyp=0) order by TimInTim,TimID;"},
        {"TypedAtAllOffices", 12, true,
         "select TimTable.* from TimTable where TimPID = 42 and TimInDat =#03/05/2026# and "
         "TimTyp=12 order by TimInTim,TimID;"},
        {"EveryTypeAtAllOffices", -1, true,
         "select TimTable.* from TimTable where TimPID = 42 and TimInDat =#03/05/2026# order "
         "by TimInTim,TimID;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<data::Recordset> records;
        // Recording starts just before the call and sentStatements stops it, so ElementsAre
        // compares only this call's statements and demands exactly one.
        recordStatements();
        m_store.OpenDayRecords(Pid, day(), c.typeFilter, records, true, c.allLocations);
        EXPECT_THAT(sentStatements(), ElementsAre(c.expected));
        // The guard means a call that opened nothing fails only the statement check.
        if (records) {
            records->close();
        }
    }
}

TEST_P(TimeRecordStoreTest, OpenDayRecordsKeepsOtherOfficesOutUnlessAllLocations) {
    const std::int32_t here = addTimeRecord({.in = "8:00 AM"});
    // Same person and day, but office 8.
    const std::int32_t elsewhere = addTimeRecord({.in = "9:00 AM", .office = Office + 1});
    std::shared_ptr<data::Recordset> records;

    ASSERT_TRUE(m_store.OpenDayRecords(Pid, day(), -1, records, true, false));
    EXPECT_THAT(idsIn(*records), ElementsAre(here));
    records->close();

    ASSERT_TRUE(m_store.OpenDayRecords(Pid, day(), -1, records, true, true));
    EXPECT_THAT(idsIn(*records), ElementsAre(here, elsewhere));
    records->close();
}

TEST_P(TimeRecordStoreTest, OpenDayRecordsOnAnEmptyDayGivesNoRecordset) {
    // The only record is on March 6, the day after day().
    addTimeRecord({.day = DateTime::fromDate(2026, 3, 6)});
    std::shared_ptr<data::Recordset> records;
    // The call returns false and gives no recordset, so callers must test the result before using
    // `records`.
    EXPECT_FALSE(m_store.OpenDayRecords(Pid, day(), -1, records, true, true));
    EXPECT_EQ(records, nullptr);
}

TEST_P(TimeRecordStoreTest, OpenDayRecordsWritableOnlyWithoutReadOnly) {
    addTimeRecord({});
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "ReadOnly" : "Writable");
        std::shared_ptr<data::Recordset> records;
        ASSERT_TRUE(m_store.OpenDayRecords(Pid, day(), -1, records, readOnly, false));
        // readOnly true leaves TimOutReaIdx unwritable and false leaves it writable.
        EXPECT_EQ(records->isFieldWritable(records->fieldIndex("TimOutReaIdx")), !readOnly);
        records->close();
    }
}

TEST_P(TimeRecordStoreTest, HasOpenRecordLooksForAnOrdinaryRecordWithoutClockOut) {
    const Variant outDay = day();
    const Variant outTime = time("5:00 PM");
    struct Case {
        const char* name;
        std::vector<TimeRow> rows;
        bool expected;
    };
    // A record counts as open when it is of null type, on that day at any office, and lacks either
    // its clock-out date or its clock-out time. So a closed record plus a 1:00 PM record with a
    // date but no time gives true, while an open record of type 2 gives false.
    const Case cases[] = {
        {"NoRecordsThatDay", {}, false},
        {"EveryRecordClosed",
         {{.in = "8:00 AM", .outDay = outDay, .outTime = time("12:00 PM")},
          {.in = "1:00 PM", .outDay = outDay, .outTime = outTime}},
         false},
        {"ClockOutDateWithoutTime",
         {{.in = "8:00 AM", .outDay = outDay, .outTime = outTime},
          {.in = "1:00 PM", .outDay = outDay}},
         true},
        {"ClockOutTimeWithoutDate", {{.in = "8:00 AM", .outTime = outTime}}, true},
        {"OpenRecordAtAnotherOffice", {{.in = "8:00 AM", .office = Office + 1}}, true},
        {"OpenTypedRecordDoesNotCount", {{.in = "8:00 AM", .typ = std::int32_t{2}}}, false},
        {"OpenRecordOnAnotherDay", {{.day = DateTime::fromDate(2026, 3, 4)}}, false},
    };
    std::int32_t pid = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++pid;  // each case is its own person's day
        for (TimeRow row : c.rows) {
            row.pid = pid;
            addTimeRecord(row);
        }
        EXPECT_EQ(m_store.HasOpenRecord(pid, day()), c.expected);
    }
}

TEST_P(TimeRecordStoreTest, DeleteSingleTypedRecordRemovesOnlyALoneTypedRecord) {
    struct Case {
        const char* name;
        std::vector<TimeRow> rows;
        bool deletesFirst;
    };
    // Only the lone record of type 3 at office 7 goes. Null or zero type, or a second type-3
    // record, keeps everything, and a record at office 8 does not count as a second one.
    const Case cases[] = {
        {"LoneTypedRecord", {{.typ = std::int32_t{3}}}, true},
        {"LoneRecordWithNullType", {TimeRow{}}, false},
        {"LoneOrdinaryRecord", {{.typ = std::int32_t{0}}}, false},
        {"TwoTypedRecords",
         {{.in = "8:00 AM", .typ = std::int32_t{3}}, {.in = "9:00 AM", .typ = std::int32_t{3}}},
         false},
        {"TypedRecordBesideAnotherOfficesRecord",
         {{.in = "8:00 AM", .typ = std::int32_t{3}}, {.in = "9:00 AM", .office = Office + 1}},
         true},
    };
    std::int32_t pid = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++pid;
        std::vector<std::int32_t> ids;
        for (TimeRow row : c.rows) {
            row.pid = pid;
            ids.push_back(addTimeRecord(row));
            // Each record gets one absence row, so the check below can tell whether the deleted
            // record's absence row went with it.
            addAbsenceRow(ids.back());
        }
        m_store.DeleteSingleTypedRecord(pid, day());

        std::vector<std::int32_t> expected = ids;
        if (c.deletesFirst) {
            expected.erase(expected.begin());
        }
        EXPECT_EQ(timIdsOf(pid), expected);
        EXPECT_EQ(absenceRowsOf(ids.front()), c.deletesFirst ? 0 : 1);
    }
}

TEST_P(TimeRecordStoreTest, DeleteSingleTypedRecordSendsItsStatements) {
    const std::int32_t typed = addTimeRecord({.typ = std::int32_t{3}});
    const std::string id = std::to_string(typed);
    recordStatements();
    m_store.DeleteSingleTypedRecord(Pid, day());
    // The select writes #3/5/2026# unpadded, unlike OpenDayRecords, and asks only for TimRecSeq=-1
    // records at office 7. The AbsTable delete follows the TimTable delete, both keyed by the
    // found TimID.
    EXPECT_THAT(sentStatements(),
                ElementsAre("Select * from TimTable where OffLocID=7 AND TimPid=42 and "
                            "TimInDat=#3/5/2026# and TimRecSeq=-1;",
                            "Delete * from TimTable where TimID=" + id + ";",
                            "Delete * from AbsTable where AbsTable.AbsTimID=" + id + ";"));
}

// Every test here runs once per engine in AllBackends.
INSTANTIATE_TEST_SUITE_P(Engines, TimeRecordStoreTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
