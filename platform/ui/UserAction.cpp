/*
 * Turns a caught failure into a critical, OK-only message box through the current modal seam. The
 * failure is rethrown to read its text, and the title comes from the action's window or the
 * application's display name.
 */
#include "platform/ui/UserAction.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Error.h"

namespace esd::ui {

namespace {

QString descriptionOf(const std::exception_ptr& failure) {
    // Rethrowing is the only way to test an exception_ptr's type; Error is tried first, so its
    // description wins over what().
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return QString::fromStdString(error.description());
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

QString titleOf(const QWidget* where) {
    // A null `where` gives an empty title and so the display name.
    const QString title = where != nullptr ? where->window()->windowTitle() : QString();
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

}  // namespace

void reportUserActionFailure(const QWidget* where, std::exception_ptr failure) noexcept {
    // Showing the box can itself throw, and the noexcept function must not let that out.
    try {
        ModalSeam::current().messageBox(descriptionOf(failure), titleOf(where), vbOKOnly,
                                        vbCritical);
    } catch (...) {
        // Nothing is left to tell the user with; the event loop must still go on.
    }
}

}  // namespace esd::ui
