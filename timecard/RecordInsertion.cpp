#include "timecard/RecordInsertion.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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

// A record of the day as the window sees it, in times of day: from its clock-in to its clock-out,
// to the day's last minute when it is clocked out on a later day, and no further than its
// clock-in while it has no clock-out.
struct DaySpan {
    std::int32_t timId = 0;
    std::optional<double> in;
    std::optional<double> out;
    bool pastMidnight = false;

    double end() const {
        if (pastMidnight) {
            return DateTime::fromTime(23, 59, 0).serial();
        }
        return out.value_or(*in);
    }
};

std::vector<DaySpan> spansOf(data::Recordset& day) {
    std::vector<DaySpan> spans;
    for (; !day.eof(); day.moveNext()) {
        DaySpan span;
        span.timId = vb::toLong(day.value("TimID"));
        if (const auto in = timeOfDay(day.value("TimInTim"))) {
            span.in = in->serial();
        }
        if (const auto out = timeOfDay(day.value("TimOutTim"))) {
            span.out = out->serial();
        }
        const Variant inDay = day.value("TimInDat");
        const Variant outDay = day.value("TimOutDat");
        span.pastMidnight =
            vb::isDate(inDay) && vb::isDate(outDay) &&
            vb::toDate(outDay).datePart().serial() > vb::toDate(inDay).datePart().serial();
        spans.push_back(span);
    }
    return spans;
}

// The free time right before or after record timId among the day's records, starting no earlier
// than dayTaken (the end of a night carried into the day). Before: from the latest end of every
// record that starts earlier to its clock-in. After: from its clock-out, pushed on past every
// record that covers that moment, to the earliest start of a record that starts later. Records
// without a clock-in bound nothing.
FreeWindow freeWindow(const std::vector<DaySpan>& spans, bool insertBefore, std::int32_t timId,
                      double dayTaken) {
    FreeWindow window;
    const auto clicked = std::find_if(spans.begin(), spans.end(),
                                      [&](const DaySpan& span) { return span.timId == timId; });
    if (clicked == spans.end()) {
        return window;
    }
    const auto others = [&](const std::function<void(const DaySpan&)>& visit) {
        for (const DaySpan& span : spans) {
            if (span.timId != timId && span.in) {
                visit(span);
            }
        }
    };
    double lim1 = dayTaken;
    double lim2 = window.lim2.serial();
    if (insertBefore) {
        if (!clicked->in) {
            window.hasRoom = false;
            return window;
        }
        lim2 = *clicked->in;
        others([&](const DaySpan& span) {
            if (*span.in < lim2) {
                lim1 = std::max(lim1, span.end());
            }
        });
    } else {
        if (!clicked->out || clicked->pastMidnight) {
            window.hasRoom = false;
            return window;
        }
        lim1 = std::max(lim1, *clicked->out);
        for (bool pushed = true; pushed;) {
            pushed = false;
            others([&](const DaySpan& span) {
                if (*span.in <= lim1 && lim1 < span.end()) {
                    lim1 = span.end();
                    pushed = true;
                }
            });
        }
        others([&](const DaySpan& span) {
            if (*span.in > lim1) {
                lim2 = std::min(lim2, *span.in);
            }
        });
    }
    window.lim1 = DateTime(lim1);
    window.lim2 = DateTime(lim2);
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
        const auto carried = carriedIntoDay(*connection, person, day, services->OfficeLocationID());
        window =
            freeWindow(spansOf(*records), InsertBefore, TimID, carried ? carried->serial() : 0.0);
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
