/*
 * Prints or previews a grid through its own print facility after choosing the job's printer with
 * Print_Lib. PrintGrid selects the printer, optionally switches off the grid's fetched styling,
 * fills the grid's print info through configure, runs the job, and restores the styling. configure
 * reads Print_Lib's current settings and chosen queue, so SelectPrinterForJob must run before it;
 * the job setup callback then puts the carried page settings on the job's printer.
 */
#include "output/PrintGrid.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <vector>

#include "host/IGlobalHelper.h"
#include "output/Print_Lib.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridPrintInfo.h"
#include "platform/grid/GridStyle.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Vb.h"

namespace esd::output {

namespace {

// 1440 twips to the inch, so 360 twips, the margin used on all four sides.
constexpr std::int32_t quarterInchTwips = 1440 / 4;

// "Date : <short date> Time : <medium time>\tPage: \p of \P" with the host's date and time; the
// clock of this machine when no host services are held.
QString pageFooter() {
    const IGlobalHelper igh;
    const std::shared_ptr<GlobalServices> gic = igh.GIC();
    DateTime now;
    if (gic != nullptr) {
        now = gic->CurrentDateTime(-1);
    } else {
        // The fallback builds the same DateTime from the local clock field by field, to whole
        // seconds.
        const QDateTime clock = QDateTime::currentDateTime();
        now = DateTime::fromDateTime(clock.date().year(), clock.date().month(), clock.date().day(),
                                     clock.time().hour(), clock.time().minute(),
                                     clock.time().second());
    }
    return QStringLiteral("Date : ") +
           QString::fromStdString(vb::format(Variant(now), "Short Date")) +
           QStringLiteral(" Time : ") +
           QString::fromStdString(vb::format(Variant(now), "Medium Time")) +
           QStringLiteral("\\tPage: \\p of \\P");
}

void configure(grid::GridPrintInfo& info, const QString& title, std::int32_t orientation) {
    info.setMargins({quarterInchTwips, quarterInchTwips, quarterInchTwips, quarterInchTwips});
    QString& deviceName = Print_Lib::CurrentSettings().DeviceName;
    // The name is trimmed in place, so the shared settings keep the trimmed form afterwards.
    deviceName = deviceName.trimmed();
    // The selection matches a queue without regard to letter case; the job must reach that
    // queue under the print system's own spelling, not fall back to the default printer.
    const QString& selectedQueue = Print_Lib::CurrentJobPrinter().DeviceName;
    // Example: settings name "laser" with chosen queue "Laser" gives "Laser"; when they differ
    // beyond case, the settings name is used.
    info.setDeviceName(selectedQueue.compare(deviceName, Qt::CaseInsensitive) == 0 ? selectedQueue
                                                                                   : deviceName);
    info.setOrientation(orientation);
    info.setPreviewText(11, QStringLiteral("Print selected pages"));
    info.setPreviewText(13, QStringLiteral("Print selected pages"));
    info.setPageHeader(title);
    info.setPreviewCaption(title);
    info.setPageHeaderFont({true, false, 12.0});
    info.setPreviewInitZoom(100);
    info.setPreviewAllowFileOps(false);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->size();
        info.setPreviewInitHeight(static_cast<std::int32_t>(size.height() * 0.9));
        info.setPreviewInitWidth(static_cast<std::int32_t>(size.width() * 0.9));
        // Example: a 1920x1080 screen gives a 1728x972 preview placed at (96, 54).
        info.setPreviewInitPosX(size.width() / 2 - info.previewInitWidth() / 2);
        info.setPreviewInitPosY(size.height() / 2 - info.previewInitHeight() / 2);
    }
    info.setRepeatColumnHeaders(true);
    info.setNeedTotalPageCount(true);
    info.setPageFooter(pageFooter());
    info.setVariableRowHeight(true);
    // The grid calls ApplyToJob with its printer, which takes the carried settings only when that
    // printer is the chosen queue.
    info.setJobSetup(&Print_Lib::ApplyToJob);
}

}  // namespace

void PrintGrid(grid::DataGrid& Grid, const QString& Title, bool Landscape, bool Preview,
               bool KeepStyles) {
    if (!Print_Lib::SelectPrinterForJob()) {
        ui::ModalSeam::current().messageBox(
            QLatin1String(Print_Lib::ApplicationTitle) +
                QStringLiteral(" was unable to access your selected printer. The default printer "
                               "for this computer will be used instead."),
            QStringLiteral("Printing"), ui::vbOKOnly, ui::vbInformation);
    }
    const std::int32_t orientation = Landscape ? grid::printLandscape : grid::printPortrait;
    const std::int32_t selectionFlag = Grid.selectedBookmarks().count() > 0 ? 1 : 0;

    bool fetchRowStyle = false;
    std::vector<std::int32_t> fetchStyles;
    // Each column's fetch style is saved by index before it is set to none, so the restore loop
    // below gives every column its own style back.
    if (!KeepStyles) {
        fetchRowStyle = Grid.fetchRowStyle();
        Grid.setFetchRowStyle(false);
        for (std::int32_t column = 0; column < Grid.columnCount(); ++column) {
            fetchStyles.push_back(Grid.column(column).fetchStyle());
            Grid.column(column).setFetchStyle(grid::fetchStyleNone);
        }
    }

    grid::GridPrintInfo& info = Grid.printInfo();
    configure(info, Title, orientation);
    if (Preview) {
        info.preview(selectionFlag);
    } else {
        info.print(selectionFlag);
    }

    if (!KeepStyles) {
        Grid.setFetchRowStyle(fetchRowStyle);
        for (std::int32_t column = 0; column < static_cast<std::int32_t>(fetchStyles.size());
             ++column) {
            Grid.column(column).setFetchStyle(fetchStyles[static_cast<std::size_t>(column)]);
        }
    }
}

}  // namespace esd::output
