/*
 * Implements the host services over the practice database. The constructor checks and normalises
 * the configuration and builds the one Database that both Database and PersonDatabase return.
 * Settings, names, rights and schedules are each read by a fresh parameterised query, closed
 * before returning, except the schedule row, which goes to the caller. storedSetting feeds
 * OfficeSetting and both switches, and PersonFullName falls back to PersonName. The host form is
 * held through a QPointer, so HostForm gives null once that widget is destroyed.
 */
#include "suite/PracticeServices.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <stdexcept>

#include "platform/data/Connection.h"
#include "platform/data/Database.h"
#include "platform/data/Recordset.h"
#include "platform/values/Vb.h"
#include "suite/PracticeRights.h"

namespace esd::suite {

namespace {

DateTime systemLocalTime() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets below; the time is cut to
    // whole seconds.
    localtime_r(&now, &local);
    return DateTime::fromDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                  local.tm_hour, local.tm_min, local.tm_sec);
}

std::string lowerCase(std::string text) {
    // Each byte goes through unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a signed char holding a non-ASCII byte would give.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string textOf(const Variant& value) {
    // Null and Empty both give "", so a missing column reads as blank text rather than going
    // through vb::toText.
    return value.isNull() || value.isEmpty() ? std::string() : vb::toText(value);
}

std::string displayName(const std::string& first, const std::string& last) {
    // ("Ann", "") gives "Ann", ("Ann", "Lee") gives "Ann Lee", and two empty parts give "".
    if (first.empty() || last.empty()) {
        return first + last;
    }
    return first + " " + last;
}

// Name parts of a person row: last, first, middle, title, display name.
std::vector<std::string> namePartsAt(const data::Recordset& persons, std::int32_t row) {
    auto part = [&](const char* column) {
        // Each part is trimmed, so a blank or Null column yields "", and the display name is built
        // from the trimmed first and last names.
        return vb::trim(textOf(persons.valueAt(row, persons.fieldIndex(column))));
    };
    std::vector<std::string> parts{part("pLasNam"), part("pFirNam"), part("pMidNam"), part("pTit")};
    parts.push_back(displayName(parts[1], parts[0]));
    return parts;
}

// A stored number: whole numbers as Long, others as Double; std::nullopt when not a number.
std::optional<Variant> numberFrom(const std::string& stored) {
    const std::string text = vb::trim(stored);
    if (text.empty()) {
        return std::nullopt;
    }
    double number = 0.0;
    // from_chars in general format takes "12", "1.5" and "1e3" but no leading '+' or hex prefix.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // "12px" parses 12 but stops early and is refused; "inf" and "nan" parse but are refused as
    // not finite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    // "3.0" gives Long 3, while "2.5" and "3000000000" (beyond 32 bits) stay Double.
    const bool whole = number == std::trunc(number) &&
                       number >= std::numeric_limits<std::int32_t>::min() &&
                       number <= std::numeric_limits<std::int32_t>::max();
    return whole ? Variant(static_cast<std::int32_t>(number)) : Variant(number);
}

}  // namespace

PracticeServices::PracticeServices(PracticeConfig config) : m_config(std::move(config)) {
    // The config has already been moved in, so the check reads the member.
    if (!m_config.connection) {
        throw std::invalid_argument("PracticeServices needs a database connection");
    }
    if (!m_config.applicationFolder.empty() && m_config.applicationFolder.back() != '/') {
        // "/opt/app" becomes "/opt/app/"; an empty folder stays empty.
        m_config.applicationFolder += '/';
    }
    m_database = std::make_shared<data::Database>(m_config.connection);
}

PracticeServices::PracticeServices(std::shared_ptr<data::Connection> connection,
                                   std::int32_t officeLocationID, std::string loginUser,
                                   std::string applicationFolder)
    : PracticeServices(PracticeConfig{std::move(connection), officeLocationID, std::move(loginUser),
                                      std::move(applicationFolder)}) {}

void PracticeServices::setClock(Clock clock) {
    m_clock = std::move(clock);
}

