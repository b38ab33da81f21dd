// The compact row store and the ISO date texts it reads: what goes in comes out unchanged,
// including values the column's declared kind cannot hold.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/data/IsoDateText.h"
#include "platform/data/RowSet.h"
#include "platform/data/TextPool.h"
#include "platform/values/DateTime.h"

namespace esd::data {
namespace {

// One column named "c" of the given kind, with empty strings for the other two ColumnInfo fields.
RowSet oneColumn(ColumnKind kind) {
    return RowSet({ColumnInfo{"c", kind, "", ""}});
}

TEST(RowSet, NullMaskHoldsAcrossWordBoundaries) {
    RowSet rows = oneColumn(ColumnKind::Integer);
    // Writes 200 rows in which rows 0, 3, 6 and so on are null and every other row holds its own
    // index.
    for (std::int32_t i = 0; i < 200; ++i) {
        rows.beginRow();
        if (i % 3 == 0) {
            rows.putNull();
        } else {
            rows.putInteger(i);
        }
    }
    ASSERT_EQ(rows.rowCount(), 200);
    for (std::int32_t i = 0; i < 200; ++i) {
        ASSERT_EQ(rows.isNull(i, 0), i % 3 == 0) << i;
        if (i % 3 != 0) {
            ASSERT_EQ(rows.value(i, 0), Variant(i)) << i;
        }
    }
    // Row 63 was null (63 % 3 == 0) and now gets 5, and row 64 held 64 and now becomes null; row
    // 65 must stay non-null, so each assign changes one bit of the mask.
    rows.assign(63, 0, Variant(std::int32_t{5}));
    rows.assign(64, 0, Variant::Null);
    EXPECT_EQ(rows.value(63, 0), Variant(std::int32_t{5}));
    EXPECT_TRUE(rows.isNull(64, 0));
    EXPECT_FALSE(rows.isNull(65, 0));
}

TEST(RowSet, ColumnWidensRatherThanAlterAValue) {
    struct Case {
        const char* name;
        ColumnKind declared;
        std::function<void(RowSet&)> second;  // the first row always holds 42 or its kind's value
        ColumnKind widened;
        Variant first, secondValue;
    };
    const double big = 5000000000.0;
    // The first row holds 42 or the declared kind's value. The second row's value does not fit the
    // declared kind, so the column must take a wider kind and read both values back unchanged.
    // 5000000000 exceeds 32 bits, so it reads back as the Double 5e9 while the kind stays Integer;
    // a Real turns 42 into 42.0; text turns it into "42"; a Boolean column meeting 2 becomes
    // Integer and its true reads as 1; a Date column meeting "soon" becomes Text and gives back
    // its date as the ISO text.
    const std::vector<Case> cases = {
        {"IntegerPastThirtyTwoBits", ColumnKind::Integer,
         [](RowSet& r) { r.putInteger(5000000000LL); }, ColumnKind::Integer,
         Variant(std::int32_t{42}), Variant(big)},
        {"IntegerColumnMeetsReal", ColumnKind::Integer, [](RowSet& r) { r.putReal(2.5); },
         ColumnKind::Real, Variant(42.0), Variant(2.5)},
        {"IntegerColumnMeetsText", ColumnKind::Integer, [](RowSet& r) { r.putText("abc"); },
         ColumnKind::Text, Variant("42"), Variant("abc")},
        {"BooleanColumnMeetsTwo", ColumnKind::Boolean, [](RowSet& r) { r.putInteger(2); },
         ColumnKind::Integer, Variant(std::int32_t{1}), Variant(std::int32_t{2})},
        {"DateColumnMeetsMalformedText", ColumnKind::Date, [](RowSet& r) { r.putText("soon"); },
         ColumnKind::Text, Variant("2026-12-05"), Variant("soon")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RowSet rows = oneColumn(c.declared);
        rows.beginRow();
        // Picks a first value the declared kind can hold: an ISO date text for Date, 1 for
        // Boolean, 42 otherwise.
        if (c.declared == ColumnKind::Date) {
            rows.putText("2026-12-05");
        } else if (c.declared == ColumnKind::Boolean) {
            rows.putInteger(1);
        } else {
            rows.putInteger(42);
        }
        rows.beginRow();
        c.second(rows);
        EXPECT_EQ(rows.columns()[0].kind, c.widened);
        EXPECT_EQ(rows.value(0, 0), c.first);
        EXPECT_EQ(rows.value(1, 0), c.secondValue);
    }
}

TEST(RowSet, TextsAreSharedButAssignChangesOneCell) {
    RowSet rows = oneColumn(ColumnKind::Text);
    // Three of the four rows hold "Smith". Changing row 1 must not change rows 0 and 3, even if
    // the store keeps each distinct text once.
    for (const char* text : {"Smith", "Smith", "Jones", "Smith"}) {
        rows.beginRow();
        rows.putText(text);
    }
    rows.assign(1, 0, Variant("Brown"));
    std::vector<std::string> read;
    for (std::int32_t i = 0; i < rows.rowCount(); ++i) {
        read.push_back(rows.value(i, 0).asString());
    }
    EXPECT_EQ(read, (std::vector<std::string>{"Smith", "Brown", "Jones", "Smith"}));
}

TEST(TextPool, SameTextGetsTheSameIdThroughEveryGrowth) {
    TextPool pool;
    std::vector<std::int32_t> first;
    // A thousand distinct texts make the pool grow several times. Interning them again in reverse
    // order must give back the same ids, and each id must still return its text.
    for (int i = 0; i < 1000; ++i) {
        first.push_back(pool.intern("name " + std::to_string(i)));
    }
    for (int i = 999; i >= 0; --i) {
        ASSERT_EQ(pool.intern("name " + std::to_string(i)), first[static_cast<std::size_t>(i)]);
        ASSERT_EQ(pool.text(first[static_cast<std::size_t>(i)]), "name " + std::to_string(i));
    }
    // The empty text, new after 1000 other texts, gets id 1000 and keeps it when interned a second
    // time.
    EXPECT_EQ(pool.intern(""), 1000);
    EXPECT_EQ(pool.intern(""), 1000);
}

TEST(RowSet, EveryRowSetHasItsOwnId) {
    // Two recordsets built the same way still get distinct ids.
    EXPECT_NE(oneColumn(ColumnKind::Text).id(), oneColumn(ColumnKind::Text).id());
}

TEST(IsoDateText, ValidTextsParseToDayAndSecond) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<double> serial;
    };
    // Serials count days from 1899-12-30 as day 0, and a time of day is the fraction of a day:
    // 06:00 adds 0.25 and 18:00 adds 0.75. 23:59:59.7 rounds to whole seconds and becomes midnight
    // of the next day, 46362. On negative days the fraction counts forward from midnight, so
    // 1899-12-29 06:00 (day -1) is -1.25. Each valid serial must also survive a round trip through
    // isoDateTimeText.
    const Case cases[] = {
        {"DayZero", "1899-12-30", 0.0},
        {"DayBeforeZero", "1899-12-29", -1.0},
        {"Ordinary", "2026-12-05", 46361.0},
        {"LeapDay", "2024-02-29", 45351.0},
        {"DateTimeWithBlank", "2026-12-05 06:00:00", 46361.25},
        {"DateTimeWithT", "2026-12-05T18:00:00", 46361.75},
        {"FractionRoundsUp", "2026-12-05 23:59:59.7", 46362.0},
        {"BeforeDayZeroCountsTimeForward", "1899-12-29 06:00:00", -1.25},
        {"NoLeapDay", "2026-02-29", std::nullopt},
        {"MonthThirteen", "2026-13-01", std::nullopt},
        {"UsForm", "12/05/2026", std::nullopt},
        {"HourTwentyFour", "2026-12-05 24:00:00", std::nullopt},
        {"TrailingJunk", "2026-12-05 08:00:00x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseIsoDateTime(c.text), c.serial);
        if (c.serial) {
            const std::string text = isoDateTimeText(*c.serial);
            EXPECT_EQ(parseIsoDateTime(text), c.serial) << text;
        }
    }
    // parseIsoDate takes a bare date only, and parseIsoTime requires a two-digit hour; 08:05:09 is
    // 8*3600 + 5*60 + 9 = 29109 seconds.
    EXPECT_EQ(parseIsoDate("2026-12-05"), 46361);
    EXPECT_EQ(parseIsoDate("2026-12-05 00:00:00"), std::nullopt) << "a DATE holds no time";
    EXPECT_EQ(parseIsoTime("08:05:09"), 8 * 3600 + 5 * 60 + 9);
    EXPECT_EQ(parseIsoTime("8:05:09"), std::nullopt);
    EXPECT_EQ(isoTimeText(8 * 3600 + 5 * 60 + 9), "08:05:09");
    EXPECT_EQ(isoDateText(-1), "1899-12-29");
}

// A fraction that rounds up to a whole day is midnight of the next day, later in time on both
// sides of day 0 (whose fraction counts forward from midnight on negative days too).
TEST(IsoDateText, TimeRoundingUpToMidnightIsTheNextDay) {
    // 0.7 second short of a whole day, so rounding to whole seconds reaches 86400 seconds. For -1
    // - AlmostADay, the fraction counts from day -1's midnight, so the result is midnight of day
    // 0, 1899-12-30.
    constexpr double AlmostADay = 86399.7 / 86400;
    struct Case {
        const char* name;
        double serial;
        const char* text;
    };
    const Case cases[] = {
        {"AfterDayZero", 46361.0 + AlmostADay, "2026-12-06 00:00:00"},
        {"OnDayZero", AlmostADay, "1899-12-31 00:00:00"},
        {"BeforeDayZero", -1.0 - AlmostADay, "1899-12-30 00:00:00"},
        {"TwoDaysBeforeDayZero", -2.0 - AlmostADay, "1899-12-29 00:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isoDateTimeText(c.serial), c.text);
    }
}

TEST(IsoDateText, YearsOutsideTheClassicRangeAreNoDates) {
    // Years before 100 are refused; 100-01-01 must match the day number DateTime gives, and
    // 9999-12-31 is day 2958465.
    EXPECT_EQ(parseIsoDate("0099-12-31"), std::nullopt);
    EXPECT_EQ(parseIsoDate("0100-01-01"), DateTime::fromDate(100, 1, 1).dayNumber());
    EXPECT_EQ(parseIsoDate("9999-12-31"), 2958465);
}

}  // namespace
}  // namespace esd::data
