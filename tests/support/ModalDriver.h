#pragma once
// Drives the modal dialog a test opens: once a modal window appears, `script` runs on it (it
// sends keys and checks what it sees); a watchdog closes that window, and any modal window opened
// on top of it, if it is still open after the timeout, so that a dialog the script failed to end
// fails the test instead of hanging it. Windows the test did not open are left alone.
//
// Create the driver just before the call that runs exec(); check finishedInTime() after it.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>

class QKeySequence;
class QString;

namespace esd::test {

class ModalDriver {
public:
    using Script = std::function<void(QWidget& dialog)>;

    explicit ModalDriver(Script script,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

    bool scriptRan() const { return m_scriptRan; }
    // False when the watchdog had to close a dialog.
    bool finishedInTime() const { return !m_timedOut; }

    // Keys go where the user's keys would: to the dialog's focused widget.
    static void type(QWidget& dialog, const QString& text);
    static void press(QWidget& dialog, Qt::Key key);

private:
    void poll();
    void closeLeftovers();

    Script m_script;
    QPointer<QWidget> m_dialog;  // the window the script ran on
    QTimer m_poll;
    QTimer m_watchdog;
    bool m_scriptRan = false;
    bool m_timedOut = false;
};

}  // namespace esd::test
