#pragma once
// The host suite's services object over the practice database (the GIC the component calls).
//
// The host configures it: the database connection, the current office, the logged-in user and
// the application folder. Nothing else is built in: users, rights, office settings, persons and
// schedules are read from the practice database (PracticeSchema.h), freshly on every call.
//
// Choices where the component leaves the inner working open:
//  - OfficeSetting: OfsTable row of the current office, else the practice-wide row (office 0),
//    else the default. Kind 1 reads the stored text as a number (a Long when whole, else a
//    Double; a text that is no number gives the default), any other kind returns the text.
//  - PersonName / PersonFullName: PaTable's pLasNam, pFirNam, pMidNam, pTit; the display name is
//    "First Last" (one of them alone when the other is empty). PersonFullName looks the person up
//    in the given table recordset without moving it, and in the database when the recordset is
//    null or does not hold the person (it may predate the person's row).
//  - AllReasonsRight: the user's TIMECARD_ALL_REASONS right (PracticeRights.h), -1 when granted,
//    0 otherwise or for an unknown user; user names compare without regard to case.
//  - EmployeeSchedule: the EBTable row of the person with the latest EBEffDat on or before the
//    date; rows that start later are not yet in force.
//  - ListItem: the items are the texts between delimiters; a leading delimiter is skipped, so
//    item n of "," + list is the n-th item of the list. Items are returned as stored (no trim).
//    n below 1, past the last item, or an empty delimiter gives "". options is ignored.
//  - CurrentDateTime: flag 1 the date alone, 2 the time of day alone, any other flag (the
//    component passes -1) both; from a settable clock, the system's local time by default.
//  - The printer-matching and suite-edition switches are office settings of section
//    SUITE_SETUP (PracticeRights.h), both True when nothing is stored.
//
// Threading: like the connection it holds, one object belongs to one thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QPointer>
#include <QWidget>

#include "host/GlobalServices.h"

namespace esd::suite {

struct PracticeConfig {
    std::shared_ptr<data::Connection> connection;  // required
    std::int32_t officeLocationID = 1;
    std::string loginUser;
    std::string applicationFolder;  // a trailing separator is added when missing
};

class PracticeServices : public GlobalServices {
public:
    using Clock = std::function<DateTime()>;

    // Throws std::invalid_argument without a connection.
    explicit PracticeServices(PracticeConfig config);
    PracticeServices(std::shared_ptr<data::Connection> connection, std::int32_t officeLocationID,
                     std::string loginUser = {}, std::string applicationFolder = {});

    // For tests and for a host that runs on another clock; an empty function restores the
    // system clock.
    void setClock(Clock clock);
    void setOfficeLocationID(std::int32_t office) { m_config.officeLocationID = office; }
    void setLoginUser(std::string user) { m_config.loginUser = std::move(user); }

    // A right of a user from UsrRigTable: its value, 0 when not granted or the user is unknown.
    std::int32_t userRight(const std::string& user, const std::string& right);

    // --- GlobalServices ---
    std::shared_ptr<data::Connection> Connection() override;
    void RefreshConnection(const std::shared_ptr<data::Connection>& connection) override;
    std::shared_ptr<data::Database> Database() override;
    std::int32_t OfficeLocationID() override;
    QWidget* HostForm() override;
    void SetHostForm(QWidget* form) override;
    std::vector<std::string> PersonName(std::int32_t pid) override;
    std::string LoginUser() override;
    Variant OfficeSetting(const std::string& section, const std::string& key, std::int32_t kind,
                          const Variant& defaultValue, std::int32_t reserved1,
                          std::int32_t reserved2) override;
    DateTime CurrentDateTime(std::int32_t flag) override;
    std::string ApplicationFolder() override;
    std::shared_ptr<data::Recordset> PersonTable() override;
    void SetPersonTable(std::shared_ptr<data::Recordset> table) override;
    std::shared_ptr<data::Database> PersonDatabase() override;
    std::string PersonFullName(const std::shared_ptr<data::Recordset>& personTable,
                               std::int32_t pid, std::int32_t options) override;
    std::int32_t AllReasonsRight(const std::string& user) override;
    ScheduleLookup EmployeeSchedule(std::int32_t pid, DateTime workDate) override;
    std::string ListItem(const std::string& list, const std::string& delimiter, std::int32_t n,
                         std::int32_t options) override;
    bool PrinterMatchByNameOnly() override;
    bool SuiteEditionSwitch() override;

private:
    // The stored text of a setting (current office first, then office 0); null when none.
    Variant storedSetting(const std::string& section, const std::string& key);
    bool switchSetting(const char* key);

    PracticeConfig m_config;
    std::shared_ptr<data::Database> m_database;
    std::shared_ptr<data::Recordset> m_personTable;
    QPointer<QWidget> m_hostForm;
    Clock m_clock;
};

}  // namespace esd::suite
