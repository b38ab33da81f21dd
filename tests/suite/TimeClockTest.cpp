// The time clock: what a clock-in and a clock-out write, the refusals that write nothing, and two
// workstations clocking the same person at the same moment under each isolation level.
#include <chrono>
#include <latch>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/Database.h"
#include "platform/data/Transaction.h"
#include "suite/PracticeRights.h"
#include "suite/PracticeServices.h"
#include "suite/TimeClock.h"
#include "tests/suite/SuiteDatabase.h"

namespace esd::test {
namespace {

using Refusal = suite::TimeClockError::Refusal;

// The clock's services are built for office 2, so every record the clock writes carries OffLocID
// 2.
constexpr std::int32_t Office = 2;
constexpr std::int32_t Pid = 42;
const DateTime Day = DateTime::fromDate(2026, 12, 5);

class TimeClockTest : public SuiteDatabase {
protected:
    // Type 11 rows are the clock-out reasons; with display sequence 1 on reason 43, a clock-out
    // with no setting writes 43, which the first tests expect.
    TimeClockTest() {
        // "Clock Out" leads the ordinary clock-out reasons by its display sequence.
        connection().execute(
            "INSERT INTO ReaTable (ReaID, ReaDes, ReaTyp, ReaCat, ReaDisSeq) VALUES "
            "(41, 'Lunch', 11, 'Clock Out', 2), (43, 'Clock Out', 11, 'Clock Out', 1), "
            "(255, 'End of Day', 255, 'End of Day', 1), (1, 'Start of Day', 0, 'InReason', 1)");
        // As the component's hand-over gives them: the clock's IGlobal receives the GIC.
        static_cast<IGlobal&>(m_clock).setGIC(m_services);
        // The clock writes through the services' database on the fixture's shared connection, so
        // the fixture's readers see its rows at once.
        m_clock.setDb(m_services->Database());
        m_clock.setAppPath(m_services->ApplicationFolder());
    }

    // A record of the person on Day; no clock-out time makes it open.
    void addRecord(const char* in, const char* out, std::int32_t office = Office,
                   std::int32_t type = 0, DateTime day = Day) {
        // An open record has Null out date and out time; both reason indexes are 0 and TimRecSeq
        // -1, matching what a clock-in itself writes.
        const Variant outDay = out ? Variant(day) : Variant(Variant::Null);
        const Variant outTime = out ? Variant(time(out)) : Variant(Variant::Null);
        const Variant params[] = {Pid, day, time(in), outDay, outTime, type, office};
        connection().execute(
            "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
            "TimInReaIdx, TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) "
            "VALUES (?, ?, ?, ?, ?, 0, 0, -1, ?, ?)",
            params);
    }

    // The helper assumes the text parses; every caller passes a valid time.
    static DateTime time(const char* text) { return vb::parseDateTime(text).value(); }

    // Every column the clock writes, ordered by insertion, so a case can compare the whole table
    // before and after.
    std::vector<std::string> timeRecords() {
        return rows(
            "SELECT TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, TimInReaIdx, "
            "TimOutReaIdx, TimRecSeq, TimTyp, OffLocID FROM TimTable ORDER BY TimID");
    }