std::shared_ptr<data::Connection> PracticeServices::Connection() {
    return m_config.connection;
}

void PracticeServices::RefreshConnection(const std::shared_ptr<data::Connection>& connection) {
    if (connection) {
        connection->refresh();
    }
}

std::shared_ptr<data::Database> PracticeServices::Database() {
    return m_database;
}

std::int32_t PracticeServices::OfficeLocationID() {
    return m_config.officeLocationID;
}

QWidget* PracticeServices::HostForm() {
    return m_hostForm.data();
}

void PracticeServices::SetHostForm(QWidget* form) {
    m_hostForm = form;
}

std::vector<std::string> PracticeServices::PersonName(std::int32_t pid) {
    const Variant params[] = {pid};
    auto person = m_config.connection->openRecordset(
        "SELECT pLasNam, pFirNam, pMidNam, pTit FROM PaTable WHERE PID = ?",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified, params);
    // The result always has five entries, five empty strings when no row matches, so callers may
    // index 4 unconditionally.
    std::vector<std::string> parts =
        person->eof() ? std::vector<std::string>(5) : namePartsAt(*person, 0);
    person->close();
    return parts;
}

std::string PracticeServices::LoginUser() {
    return m_config.loginUser;
}

Variant PracticeServices::storedSetting(const std::string& section, const std::string& key) {
    const Variant params[] = {section, key, m_config.officeLocationID};
    auto rows = m_config.connection->openRecordset(
        "SELECT OfsOffLocID, OfsVal FROM OfsTable "
        "WHERE OfsSec = ? AND OfsKey = ? AND OfsOffLocID IN (?, 0)",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified, params);
    Variant found = Variant::Null;
    // Rows come in no set order: an office-0 row is kept only until the current office's row
    // appears, which replaces it and ends the loop. With office 0 itself, its first row wins.
    for (std::int32_t row = 0; row < rows->recordCount(); ++row) {
        const bool ownOffice = vb::toLong(rows->valueAt(row, 0)) == m_config.officeLocationID;
        if (ownOffice || found.isNull()) {
            found = rows->valueAt(row, 1);
        }
        if (ownOffice) {
            break;
        }
    }
    rows->close();
    return found;
}

Variant PracticeServices::OfficeSetting(const std::string& section, const std::string& key,
                                        std::int32_t kind, const Variant& defaultValue,
                                        std::int32_t, std::int32_t) {
    // A Null result means no row, so the default applies before kind is looked at.
    const Variant stored = storedSetting(section, key);
    if (stored.isNull()) {
        return defaultValue;
    }
    if (kind == 1) {
        // Stored " 7 " gives Long 7; stored "abc" gives defaultValue.
        return numberFrom(textOf(stored)).value_or(defaultValue);
    }
    return Variant(textOf(stored));
}

DateTime PracticeServices::CurrentDateTime(std::int32_t flag) {
    // The injected clock, when set, replaces the system time for every flag.
    const DateTime now = m_clock ? m_clock() : systemLocalTime();
    switch (flag) {
        case 1:
            return now.datePart();
        case 2:
            return now.timePart();
        default:
            return now;
    }
}

std::string PracticeServices::ApplicationFolder() {
    return m_config.applicationFolder;
}

std::shared_ptr<data::Recordset> PracticeServices::PersonTable() {
    return m_personTable;
}

void PracticeServices::SetPersonTable(std::shared_ptr<data::Recordset> table) {
    m_personTable = std::move(table);
}

std::shared_ptr<data::Database> PracticeServices::PersonDatabase() {
    return m_database;
}

