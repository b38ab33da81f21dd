/*
 * Keeps the help file name in one process-wide setting and opens the help viewer either at a topic
 * or at the table of contents. The setting is filled lazily from the host services unless
 * SetHelpFile has already set it. Topic numbers are stored in each widget's dynamic
 * "HelpContextID" property: SetHelpContext writes them and HelpContextID reads them. The Show
 * functions store the window they used back into their reference parameter, so a caller that
 * passed null learns which window was used.
 */
#include "output/Win_Help.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>
#include <memory>

#include "host/GlobalServices.h"
#include "host/IGlobalHelper.h"
#include "output/HelpViewer.h"
#include "platform/values/Error.h"

namespace esd::Win_Help {

namespace {

// A function-local static is built on first use and shared by every caller in the process.
QString& helpFileSetting() {
    static QString fileName;
    return fileName;
}

// The active child of a multiple-document frame; null for any other form.
QWidget* activeChildOf(QWidget& form) {
    auto* area = form.findChild<QMdiArea*>();
    return area ? area->activeSubWindow() : nullptr;
}

}  // namespace

void EnsureHelpFile() {
    // A name that is already set, whether by an earlier call or by SetHelpFile, is kept; only an
    // empty setting is filled.
    if (!helpFileSetting().isEmpty()) {
        return;
    }
    const IGlobalHelper igh;
    const std::shared_ptr<GlobalServices> gic = igh.GIC();
    if (!gic) {
        throw standardError(errc::ObjectVariableNotSet, "Win_Help");
    }
    const bool suiteEdition = gic->SuiteEditionSwitch();
    // The folder text and the file name are joined directly, with no separator inserted between
    // them.
    helpFileSetting() = QString::fromStdString(gic->ApplicationFolder()) +
                        (suiteEdition ? QStringLiteral("KTS.CHM") : QStringLiteral("RUVUZAD.IRO"));
}

void SetHelpContext(QWidget& window, std::int16_t helpContextId) {
    window.setProperty(HelpContextProperty, int(helpContextId));
    // findChildren searches recursively, so controls nested inside frames get the number too, and
    // a later call overwrites every one of them.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        control->setProperty(HelpContextProperty, int(helpContextId));
    }
}

void ShowHelp(QWidget*& hwnd) {
    EnsureHelpFile();
    std::int32_t contextId = HelpContextID(QApplication::focusWidget());
    QWidget* activeWindow = QApplication::activeWindow();
    // A focused control without a number yields 0, so the active window's number is used instead;
    // if both are 0, help opens at the contents.
    if (contextId == 0 && activeWindow) {
        contextId = HelpContextID(activeWindow);
    }
    if (contextId == 0) {
        ShowHelpContents(hwnd);
    } else {
        ShowHelpContext(hwnd, contextId);
    }
}

void ShowHelpContext(QWidget*& hwnd, std::int32_t& contextId) {
    EnsureHelpFile();
    if (hwnd == nullptr) {
        hwnd = QApplication::activeWindow();
    }
    // When the viewer refuses the topic, the table of contents opens instead, on the same window.
    if (!output::HtmlHelp(hwnd, HelpFile(), output::HelpCommand::HelpContext,
                          static_cast<std::uint32_t>(contextId))) {
        ShowHelpContents(hwnd);
    }
}

void ShowHelpContents(QWidget*& hwnd) {
    if (hwnd == nullptr) {
        hwnd = QApplication::activeWindow();
    }
    // Fallback order: the given window, then the active window, then the host form's active child
    // window, then the form itself.
    if (QWidget* form = IGlobalHelper::HostForm()) {
        if (hwnd == nullptr) {
            hwnd = activeChildOf(*form);
        }
        if (hwnd == nullptr) {
            hwnd = form;
        }
    }
    output::HtmlHelp(hwnd, HelpFile(), output::HelpCommand::DisplayToc, 0);
}

QString HelpFile() {
    return helpFileSetting();
}

void SetHelpFile(const QString& fileName) {
    helpFileSetting() = fileName;
}

std::int32_t HelpContextID(const QWidget* widget) {
    // An absent property converts to 0, which is the "no topic" value every caller tests for.
    return widget ? widget->property(HelpContextProperty).toInt() : 0;
}

}  // namespace esd::Win_Help
