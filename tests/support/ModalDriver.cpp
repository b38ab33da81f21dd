#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace esd::test {

namespace {

QWidget& keyTarget(QWidget& dialog) {
    QWidget* focused = dialog.focusWidget();
    return focused ? *focused : dialog;
}

}  // namespace

ModalDriver::ModalDriver(Script script, std::chrono::milliseconds timeout)
    : m_script(std::move(script)) {
    m_poll.setInterval(std::chrono::milliseconds(10));
    QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
    m_poll.start();
    m_watchdog.setSingleShot(true);
    QObject::connect(&m_watchdog, &QTimer::timeout, [this] { closeLeftovers(); });
    m_watchdog.start(timeout);
}

void ModalDriver::type(QWidget& dialog, const QString& text) {
    QTest::keyClicks(&keyTarget(dialog), text);
}

void ModalDriver::press(QWidget& dialog, Qt::Key key) {
    QTest::keyClick(&keyTarget(dialog), key);
}

void ModalDriver::poll() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || m_scriptRan) {
        return;
    }
    m_scriptRan = true;
    m_poll.stop();
    m_dialog = dialog;
    m_script(*dialog);
}

// Modal windows stack: those above the driven one were opened while it was up (its message
// boxes), and their loops must end before its own can.
void ModalDriver::closeLeftovers() {
    m_poll.stop();
    while (m_dialog && m_dialog->isVisible() && m_dialog->isModal()) {
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr) {
            break;
        }
        m_timedOut = true;
        top->close();
        if (top->isVisible()) {
            top->hide();  // a window that refuses to close still leaves the modal loop
        }
    }
}

}  // namespace esd::test
