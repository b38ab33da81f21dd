/*
 * A read-only line edit that shows a TimeEntry and passes keys and clicks to it. Every handler
 * changes m_entry and then calls refresh, which rewrites the text, emits timeChanged only when the
 * text really changed, and selects the focused section. Keys the entry does not take are ignored,
 * so they reach the dialog.
 */
#include "suite/dialogs/TimeField.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace esd::suite {

TimeField::TimeField(TimeEntry entry, QWidget* parent) : QLineEdit(parent), m_entry(entry) {
    setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAlignment(Qt::AlignCenter);
    QFont larger = font();
    if (larger.pointSizeF() > 0) {  // a font sized in pixels has no point size to scale
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        setFont(larger);
    }
    // This runs after the font change, so the sample time is measured in the larger font and given
    // half again its width.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00:00 AM")) * 3 / 2);
    refresh();
}

void TimeField::typeDigit(int digit) {
    // A refused digit beeps, but refresh still runs to restore the section selection.
    if (!m_entry.typeDigit(digit)) {
        QApplication::beep();
    }
    refresh();
}

void TimeField::keyPressEvent(QKeyEvent* event) {
    if (applyKey(*event)) {
        event->accept();
        refresh();
    } else {
        // An ignored key event goes on to the parent dialog, which is how Enter, Escape and Delete
        // reach it.
        event->ignore();
    }
}

bool TimeField::applyKey(const QKeyEvent& event) {
    // Shift and keypad states pass through. Chords with Ctrl, Alt or Meta are left alone, so
    // mnemonics such as Alt+O reach the dialog's buttons.
    const Qt::KeyboardModifiers chord =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (chord != Qt::NoModifier) {
        return false;
    }
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        typeDigit(key - Qt::Key_0);
        return true;
    }
    switch (key) {
        case Qt::Key_A:
            m_entry.setAfternoon(false);
            return true;
        case Qt::Key_P:
            m_entry.setAfternoon(true);
            return true;
        case Qt::Key_Up:
            m_entry.step(1);
            return true;
        case Qt::Key_Down:
            m_entry.step(-1);
            return true;
        case Qt::Key_Left:
            m_entry.moveSection(-1);
            return true;
        case Qt::Key_Right:
            m_entry.moveSection(1);
            return true;
        case Qt::Key_Backspace:
            if (!m_entry.removeLastDigit()) {
                QApplication::beep();
            }
            return true;
        default:
            return false;
    }
}

void TimeField::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // The click's character index picks the section. setSection ends any typing, so the next digit
    // starts a new time.
    m_entry.setSection(TimeEntry::sectionAt(cursorPositionAt(event->position().toPoint())));
    refresh();
    event->accept();
}

// Dragging or double-clicking would select across sections; the selection always shows one.
void TimeField::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void TimeField::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void TimeField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // refresh runs after the base handler, so the section selection replaces any selection the
    // base handler set on focus.
    refresh();
}

void TimeField::refresh() {
    const QString shown = QString::fromStdString(m_entry.text());
    // Only a changed text emits, so Left, Right or a click on the same time never re-checks the
    // range.
    if (text() != shown) {
        setText(shown);
        Q_EMIT timeChanged();
    }
    setSelection(TimeEntry::sectionStart(m_entry.section()),
                 TimeEntry::sectionLength(m_entry.section()));
}

}  // namespace esd::suite
