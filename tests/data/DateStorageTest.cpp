// Dates and times: stored so that SQL compares and orders them correctly on both engines, read
// back as the classic date values, and written back in the form of their column.
#include <vector>

#include "platform/data/DataError.h"
#include "tests/data/TimeRecords.h"

namespace esd::test {
namespace {

using data::ColumnKind;
using data::LockType;

// Date values are day serials with the time of day as a fraction, so one Hour is 1/24 of a day.
constexpr double Dec5 = 46361.0;  // 12/5/2026
constexpr double Hour = 1.0 / 24.0;

class DateStorage : public TimeRecordsTest {
protected:
    void createMoments() {
        m_conn->execute(
            "CREATE TABLE Moments (Id INTEGER PRIMARY KEY, D DATE, T TIME, S TIMESTAMP)");
    }
    void insertMoment(std::int32_t id, double date, double time, double stamp) {
        const Variant params[] = {Variant(id), Variant(DateTime(date)), Variant(DateTime(time)),
                                  Variant(DateTime(stamp))};
        m_conn->execute("INSERT INTO Moments VALUES (?, ?, ?, ?)", params);
    }
    // Returns the Id of every row in the order the SQL gives them, which the tests compare to
    // check ordering.
    std::vector<std::int32_t> ids(const std::string& sql) {
        std::vector<std::int32_t> found;
        for (auto rs = openStatic(sql); !rs->eof(); rs->moveNext()) {
            found.push_back(rs->value("Id").asLong());
        }
        return found;
    }
};

TEST_P(DateStorage, ValuesRoundTripAsDatesOfTheirColumnsKind) {
    struct Case {
        const char* name;
        double date, time, stamp;
    };
    const Case cases[] = {
        {"Ordinary", Dec5, 8 * Hour + 5.0 / 1440 + 9.0 / 86400, Dec5 + 14.5 * Hour},
        {"Midnight", Dec5, 0.0, Dec5},
        {"LastSecondOfTheDay", 2958465.0, 86399.0 / 86400, 2958465.0 + 86399.0 / 86400},
        {"LeapDay", 45351.0, 12 * Hour, 45351.0 + 23 * Hour},  // 2/29/2024
        // 28 Dec 1899 23:59:59.7 is stored as the next midnight, 29 Dec, not the day before.
        {"BeforeDayZeroRoundingUpToMidnight", -1.0, 12 * Hour, -2.0 - 86399.7 / 86400},
    };
    createMoments();
    std::int32_t id = 0;
    for (const auto& c : cases) {
        insertMoment(++id, c.date, c.time, c.stamp);
    }
    auto rs = openStatic("SELECT * FROM Moments ORDER BY Id");
    // Each column reports its own kind, so reads can return a date-only, time-only or full
    // date-time value.
    EXPECT_EQ(rs->fieldKind(1), ColumnKind::Date);
    EXPECT_EQ(rs->fieldKind(2), ColumnKind::Time);
    EXPECT_EQ(rs->fieldKind(3), ColumnKind::DateTime);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->value("D"), Variant(DateTime(c.date)));
        EXPECT_EQ(rs->value("T"), Variant(DateTime(c.time)));
        EXPECT_EQ(rs->value("S"), Variant(DateTime(c.stamp)));
        rs->moveNext();
    }
}

