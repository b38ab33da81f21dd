/*
 * Writes a timesheet to a file in the format its extension picks. The checks come first: missing
 * services, then the extension, so a bad name fails before the database is read. The sheet is then
 * read once and written through QSaveFile, which keeps the output in a temporary file until
 * commit. Each failure throws an Error whose description names the file.
 */
#include "output/TimesheetExport.h"

#include <QFileInfo>
#include <QSaveFile>

#include "host/GlobalServices.h"
#include "output/TimesheetCsv.h"
#include "output/TimesheetPdf.h"
#include "output/TimesheetRecords.h"
#include "platform/values/Error.h"

namespace esd::output {

namespace {

constexpr const char* source = "EmpSch_Detail.ExportTimesheet";
constexpr std::int32_t fileAccessError = 75;

enum class Format { Pdf, Csv };

// The suffix is lowercased first, so "Week.PDF" counts as PDF. A name like "week" or "week.txt"
// throws InvalidProcedureCall.
Format formatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QStringLiteral("pdf")) {
        return Format::Pdf;
    }
    if (suffix == QStringLiteral("csv")) {
        return Format::Csv;
    }
    throw Error(errc::InvalidProcedureCall, source,
                "Cannot export the timesheet to \"" + fileName.toStdString() +
                    "\": the file name must end in .pdf or .csv");
}

[[noreturn]] void cannotWrite(const QString& fileName, const QString& reason) {
    throw Error(fileAccessError, source,
                "Cannot write the timesheet to \"" + fileName.toStdString() +
                    "\": " + reason.toStdString());
}

}  // namespace

void ExportTimesheet(const std::shared_ptr<GlobalServices>& services, DateTime StartDate,
                     DateTime EndDate, const QString& FileName) {
    if (services == nullptr) {
        throw standardError(errc::ObjectVariableNotSet, source);
    }
    const Format format = formatOf(FileName);
    const Timesheet sheet = readTimesheet(*services, StartDate, EndDate);

    // If anything throws before commit, the QSaveFile is destroyed uncommitted and its temporary
    // file is discarded, so an existing file of this name stays as it was.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly)) {
        cannotWrite(FileName, file.errorString());
    }
    // The PDF writer reports its own drawing failure. For CSV, only the write result is checked
    // here.
    if (format == Format::Pdf) {
        writeTimesheetPdf(sheet, file);
    } else if (file.write(timesheetCsv(sheet)) < 0) {
        cannotWrite(FileName, file.errorString());
    }
    // Commit also fails when an earlier write on the file failed, so a short write is caught here
    // as well.
    if (!file.commit()) {
        cannotWrite(FileName, file.errorString());
    }
}

}  // namespace esd::output
