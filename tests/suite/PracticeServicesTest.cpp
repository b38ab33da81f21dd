// The services object over a seeded practice: persons, settings, schedules, rights, switches, and
// the operations that need no data (list items, the clock, the host form).
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Database.h"
#include "suite/PracticeRights.h"
#include "suite/PracticeSeeder.h"
#include "suite/PracticeServices.h"
#include "tests/suite/SuiteDatabase.h"

namespace esd::test {
namespace {

// The seeder is given this as its last day, and the schedule cases build their dates from its day
// number, so changing it changes which seeded rows those cases meet.
const DateTime LastDay = DateTime::fromDate(2026, 12, 11);

// Each test gets a fresh database on the backend named by the test parameter, with the practice
// schema created by SuiteDatabase and then the seeded data added by the constructor below.
class PracticeServicesTest : public SuiteDatabase {
protected:
    // The base constructor has already created the tables when this body runs, so seeding can
    // write into them; every case then starts from the same seven days of data ending on LastDay.
    PracticeServicesTest() {
        suite::SeedOptions options;
        options.lastDay = LastDay;
        options.days = 7;
        suite::PracticeSeeder(options).seed(connection());
    }

    // The folder is passed without a trailing slash; the connection test expects ApplicationFolder
    // to hand it back with one appended, "/opt/practice/".
    suite::PracticeServices servicesFor(std::int32_t office) {
        return suite::PracticeServices(sharedConnection(), office, "kpatel", "/opt/practice");
    }

    // Office 0 is the practice-wide row that an office without its own row falls back to, as the
    // settings and switch tests show.
    void storeSetting(std::int32_t office, const char* section, const char* key,
                      const char* value) {
        const Variant params[] = {office, section, key, value};
        connection().execute(
            "INSERT INTO OfsTable (OfsOffLocID, OfsSec, OfsKey, OfsVal) VALUES (?, ?, ?, ?)",
            params);
    }