    // Held in a shared_ptr because the constructor hands the same object to the clock through
    // setGIC.
    std::shared_ptr<suite::PracticeServices> m_services =
        std::make_shared<suite::PracticeServices>(sharedConnection(), Office, "kpatel", "/opt/app");
    suite::TimeClock m_clock;
};

TEST_P(TimeClockTest, ClockInWritesAnOpenOrdinaryRecordAndClockOutClosesIt) {
    // The control hands over texts for today ("mm/dd/yyyy", "hh:mm AM") ...
    m_clock.ClockIn(Pid, Variant("12/05/2026"), Variant("08:05 AM"), 0, 0, "kpatel");
    // Texts are parsed into date values; the in fields are filled, the out fields stay Null, and
    // the office comes from the services.
    EXPECT_EQ(timeRecords(),
              (std::vector<std::string>{"42|12/5/2026|8:05:00 AM|Null|Null|0|0|-1|0|2"}));

    // ... and date values for another day.
    m_clock.ClockOut(Pid, Variant(Day), Variant(time("5:10 PM")), 0, "kpatel");
    // Clock-out fills the out date and time of the open record and writes reason 43, the first
    // clock-out reason by display sequence.
    EXPECT_EQ(
        timeRecords(),
        (std::vector<std::string>{"42|12/5/2026|8:05:00 AM|12/5/2026|5:10:00 PM|0|43|-1|0|2"}));

    // Clocking in again when the last record ended is fine.
    m_clock.ClockIn(Pid, Variant(Day), Variant("5:10 PM"), 0, 0, "kpatel");
    // Clocking in at the minute of the last clock-out is accepted and leaves exactly one open
    // record.
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimOutTim IS NULL"), 1);
}

// The open record at office 5 is the one closed, so the office does not narrow the clock-out; the
// previous day's open record and another person's record stay open.
TEST_P(TimeClockTest, ClockOutTouchesOnlyThatPersonsDay) {
    addRecord("8:00 AM", nullptr, 5);  // open, another office
    addRecord("9:00 AM", nullptr, Office, 0, DateTime::fromDate(2026, 12, 4));  // day before
    connection().execute(
        "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimRecSeq, TimTyp, OffLocID) "
        "VALUES (43, #12/05/2026#, #8:00:00 AM#, -1, 0, 2)");  // someone else

    m_clock.ClockOut(Pid, Variant(Day), Variant("4:00 PM"), 0, "kpatel");
    EXPECT_EQ(rows("SELECT TimPid, TimInDat, TimOutTim, TimOutReaIdx FROM TimTable ORDER BY TimID"),
              (std::vector<std::string>{"42|12/5/2026|4:00:00 PM|43", "42|12/4/2026|Null|0",
                                        "43|12/5/2026|Null|0"}));
}

// With no type-11 reason left, the clock-out still closes the record and writes reason 0.
TEST_P(TimeClockTest, WithoutOrdinaryReasonsTheClockOutReasonIsNone) {
    connection().execute("DELETE FROM ReaTable WHERE ReaTyp = 11");
    addRecord("8:00 AM", nullptr);
    m_clock.ClockOut(Pid, Variant(Day), Variant("4:00 PM"), 0, "kpatel");
    EXPECT_EQ(number("SELECT TimOutReaIdx FROM TimTable"), 0);
}

// A practice-wide setting is used only when it is a whole number naming an existing type-11
// reason; otherwise the first type-11 reason by display sequence, here 41, is written.
TEST_P(TimeClockTest, TheSettingNamesTheOrdinaryReasonWhateverTheDisplayOrder) {
    // The clerk moved "Lunch" to the top of the clock-out reasons: Lunch 1, Errand 2, Clock Out 3.
    connection().execute("UPDATE ReaTable SET ReaDisSeq = 3 WHERE ReaID = 43");
    connection().execute("UPDATE ReaTable SET ReaDisSeq = 1 WHERE ReaID = 41");
    connection().execute(
        "INSERT INTO ReaTable (ReaID, ReaDes, ReaTyp, ReaCat, ReaDisSeq) VALUES "
        "(45, 'Errand', 11, 'Clock Out', 2)");
    struct Case {
        const char* name;
        const char* setting;  // OfsVal of the practice-wide row; null: no row
        std::int32_t written;
    };
    const Case cases[] = {
        {"SettingKeepsClockOutAfterTheMove", "43", 43},
        {"SettingNamesAnotherClockOutReason", "45", 45},
        {"NoSettingTakesTheFirstInDisplayOrder", nullptr, 41},
        {"SettingNamingAReasonOfAnotherTypeIsPassedOver", "255", 41},
        {"SettingNamingNoReasonIsPassedOver", "99", 41},
        {"SettingThatIsNoNumberIsPassedOver", "Clock Out", 41},
        {"SettingThatIsNoWholeNumberIsPassedOver", "43.6", 41},
        {"SettingBeyondEveryReasonIDIsPassedOver", "99999999999", 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty time and settings tables so no earlier case's rows decide
        // the reason.
        connection().execute("DELETE FROM TimTable");
        connection().execute("DELETE FROM OfsTable");
        if (c.setting != nullptr) {
            const Variant params[] = {suite::SuiteSection, suite::ClockOutReasonKey, c.setting};
            connection().execute(
                "INSERT INTO OfsTable (OfsOffLocID, OfsSec, OfsKey, OfsVal) VALUES (0, ?, ?, ?)",
                params);
        }
        addRecord("8:00 AM", nullptr);
        m_clock.ClockOut(Pid, Variant(Day), Variant("4:00 PM"), 0, "kpatel");
        EXPECT_EQ(number("SELECT TimOutReaIdx FROM TimTable"), c.written);
    }
}

// A refusal is thrown as TimeClockError with its kind and a non-empty description; the cases
// without a refusal return normally; in every case the table must be unchanged.
TEST_P(TimeClockTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        bool clockIn;
        const char* at;
        std::optional<Refusal> refusal;  // none: answered by writing nothing, without an error
        std::vector<std::pair<const char*, const char*>> day;  // records: in, out (null: open)
    };
    const std::pair<const char*, const char*> morning{"8:00 AM", "12:00 PM"};
    const std::vector<Case> cases = {
        {"ClockOutBeforeClockIn", false, "8:30 AM", Refusal::OutBeforeIn, {{"9:00 AM", nullptr}}},
        {"ClockOutWhenNotClockedIn", false, "5:00 PM", std::nullopt, {morning}},
        {"ClockOutOnAnEmptyDay", false, "5:00 PM", std::nullopt, {}},
        {"ClockInInsideAClosedRecord", true, "10:00 AM", Refusal::InsideClosedRecord, {morning}},
        {"ClockInAtAClosedRecordsStart", true, "8:00 AM", Refusal::InsideClosedRecord, {morning}},
        {"ClockInWhileClockedIn", true, "3:00 PM", std::nullopt, {morning, {"1:00 PM", nullptr}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection().execute("DELETE FROM TimTable");
        for (const auto& [in, out] : c.day) {
            addRecord(in, out);
        }
        const std::vector<std::string> before = timeRecords();
        try {
            if (c.clockIn) {
                m_clock.ClockIn(Pid, Variant(Day), Variant(c.at), 0, 0, "kpatel");
            } else {
                m_clock.ClockOut(Pid, Variant(Day), Variant(c.at), 0, "kpatel");
            }
            // Reaching this line means no exception, which is right only for cases that expect no
            // refusal.
            EXPECT_EQ(c.refusal, std::nullopt) << "not refused";
        } catch (const suite::TimeClockError& error) {
            EXPECT_EQ(error.refusal(), c.refusal);
            EXPECT_FALSE(error.description().empty());
        }
        EXPECT_EQ(timeRecords(), before);
    }
}

// An open record at office 5 counts as clocked in, so the clock-in at office 2 writes nothing and
// the count stays 1.
TEST_P(TimeClockTest, AnOpenRecordAtAnotherOfficeCountsAsClockedIn) {
    addRecord("8:00 AM", nullptr, 5);
    m_clock.ClockIn(Pid, Variant(Day), Variant("9:00 AM"), 0, 0, "kpatel");
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable"), 1);
}

// The control proposes one minute after the last clock-in as the clock-out of a past day; after
// an 11:59 PM clock-in that minute carries into the next day.
TEST_P(TimeClockTest, AClockOutCarriedPastMidnightEndsAtTheNextDaysMidnight) {
    addRecord("11:59 PM", nullptr);
    // Serials count days, so 1/(24*60) is one minute; 11:59 PM plus one minute reaches a whole
    // day, which the clock writes as 12:00 AM on the next day, 12/6.
    const DateTime oneMinuteLater(time("11:59 PM").serial() + 1.0 / (24 * 60));
    m_clock.ClockOut(Pid, Variant(Day), Variant(oneMinuteLater), 0, "kpatel");
    EXPECT_EQ(rows("SELECT TimInDat, TimInTim, TimOutDat, TimOutTim, TimOutReaIdx FROM TimTable"),
              (std::vector<std::string>{"12/5/2026|11:59:00 PM|12/6/2026|12:00:00 AM|43"}));
}

// Only the time of day of the full value is kept; the out date stays the record's own day, 12/5,
// not 12/9.
TEST_P(TimeClockTest, AClockOutGivenAsAFullDateAndTimeTakesItsTimeOfDay) {
    addRecord("8:00 AM", nullptr);
    m_clock.ClockOut(Pid, Variant(Day), Variant(vb::parseDateTime("12/9/2026 4:30 PM").value()), 0,
                     "kpatel");
    EXPECT_EQ(rows("SELECT TimOutDat, TimOutTim FROM TimTable"),
              (std::vector<std::string>{"12/5/2026|4:30:00 PM"}));
}

// Under repeatable read, a clock-out whose record another workstation changed after the clock's
// snapshot fails with a serialization failure; the clock runs it again on a fresh snapshot.
TEST_P(TimeClockTest, AClockOutMetByASerializationFailureRunsAgain) {
    if (GetParam() == Backend::SQLite) {
        GTEST_SKIP() << "SQLite serialises every writer: no serialization failures";
    }
    addRecord("8:00 AM", nullptr);
    // Sets repeatable read on the fixture's connection, which the clock uses through its services.
    connection().execute("SET default_transaction_isolation = 'repeatable read'");
    // The session id of the clock's connection lets the observer see when that session is blocked.
    const Variant clockSession = number("SELECT pg_backend_pid()");
    auto otherWorkstation = database().connect();
    auto observer = database().connect();
    // A third connection asks pg_stat_activity whether the clock's session is waiting on a lock.
    const auto clockWaitsForALock = [&] {
        const Variant params[] = {clockSession};
        auto waiting = observer->openRecordset(
            "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ? AND wait_event_type = 'Lock'",
            data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified,
            params);
        const bool found = vb::toLong(waiting->value(0)) > 0;
        waiting->close();
        return found;
    };

    std::string failure;
    {
        // The other workstation updates the record and holds its row lock uncommitted until commit
        // below.
        data::Transaction edit(*otherWorkstation);
        otherWorkstation->execute("UPDATE TimTable SET TimInReaIdx = 1");
        // The clock-out runs on its own thread because it blocks on that row lock until the other
        // transaction commits.
        std::thread clocking([&] {
            try {
                m_clock.ClockOut(Pid, Variant(Day), Variant("4:00 PM"), 0, "kpatel");
            } catch (const std::exception& error) {
                failure = error.what();
            }
        });
        bool waited = false;
        // Polls every 10 ms for up to 1000 times, about ten seconds, until the clock is seen
        // waiting.
        for (int poll = 0; poll < 1000 && !waited; ++poll) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            waited = clockWaitsForALock();
        }
        EXPECT_TRUE(waited) << "the clock never waited for the other workstation's row";
        // Committing releases the lock; under repeatable read the waiting update then fails to
        // serialize, and the clock must run again on a fresh snapshot.
        edit.commit();
        clocking.join();
    }
    EXPECT_EQ(failure, "");
    // Both changes survive: TimInReaIdx 1 from the other workstation and the clock-out with reason
    // 43.
    EXPECT_EQ(rows("SELECT TimInReaIdx, TimOutTim, TimOutReaIdx FROM TimTable"),
              (std::vector<std::string>{"1|4:00:00 PM|43"}));
}

// "13/45/2004" has month 13 and "12:60" has minute 60, both type mismatches; a Null date is an
// invalid use of Null; nothing is written in any case.
TEST_P(TimeClockTest, ADateOrTimeThatIsNoneFailsAsAConversion) {
    struct Case {
        const char* name;
        Variant date;
        Variant time;
        std::int32_t number;
    };
    const std::vector<Case> cases = {
        {"DateOutOfRange", Variant("13/45/2004"), Variant("8:00 AM"), errc::TypeMismatch},
        {"TimeOutOfRange", Variant(Day), Variant("12:60"), errc::TypeMismatch},
        {"NullDate", Variant(Variant::Null), Variant("8:00 AM"), errc::InvalidUseOfNull},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            m_clock.ClockIn(Pid, c.date, c.time, 0, 0, "kpatel");
            ADD_FAILURE() << "clocked in";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), c.number);
        }
    }
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable"), 0);
}

