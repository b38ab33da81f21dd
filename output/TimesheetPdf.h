#pragma once
// A timesheet drawn as PDF pages, the way the grid prints its reports: Letter, landscape,
// quarter-inch margins, a header with the title and the period on every page, and a footer with
// the host's date and time of the export and "Page: n of N".
//
// Per person: a heading with the name and person number, column captions, one line per record
// (date, clock in, clock out, reasons, worked hours as h:mm, a note for an open, reversed or
// incomplete or typed record), each day's total after its records and the period total last. A
// person whose lines run onto the next page starts that page with the name marked "(continued)"
// and the captions again. Texts too long for their column, and names too long for the page, wrap
// onto further lines of their record or heading; nothing is cut.
class QIODevice;

namespace esd::output {

struct Timesheet;

// Writes the pages to device, which must be open for writing. A device the painter cannot draw
// on is error 75 (path/file access).
void writeTimesheetPdf(const Timesheet& sheet, QIODevice& device);

}  // namespace esd::output
