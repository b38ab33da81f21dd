// The time clock and the time record store judge alike whether a person is clocked in: the
// control offers "Clock in" or "Clock out" by the store's answer and checks the clock's effect by
// it, so a record one counts as open and the other not would leave the user stuck.
#include <string>
#include <vector>

#include "suite/TimeClock.h"
#include "tests/timecard/PracticeFixture.h"
#include "timecard/TimeRecordStore.h"

namespace esd::test {
namespace {

class OpenRecordRuleTest : public PracticeFixture {
protected:
    OpenRecordRuleTest() { m_clock.setServices(sharedServices()); }

    std::int32_t recordsOf(std::int32_t pid) {
        return number("SELECT COUNT(*) FROM TimTable WHERE TimPid = " + std::to_string(pid));
    }

    TimeRecordStore m_store{services()};
    suite::TimeClock m_clock;
};

TEST_P(OpenRecordRuleTest, TheClockActsOnTheRecordsTheStoreCallsOpen) {
    const Variant outDay = day();
    const Variant outTime = time("5:00 PM");
    struct Case {
        const char* name;
        TimeRow row;
        bool open;
    };
    const Case cases[] = {
        {"OpenOrdinaryRecord", {}, true},
        {"OpenRecordWithAnotherSequence", {.recSeq = 0}, true},
        {"ClockOutDateWithoutTime", {.outDay = outDay}, true},
        {"OpenRecordAtAnotherOffice", {.office = Office + 1}, true},
        {"OpenTypedRecord", {.typ = std::int32_t{2}}, false},
        {"ClosedRecord", {.outDay = outDay, .outTime = outTime}, false},
    };
    std::int32_t pid = 100;
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.row.pid = ++pid;  // each case is its own person's day
        addTimeRecord(c.row);
        ASSERT_EQ(m_store.HasOpenRecord(pid, day()), c.open);

        // The action the control would not offer writes nothing ...
        if (c.open) {
            m_clock.ClockIn(pid, Variant(day()), Variant("11:00 PM"), 0, 0, "kpatel");
        } else {
            m_clock.ClockOut(pid, Variant(day()), Variant("11:30 PM"), 0, "kpatel");
        }
        EXPECT_EQ(recordsOf(pid), 1);
        EXPECT_EQ(m_store.HasOpenRecord(pid, day()), c.open);

        // ... and the one it offers has the effect the control checks.
        if (c.open) {
            m_clock.ClockOut(pid, Variant(day()), Variant("11:30 PM"), 0, "kpatel");
        } else {
            m_clock.ClockIn(pid, Variant(day()), Variant("11:00 PM"), 0, 0, "kpatel");
        }
        EXPECT_EQ(m_store.HasOpenRecord(pid, day()), !c.open);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, OpenRecordRuleTest, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