std::string PracticeServices::PersonFullName(const std::shared_ptr<data::Recordset>& personTable,
                                             std::int32_t pid, std::int32_t) {
    if (personTable && personTable->isOpen()) {
        const std::int32_t pidField = personTable->fieldIndex("PID");
        // Without a PID column pidField is -1 and the scan is skipped; rows with a Null PID are
        // passed over.
        for (std::int32_t row = 0; pidField >= 0 && row < personTable->recordCount(); ++row) {
            const Variant value = personTable->valueAt(row, pidField);
            if (!value.isNull() && vb::toLong(value) == pid) {
                return namePartsAt(*personTable, row)[4];
            }
        }
    }
    // A person found nowhere gives "", the empty display name of PersonName.
    return PersonName(pid)[4];
}

std::int32_t PracticeServices::userRight(const std::string& user, const std::string& right) {
    // The name is lowered here and compared with LOWER(UsrNam), so "Admin" and "admin" find the
    // same user.
    const Variant params[] = {lowerCase(user), right};
    auto rows = m_config.connection->openRecordset(
        "SELECT UsrRigTable.UsrRigVal FROM UsrRigTable "
        "INNER JOIN UsrTable ON UsrTable.UsrID = UsrRigTable.UsrRigUsrID "
        "WHERE LOWER(UsrTable.UsrNam) = ? AND UsrRigTable.UsrRigNam = ?",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified, params);
    // Only the first matching row is read.
    const std::int32_t value = rows->eof() ? 0 : vb::toLong(rows->value(0));
    rows->close();
    return value;
}

std::int32_t PracticeServices::AllReasonsRight(const std::string& user) {
    // Any nonzero value counts as granted, a negative one too.
    return userRight(user, RightAllReasons) != 0 ? -1 : 0;
}

GlobalServices::ScheduleLookup PracticeServices::EmployeeSchedule(std::int32_t pid,
                                                                  DateTime workDate) {
    const Variant params[] = {pid, workDate.datePart()};
    // A Static cursor makes isEmpty and moveFirst available; ties on EBEffDat go to the highest
    // EBID.
    auto row = m_config.connection->openRecordset(
        "SELECT * FROM EBTable WHERE EBPid = ? AND EBEffDat <= ? "
        "ORDER BY EBEffDat DESC, EBID DESC LIMIT 1",
        data::CursorType::Static, data::LockType::ReadOnly, data::adCmdUnspecified, params);
    if (row->isEmpty()) {
        row->close();
        return {};
    }
    row->moveFirst();
    // The recordset stays open and goes to the caller along with the 1.
    return {1, row};
}

std::string PracticeServices::ListItem(const std::string& list, const std::string& delimiter,
                                       std::int32_t n, std::int32_t) {
    if (n < 1 || delimiter.empty()) {
        return {};
    }
    // Trace for ",a,,b" with ",": start is 1; item 1 is "a", item 2 is "" and item 3 is "b"; for
    // item 4 the search past "b" finds nothing, so "" comes back.
    std::size_t start = list.compare(0, delimiter.size(), delimiter) == 0 ? delimiter.size() : 0;
    // A list that is only the delimiter has no items.
    if (start >= list.size() && start > 0) {
        return {};
    }
    // An empty list gives "" for item 1 as well, since find fails and substr from 0 is empty.
    for (std::int32_t item = 1;; ++item) {
        const std::size_t end = list.find(delimiter, start);
        if (item == n) {
            return list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
        if (end == std::string::npos) {
            return {};
        }
        start = end + delimiter.size();
    }
}

bool PracticeServices::switchSetting(const char* key) {
    const Variant stored = storedSetting(SuiteSection, key);
    if (stored.isNull()) {
        // A missing setting is on.
        return true;
    }
    const std::string text = lowerCase(vb::trim(textOf(stored)));
    const std::optional<Variant> number = numberFrom(text);
    // A number is on when nonzero ("0" off, "2" on); any other text is on only for "true" or "yes"
    // in any case, so "on" is off.
    return number ? vb::toDouble(*number) != 0.0 : text == "true" || text == "yes";
}

bool PracticeServices::PrinterMatchByNameOnly() {
    return switchSetting(PrinterMatchNameOnlyKey);
}

bool PracticeServices::SuiteEditionSwitch() {
    return switchSetting(SuiteEditionKey);
}

}  // namespace esd::suite
