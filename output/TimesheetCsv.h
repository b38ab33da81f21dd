#pragma once
// A timesheet as comma-separated values (RFC 4180): a header line, then one line per time
// record, lines ending in CR LF, UTF-8. A field holding a comma, a double quote, CR or LF is
// quoted, its quotes doubled; other fields are written bare. Day and period totals are left to
// whoever reads the file: they are the sums of the Worked Minutes column.
//
// Columns: Person ID, Last Name, First Name, Date (of clock-in, yyyy-mm-dd), Clock In (hh:nn),
// Clock Out (hh:nn, preceded by its date when that is another day; empty while open), In Reason,
// Out Reason, Worked Minutes (empty when the record is not counted), Status ("" closed, "open",
// "reversed" for a clock-out before the clock-in, "no clock-in").
#include <QByteArray>
#include <QString>

namespace esd::output {

struct Timesheet;

QByteArray timesheetCsv(const Timesheet& sheet);

// One field as RFC 4180 writes it.
QByteArray csvField(const QString& text);

}  // namespace esd::output
