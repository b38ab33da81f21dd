// The time clock: what a clock-in and a clock-out write, the refusals that write nothing, and two
// workstations clocking the same person at the same moment.
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/Database.h"
#include "suite/PracticeServices.h"
#include "suite/TimeClock.h"
#include "tests/suite/SuiteDatabase.h"

namespace esd::test {
namespace {

using Refusal = suite::TimeClockError::Refusal;

constexpr std::int32_t Office = 2;
constexpr std::int32_t Pid = 42;
const DateTime Day = DateTime::fromDate(2026, 12, 5);

class TimeClockTest : public SuiteDatabase {
protected:
    TimeClockTest() {
        // "Clock Out" leads the ordinary clock-out reasons by its display sequence.
        connection().execute(
            "INSERT INTO ReaTable (ReaID, ReaDes, ReaTyp, ReaCat, ReaDisSeq) VALUES "
            "(41, 'Lunch', 11, 'Clock Out', 2), (43, 'Clock Out', 11, 'Clock Out', 1), "
            "(255, 'End of Day', 255, 'End of Day', 1), (1, 'Start of Day', 0, 'InReason', 1)");
        // As the component's hand-over gives them: the clock's IGlobal receives the GIC.
        static_cast<IGlobal&>(m_clock).setGIC(m_services);
        m_clock.setDb(m_services->Database());
        m_clock.setAppPath(m_services->ApplicationFolder());
    }

    // A record of the person on Day; no clock-out time makes it open.
    void addRecord(const char* in, const char* out, std::int32_t office = Office,
                   std::int32_t type = 0, DateTime day = Day) {
        const Variant outDay = out ? Variant(day) : Variant(Variant::Null);
        const Variant outTime = out ? Variant(time(out)) : Variant(Variant::Null);
        const Variant params[] = {Pid, day, time(in), outDay, outTime, type, office};
        connection().execute(
            "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, "
            "TimInReaIdx, TimOutReaIdx, TimRecSeq, TimTyp, OffLocID) "
            "VALUES (?, ?, ?, ?, ?, 0, 0, -1, ?, ?)",
            params);
    }

    static DateTime time(const char* text) { return vb::parseDateTime(text).value(); }

    std::vector<std::string> timeRecords() {
        return rows(
            "SELECT TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim, TimInReaIdx, "
            "TimOutReaIdx, TimRecSeq, TimTyp, OffLocID FROM TimTable ORDER BY TimID");
    }

    std::shared_ptr<suite::PracticeServices> m_services =
        std::make_shared<suite::PracticeServices>(sharedConnection(), Office, "kpatel", "/opt/app");
    suite::TimeClock m_clock;
};

TEST_P(TimeClockTest, ClockInWritesAnOpenOrdinaryRecordAndClockOutClosesIt) {
    // The control hands over texts for today ("mm/dd/yyyy", "hh:mm AM") ...
    m_clock.ClockIn(Pid, Variant("12/05/2026"), Variant("08:05 AM"), 0, 0, "kpatel");
    EXPECT_EQ(timeRecords(),
              (std::vector<std::string>{"42|12/5/2026|8:05:00 AM|Null|Null|0|0|-1|0|2"}));

    // ... and date values for another day.
    m_clock.ClockOut(Pid, Variant(Day), Variant(time("5:10 PM")), 0, "kpatel");
    EXPECT_EQ(
        timeRecords(),
        (std::vector<std::string>{"42|12/5/2026|8:05:00 AM|12/5/2026|5:10:00 PM|0|43|-1|0|2"}));

    // Clocking in again when the last record ended is fine.
    m_clock.ClockIn(Pid, Variant(Day), Variant("5:10 PM"), 0, 0, "kpatel");
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimOutTim IS NULL"), 1);
}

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

TEST_P(TimeClockTest, WithoutOrdinaryReasonsTheClockOutReasonIsNone) {
    connection().execute("DELETE FROM ReaTable WHERE ReaTyp = 11");
    addRecord("8:00 AM", nullptr);
    m_clock.ClockOut(Pid, Variant(Day), Variant("4:00 PM"), 0, "kpatel");
    EXPECT_EQ(number("SELECT TimOutReaIdx FROM TimTable"), 0);
}

TEST_P(TimeClockTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        bool clockIn;
        const char* at;
        Refusal refusal;
        std::vector<std::pair<const char*, const char*>> day;  // records: in, out (null: open)
    };
    const std::pair<const char*, const char*> morning{"8:00 AM", "12:00 PM"};
    const std::vector<Case> cases = {
        {"ClockOutBeforeClockIn", false, "8:30 AM", Refusal::OutBeforeIn, {{"9:00 AM", nullptr}}},
        {"ClockOutWhenNotClockedIn", false, "5:00 PM", Refusal::NotClockedIn, {morning}},
        {"ClockOutOnAnEmptyDay", false, "5:00 PM", Refusal::NotClockedIn, {}},
        {"ClockInInsideAClosedRecord", true, "10:00 AM", Refusal::InsideClosedRecord, {morning}},
        {"ClockInAtAClosedRecordsStart", true, "8:00 AM", Refusal::InsideClosedRecord, {morning}},
        {"ClockInWhileClockedIn",
         true,
         "3:00 PM",
         Refusal::AlreadyClockedIn,
         {morning, {"1:00 PM", nullptr}}},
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
            ADD_FAILURE() << "not refused";
        } catch (const suite::TimeClockError& error) {
            EXPECT_EQ(error.refusal(), c.refusal);
            EXPECT_FALSE(error.description().empty());
        }
        EXPECT_EQ(timeRecords(), before);
    }
}

