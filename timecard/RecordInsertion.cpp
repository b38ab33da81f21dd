#include "timecard/RecordInsertion.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <optional>
#include <string>

#include "host/GlobalServices.h"
#include "platform/data/ClosingRecordset.h"
#include "platform/data/Connection.h"
#include "platform/data/Database.h"
#include "platform/data/Recordset.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "timecard/ControlContext.h"
#include "timecard/ESDetInsert.h"
#include "timecard/InsertEntryRules.h"
#include "timecard/StatementText.h"

namespace esd {

namespace {

constexpr const char* ErrorSource = "EmpSch_Detail.InsertRecord";
constexpr std::int32_t IdleReleaseReadLocks = 1;
constexpr std::int32_t IdleRefreshCache = 8;

using statement::decimal;

DateTime oneMinuteLater(DateTime time) {
    return DateTime(time.serial() + 1.0 / (24 * 60));
}
DateTime oneMinuteEarlier(DateTime time) {
    return DateTime(time.serial() - 1.0 / (24 * 60));
}

std::optional<DateTime> timeOfDay(const Variant& value) {
    if (!vb::isDate(value)) {
        return std::nullopt;
    }
    return vb::toDate(value).timePart();
}

// The free window beside a record, before the one-minute narrowing; none when the record itself
// gives no bound (no clock-in to insert before, no clock-out to insert after).
struct FreeWindow {
    DateTime lim1 = DateTime::fromTime(0, 0, 0);
    DateTime lim2 = DateTime::fromTime(23, 59, 0);
    bool hasRoom = true;
};

// A record clocked out on a later day than it was clocked in fills its day to the end.
bool runsPastMidnight(const data::Recordset& record) {
    const Variant inDay = record.value("TimInDat");
    const Variant outDay = record.value("TimOutDat");
    return vb::isDate(inDay) && vb::isDate(outDay) &&
           vb::toDate(outDay).datePart().serial() > vb::toDate(inDay).datePart().serial();
}

// Where a neighbouring record stops the window: an earlier record where it ends (where it starts
// when it has no clock-out yet; the day's last minute when it ends on a later day), a later one
// where it starts.
std::optional<DateTime> neighbourBound(const data::Recordset& record, bool insertBefore) {
    if (insertBefore) {
        if (runsPastMidnight(record)) {
            return DateTime::fromTime(23, 59, 0);
        }
        if (const auto out = timeOfDay(record.value("TimOutTim"))) {
            return out;
        }
    }
    return timeOfDay(record.value("TimInTim"));
}

// Walks the person's day in clock-in order (ascending before, descending after) up to the record.
// Before it, the latest end of every earlier-starting record bounds the window, so a long record
// around a short one still counts; after it, the earliest start of the later ones.
FreeWindow freeWindow(data::Recordset& day, bool insertBefore, std::int32_t timId) {
    FreeWindow window;
    std::optional<DateTime> neighbour;
    for (; !day.eof(); day.moveNext()) {
        if (vb::toLong(day.value("TimID")) != timId) {
            const auto bound = neighbourBound(day, insertBefore);
            const bool tighter =
                bound && (!neighbour || (insertBefore ? neighbour->serial() < bound->serial()
                                                      : bound->serial() < neighbour->serial()));
            if (tighter) {
                neighbour = bound;
            }
            continue;
        }
        if (neighbour) {
            (insertBefore ? window.lim1 : window.lim2) = *neighbour;
        }
        const auto own = timeOfDay(day.value(insertBefore ? "TimInTim" : "TimOutTim"));
        if (own && (insertBefore || !runsPastMidnight(day))) {
            (insertBefore ? window.lim2 : window.lim1) = *own;
        } else {
            window.hasRoom = false;
        }
    }
    return window;
}

// The latest clock-out, on `day`, of the person's records at the office that began the day before:
// the day is taken until then.
std::optional<DateTime> carriedIntoDay(data::Connection& connection, std::int32_t person,
                                       const Variant& day, std::int32_t office) {
    if (!vb::isDate(day)) {
        return std::nullopt;
    }
    const DateTime today = vb::toDate(day).datePart();
    const Variant params[] = {person, Variant(DateTime(today.serial() - 1)), Variant(today),
                              office};
    data::ClosingRecordset carried(connection.openRecordset(
        "SELECT MAX(TimOutTim) FROM TimTable WHERE TimPid = ? AND TimInDat = ? AND TimOutDat = ? "
        "AND OffLocID = ? AND TimRecSeq = -1",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified, params));
    return carried->eof() ? std::nullopt : timeOfDay(carried->value(0));
}

}  // namespace

RecordInsertion::RecordInsertion(ControlContext& context) : m_context(context) {}

void RecordInsertion::InsertRecord(bool InsertBefore, std::int32_t TimID) {
    const std::shared_ptr<GlobalServices> services = m_context.services(ErrorSource);
    const std::shared_ptr<data::Connection> connection = services->Connection();

    Variant day;
    std::int32_t person = 0;
    {
        data::ClosingRecordset clicked(connection->openRecordset(
            "select * from timTable where timID=" + decimal(TimID) + ";"));
        if (clicked->isEmpty()) {
            return;
        }
        day = clicked->value("TimInDat");
        person = vb::toLong(clicked->value("TimPid"));
    }

    const std::string order = InsertBefore ? "Asc" : "Desc";
    FreeWindow window;
    {
        data::ClosingRecordset records(connection->openRecordset(
            "select * from timTable where timPid=" + decimal(person) + " and TimInDat=#" +
            statement::dayText(day) + "# and OffLocID=" + decimal(services->OfficeLocationID()) +
            " and TimRecSeq=-1 order by timInTim " + order + ";"));
        window = freeWindow(*records, InsertBefore, TimID);
    }
    const auto carried = carriedIntoDay(*connection, person, day, services->OfficeLocationID());
    if (carried && window.lim1.serial() < carried->serial()) {
        window.lim1 = *carried;
    }
    const DateTime lim1 = oneMinuteLater(window.lim1);
    const DateTime lim2 = oneMinuteEarlier(window.lim2);
    if (!window.hasRoom || !(lim1 < lim2)) {
        ui::ModalSeam::current().messageBox(
            QStringLiteral("Cannot insert a Clock In/ Out record. The time range is too small."),
            QStringLiteral("Insert a Clock In/ Out record"), ui::vbOKOnly, ui::vbNoIcon);
        return;
    }

    QString clockIn;
    QString clockOut;
    std::int32_t reaId = 0;
    bool confirmed = false;
    {
        ESDetInsert dialog(*services, &m_context.widget());
        dialog.setLim1(lim1);
        dialog.setLim2(lim2);
        ui::ModalSeam::current().runDialog(dialog);
        clockIn = dialog.txt(0).text();
        clockOut = dialog.txt(1).text();
        reaId = dialog.ReaID();
        confirmed = dialog.OkTag() == QStringLiteral("OK");
    }
    if (!confirmed || !insertrules::passes(clockIn, clockOut, reaId, lim1, lim2)) {
        return;
    }

    bool insertBefore = InsertBefore;
    std::int32_t timId = TimID;
    DateTime dt = vb::toDate(day).datePart();
    DateTime inTim = insertrules::timeOf(clockIn);
    DateTime outTim = insertrules::timeOf(clockOut);
    DateTime rInTim = oneMinuteLater(outTim);
    m_context.raiseAddNewRecord(insertBefore, timId, person, dt, inTim, outTim, rInTim, reaId);

    const std::shared_ptr<data::Database> database = services->Database();
    database->idle(IdleReleaseReadLocks);
    QCoreApplication::processEvents();
    database->idle(IdleRefreshCache);
    QCoreApplication::processEvents();
    services->RefreshConnection(services->Connection());
    QCoreApplication::processEvents();
    if (const std::shared_ptr<data::Recordset> rows = m_context.gridRecordset()) {
        rows->requery();
    }
    QCoreApplication::processEvents();
}

}  // namespace esd
