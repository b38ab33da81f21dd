/*
 * Turns a Timesheet into CSV bytes. timesheetCsv writes the header and then walks persons, their
 * days and each day's entries, giving one line per entry. appendLine joins the fields of a line
 * with commas, passes each field through csvField and ends the line with CR LF. Times and dates
 * are formatted through vb::format. The Worked Minutes column is filled only for states isCounted
 * accepts.
 */
#include "output/TimesheetCsv.h"

#include <QString>
#include <QStringList>

#include "output/TimesheetRecords.h"
#include "platform/values/Variant.h"
#include "platform/values/Vb.h"

namespace esd::output {

namespace {

QString formatted(DateTime value, const char* pattern) {
    return QString::fromStdString(vb::format(Variant(value), pattern));
}

// Empty while the record has no clock-out. Clock-in 22:00 and clock-out 06:15 on the same day
// gives "06:15"; a clock-out on the next day gives that day's "yyyy-mm-dd 06:15".
QString clockOutText(const TimesheetEntry& entry) {
    if (!entry.clockOut) {
        return {};
    }
    const QString time = formatted(*entry.clockOut, "hh:nn");
    return entry.clockOut->datePart() == entry.clockIn.datePart()
               ? time
               : formatted(*entry.clockOut, "yyyy-mm-dd") + QLatin1Char(' ') + time;
}

// Closed falls through to the empty return, so a finished record has an empty Status. Both open
// states read "open", whether or not their minutes are counted.
QString statusText(WorkedState state) {
    switch (state) {
        case WorkedState::OpenCounted:
        case WorkedState::OpenUncounted:
            return QStringLiteral("open");
        case WorkedState::Reversed:
            return QStringLiteral("reversed");
        case WorkedState::NoClockIn:
            return QStringLiteral("no clock-in");
        case WorkedState::Typed:
            return QStringLiteral("typed record");
        case WorkedState::Closed:
            break;
    }
    return {};
}

// A comma goes before every field but the first, and CR LF ends each line, the last one included.
void appendLine(QByteArray& out, const QStringList& fields) {
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += csvField(fields[i]);
    }
    out += "\r\n";
}

}  // namespace

// Only these four characters force quoting. For example, say "hi", ok becomes "say ""hi"", ok". A
// double quote is a single byte in UTF-8, so doubling it in the bytes matches doubling it in the
// text.
QByteArray csvField(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) {
        return bytes;
    }
    QByteArray quoted = bytes;
    quoted.replace("\"", "\"\"");
    return '"' + quoted + '"';
}

QByteArray timesheetCsv(const Timesheet& sheet) {
    QByteArray out;
    appendLine(out, {QStringLiteral("Person ID"), QStringLiteral("Last Name"),
                     QStringLiteral("First Name"), QStringLiteral("Date"),
                     QStringLiteral("Clock In"), QStringLiteral("Clock Out"),
                     QStringLiteral("In Reason"), QStringLiteral("Out Reason"),
                     QStringLiteral("Worked Minutes"), QStringLiteral("Status")});
    for (const TimesheetPerson& person : sheet.persons) {
        for (const TimesheetDay& day : person.days) {
            for (const TimesheetEntry& entry : day.entries) {
                // A NoClockIn record leaves Clock In empty, because its clockIn holds only the
                // day.
                appendLine(
                    out, {QString::number(person.pid), person.lastName, person.firstName,
                          formatted(day.day, "yyyy-mm-dd"),
                          entry.state == WorkedState::NoClockIn ? QString()
                                                                : formatted(entry.clockIn, "hh:nn"),
                          clockOutText(entry), entry.inReason, entry.outReason,
                          isCounted(entry.state) ? QString::number(entry.workedMinutes) : QString(),
                          statusText(entry.state)});
            }
        }
    }
    return out;
}

}  // namespace esd::output
