#pragma once
// Writes the timesheet of a date range (TimesheetRecords.h) to a file: PDF (TimesheetPdf.h) when
// the file name ends in ".pdf", CSV (TimesheetCsv.h) when it ends in ".csv", in any letter case.
//
// The file is written whole or not at all: it is built beside its final name and only moved
// there once complete, so a failure never leaves a cut-off timesheet (or destroys an older one of
// the same name). Failures reach the caller as esd::Error: no services held 91, another
// extension 5, a file that cannot be written 75; each description names the file and says why.
// User-interface thread only (the PDF is drawn with QPainter).
#include <QString>
#include <memory>

#include "platform/values/DateTime.h"

namespace esd {
class GlobalServices;
}

namespace esd::output {

void ExportTimesheet(const std::shared_ptr<GlobalServices>& services, DateTime StartDate,
                     DateTime EndDate, const QString& FileName);

}  // namespace esd::output
