/*
 * Keeps one help window alive through a guarded pointer that goes null by itself when the window
 * deletes itself on close. HtmlHelp finds or makes the window for the requested file, runs the
 * command on it, then presents it over the asking window.
 */
#include "output/HelpViewer.h"

#include <QApplication>
#include <QPointer>

#include "output/ChmArchive.h"
#include "output/HelpWindow.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"

namespace esd::output {

namespace {

QPointer<HelpWindow>& theWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

// The open window on that file, or a new one; null when the file cannot be read.
HelpWindow* windowFor(const QString& helpFile) {
    QPointer<HelpWindow>& window = theWindow();
    if (window && window->fileName() == helpFile) {
        return window.data();
    }
    std::unique_ptr<ChmArchive> archive = ChmArchive::open(helpFile);
    if (!archive) {
        return nullptr;
    }
    // The old window is closed only after the new file has opened, so a file that fails to open
    // leaves it in place.
    if (window) {
        window->close();
    }
    window = new HelpWindow(std::move(archive), helpFile);
    return window.data();
}

// A window that is not yet on show opens over the window that asked for help.
void present(HelpWindow& window, QWidget* owner) {
    if (!window.isVisible()) {
        window.setWindowModality(QApplication::activeModalWidget() ? Qt::ApplicationModal
                                                                   : Qt::NonModal);
        if (owner) {
            // Moves the help window by the difference of the two centres, so it sits centred on
            // the asker's top-level window.
            window.move(owner->window()->frameGeometry().center() - window.rect().center());
        }
    }
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

bool HtmlHelp(QWidget* owner, const QString& helpFile, HelpCommand command, std::uint32_t data) {
    HelpWindow* window = windowFor(helpFile);
    if (command == HelpCommand::HelpContext) {
        // A context number the file does not map fails before the window is presented, so a new
        // window stays hidden.
        if (!window || !window->showContext(data)) {
            return false;
        }
    } else {
        if (!window) {
            ui::ModalSeam::current().messageBox(
                QStringLiteral("Help is not available: the help file \"%1\" is missing or cannot "
                               "be read.")
                    .arg(helpFile),
                QStringLiteral("Help"), ui::vbOKOnly, ui::vbExclamation);
            return false;
        }
        window->showContents();
    }
    present(*window, owner);
    return true;
}

HelpWindow* shownHelpWindow() {
    HelpWindow* window = theWindow().data();
    // A window that exists but is hidden counts as none.
    return window && window->isVisible() ? window : nullptr;
}

}  // namespace esd::output