TEST_P(DateStorage, TimesCompareAndSortByValueInSql) {
    createMoments();
    // As text in the classic US form, "9:30:00 AM" sorts after "1:00:00 PM"; stored values must
    // not.
    insertMoment(1, Dec5, 13 * Hour, Dec5 + 13 * Hour);
    // Row 2 sits at 7:59:59 on both its time and its stamp, one second before 8 AM, to test the
    // boundary.
    insertMoment(2, Dec5, 7 * Hour + 59.0 / 1440 + 59.0 / 86400, Dec5 + 8 * Hour - 1.0 / 86400);
    insertMoment(3, Dec5, 9.5 * Hour, Dec5 + 9.5 * Hour);
    insertMoment(4, Dec5 + 1, 8 * Hour, Dec5 + 1 + 8 * Hour);
    // T >= 8:00 AM leaves out row 2 at 7:59:59. The rest sort by time as 4 (8:00), 3 (9:30) and 1
    // (13:00), not as text would sort them.
    EXPECT_EQ(ids("SELECT Id FROM Moments WHERE T >=#8:00:00 AM# ORDER BY T"),
              (std::vector<std::int32_t>{4, 3, 1}));
    // Row 4 is on the next day, so the three rows of 12/5 sort by time as 2, 3, 1.
    EXPECT_EQ(ids("SELECT Id FROM Moments WHERE D =#12/05/2026# ORDER BY T"),
              (std::vector<std::int32_t>{2, 3, 1}));
    // Row 2's stamp, 7:59:59 on 12/5, is before 9 AM. Rows 3 and 1 come next, then row 4's 8 AM on
    // the next day.
    EXPECT_EQ(ids("SELECT Id FROM Moments WHERE S >=#12/5/2026 9:00:00 AM# ORDER BY S"),
              (std::vector<std::int32_t>{3, 1, 4}));
    const Variant eight[] = {Variant(DateTime(8 * Hour))};
    auto bound = m_conn->openRecordset("SELECT Id FROM Moments WHERE T < ? ORDER BY Id",
                                       data::CursorType::Static, LockType::ReadOnly,
                                       data::adCmdUnspecified, eight);
    // Only row 2's 7:59:59 is below the bound 8:00, giving one row.
    EXPECT_EQ(bound->recordCount(), 1) << "a bound time compares like a literal one";
}

TEST_P(DateStorage, WriteBackStoresEachColumnsOwnForm) {
    createMoments();
    insertMoment(1, Dec5, 8 * Hour, Dec5 + 8 * Hour);
    auto rs = openStatic("SELECT * FROM Moments", LockType::Optimistic);
    rs->setValue("D", DateTime(Dec5 + 1 + 10 * Hour));  // the time of day is not the date's
    rs->setValue("T", DateTime(Dec5 + 17.25 * Hour));   // nor the date the time's
    rs->setValue("S", DateTime(Dec5 + 2));              // midnight stays a date-time
    // Reading back before update() already shows each column's form: the date drops its 10 AM, and
    // the time drops its date to keep 17.25 h, which is 5:15 PM.
    EXPECT_EQ(rs->value("D"), Variant(DateTime(Dec5 + 1)));
    EXPECT_EQ(rs->value("T"), Variant(DateTime(17.25 * Hour)));
    rs->update();

    // The WHERE finds row 1 only if the stored date is 12/6 and the stored time is 5:15 PM.
    EXPECT_EQ(ids("SELECT Id FROM Moments WHERE D =#12/06/2026# AND T >=#5:00:00 PM#"),
              (std::vector<std::int32_t>{1}));
    rs->requery();
    EXPECT_EQ(rs->value("S"), Variant(DateTime(Dec5 + 2)));
    // The values just read are the WHERE of the next write: they must match what is stored.
    rs->setValue("S", DateTime(Dec5 + 3));
    rs->setValue("T", DateTime(6 * Hour));
    rs->update();
    rs->requery();
    EXPECT_EQ(rs->value("S"), Variant(DateTime(Dec5 + 3)));
}

TEST_P(DateStorage, DateTextIsStoredAsADateAndOtherTextIsRefused) {
    createMoments();
    insertMoment(1, Dec5, 8 * Hour, Dec5);
    auto rs = openStatic("SELECT * FROM Moments", LockType::Optimistic);
    rs->setValue("D", Variant("12/6/2026"));
    EXPECT_EQ(rs->value("D"), Variant(DateTime(Dec5 + 1)));
    // Text that is not a time is refused when it is set, before any update() is attempted.
    EXPECT_THROW(rs->setValue("T", Variant("not a time")), esd::Error);
    rs->update();
    EXPECT_EQ(ids("SELECT Id FROM Moments WHERE D =#12/6/2026#"), (std::vector<std::int32_t>{1}));
}

INSTANTIATE_TEST_SUITE_P(Engines, DateStorage, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