// A clock never given services reports the object-not-set error instead of writing.
TEST_P(TimeClockTest, WithoutServicesTheClockReportsObjectNotSet) {
    suite::TimeClock bare;
    try {
        bare.ClockIn(Pid, Variant(Day), Variant("9:00 AM"), 0, 0, "kpatel");
        ADD_FAILURE() << "clocked without services";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), errc::ObjectVariableNotSet);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TimeClockTest, AllBackends, BackendName());

// Two workstations, each with its own connection and services, clock the same person in (and
// then out) at the same moment; every round must end with exactly one record written, under each
// isolation level a PostgreSQL server may be set to.
struct RaceSetting {
    const char* name;
    Backend backend;
    const char* isolation;  // PostgreSQL's default_transaction_isolation; null: the engine's own
};

// Lets GoogleTest print a parameter by its name.
void PrintTo(const RaceSetting& setting, std::ostream* out) {
    *out << setting.name;
}

class TimeClockRaceTest : public ::testing::TestWithParam<RaceSetting> {
protected:
    // m_database is declared before m_connection, so the connection exists when this body creates
    // the schema; no reasons or settings are added.
    TimeClockRaceTest() { suite::PracticeSchema::create(*m_connection); }

    // A workstation's connection, set to the level under test as the server would set it.
    std::shared_ptr<data::Connection> connect() {
        auto connection = m_database.connect();
        // SQLite gets no SET statement and keeps its own behaviour.
        if (GetParam().isolation != nullptr) {
            connection->execute(std::string("SET default_transaction_isolation = '") +
                                GetParam().isolation + "'");
        }
        return connection;
    }

