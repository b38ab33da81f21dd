/*
 * Category captions and tooltips are found by code in a fixed table. ReasonCatalogue builds each
 * ReaTable statement as text and opens it either as a snapshot on the services' Database or as a
 * static read-only recordset on their Connection. countQualifying and fillReasonList close their
 * recordsets through ClosingRecordset, while the open* methods hand theirs to the caller.
 * saveDisplayOrder is the only writer: it runs parameterised updates in a single transaction and
 * then gives the database idle time.
 */
#include "reasons/ReasonCatalogue.h"

#include <algorithm>
#include <array>
#include <utility>

#include "host/GlobalServices.h"
#include "platform/data/Connection.h"
#include "platform/data/Database.h"
#include "platform/data/Recordset.h"
#include "platform/data/Transaction.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "reasons/ReasonList.h"
#include "timecard/ClosingRecordset.h"

namespace esd {

namespace reasontype {

namespace {

// The order of this table does not matter, because caption searches it by code; each caption
// begins with the '&' of its accelerator.
constexpr std::array<std::pair<std::int32_t, std::string_view>, 7> Captions{{
    {EndOfDay, "&End of Day"},
    {ClockOut, "&Clock Out"},
    {Vacation, "&Vacation"},
    {Sick, "&Sick"},
    {Personal, "&Personal"},
    {Business, "&Business"},
    {AdditionalPayroll, "&Additional Payroll"},
}};

}  // namespace

// A linear search by code; a code that is not in the table gives an empty string.
std::string caption(std::int32_t code) {
    const auto* found = std::find_if(Captions.begin(), Captions.end(),
                                     [code](const auto& entry) { return entry.first == code; });
    return found == Captions.end() ? std::string() : std::string(found->second);
}

std::string toolTip(std::int32_t code) {
    const std::string text = caption(code);
    // substr(1) drops the leading '&': ClockOut gives "Reason Category = Clock Out".
    return text.empty() ? std::string() : "Reason Category = " + text.substr(1);
}

}  // namespace reasontype

namespace {

constexpr std::int32_t IdleReleaseReadLocks = 1;

// A type list reaches the statement as written; only lists of codes may get that far.
void requireTypeList(std::string_view reaTypes) {
    // Only digits, commas and blanks pass, so the text can be spliced into SQL as written.
    const bool onlyCodes = std::all_of(reaTypes.begin(), reaTypes.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == ' ';
    });
    if (!onlyCodes) {
        throw standardError(errc::InvalidProcedureCall, "ReasonCatalogue");
    }
}

// There are three shapes. "ALL" becomes an IN over AllClockOutList with no ordering. A list with a
// comma becomes an IN ordered by ReaDes, for example "1,2" gives "... ReaTyp in (1,2) order by
// ReaDes". A single code becomes "ReaTyp = code order by ReaDes".
std::string qualifyingReasonsSql(std::string_view reaTypes) {
    if (reaTypes == reasontype::All) {
        return "Select * from ReaTable where ReaTyp in (" +
               std::string(reasontype::AllClockOutList) + ");";
    }
    // The check comes after the "ALL" branch, because "ALL" is made of letters and would be
    // refused.
    requireTypeList(reaTypes);
    if (reaTypes.find(',') != std::string_view::npos) {
        return "Select * from ReaTable where ReaTyp in (" + std::string(reaTypes) +
               ") order by ReaDes";
    }
    return "Select * from ReaTable where ReaTyp = " + std::string(reaTypes) + " order by ReaDes";
}

// A Null description shows as an empty text rather than failing the whole list.
std::string descriptionOf(const data::Recordset& reason) {
    const Variant description = reason.value("ReaDes");
    return description.isNull() ? std::string() : vb::toText(description);
}

}  // namespace

ReasonCatalogue::ReasonCatalogue(GlobalServices& services) : m_services(services) {}

// count is taken only after moving to the last record and back to the first, and the first row's
// ReaID and description are read after moveFirst. The earlier nonzero recordCount test only
// decides whether there are any rows to read.
ReasonCatalogue::QualifyingReasons ReasonCatalogue::countQualifying(std::string_view reaTypes) {
    const ClosingRecordset reasons(openSnapshot(qualifyingReasonsSql(reaTypes)));
    QualifyingReasons result;
    if (reasons->recordCount() != 0) {
        reasons->moveLast();
        reasons->moveFirst();
        result.count = reasons->recordCount();
        result.firstReaId = vb::toLong(reasons->value("ReaID"));
        result.firstReaDes = descriptionOf(*reasons);
    }
    return result;
}

void ReasonCatalogue::fillReasonList(std::int32_t typeCode, ReasonList& list) {
    const ClosingRecordset reasons(
        openSnapshot("Select * from ReaTable where ReaTyp = " + std::to_string(typeCode) +
                     " order by ReaDisSeq, ReaDes;"));
    list.clear();
    bool anyRead = false;
    // Every row is added in the statement's order, ReaDisSeq first and then ReaDes.
    for (; !reasons->eof(); reasons->moveNext()) {
        list.addItem(vb::trim(descriptionOf(*reasons)), vb::toLong(reasons->value("ReaID")));
        anyRead = true;
    }
    // An empty result leaves the cleared list with no selection.
    if (anyRead) {
        list.setSelectedIndex(0);
    }
}

// Places are numbered from 1: {42, 17} sets ReaDisSeq 1 on ReaID 42 and 2 on ReaID 17. Unlike the
// type lists, the values are bound as parameters.
void ReasonCatalogue::saveDisplayOrder(const std::vector<std::int32_t>& reaIds) {
    const std::shared_ptr<data::Connection> connection = m_services.Connection();
    data::Transaction transaction(*connection);
    for (std::size_t place = 0; place < reaIds.size(); ++place) {
        const Variant params[] = {static_cast<std::int32_t>(place + 1), reaIds[place]};
        connection->execute("UPDATE ReaTable SET ReaDisSeq = ? WHERE ReaID = ?", params);
    }
    // commit is reached only after every update has succeeded; an exception from execute leaves
    // the loop before it.
    transaction.commit();
    // Idle time is given only after a successful commit.
    m_services.Database()->idle(IdleReleaseReadLocks);
}

std::shared_ptr<data::Recordset> ReasonCatalogue::openInReasons() {
    return m_services.Connection()->openRecordset(
        "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE "
        "((ReaTable.ReaCat)='InReason');",
        data::CursorType::Static, data::LockType::ReadOnly);
}

std::shared_ptr<data::Recordset> ReasonCatalogue::openOutReasons() {
    return m_services.Connection()->openRecordset(
        "SELECT ReaTable.ReaDes AS Reason, ReaTable.* From ReaTable WHERE (ReaTable.ReaTyp in (" +
            std::string(reasontype::GridClockOutList) + "));",
        data::CursorType::Static, data::LockType::ReadOnly);
}

std::shared_ptr<data::Recordset> ReasonCatalogue::openReason(std::int32_t reaId) {
    // reaId is written in plain decimal by std::to_string.
    return openSnapshot("Select * from reaTable where reaid=" + std::to_string(reaId) + ";");
}

// All snapshot reads on the services' Database go through here.
std::shared_ptr<data::Recordset> ReasonCatalogue::openSnapshot(const std::string& sql) {
    return m_services.Database()->openRecordset(sql, data::OpenType::Snapshot);
}

}  // namespace esd
