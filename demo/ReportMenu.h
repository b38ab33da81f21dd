#pragma once
// The demo host's Reports menu, as a practice application offers the control's reports:
//
// - "Print log…" gives the control the office's records as the log's starting SQL (DaySql.h)
//   and calls PrintTG on the printer last used, the system default at first; the control asks
//   for the range, previews and prints. The printer's names that come back are kept for the next
//   log. The shown day is reloaded afterwards, whatever the log did.
// - "Export timesheet…" asks for the period (TimesheetRangeDialog) and a PDF or CSV file, and
//   calls ExportTimesheet. An existing file is replaced only when the user agrees.
//
// Both run as user actions: a failure is shown under the window's title and the window goes on.
// Every question goes through the modal seam.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QMainWindow;

namespace esd {
class EmpSch_Detail;
class GlobalServices;
}  // namespace esd

namespace esd::demo {

class ReportMenu : public QObject {
    Q_OBJECT

public:
    ReportMenu(QMainWindow& window, EmpSch_Detail& control,
               std::shared_ptr<GlobalServices> services, std::function<void()> reloadDay);

    void printLog();
    void exportTimesheet();

private:
    QString chooseFile();

    QMainWindow& m_window;
    EmpSch_Detail& m_control;
    std::shared_ptr<GlobalServices> m_services;
    std::function<void()> m_reloadDay;
    QString m_deviceName;
    QString m_driverName;
    QString m_portName;
};

}  // namespace esd::demo
