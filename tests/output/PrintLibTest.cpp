// The printer library against the private CUPS scheduler of the test script: queues EsdCapture
// (default), EsdCapture2 (2 copies, landscape by default) and EsdDiscard.
#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <QWidget>
#include <cups/cups.h>

#include "output/Print_Lib.h"
#include "platform/ui/MessageBoxCodes.h"
#include "tests/support/ScriptedModalSeam.h"
#include "tests/control/ControlPractice.h"
#include "tests/output/CapturedJobs.h"

namespace esd::test {
namespace {

using namespace esd::Print_Lib;

// The name shown is the trimmed one, because the first test passes it with spaces around it.
const QString notReadyText =
    "Vesk Windows Timecard Details was unable to open the printer named NoSuchQueue. Please "
    "verify that the printer is turned on and properly connected.";

// Points this process at a scheduler that is not there for as long as it lives.
class NoScheduler {
public:
    // Saves CUPS_SERVER, points it at a socket path that does not exist, and clears the CUPS
    // library's chosen server so that the next CUPS call reads the variable again.
    NoScheduler() : m_saved(qgetenv("CUPS_SERVER")) {
        qputenv("CUPS_SERVER", "/nonexistent/esd/cups.sock");
        cupsSetServer(nullptr);
    }
    // Puts the saved value back and clears the chosen server again, so calls made after this scope
    // reach the test scheduler.
    ~NoScheduler() {
        qputenv("CUPS_SERVER", m_saved);
        cupsSetServer(nullptr);
    }

private:
    QByteArray m_saved;
};

class PrinterAccess : public ControlPractice {
protected:
    // Each test starts with blank printer settings and no remembered failed name, since both are
    // library state that lasts from one call to the next.
    PrinterAccess() {
        ReleasePrinterSettings();
        LastFailedPrinterName().clear();
    }
    ~PrinterAccess() override { ReleasePrinterSettings(); }

    // Inserts the PRINTER_MATCH_NAME_ONLY row for Office with bound parameters. The port test
    // below changes it with UPDATE after its first case.
    void setMatchByNameOnly(bool byName) {
        const Variant params[] = {std::int32_t{Office}, byName ? "1" : "0"};
        connection().execute(
            "INSERT INTO OfsTable (OfsOffLocID, OfsSec, OfsKey, OfsVal) "
            "VALUES (?, 'SUITE_SETUP', 'PRINTER_MATCH_NAME_ONLY', ?)",
            params);
    }

