#pragma once
// The one guard around every action the user starts: a key, a mouse click, a menu entry, a grid
// notification, a dialog button. Qt delivers these through its event loop and its signals, and
// an exception must never cross that boundary: it would end the host application. So the action
// runs inside guardUserAction, and a failure of any kind is caught there and told to the user in
// a message box (through the modal seam) under the title of the window the action happened in,
// with the error's description; then the event loop, and the host, go on.
//
// The guard does not undo anything: an action leaves the data as it was by failing before it
// writes, or by cleaning up in its own destructors on the way out.
//
// Calls the host makes (properties, methods) are no user actions: their errors still reach the
// host as exceptions and are never guarded.
//
// User-interface thread only.
#include <exception>
#include <utility>

class QWidget;

namespace esd::ui {

// Shows the failure held by `failure` under the title of `where`'s window (the application's
// display name when that window has no title): an esd::Error by its description, another
// exception by its what(), anything else as "Unknown error". Never throws.
void reportUserActionFailure(const QWidget* where, std::exception_ptr failure) noexcept;

// Runs `action`; true when it ended normally, false when it failed (and the user was told).
template <class Action>
bool guardUserAction(const QWidget* where, Action&& action) noexcept {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        reportUserActionFailure(where, std::current_exception());
        return false;
    }
}

}  // namespace esd::ui
