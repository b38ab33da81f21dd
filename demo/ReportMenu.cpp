/*
 * Builds the Reports menu on the host window and carries out both reports. The log hands the
 * control the office's SQL and the printer names, then reloads the shown day. The export asks for
 * a period through TimesheetRangeDialog, then for a file through chooseFile, and only then calls
 * the control. Both bodies run inside guardUserAction, and every dialog and question goes through
 * ModalSeam::current(). The printer, driver and port names are members, so they outlast a single
 * log.
 */
#include "demo/ReportMenu.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QPrinterInfo>

#include "control/EmpSch_Detail.h"
#include "demo/DaySql.h"
#include "demo/TimesheetRangeDialog.h"
#include "host/GlobalServices.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/UserAction.h"

namespace esd::demo {

namespace {

// This sets where the default export period starts: a today of serial 45000 gives a start of
// 44993, eight days counting both ends.
constexpr std::int32_t daysBack = 7;
const QString pdfFilter = QStringLiteral("PDF files (*.pdf)");
const QString csvFilter = QStringLiteral("CSV files (*.csv)");

}  // namespace

ReportMenu::ReportMenu(QMainWindow& window, EmpSch_Detail& control,
                       std::shared_ptr<GlobalServices> services, std::function<void()> reloadDay)
    : QObject(&window),
      m_window(window),
      m_control(control),
      m_services(std::move(services)),
      m_reloadDay(std::move(reloadDay)),
      m_deviceName(QPrinterInfo::defaultPrinterName()) {
    QMenu* reports = window.menuBar()->addMenu(tr("Re&ports"));
    QAction* log = reports->addAction(tr("&Print log…"));
    connect(log, &QAction::triggered, this, &ReportMenu::printLog);
    QAction* timesheet = reports->addAction(tr("&Export timesheet…"));
    connect(timesheet, &QAction::triggered, this, &ReportMenu::exportTimesheet);
}

void ReportMenu::printLog() {
    ui::guardUserAction(&m_window, [this] {
        m_control.setSql(logSql(m_services->OfficeLocationID()));
        m_control.PrintTG(m_deviceName, m_driverName, m_portName);
    });
    // This call sits outside the guard, so the day is reloaded even after a failed log, replacing
    // the log SQL set above.
    m_reloadDay();
}

void ReportMenu::exportTimesheet() {
    ui::guardUserAction(&m_window, [this] {
        // datePart drops the time of day, so the default range is made of whole days.
        const DateTime today = m_services->CurrentDateTime(1).datePart();
        TimesheetRangeDialog range(&m_window);
        range.setRange(DateTime(today.serial() - daysBack), today);
        // A cancelled range ends the export before any file is asked for.
        if (ui::ModalSeam::current().runDialog(range) != QDialog::Accepted) {
            return;
        }
        const QString file = chooseFile();
        if (file.isEmpty()) {
            return;
        }
        m_control.ExportTimesheet(range.start(), range.end(), file);
        ui::ModalSeam::current().messageBox(tr("The timesheet was written to %1.").arg(file),
                                            m_window.windowTitle(), ui::vbOKOnly,
                                            ui::vbInformation);
    });
}

// The file to write, "" when the user gives none or keeps an existing file.
QString ReportMenu::chooseFile() {
    QFileDialog files(&m_window, tr("Export Timesheet"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    // Qt's own dialog and its own overwrite question would bypass the modal seam.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setOption(QFileDialog::DontConfirmOverwrite);
    files.setNameFilters({pdfFilter, csvFilter});
    files.setDefaultSuffix(QStringLiteral("pdf"));
    // Switching filters changes the suffix added to a name typed without one, e.g. "week" becomes
    // week.csv under the CSV filter. The capture by reference holds because the dialog lives until
    // this function returns.
    connect(&files, &QFileDialog::filterSelected, &files, [&files](const QString& filter) {
        files.setDefaultSuffix(filter == csvFilter ? QStringLiteral("csv") : QStringLiteral("pdf"));
    });
    // The suggested name matches the PDF filter that is selected first.
    files.selectFile(QStringLiteral("timesheet.pdf"));
    if (ui::ModalSeam::current().runDialog(files) != QDialog::Accepted ||
        files.selectedFiles().isEmpty()) {
        return {};
    }
    const QString file = files.selectedFiles().constFirst();
    // With Qt's own overwrite check turned off above, this is the only question about an existing
    // file. Any answer but Yes returns "", and the caller writes nothing.
    if (QFileInfo::exists(file) &&
        ui::ModalSeam::current().messageBox(
            tr("%1 already exists. Do you want to replace it?").arg(file), m_window.windowTitle(),
            ui::vbYesNo, ui::vbQuestion) != ui::vbYes) {
        return {};
    }
    return file;
}

}  // namespace esd::demo