    // Members are initialised after the base and before the constructor body, so these services
    // exist before seeding runs; the tests only work because the services read the tables when
    // called, not when built.
    suite::PracticeServices m_services = servicesFor(1);
};

// PersonName answers five strings: last name, first name, middle initial, title, then "first last"
// as the display name; a missing part is an empty string, and an unknown id still gives five empty
// strings rather than an empty vector.
TEST_P(PracticeServicesTest, PersonNameGivesThePartsAndTheDisplayName) {
    // A person with only a last name, so the display name must come out as the last name alone,
    // with no leading blank.
    connection().execute("INSERT INTO PaTable (PID, pLasNam) VALUES (77, 'Cher')");
    struct Case {
        const char* name;
        std::int32_t pid;
        std::vector<std::string> parts;
    };
    const std::vector<Case> cases = {
        {"EveryPart", 1001, {"Morgan", "Diane", "R", "Dr.", "Diane Morgan"}},
        {"NoMiddleName", 1002, {"Patel", "Kiran", "", "Ms.", "Kiran Patel"}},
        {"LastNameAlone", 77, {"Cher", "", "", "", "Cher"}},
        {"UnknownPerson", 999999, {"", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_services.PersonName(c.pid), c.parts);
    }
}

// PersonFullName is given an open table but must neither move its cursor nor depend on what that
// table already holds.
TEST_P(PracticeServicesTest, PersonFullNameReadsTheTableOrFallsBackToTheDatabase) {
    // As the control opens it: "PaTable" as a table on the person database.
    m_services.SetPersonTable(
        m_services.PersonDatabase()->openRecordset("PaTable", data::OpenType::Table));
    auto table = m_services.PersonTable();
    ASSERT_TRUE(table);
    table->moveFirst();
    EXPECT_EQ(m_services.PersonFullName(table, 1004, 0), "Robert Chen");
    EXPECT_EQ(table->currentRow(), 0) << "the shared table must not be moved";

    // A person added after the table was opened is still found.
    connection().execute("INSERT INTO PaTable (PID, pLasNam, pFirNam) VALUES (88, 'Ito', 'Ken')");
    // Row 88 was committed after the table was opened; finding it shows the lookup is not limited
    // to the rows the open table already saw.
    EXPECT_EQ(m_services.PersonFullName(table, 88, 0), "Ken Ito");
    // With no table the name comes from the person database; an id with no row gives an empty
    // string.
    EXPECT_EQ(m_services.PersonFullName(nullptr, 1005, 0), "Amaka Okafor");
    EXPECT_EQ(m_services.PersonFullName(nullptr, 424242, 0), "");
}

// Kind 1 asks for a number and kind 2 for text; the value is looked up for the services' own
// office, then for office 0, and the fallback is returned when neither has the key or the stored
// text is not a number for kind 1.
TEST_P(PracticeServicesTest, OfficeSettingStoredForTheOfficeThePracticeOrDefault) {
    storeSetting(1, "KTS_OFFICE_SETUP", "OFFICE_LUNCH_MINUTES", "45");
    storeSetting(0, "KTS_OFFICE_SETUP", "OFFICE_LUNCH_MINUTES", "30");
    storeSetting(0, "KTS_OFFICE_SETUP", "OFFICE_BREAK_HOURS", "0.25");
    // Blanks around a value above 2147483647: it is expected back as the double 3e9, so the number
    // kind trims the text and does not force a 32-bit integer.
    storeSetting(0, "KTS_OFFICE_SETUP", "OFFICE_YEARLY_SECONDS", " 3000000000 ");
    // The text "nan" is not accepted as a number, so the number kind answers the fallback.
    storeSetting(0, "KTS_OFFICE_SETUP", "OFFICE_ROOMS", "nan");
    // Office 2 has no lunch row of its own, so it reads 30 from the office-0 row while office 1
    // reads its own 45.
    suite::PracticeServices riverside = servicesFor(2);
    const Variant fallback("9:00:00 AM");
    struct Case {
        const char* name;
        suite::PracticeServices* services;
        const char* key;
        std::int32_t kind;
        Variant expected;
    };
    const std::vector<Case> cases = {
        {"StoredForThisOffice", &m_services, "OFFICE_START_TIME_1", 2, Variant("8:00:00 AM")},
        {"StoredForAnotherOfficeOnly", &riverside, "OFFICE_START_TIME_5", 2, fallback},
        {"NotStoredAnywhere", &m_services, "OFFICE_START_TIME_0", 2, fallback},
        {"OfficeOverridesPractice", &m_services, "OFFICE_LUNCH_MINUTES", 1,
         Variant(std::int32_t{45})},
        {"PracticeWideValue", &riverside, "OFFICE_LUNCH_MINUTES", 1, Variant(std::int32_t{30})},
        {"NumberWithFraction", &m_services, "OFFICE_BREAK_HOURS", 1, Variant(0.25)},
        {"NumberKindOnText", &m_services, "OFFICE_START_TIME_1", 1, fallback},
        {"NumberBeyondLong", &m_services, "OFFICE_YEARLY_SECONDS", 1, Variant(3e9)},
        {"NumberKindOnNaN", &m_services, "OFFICE_ROOMS", 1, fallback},
        {"TextKindOnNumber", &m_services, "OFFICE_LUNCH_MINUTES", 2, Variant("45")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.services->OfficeSetting("KTS_OFFICE_SETUP", c.key, c.kind, fallback, 0, 0),
                  c.expected);
    }
}

// The row in force is the one of that person with the latest start on or before the date; a row
// starting after the date is ignored, and a date before every start finds nothing.
TEST_P(PracticeServicesTest, EmployeeScheduleChoosesTheRowInForceOnTheDate) {
    struct Case {
        const char* name;
        std::int32_t pid;
        DateTime date;
        const char* mondayStart;  // nullptr: no row applies
    };
    const std::vector<Case> cases = {
        {"NewestRowSinceItsStart", 1005, LastDay, "9:00:00 AM"},
        {"OlderRowBeforeTheChange", 1005, DateTime::fromDate(2025, 10, 1), "8:00:00 AM"},
        {"ChangeOnItsFirstDay", 1005, DateTime::fromDayAndSecond(LastDay.dayNumber() - 365, 0),
         "9:00:00 AM"},
        {"FutureRowNotYetInForce", 1009, LastDay, "8:00:00 AM"},
        {"FutureRowOnceStarted", 1009, DateTime::fromDayAndSecond(LastDay.dayNumber() + 30, 0),
         "10:00:00 AM"},
        {"EmployeeWithoutSchedule", 1006, LastDay, nullptr},
        {"BeforeTheFirstRow", 1001, DateTime::fromDate(2015, 1, 5), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A found lookup carries an open recordset on the chosen row; each one is closed below
        // once read.
        const GlobalServices::ScheduleLookup lookup = m_services.EmployeeSchedule(c.pid, c.date);
        if (c.mondayStart == nullptr) {
            EXPECT_EQ(lookup.found, 0);
            EXPECT_FALSE(lookup.row);
            continue;
        }
        ASSERT_NE(lookup.found, 0);
        ASSERT_TRUE(lookup.row);
        EXPECT_EQ(vb::toText(lookup.row->value("EBWorStaTim1")), c.mondayStart);
        EXPECT_EQ(vb::toLong(lookup.row->value("EBPid")), c.pid);
        lookup.row->close();
    }
}

// AllReasonsRight answers in the Basic manner, -1 for granted and 0 otherwise, and matches the
// user name without regard to case; an unknown or empty name is simply 0.
TEST_P(PracticeServicesTest, AllReasonsRightFromTheUsersRights) {
    struct Case {
        const char* name;
        const char* user;
        std::int32_t expected;
    };
    const std::vector<Case> cases = {
        {"Granted", "dmorgan", -1},       {"NameInAnotherCase", "DMorgan", -1},
        {"OtherRightsOnly", "kpatel", 0}, {"NoRights", "lnguyen", 0},
        {"UnknownUser", "nobody", 0},     {"EmptyName", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_services.AllReasonsRight(c.user), c.expected);
    }
    // userRight for a single right answers 1 or 0 rather than -1.
    EXPECT_EQ(m_services.userRight("rchen", suite::RightDeleteRow), 1);
    EXPECT_EQ(m_services.userRight("kpatel", suite::RightDeleteRow), 0);
}

// Both switches come from settings rows; an office-1 row turns the edition switch off for office 1
// only, and with no rows at all both read as on.
TEST_P(PracticeServicesTest, SuiteSwitchesFromThePracticeAndOfficeOverrides) {
    EXPECT_TRUE(m_services.PrinterMatchByNameOnly());
    EXPECT_TRUE(m_services.SuiteEditionSwitch());
    storeSetting(1, suite::SuiteSection, suite::SuiteEditionKey, "0");
    // The printer switch's existing rows are rewritten in place; the text "False" is then read as
    // off.
    connection().execute(
        "UPDATE OfsTable SET OfsVal = 'False' WHERE OfsKey = 'PRINTER_MATCH_NAME_ONLY'");
    EXPECT_FALSE(m_services.SuiteEditionSwitch());
    EXPECT_FALSE(m_services.PrinterMatchByNameOnly());
    // Office 2 has no override of its own, so it still sees the edition switch on.
    EXPECT_TRUE(servicesFor(2).SuiteEditionSwitch());
    // Nothing stored at all: both switches are on.
    connection().execute("DELETE FROM OfsTable");
    EXPECT_TRUE(m_services.PrinterMatchByNameOnly());
    EXPECT_TRUE(m_services.SuiteEditionSwitch());
}

// The services hand back the very connection they were built with, and Database and PersonDatabase
// are one object on it.
TEST_P(PracticeServicesTest, ConnectionDatabaseAndRefreshShareOneSession) {
    EXPECT_EQ(m_services.Connection(), sharedConnection());
    EXPECT_EQ(m_services.Database()->connection(), sharedConnection());
    EXPECT_EQ(m_services.PersonDatabase(), m_services.Database());
    EXPECT_EQ(m_services.OfficeLocationID(), 1);
    EXPECT_EQ(m_services.LoginUser(), "kpatel");
    EXPECT_EQ(m_services.ApplicationFolder(), "/opt/practice/");

    // A change committed by another workstation is seen after RefreshConnection.
    auto other = database().connect();
    other->execute("INSERT INTO PaTable (PID, pLasNam, pFirNam) VALUES (66, 'Berg', 'Ola')");
    m_services.RefreshConnection(m_services.Connection());
    EXPECT_EQ(m_services.PersonName(66)[4], "Ola Berg");
}

// Every test above runs once for each backend in AllBackends, named by BackendName.
INSTANTIATE_TEST_SUITE_P(Engines, PracticeServicesTest, AllBackends, BackendName());

// Operations that read no practice data; the services still need a connection.
class PracticeServicesWithoutData : public ::testing::Test {
protected:
    // Declared before m_services, so it is constructed first and connect() is valid in the next
    // member's initialiser; no tables are created for these tests.
    TestDatabase m_database{Backend::SQLite};
    suite::PracticeServices m_services{m_database.connect(), 1};
};

// Items are counted from 1 and one leading delimiter is skipped, so ",11,3,2" and "11,3,2" both
// give "2" for item 3; item 0, an item past the end, an empty list or an empty delimiter give an
// empty string, and blanks inside an item are kept.
TEST_F(PracticeServicesWithoutData, ListItemCountsItemsAfterALeadingDelimiter) {
    struct Case {
        const char* name;
        const char* list;
        const char* delimiter;
        std::int32_t n;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"FirstOfPlainList", "11,3,2", ",", 1, "11"},
        {"LastOfPlainList", "11,3,2", ",", 3, "2"},
        {"PastTheLast", "11,3,2", ",", 4, ""},
        {"LeadingDelimiterFirst", ",11,3,2", ",", 1, "11"},
        {"LeadingDelimiterLast", ",11,3,2", ",", 3, "2"},
        {"LeadingDelimiterPastTheLast", ",11,3,2", ",", 4, ""},
        {"SingleItem", ",21", ",", 1, "21"},
        {"DelimiterAlone", ",", ",", 1, ""},
        {"EmptyList", "", ",", 1, ""},
        {"EmptyItemInside", "1,,2", ",", 2, ""},
        {"BlanksKept", ", 4 ,5", ",", 1, " 4 "},
        {"ItemZero", "11,3", ",", 0, ""},
        {"LongerDelimiter", "a;;b;;c", ";;", 2, "b"},
        {"EmptyDelimiter", "a,b", "", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_services.ListItem(c.list, c.delimiter, c.n, 0), c.expected);
    }
}

TEST_F(PracticeServicesWithoutData, CurrentDateTimeFromTheInjectedClockByFlag) {
    const DateTime now = DateTime::fromDateTime(2026, 12, 11, 14, 5, 9);
    // setClock replaces the time source; flag -1 answers date and time, 1 the date alone, 2 the
    // time of day alone.
    m_services.setClock([now] { return now; });
    EXPECT_EQ(m_services.CurrentDateTime(-1), now);
    EXPECT_EQ(m_services.CurrentDateTime(1), DateTime::fromDate(2026, 12, 11));
    EXPECT_EQ(m_services.CurrentDateTime(2), DateTime::fromTime(14, 5, 9));

    // An empty function brings back the real clock; only a lower bound on the year can be checked
    // since the real time is not fixed.
    m_services.setClock({});
    EXPECT_GE(m_services.CurrentDateTime(-1).year(), 2024);
}

// The services do not own the widget; once it is destroyed HostForm answers null instead of the
// stale pointer.
TEST_F(PracticeServicesWithoutData, HostFormIsForgottenWhenTheWindowGoes) {
    EXPECT_EQ(m_services.HostForm(), nullptr);
    auto form = std::make_unique<QWidget>();
    m_services.SetHostForm(form.get());
    EXPECT_EQ(m_services.HostForm(), form.get());
    form.reset();
    EXPECT_EQ(m_services.HostForm(), nullptr);
}

TEST_F(PracticeServicesWithoutData, NeedsAConnection) {
    // A null connection is refused at construction with std::invalid_argument.
    EXPECT_THROW(suite::PracticeServices(nullptr, 1), std::invalid_argument);
}

}  // namespace
}  // namespace esd::test