    std::int32_t number(const std::string& sql) { return numberOf(*m_connection, sql); }

    TestDatabase m_database{GetParam().backend};
    std::shared_ptr<data::Connection> m_connection = m_database.connect();
};

// Unlike the fixture above, the services are handed over through setServices, and each workstation
// has its own connection and services.
struct Workstation {
    std::shared_ptr<data::Connection> connection;
    std::shared_ptr<suite::PracticeServices> services;
    suite::TimeClock clock;

    explicit Workstation(std::shared_ptr<data::Connection> own)
        : connection(std::move(own)),
          services(std::make_shared<suite::PracticeServices>(connection, Office)) {
        clock.setServices(services);
    }
};

// Runs the action on both workstations at once. Any failure (a serialization failure given up, a
// lock wait given up, a lost session) fails the test: two clock actions must simply queue.
template <typename Action>
void race(Workstation& a, Workstation& b, Action action) {
    // Both threads wait at the latch until both have arrived, so the two clock actions start as
    // close together as possible.
    std::latch start(2);
    // One slot per thread, so each thread writes only its own entry and no lock is needed.
    std::vector<std::string> failures(2);
    auto run = [&](Workstation& station, std::size_t index) {
        start.arrive_and_wait();
        try {
            action(station.clock);
        } catch (const std::exception& error) {
            failures[index] = error.what();
        }
    };
    // std::ref is needed because std::thread copies its arguments and the workstation must not be
    // copied.
    std::thread first(run, std::ref(a), 0);
    std::thread second(run, std::ref(b), 1);
    first.join();
    second.join();
    for (const std::string& failure : failures) {
        EXPECT_EQ(failure, "");
    }
}

