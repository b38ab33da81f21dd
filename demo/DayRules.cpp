#include "demo/DayRules.h"

#include <cmath>
#include <limits>
#include <optional>

#include "demo/DaySql.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/values/DateTime.h"
#include "platform/values/Vb.h"

namespace esd::demo {

namespace {

constexpr const char* TimeFormat = "hh:nn AM/PM";
// No time record has this number: a new record is compared with every record of its day.
constexpr std::int32_t NoRecord = 0;

// A record's span on the serial time line; an open record ends at infinity.
struct Span {
    double in = 0;
    double out = std::numeric_limits<double>::infinity();
    bool open = true;
};

std::optional<DateTime> dateOf(const Variant& value) {
    if (value.isNull() || value.isEmpty() || !vb::isDate(value)) {
        return std::nullopt;
    }
    return vb::toDate(value);
}

double at(DateTime day, DateTime time) {
    return day.datePart().serial() + time.timePart().serial();
}

// inDay, inTime, outDay, outTime as stored; nullopt for a record without a clock-in.
std::optional<Span> spanOf(const Variant& inDay, const Variant& inTime, const Variant& outDay,
                           const Variant& outTime) {
    const auto day = dateOf(inDay);
    const auto in = dateOf(inTime);
    if (!day || !in) {
        return std::nullopt;
    }
    Span span;
    span.in = at(*day, *in);
    if (const auto out = dateOf(outTime)) {
        span.out = at(dateOf(outDay).value_or(*day), *out);
        span.open = false;
    }
    return span;
}

// A record moved to another day keeps its length: its clock-out date moves by as many days.
Variant movedOutDay(const Variant& inDay, const Variant& outDay, DateTime newDay) {
    const auto oldDay = dateOf(inDay);
    const auto oldOut = dateOf(outDay);
    if (!oldDay || !oldOut) {
        return outDay;
    }
    return Variant(DateTime(oldOut->datePart().serial() +
                            (newDay.datePart().serial() - oldDay->datePart().serial())));
}

std::string timeText(double serial) {
    return vb::format(Variant(DateTime(serial)), TimeFormat);
}

QString outBeforeIn(const Span& span) {
    return QString::fromStdString("The clock-out time " + timeText(span.out) +
                                  " would be earlier than the clock-in time " + timeText(span.in) +
                                  ".");
}

// The first record of the person's day, other than `except`, that `span` overlaps, as the message
// that refuses it ("<subject> would overlap time record ..."); "" when there is none.
QString firstClash(data::Connection& connection, const Variant& pid, const Span& span,
                   std::int32_t except, const std::string& subject) {
    // The records that begin or end on a day the span touches: those of its own day, a night
    // carried into it, and, for a span clocked out on a later day, the records of that day.
    const Variant firstDay(DateTime(std::trunc(span.in)));
    const Variant lastDay(DateTime(span.open ? std::trunc(span.in) : std::trunc(span.out)));
    const Variant dayParams[] = {pid, firstDay, lastDay, firstDay, lastDay, except};
    auto others = connection.openRecordset(
        "SELECT TimID, TimInDat, TimInTim, TimOutDat, TimOutTim FROM TimTable "
        "WHERE TimPid = ? AND (TimInDat BETWEEN ? AND ? OR TimOutDat BETWEEN ? AND ?) "
        "AND TimID <> ? ORDER BY TimInDat, TimInTim",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified, dayParams);
    QString clash;
    for (; clash.isEmpty() && !others->eof(); others->moveNext()) {
        const auto other =
            spanOf(others->value(1), others->value(2), others->value(3), others->value(4));
        if (!other || !(span.in < other->out && other->in < span.out)) {
            continue;
        }
        const std::string until = other->open ? ", still open" : " to " + timeText(other->out);
        clash = QString::fromStdString(subject + " would overlap time record " +
                                       vb::toText(others->value(0)) + " (from " +
                                       timeText(other->in) + until + ").");
    }
    others->close();
    return clash;
}

}  // namespace

DayRules::DayRules(data::Connection& connection) : m_connection(connection) {}

QString DayRules::refusal(std::int32_t timId, std::int32_t field, const Variant& newValue) const {
    if (field != dayfield::Date && field != dayfield::ClockIn && field != dayfield::ClockOut) {
        return {};
    }
    const Variant key[] = {timId};
    auto record = m_connection.openRecordset(
        "SELECT TimPid, TimInDat, TimInTim, TimOutDat, TimOutTim FROM TimTable WHERE TimID = ?",
        data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified, key);
    if (record->eof()) {
        record->close();
        return {};
    }
    const Variant pid = record->value(0);
    Variant inDay = record->value(1);
    Variant inTime = record->value(2);
    Variant outDay = record->value(3);
    Variant outTime = record->value(4);
    record->close();

    if (field == dayfield::Date) {
        const auto newDay = dateOf(newValue);
        if (!newDay) {
            // Every day's list finds a record by its date: without one it would show nowhere.
            return QStringLiteral("A time record needs a date.");
        }
        outDay = movedOutDay(inDay, outDay, *newDay);
        inDay = Variant(newDay->datePart());
    } else if (field == dayfield::ClockIn) {
        inTime = newValue;
    } else {
        outTime = newValue;
    }
    const auto changed = spanOf(inDay, inTime, outDay, outTime);
    if (!changed) {
        return {};
    }
    if (!changed->open && changed->out < changed->in) {
        return outBeforeIn(*changed);
    }

    return firstClash(m_connection, pid, *changed, timId, "This change");
}

QString DayRules::insertionRefusal(std::int32_t pid, DateTime day, DateTime inTime,
                                   DateTime outTime) const {
    Span pair;
    pair.in = at(day, inTime);
    pair.out = at(day, outTime);
    pair.open = false;
    if (pair.out < pair.in) {
        return outBeforeIn(pair);
    }
    return firstClash(m_connection, Variant(pid), pair, NoRecord, "The new record");
}

Variant DayRules::movedClockOutDay(std::int32_t timId, DateTime newDay) const {
    const Variant key[] = {timId};
    auto record = m_connection.openRecordset(
        "SELECT TimInDat, TimOutDat FROM TimTable WHERE TimID = ?", data::CursorType::ForwardOnly,
        data::LockType::ReadOnly, data::adCmdUnspecified, key);
    Variant moved = Variant::Null;
    if (!record->eof() && dateOf(record->value(1))) {
        moved = movedOutDay(record->value(0), record->value(1), newDay);
    }
    record->close();
    return dateOf(moved) ? moved : Variant::Null;
}

}  // namespace esd::demo
