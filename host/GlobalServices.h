#pragma once
// The host suite's services object (the "GIC" of IGlobal): everything the component asks of the
// practice application. The host implements it (the suite's PracticeServices is the reference
// implementation over the practice database) and hands it over through IGlobalHelper.
//
// All calls happen on the user-interface thread. Failures of the database reach the caller as
// esd::data::DataError.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

class QWidget;

namespace esd::data {
class Connection;
class Database;
class Recordset;
}  // namespace esd::data

namespace esd {

class GlobalServices : public Object {
public:
    ~GlobalServices() override = default;

    // The open session every recordset and statement of the component uses.
    virtual std::shared_ptr<data::Connection> Connection() = 0;
    // After it, reads on the connection see every committed change.
    virtual void RefreshConnection(const std::shared_ptr<data::Connection>& connection) = 0;
    // A database object on the same data.
    virtual std::shared_ptr<data::Database> Database() = 0;
    // The current office's number (TimTable.OffLocID).
    virtual std::int32_t OfficeLocationID() = 0;

    // Owner window of the component's dialogs; may be null.
    virtual QWidget* HostForm() = 0;
    virtual void SetHostForm(QWidget* form) = 0;

    // Name parts of a person: [0] last, [1] first, [2] middle, [3] title, [4] display name
    // ("First Last"). Unknown person: five empty texts.
    virtual std::vector<std::string> PersonName(std::int32_t pid) = 0;
    virtual std::string LoginUser() = 0;
    // The stored value of section/key for the current office, or defaultValue when none is
    // stored. kind 1 reads a number, 2 a text.
    virtual Variant OfficeSetting(const std::string& section, const std::string& key,
                                  std::int32_t kind, const Variant& defaultValue,
                                  std::int32_t reserved1, std::int32_t reserved2) = 0;
    // The current date and time (flag -1: date and time together).
    virtual DateTime CurrentDateTime(std::int32_t flag) = 0;
    // The host application's folder, ending with a path separator.
    virtual std::string ApplicationFolder() = 0;

    // The host's shared table-type recordset on "PaTable"; null until someone stores one.
    virtual std::shared_ptr<data::Recordset> PersonTable() = 0;
    virtual void SetPersonTable(std::shared_ptr<data::Recordset> table) = 0;
    // The database object that holds "PaTable".
    virtual std::shared_ptr<data::Database> PersonDatabase() = 0;
    // The person's name as shown in prompts ("First Last").
    virtual std::string PersonFullName(const std::shared_ptr<data::Recordset>& personTable,
                                       std::int32_t pid, std::int32_t options) = 0;
    // Not 0 when the user may choose clock-out reasons of every category.
    virtual std::int32_t AllReasonsRight(const std::string& user) = 0;
    // The schedule row that applies to the employee on the date: found flag (not 0 = found) and
    // an open recordset positioned on that row, which the caller closes.
    struct ScheduleLookup {
        std::int32_t found = 0;
        std::shared_ptr<data::Recordset> row;
    };
    virtual ScheduleLookup EmployeeSchedule(std::int32_t pid, DateTime workDate) = 0;
    // Item n (1-based) of a delimited list as text; "" past the last item.
    virtual std::string ListItem(const std::string& list, const std::string& delimiter,
                                 std::int32_t n, std::int32_t options) = 0;

    // True: a printer is found by its name alone; False: its port must match too.
    virtual bool PrinterMatchByNameOnly() = 0;
    // The suite edition: True selects the help file "KTS.CHM", False "RUVUZAD.IRO".
    virtual bool SuiteEditionSwitch() = 0;
};

}  // namespace esd