// Each of the 50 rounds uses a new day, Day plus the round number, so earlier rounds' records
// never meet the later checks.
TEST_P(TimeClockRaceTest, SimultaneousClockInsLeaveExactlyOneOpenRecord) {
    Workstation front(connect()), back(connect());
    constexpr int Rounds = 50;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Variant day(DateTime::fromDayAndSecond(Day.dayNumber() + round, 0));
        // A #...# date literal selecting only this round's day.
        const std::string ofDay =
            " FROM TimTable WHERE TimInDat = #" + vb::standardText(day.asDate()) + "#";
        race(front, back, [&](suite::TimeClock& clock) {
            clock.ClockIn(Pid, day, Variant("8:00 AM"), 0, 0, "kpatel");
        });
        // Both clock-ins returned without failure, yet only one open record may exist: the second
        // must have seen the first.
        EXPECT_EQ(number("SELECT COUNT(*)" + ofDay + " AND TimOutTim IS NULL"), 1);

        race(front, back, [&](suite::TimeClock& clock) {
            clock.ClockOut(Pid, day, Variant("5:00 PM"), 0, "kpatel");
        });
        // After both clock-outs the day still has one record and it is closed, so the second
        // clock-out wrote nothing.
        EXPECT_EQ(number("SELECT COUNT(*)" + ofDay), 1);
        EXPECT_EQ(number("SELECT COUNT(*)" + ofDay + " AND TimOutTim IS NULL"), 0);
    }
}

// Each setting's name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Engines, TimeClockRaceTest,
    ::testing::Values(RaceSetting{"SQLite", Backend::SQLite, nullptr},
                      RaceSetting{"PostgreSQLReadCommitted", Backend::PostgreSQL, "read committed"},
                      RaceSetting{"PostgreSQLRepeatableRead", Backend::PostgreSQL,
                                  "repeatable read"},
                      RaceSetting{"PostgreSQLSerializable", Backend::PostgreSQL, "serializable"}),
    [](const ::testing::TestParamInfo<RaceSetting>& info) { return info.param.name; });

}  // namespace
}  // namespace esd::test
