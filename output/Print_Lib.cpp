/*
 * Holds the application's printer choice per thread and turns it into settings for a print job.
 * ModuleState keeps the stored settings, their page defaults, the names record, the last printer
 * that failed to open, and the queue chosen for jobs. LoadDefaultPrinter and SetPrinterByName fill
 * the stored settings and BuildPrinterSettings checks that the queue opens and copies its
 * defaults. SelectPrinterForJob then finds the real queue for the stored name and carries the page
 * settings it supports, which ApplyToJob puts on the job's printer.
 */
#include "output/Print_Lib.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>

#include "host/IGlobalHelper.h"
#include "output/CupsDestination.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"

namespace esd::Print_Lib {

namespace {

// The stored settings and their records are filled together; current holds the queue actually
// used, under the print system's spelling.
struct ModuleState {
    PrinterSettings settings;
    PrinterDevMode devMode;
    PrinterDevNames devNames;
    QString lastFailedPrinterName;
    CurrentPrinter current;
};

ModuleState& state() {
    // Each thread gets its own state, so settings made on one thread are not seen on another.
    thread_local ModuleState moduleState;
    return moduleState;
}

// User input and timers go on while the print system is asked.
void letMessagesRun() {
    QCoreApplication::processEvents();
}

void inform(const QString& title, const QString& text) {
    ui::ModalSeam::current().messageBox(text, title, ui::vbOKOnly, ui::vbInformation);
}

const QString crlf = QStringLiteral("\r\n");

// Trims the caller's variable as well as returning it, so padded fixed-width names lose their
// padding in the stored settings.
QString trimmedBack(QString& name) {
    name = name.trimmed();
    return name;
}

std::unique_ptr<output::CupsDestination> openNamedPrinter(PrinterSettings& settings) {
    auto printer = output::CupsDestination::open(trimmedBack(settings.DeviceName));
    letMessagesRun();
    return printer;
}

QTimer* hostTimer() {
    QWidget* form = IGlobalHelper::HostForm();
    // Null when there is no host form or it has no child timer of that object name; callers treat
    // both as no timer.
    return form == nullptr ? nullptr : form->findChild<QTimer*>(QStringLiteral("Timer1"));
}

bool matchesByNameOnly() {
    const IGlobalHelper igh;
    const std::shared_ptr<GlobalServices> gic = igh.GIC();
    // Without host services, matching is by name only and the port is not compared.
    return gic == nullptr || gic->PrinterMatchByNameOnly();
}

// Codes outside this list give no size, so the job keeps the printer's own.
std::optional<QPageSize::PageSizeId> pageSizeOf(std::int16_t code) {
    switch (code) {
    case 1:
        return QPageSize::Letter;
    case 3:
        return QPageSize::Tabloid;
    case 5:
        return QPageSize::Legal;
    case 7:
        return QPageSize::Executive;
    case 8:
        return QPageSize::A3;
    case 9:
        return QPageSize::A4;
    case 11:
        return QPageSize::A5;
    case 13:
        return QPageSize::B5;
    default:
        return std::nullopt;
    }
}

std::optional<QPrinter::PaperSource> paperSourceOf(std::int16_t code) {
    switch (code) {
    case 1:
        return QPrinter::Upper;
    case 2:
        return QPrinter::Lower;
    case 4:
        return QPrinter::Manual;
    case 7:
        return QPrinter::Auto;
    default:
        return std::nullopt;
    }
}

std::optional<QPrinter::DuplexMode> duplexOf(std::int16_t code) {
    switch (code) {
    case 1:
        return QPrinter::DuplexNone;
    case 2:
        return QPrinter::DuplexLongSide;
    case 3:
        return QPrinter::DuplexShortSide;
    default:
        return std::nullopt;
    }
}

// The stored page settings that the printer offers; the others stay unset.
void carryPageSettings(CurrentPrinter& current, const PrinterDevMode& devMode) {
    // Every value is reset first, so nothing carries over from a previous printer. A value is kept
    // only when the printer reports it: a stored duplex code of 2 becomes long-side duplex only if
    // the printer lists that mode.
    const QPrinterInfo info = QPrinterInfo::printerInfo(current.DeviceName);
    current.Copies.reset();
    current.Duplex.reset();
    current.Orientation.reset();
    current.PaperSource.reset();
    current.PaperSize.reset();
    current.Resolution.reset();
    if (devMode.Copies > 0) {
        current.Copies = devMode.Copies;
    }
    if (const auto duplex = duplexOf(devMode.Duplex);
        duplex && info.supportedDuplexModes().contains(*duplex)) {
        current.Duplex = duplex;
    }
    // Only 1 and 2 are taken, 2 as landscape and 1 as portrait; any other value leaves orientation
    // unset.
    if (devMode.Orientation == 1 || devMode.Orientation == 2) {
        current.Orientation =
            devMode.Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    }
    if (const auto source = paperSourceOf(devMode.DefaultSource); source) {
        // Paper sources are checked against the queue itself, opened again by name; a queue that
        // will not open drops the source.
        const auto queue = output::CupsDestination::open(current.DeviceName);
        if (queue != nullptr && queue->offersPaperSource(devMode.DefaultSource)) {
            current.PaperSource = source;
        }
    }
    if (const auto size = pageSizeOf(devMode.PaperSize);
        size && info.supportedPageSizes().contains(QPageSize(*size))) {
        current.PaperSize = size;
    }
    if (devMode.PrintQuality > 0 && info.supportedResolutions().contains(devMode.PrintQuality)) {
        current.Resolution = devMode.PrintQuality;
    }
}

}  // namespace

PrinterSettings& CurrentSettings() {
    return state().settings;
}

PrinterDevMode& CurrentDevMode() {
    return state().devMode;
}

QString& LastFailedPrinterName() {
    return state().lastFailedPrinterName;
}

const CurrentPrinter& CurrentJobPrinter() {
    return state().current;
}

QString FixedName(const QString& name) {
    // Cuts or pads with spaces to PrinterNameLength; were it 8, "Office" becomes "Office  " and
    // "OfficeRoom2" becomes "OfficeRo".
    return name.left(PrinterNameLength).leftJustified(PrinterNameLength, QLatin1Char(' '));
}

bool ClearPrinterSettings(PrinterSettings& settings, PrinterDevMode& devMode,
                          PrinterDevNames& devNames) {
    settings.DevModeHandle.reset();
    settings.DevNamesHandle.reset();
    settings.DeviceName.clear();
    settings.DriverName.clear();
    settings.PortName.clear();
    devMode = PrinterDevMode{};
    devNames = PrinterDevNames{};
    return true;
}

bool BuildPrinterSettings(PrinterSettings& settings, PrinterDevMode& devMode,
                          PrinterDevNames& devNames) {
    const std::unique_ptr<output::CupsDestination> printer = openNamedPrinter(settings);
    if (printer == nullptr) {
        QString& lastFailed = state().lastFailedPrinterName;
        // The message shows once per failing name: a repeat failure of the same printer stays
        // quiet, while a different name, or a success in between, makes it show again.
        if (settings.DeviceName != lastFailed) {
            lastFailed = settings.DeviceName;
            inform(QStringLiteral("Printer not ready"),
                   QLatin1String(ApplicationTitle) +
                       QStringLiteral(" was unable to open the printer named ") +
                       settings.DeviceName +
                       QStringLiteral(". Please verify that the printer is turned on and "
                                      "properly connected."));
        }
        return false;
    }
    state().lastFailedPrinterName.clear();

    devNames.Device = trimmedBack(settings.DeviceName);
    devNames.Driver = trimmedBack(settings.DriverName);
    devNames.Output = trimmedBack(settings.PortName);
    devNames.Default = false;
    // Both handles are set even when the defaults cannot be read; SelectPrinterForJob skips the
    // default lookup whenever either is set.
    settings.DevModeHandle = std::make_unique<PrinterDevMode>();
    settings.DevNamesHandle = std::make_unique<PrinterDevNames>(devNames);

    // A queue whose capabilities cannot be read keeps the settings copied before.
    const std::optional<output::QueueDefaults> defaults = printer->defaults();
    letMessagesRun();
    if (defaults) {
        PrinterDevMode filled;
        filled.DeviceName = printer->name();
        filled.Orientation = defaults->orientation;
        filled.PaperSize = defaults->paperSize;
        filled.Copies = defaults->copies;
        filled.DefaultSource = defaults->defaultSource;
        filled.PrintQuality = defaults->printQuality;
        filled.Duplex = defaults->duplex;
        *settings.DevModeHandle = filled;
        devMode = filled;
    }
    return true;
}

bool LoadDefaultPrinter(PrinterSettings& settings, PrinterDevMode& devMode,
                        PrinterDevNames& devNames) {
    if (!ClearPrinterSettings(settings, devMode, devNames)) {
        return false;
    }
    CurrentPrinter& current = state().current;
    current.FollowsDefault = true;
    if (const auto defaultPrinter = output::CupsDestination::openDefault()) {
        // current takes the queue's own name and device URI, the stored settings their padded
        // forms.
        current.DeviceName = defaultPrinter->name();
        current.PortName = defaultPrinter->deviceUri();
        settings.DeviceName = FixedName(defaultPrinter->name());
        settings.DriverName = FixedName(defaultPrinter->makeAndModel());
        settings.PortName = FixedName(defaultPrinter->deviceUri());
    }
    letMessagesRun();

    // A queue that cannot be opened here gets this message; a failure inside BuildPrinterSettings
    // gets the one below and may also show that function's own message.
    if (openNamedPrinter(settings) == nullptr) {
        inform(QStringLiteral("Printer Unavailable"),
               QLatin1String(ApplicationTitle) +
                   QStringLiteral(" was unable to open your system default printer.") + crlf +
                   crlf +
                   QStringLiteral(
                       "Please make sure your Microsoft Windows login name has been granted "
                       "'Print' permissions in the security tab of the printer properties dialog "
                       "for this printer. Otherwise, verify that the latest printer driver "
                       "recommended by the manufacturer of your printer is installed."));
        return false;
    }
    if (BuildPrinterSettings(settings, devMode, devNames)) {
        return true;
    }
    inform(QStringLiteral("Printer Unavailable"),
           QLatin1String(ApplicationTitle) +
               QStringLiteral(" was unable to access your system default printer.") + crlf +
               crlf +
               QStringLiteral("Please check the printer to make sure it is turned on and properly "
                              "connected. Otherwise, verify that the latest printer driver "
                              "recommended by the manufacturer of your printer is installed."));
    return false;
}

bool GetDefaultPrinterSettings() {
    // The host's timer would run in the middle of the lookup, which lets messages run.
    QTimer* timer = hostTimer();
    const bool timerWasEnabled = timer != nullptr && timer->isActive();
    if (timer != nullptr) {
        timer->stop();
    }
    // Paired with restoreOverrideCursor below; both run whatever LoadDefaultPrinter returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    CurrentPrinter& current = state().current;
    current.FollowsDefault = true;
    letMessagesRun();
    ModuleState& module = state();
    const bool loaded = LoadDefaultPrinter(module.settings, module.devMode, module.devNames);
    current.FollowsDefault = false;
    letMessagesRun();

    QApplication::restoreOverrideCursor();
    // Restarted only if it was running and the host form still has the same timer object, since
    // the lookup ran events in between.
    if (timerWasEnabled && timer == hostTimer()) {
        timer->start();
    }
    return loaded;
}

void SetPrinterByName(const QString& DeviceName, const QString& DriverName,
                      const QString& PortName) {
    ModuleState& module = state();
    // The names are padded to fixed width here and trimmed back by BuildPrinterSettings; its
    // result is dropped, so a failure shows only its once-per-name message.
    ClearPrinterSettings(module.settings, module.devMode, module.devNames);
    module.settings.DeviceName = FixedName(DeviceName);
    module.settings.DriverName = FixedName(DriverName);
    module.settings.PortName = FixedName(PortName);
    BuildPrinterSettings(module.settings, module.devMode, module.devNames);
}

bool SelectPrinterForJob() {
    ModuleState& module = state();
    PrinterSettings& settings = module.settings;
    // A clear or a failed build leaves both handles null, so either makes the next job fall back
    // to the default printer lookup.
    if (settings.DevModeHandle == nullptr && settings.DevNamesHandle == nullptr &&
        !GetDefaultPrinterSettings()) {
        return false;
    }
    const bool byNameOnly = matchesByNameOnly();
    const QString deviceName = trimmedBack(settings.DeviceName);
    CurrentPrinter& current = module.current;

    // The queue list is searched only when the stored name differs, ignoring case, from the queue
    // already chosen, or is empty; otherwise the chosen queue is kept.
    if (current.DeviceName.compare(deviceName, Qt::CaseInsensitive) != 0 ||
        deviceName.isEmpty()) {
        const QString port = byNameOnly ? QString() : trimmedBack(settings.PortName);
        bool found = false;
        // The first queue equal in name, ignoring case, that opens and, unless matching by name
        // only, has the stored port as its device URI, wins; stored "office" picks queue "Office".
        for (const QString& queue : output::CupsDestination::queueNames()) {
            if (queue.compare(deviceName, Qt::CaseInsensitive) != 0) {
                continue;
            }
            const auto candidate = output::CupsDestination::open(queue);
            letMessagesRun();
            if (candidate == nullptr ||
                (!byNameOnly && candidate->deviceUri().compare(port, Qt::CaseInsensitive) != 0)) {
                continue;
            }
            current.DeviceName = candidate->name();
            current.PortName = candidate->deviceUri();
            found = true;
            break;
        }
        // No match leaves current as it was and carries no page settings.
        if (!found) {
            return false;
        }
    }
    carryPageSettings(current, module.devMode);
    return true;
}

void ReleasePrinterSettings() {
    ModuleState& module = state();
    ClearPrinterSettings(module.settings, module.devMode, module.devNames);
}

void ApplyToJob(QPrinter& printer) {
    const CurrentPrinter& current = state().current;
    // Output to a file format such as PDF gets nothing either, whatever the printer name.
    if (printer.outputFormat() != QPrinter::NativeFormat ||
        printer.printerName().compare(current.DeviceName, Qt::CaseInsensitive) != 0) {
        return;  // the settings belong to another printer
    }
    // Only values carried by carryPageSettings are applied; unset ones leave the job's own.
    if (current.Copies) {
        printer.setCopyCount(*current.Copies);
    }
    if (current.Duplex) {
        printer.setDuplex(*current.Duplex);
    }
    if (current.Orientation) {
        printer.setPageOrientation(*current.Orientation);
    }
    if (current.PaperSource) {
        printer.setPaperSource(*current.PaperSource);
    }
    if (current.PaperSize) {
        printer.setPageSize(QPageSize(*current.PaperSize));
    }
    if (current.Resolution) {
        printer.setResolution(*current.Resolution);
    }
}

}  // namespace esd::Print_Lib
