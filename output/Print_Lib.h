#pragma once
// The component's printer library: one set of current printer settings for every control on the
// user-interface thread, filled from a printer the host names or from the system default printer,
// and made the printer of the next print job.
//
// The print system is CUPS. In place of the spooler's memory blocks the settings hold two owned
// blocks: the queue's device settings (DevModeHandle) and its names (DevNamesHandle); "handle 0"
// is an empty pointer. A printer "opens" when the scheduler knows a queue of that name; the
// driver is the queue's make and model, the port its device URI.
//
// Names are fixed-length texts of PrinterNameLength characters padded with spaces; a routine
// that trims a name stores the trimmed value back. Cleared settings hold names of zero length.
//
// Message boxes (through the modal seam) carry the information icon and an OK button:
// "Printer not ready" once per failing name, "Printer Unavailable" when the default printer
// cannot be used. SelectPrinterForJob and SetPrinterByName show nothing of their own.
//
// State is per thread: each user-interface thread has its own copy, kept until the thread ends.
#include <QList>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace esd::Print_Lib {

inline constexpr int PrinterNameLength = 256;
inline constexpr char ApplicationTitle[] = "Vesk Windows Timecard Details";

// The device settings the component reads, in the classic codes (see output/CupsDestination.h).
struct PrinterDevMode {
    QString DeviceName;
    std::int16_t Orientation = 0;  // 1 portrait, 2 landscape
    std::int16_t PaperSize = 0;
    std::int16_t Copies = 0;
    std::int16_t DefaultSource = 0;
    std::int16_t PrintQuality = 0;
    std::int16_t Duplex = 0;
};

// The names of a queue as its three trimmed texts.
struct PrinterDevNames {
    QString Driver;
    QString Device;
    QString Output;
    bool Default = false;
};

struct PrinterSettings {
    QString DeviceName;
    QString DriverName;
    QString PortName;
    std::unique_ptr<PrinterDevMode> DevModeHandle;
    std::unique_ptr<PrinterDevNames> DevNamesHandle;
};

// The printer the next job goes to, with the page settings it carries. A setting the printer
// lacks is left unset.
struct CurrentPrinter {
    QString DeviceName;
    QString PortName;
    bool FollowsDefault = false;
    std::optional<int> Copies;
    std::optional<QPrinter::DuplexMode> Duplex;
    std::optional<QPageLayout::Orientation> Orientation;
    std::optional<QPrinter::PaperSource> PaperSource;
    std::optional<QPageSize::PageSizeId> PaperSize;
    std::optional<int> Resolution;
};

// The module-wide state of this thread.
PrinterSettings& CurrentSettings();
PrinterDevMode& CurrentDevMode();
QString& LastFailedPrinterName();
const CurrentPrinter& CurrentJobPrinter();

bool ClearPrinterSettings(PrinterSettings& settings, PrinterDevMode& devMode,
                          PrinterDevNames& devNames);
bool BuildPrinterSettings(PrinterSettings& settings, PrinterDevMode& devMode,
                          PrinterDevNames& devNames);
bool LoadDefaultPrinter(PrinterSettings& settings, PrinterDevMode& devMode,
                        PrinterDevNames& devNames);
bool GetDefaultPrinterSettings();
void SetPrinterByName(const QString& DeviceName, const QString& DriverName,
                      const QString& PortName);
bool SelectPrinterForJob();
void ReleasePrinterSettings();

// Gives a print job the current printer and its page settings.
void ApplyToJob(QPrinter& printer);

// A name cut to PrinterNameLength characters and padded with spaces.
QString FixedName(const QString& name);

}  // namespace esd::Print_Lib