    ui::ScriptedModalSeam seam;
    ui::ModalSeamInstaller installer{seam};
};

TEST_P(PrinterAccess, UnknownPrinterIsReportedOnceAndAgainAfterAPrinterOpened) {
    // A failed name is reported once and remembered trimmed. Asking for it again is silent until a
    // queue opens and clears the remembered name.
    SetPrinterByName("  NoSuchQueue ", "", "");
    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_EQ(seam.messages()[0].title, "Printer not ready");
    EXPECT_EQ(seam.messages()[0].text, notReadyText);
    EXPECT_EQ(seam.messages()[0].buttons, ui::vbOKOnly);
    EXPECT_EQ(seam.messages()[0].icon, ui::vbInformation);
    EXPECT_EQ(LastFailedPrinterName(), "NoSuchQueue");
    EXPECT_EQ(CurrentSettings().DevModeHandle, nullptr);

    SetPrinterByName("NoSuchQueue", "", "");
    EXPECT_EQ(seam.messages().size(), 1u);

    SetPrinterByName("EsdDiscard", "", "");
    EXPECT_EQ(LastFailedPrinterName(), "");
    SetPrinterByName("NoSuchQueue", "", "");
    EXPECT_EQ(seam.messages().size(), 2u);
}

TEST_P(PrinterAccess, NamedQueueGivesItsDefaultsAndTrimmedNames) {
    // The driver and port names lose their padding. The copies and orientation come from the
    // queue's defaults: two copies and landscape (2).
    SetPrinterByName("EsdCapture2", " Host driver ", "host-port  ");
    const PrinterSettings& settings = CurrentSettings();
    ASSERT_NE(settings.DevModeHandle, nullptr);
    ASSERT_NE(settings.DevNamesHandle, nullptr);
    EXPECT_EQ(settings.DeviceName, "EsdCapture2");
    EXPECT_EQ(settings.DriverName, "Host driver");
    EXPECT_EQ(settings.PortName, "host-port");
    EXPECT_EQ(CurrentDevMode().Copies, 2);
    EXPECT_EQ(CurrentDevMode().Orientation, 2);
    EXPECT_EQ(CurrentDevMode().Duplex, 1);
    EXPECT_TRUE(seam.messages().empty());
}

TEST_P(PrinterAccess, BlankSettingsWithoutAnySchedulerFailAfterOneMessage) {
    {
        // The scheduler is gone only for this one call. The message checks run after it is back.
        const NoScheduler none;
        EXPECT_FALSE(SelectPrinterForJob());
    }
    ASSERT_EQ(seam.messages().size(), 1u);
    EXPECT_EQ(seam.messages()[0].title, "Printer Unavailable");
    EXPECT_EQ(seam.messages()[0].text,
              "Vesk Windows Timecard Details was unable to open your system default printer."
              "\r\n\r\nPlease make sure your Microsoft Windows login name has been granted "
              "'Print' permissions in the security tab of the printer properties dialog for this "
              "printer. Otherwise, verify that the latest printer driver recommended by the "
              "manufacturer of your printer is installed.");
    EXPECT_EQ(CurrentSettings().DevModeHandle, nullptr);
}

TEST_P(PrinterAccess, BlankSettingsLoadTheDefaultQueue) {
    ASSERT_TRUE(SelectPrinterForJob());
    // With blank settings the default queue EsdCapture is loaded, and its port names the capture
    // backend.
    EXPECT_EQ(CurrentSettings().DeviceName.trimmed(), "EsdCapture");
    EXPECT_TRUE(CurrentSettings().PortName.trimmed().startsWith("esdcapture:"));
    EXPECT_EQ(CurrentJobPrinter().DeviceName, "EsdCapture");
    EXPECT_TRUE(seam.messages().empty());
}

TEST_P(PrinterAccess, ReleaseLeavesEmptyNamesAndTheNextJobTakesTheDefault) {
    SetPrinterByName("EsdCapture2", "", "");
    // Release drops both handles and empties every name, so the next job falls back to the default
    // queue.
    ReleasePrinterSettings();
    EXPECT_EQ(CurrentSettings().DevModeHandle, nullptr);
    EXPECT_EQ(CurrentSettings().DevNamesHandle, nullptr);
    EXPECT_TRUE(CurrentSettings().DeviceName.isEmpty());
    EXPECT_TRUE(CurrentSettings().DriverName.isEmpty());
    EXPECT_TRUE(CurrentSettings().PortName.isEmpty());
    ASSERT_TRUE(SelectPrinterForJob());
    EXPECT_EQ(CurrentSettings().DeviceName, "EsdCapture");
}

TEST_P(PrinterAccess, NamesMatchAfterTrimmingAndWithoutCase) {
    ASSERT_TRUE(SelectPrinterForJob());  // the default queue becomes the current printer
    // The settings keep the typed name as it was given, padding trimmed, while the job printer
    // takes the queue's own spelling.
    SetPrinterByName("  esdCAPTURE2   ", "", "");
    ASSERT_TRUE(SelectPrinterForJob());
    EXPECT_EQ(CurrentJobPrinter().DeviceName, "EsdCapture2");
    EXPECT_EQ(CurrentSettings().DeviceName, "esdCAPTURE2");
}

// One run of the port check: the switch value stored, whether the port given is EsdCapture2's own,
// and whether selection must succeed.
struct PortCase {
    const char* name;
    bool matchByNameOnly;
    bool rightPort;
    bool selected;
};

TEST_P(PrinterAccess, PortMustMatchWhenTheSwitchIsOff) {
    const PortCase cases[] = {{"switch off, other port", false, false, false},
                              {"switch off, same port", false, true, true},
                              {"switch on, other port", true, false, true}};
    // EsdCapture2's port is esdcapture: plus the ESD_CUPS_JOBS folder plus ?second. With
    // ESD_CUPS_JOBS=/tmp/j it is esdcapture:/tmp/j?second, which is passed upper-cased below to
    // show that the port compare ignores case.
    const QString rightPort = QString::fromLocal8Bit(qgetenv("ESD_CUPS_JOBS"))
                                  .prepend("esdcapture:")
                                  .append("?second");
    // The first case inserts the switch row and later cases update it instead of inserting it
    // again.
    bool stored = false;
    for (const PortCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!stored) {
            setMatchByNameOnly(c.matchByNameOnly);
            stored = true;
        } else {
            connection().execute(std::string("UPDATE OfsTable SET OfsVal = '") +
                                 (c.matchByNameOnly ? "1" : "0") + "'");
        }
        // Each case starts with EsdDiscard as the job printer, so a failed selection shows up as
        // EsdDiscard staying in place.
        SetPrinterByName("EsdDiscard", "", "file:/dev/null");
        ASSERT_TRUE(SelectPrinterForJob());  // another queue is the current printer
        SetPrinterByName("EsdCapture2", "", c.rightPort ? rightPort.toUpper() : "file:/elsewhere");
        EXPECT_EQ(SelectPrinterForJob(), c.selected);
        EXPECT_EQ(CurrentJobPrinter().DeviceName, c.selected ? "EsdCapture2" : "EsdDiscard");
    }
}

// A zero-interval timer named Timer1 on the host form runs during the default lookup. It must not
// tick, must be active again afterwards, and no override cursor may be left behind.
TEST_P(PrinterAccess, DefaultLookupPausesTheHostTimerAndRestoresItAndThePointer) {
    QWidget form;
    auto* timer = new QTimer(&form);
    timer->setObjectName("Timer1");
    timer->setInterval(0);
    int ticks = 0;
    QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    services().SetHostForm(&form);
    timer->start();
    ASSERT_TRUE(GetDefaultPrinterSettings());
    EXPECT_EQ(ticks, 0);  // the lookup let messages run, yet the timer never fired
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // With the timer stopped, the lookup must leave it stopped. This shows that the lookup
    // restores the earlier state rather than always starting the timer.
    timer->stop();
    ASSERT_TRUE(GetDefaultPrinterSettings());
    EXPECT_FALSE(timer->isActive());
    // The form is a local variable, so the host must not keep it past this test.
    services().SetHostForm(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, PrinterAccess, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