TEST_P(TimeClockTest, AnOpenRecordAtAnotherOfficeCountsAsClockedIn) {
    addRecord("8:00 AM", nullptr, 5);
    EXPECT_THROW(m_clock.ClockIn(Pid, Variant(Day), Variant("9:00 AM"), 0, 0, "kpatel"),
                 suite::TimeClockError);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable"), 1);
}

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
// then out) at the same moment; every round must end with exactly one record written.
class TimeClockRaceTest : public SuiteDatabase {};

struct Workstation {
    std::shared_ptr<data::Connection> connection;
    std::shared_ptr<suite::PracticeServices> services;
    suite::TimeClock clock;

    explicit Workstation(TestDatabase& database)
        : connection(database.connect()),
          services(std::make_shared<suite::PracticeServices>(connection, Office)) {
        clock.setServices(services);
    }
};

// Runs the action on both workstations at once; the refusals they met, std::nullopt for a
// success. Any other failure (a lock wait given up, a lost session) fails the test.
template <typename Action>
std::vector<std::optional<Refusal>> race(Workstation& a, Workstation& b, Action action) {
    std::latch start(2);
    std::vector<std::optional<Refusal>> outcomes(2);
    std::vector<std::string> failures(2);
    auto run = [&](Workstation& station, std::size_t index) {
        start.arrive_and_wait();
        try {
            action(station.clock);
        } catch (const suite::TimeClockError& error) {
            outcomes[index] = error.refusal();
        } catch (const std::exception& error) {
            failures[index] = error.what();
        }
    };
    std::thread first(run, std::ref(a), 0);
    std::thread second(run, std::ref(b), 1);
    first.join();
    second.join();
    for (const std::string& failure : failures) {
        EXPECT_EQ(failure, "");
    }
    return outcomes;
}

TEST_P(TimeClockRaceTest, SimultaneousClockInsLeaveExactlyOneOpenRecord) {
    Workstation front(database()), back(database());
    constexpr int Rounds = 50;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const Variant day(DateTime::fromDayAndSecond(Day.dayNumber() + round, 0));
        const auto clockIns = race(front, back, [&](suite::TimeClock& clock) {
            clock.ClockIn(Pid, day, Variant("8:00 AM"), 0, 0, "kpatel");
        });
        const Variant params[] = {day};
        auto open = connection().openRecordset(
            "SELECT COUNT(*) FROM TimTable WHERE TimInDat = ? AND TimOutTim IS NULL",
            data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified,
            params);
        EXPECT_EQ(vb::toLong(open->value(0)), 1);
        open->close();
        EXPECT_EQ(std::count(clockIns.begin(), clockIns.end(), std::nullopt), 1);
        EXPECT_EQ(std::count(clockIns.begin(), clockIns.end(), Refusal::AlreadyClockedIn), 1);

        const auto clockOuts = race(front, back, [&](suite::TimeClock& clock) {
            clock.ClockOut(Pid, day, Variant("5:00 PM"), 0, "kpatel");
        });
        EXPECT_EQ(std::count(clockOuts.begin(), clockOuts.end(), std::nullopt), 1);
        EXPECT_EQ(std::count(clockOuts.begin(), clockOuts.end(), Refusal::NotClockedIn), 1);
    }
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable"), Rounds);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TimTable WHERE TimOutTim IS NULL"), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, TimeClockRaceTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
