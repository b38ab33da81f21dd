/*
 * Implements the clock entry of the context menu. ClockAction makes sure the host holds an open
 * person table, then lets ConfirmAndClock build a Proposal: now, or a moment proposeForDay works
 * out from the day's latest TimTable row and the person's WorkSchedule. ConfirmAndClock asks
 * Yes/No through the modal seam and hands the proposal to a suite::TimeClock. Success is judged
 * afterwards by TimeRecordStore::HasOpenRecord, not by anything the clock returns. On success the
 * grid recordset is requeried, after a clock-in only once the database idle steps and the
 * connection refresh have run, and AfterChangeMade is raised.
 */
#include "control/Clocking.h"

#include <QCoreApplication>
#include <QString>
#include <cmath>

#include "host/GlobalServices.h"
#include "host/IGlobalHelper.h"
#include "platform/data/Connection.h"
#include "platform/data/Database.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/DroppedErrors.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Error.h"
#include "platform/values/Vb.h"
#include "reasons/WorkSchedule.h"
#include "suite/TimeClock.h"
#include "platform/data/ClosingRecordset.h"
#include "timecard/ControlContext.h"
#include "timecard/StatementText.h"
#include "timecard/TimeRecordStore.h"

namespace esd {

namespace {

// The source handed to the context when fetching the host services, so that failures met here name
// the clock action.
constexpr const char* ErrorSource = "EmpSch_Detail.ClockAction";
// Argument for CurrentDateTime; the result is formatted below both as a date and as a time of day,
// so it must carry both.
constexpr std::int32_t NowWithTime = -1;
constexpr std::int32_t IdleReleaseReadLocks = 1;
constexpr std::int32_t IdleRefreshCache = 8;
// How often pending window messages run before the one retry of a failed requery.
constexpr int MessageRoundsBeforeRetry = 9;
// One minute as a fraction of a day serial, since serials count whole days: 1 / 1440, about
// 0.000694.
constexpr double OneMinute = 1.0 / (24 * 60);

// Adds one minute to the time's serial. For example, 11:59 PM is 1439/1440, about 0.99931, and
// adding 1/1440 gives exactly 1.0, midnight one day on: the carry that shownDayOf picks up.
DateTime plusOneMinute(const Variant& time) {
    return DateTime(vb::toDate(time).serial() + OneMinute);
}

// The day a proposed time of `day` falls on: one minute after 11:59 PM carries into the next day,
// and the prompt names that day (the time clock writes it there).
std::string shownDayOf(DateTime day, const Variant& time) {
    // The whole days held in the time's serial: 0 for a time within the day, 1 after the carry
    // from 11:59 PM. Adding that count to the day's date gives the day the time falls on.
    const double carriedDays = std::floor(vb::toDate(time).serial());
    return vb::standardText(DateTime(day.datePart().serial() + carriedDays));
}

// A requery whose failure is of no consequence: the clock wrote its record, and the host reloads
// on AfterChangeMade.
bool requeryIgnoringErrors(data::Recordset& rows) {
    // droppingErrors reports with false a requery that failed, instead of letting the failure
    // through; requeryGrid uses that result to decide on its retry.
    return ui::droppingErrors("the requery after clocking", [&] { rows.requery(); });
}

}  // namespace

// What the prompt proposes and the time clock receives.
struct Clocking::Proposal {
    std::string action;  // "in" or "out"
    Variant date;        // today as "mm/dd/yyyy", or the day itself
    Variant time;        // now as "hh:mm ampm", or a time of day
    // The day the prompt names; after a carry past midnight it differs from date.
    std::string shownDate;
};

Clocking::Clocking(ControlContext& context) : m_context(context) {}

GlobalServices& Clocking::services() const {
    return *m_context.services(ErrorSource);
}

void Clocking::ClockAction(bool ClockIn) {
    GlobalServices& host = services();
    // Opened once and kept on the host, because PersonFullName in ConfirmAndClock reads the name
    // from this table.
    if (!host.PersonTable()) {
        host.SetPersonTable(host.PersonDatabase()->openRecordset("PaTable", data::OpenType::Table));
    }
    // A copy, so the control's own CurrentDate is never changed through ConfirmAndClock's
    // reference parameter.
    Variant day = m_context.currentDate();
    if (!ConfirmAndClock(ClockIn, m_context.pid(), host.LoginUser(), day)) {
        return;
    }
    // Only a clock-in gets the idle and connection refresh; both actions requery the grid.
    if (ClockIn) {
        refreshAfterClockIn();
    }
    requeryGrid();
    m_context.raiseAfterChangeMade();
}

bool Clocking::ConfirmAndClock(bool ClockIn, std::int32_t Pid, const std::string& UserName,
                               Variant& Day) {
    GlobalServices& host = services();
    const std::string name = host.PersonFullName(host.PersonTable(), Pid, 0);
    const DateTime now = host.CurrentDateTime(NowWithTime);

    // Date and time are formatted from one reading of now, so both name the same minute; shownDate
    // starts as the same date text.
    Proposal proposal{ClockIn ? "in" : "out",
                      Variant(vb::format(Variant(now), "mm/dd/yyyy")),
                      Variant(vb::format(Variant(now), "hh:mm ampm")),
                      {}};
    proposal.shownDate = vb::toText(proposal.date);
    // A Day equal to today's date text keeps the proposal for now. Any other day, and also a
    // comparison that does not come out as true, gets proposeForDay.
    if (!Day.isNull() && vb::equals(Day, proposal.date) != true) {
        proposal = proposeForDay(Pid, Day);
    }

    // For example: "Do you wish to clock in for <name>?", a blank line, then the shown date and
    // the time in Medium Time format.
    const QString prompt = QString::fromStdString(
        "Do you wish to clock " + proposal.action + " for " + name + "?\r\n\r\n" +
        proposal.shownDate + " " + vb::format(proposal.time, "Medium Time"));
    // Any answer but Yes returns false before the clock is touched, so ClockAction refreshes
    // nothing.
    if (ui::ModalSeam::current().messageBox(prompt,
                                            QString::fromStdString("Clocking " + proposal.action),
                                            ui::vbYesNo, ui::vbQuestion) != ui::vbYes) {
        return false;
    }

    suite::TimeClock clock;
    IGlobalHelper::HandOver(clock);
    clock.setAppPath(host.ApplicationFolder());
    clock.setDb(host.Database());
    TimeRecordStore store(host);
    const DateTime day = vb::toDate(proposal.date);
    // The open record is checked before and after clocking. A clock-in runs only when no record is
    // open, and the result is whether one is open afterwards; an already open record therefore
    // gives true without clocking.
    if (ClockIn) {
        if (!store.HasOpenRecord(Pid, day)) {
            clock.ClockIn(Pid, proposal.date, proposal.time, 0, 0, UserName);
        }
        return store.HasOpenRecord(Pid, day);
    }
    // The mirror case: a clock-out runs only when a record is open, and the result is true when
    // none stays open.
    if (store.HasOpenRecord(Pid, day)) {
        clock.ClockOut(Pid, proposal.date, proposal.time, 0, UserName);
    }
    return !store.HasOpenRecord(Pid, day);
}

Clocking::Proposal Clocking::proposeForDay(std::int32_t pid, const Variant& day) {
    GlobalServices& host = services();
    const DateTime date = vb::toDate(day);
    Proposal proposal;
    proposal.date = day;
    proposal.shownDate = vb::standardText(date);

    // The person's records of that day at the host's office location, latest clock-in first, so
    // the current row is the day's latest record.
    data::ClosingRecordset latest(host.Database()->openRecordset(
        "Select * from TimTable where OffLocID=" + statement::decimal(host.OfficeLocationID()) +
            " AND TimInDat=#" + statement::dayText(day) +
            "# and TimPid=" + statement::decimal(pid) + " and TimRecSeq=-1 order by TimInTim desc",
        data::OpenType::Dynaset));
    const bool hasRecords = !latest->isEmpty();
    const WorkSchedule::Day hours = WorkSchedule(host).GetWorkSchedule(pid, date);

    // Open record: propose a clock-out at the end of the working day. A last clock-in at or after
    // that end moves the proposal: an end of 5:00 PM with a clock-in at 6:30 PM gives 6:31 PM, and
    // a clock-in at 11:59 PM makes the prompt name the next day.
    if (TimeRecordStore(host).HasOpenRecord(pid, date)) {
        proposal.action = "out";
        proposal.time = Variant(hours.EndTime);
        if (hasRecords) {
            const Variant clockIn = latest->value("TimInTim");
            if (vb::isDate(clockIn) &&
                hours.EndTime.timePart().serial() <= vb::toDate(clockIn).timePart().serial()) {
                proposal.time = Variant(plusOneMinute(clockIn));
                proposal.shownDate = shownDayOf(date, proposal.time);
            }
        }
        return proposal;
    }
    proposal.action = "in";
    // Clock-in: with no records, the start of the working day; after a closed record, its
    // clock-out; when the latest record has no clock-out date, one minute after its clock-in.
    if (!hasRecords) {
        proposal.time = Variant(hours.StartTime);
    } else if (const Variant clockOut = latest->value("TimOutTim"); vb::isDate(clockOut)) {
        proposal.time = clockOut;
        // A record that ended past midnight hands the clock-in to the day it ended on: on its own
        // day the clock-in would lie before the record.
        if (const Variant outDay = latest->value("TimOutDat");
            vb::isDate(outDay) && date.datePart() < vb::toDate(outDay).datePart()) {
            proposal.date = Variant(vb::toDate(outDay).datePart());
            proposal.shownDate = vb::standardText(vb::toDate(outDay).datePart());
        }
    } else {
        proposal.time = Variant(plusOneMinute(latest->value("TimInTim")));
    }
    return proposal;
}

void Clocking::refreshAfterClockIn() {
    GlobalServices& host = services();
    const auto database = host.Database();
    // Each database step is followed by a round of pending window messages, and the connection
    // refresh comes last.
    database->idle(IdleReleaseReadLocks);
    QCoreApplication::processEvents();
    database->idle(IdleRefreshCache);
    QCoreApplication::processEvents();
    host.RefreshConnection(host.Connection());
    QCoreApplication::processEvents();
}

void Clocking::requeryGrid() {
    grid::DataGrid& grid = m_context.grid();
    // The control's Editing() reads this flag, so clearing it here means the control no longer
    // reports an edit in progress during and after the requery.
    if (grid.dataChanged()) {
        grid.resetDataChanged();
    }
    const auto rows = m_context.gridRecordset();
    // Without an open recordset nothing is requeried, but ClockAction still raises
    // AfterChangeMade.
    if (!rows || !rows->isOpen()) {
        return;
    }
    const bool requeried = requeryIgnoringErrors(*rows);
    QCoreApplication::processEvents();
    // A failed first requery gets one retry, after ten rounds of pending messages in all; the
    // retry's outcome is not checked.
    if (!requeried) {
        for (int round = 0; round < MessageRoundsBeforeRetry; ++round) {
            QCoreApplication::processEvents();
        }
        requeryIgnoringErrors(*rows);
        QCoreApplication::processEvents();
    }
}

}  // namespace esd
