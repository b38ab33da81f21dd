#pragma once
// The time chooser's entry box: shows a TimeEntry as "hh:mm AM" with the focused section
// selected, and feeds it every key of the keyboard-first entry (digits, a/p, Up/Down, Left/Right,
// Backspace; see TimeEntry.h). A click selects the section under the pointer.
//
// Keys it does not use (Enter, Escape, Delete, Tab, shortcuts) are left to the dialog. The text
// is never edited directly: the box is read-only to the clipboard and the context menu.
#include <QLineEdit>

#include "suite/dialogs/TimeEntry.h"

namespace esd::suite {

class TimeField : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeField(TimeEntry entry, QWidget* parent = nullptr);

    const TimeEntry& entry() const { return m_entry; }
    // Feeds the digit as if it had been typed (the key that opened the chooser).
    void typeDigit(int digit);

Q_SIGNALS:
    void timeChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // False when the key is not one of the entry's.
    bool applyKey(const QKeyEvent& event);
    void refresh();

    TimeEntry m_entry;
};

}  // namespace esd::suite
