#pragma once
// The time chooser window of PickTime: the entry box, the allowed range when there is one, and
// the buttons OK, Cancel and, only when given a caption, a delete button.
//
// Keyboard: the entry box has the focus and takes the typing keys (TimeField.h); Enter is OK,
// Escape is Cancel, and the Delete key is the delete button when there is one.
//
// A range is enforced by refusing to confirm: while the time lies outside it, OK is disabled and
// Enter does nothing, and the range is shown so the user sees why. (Clamping a typed time would
// confirm a time the user never chose.)
//
// exec() ends with ResultOk, ResultDelete, or QDialog::Rejected for every way of giving up.
#include <QDialog>

#include "suite/dialogs/TimeEntry.h"

class QPushButton;

namespace esd::suite {

class TimeField;

class TimePickerWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int ResultOk = 1;
    static constexpr int ResultDelete = 6;

    // An empty deleteCaption means no delete button.
    TimePickerWindow(const TimeEntry& entry, const QString& title, const QString& deleteCaption,
                     QWidget* owner = nullptr);

    TimeField& field() const { return *m_field; }
    int chosenMinute() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TimeField* m_field;
    QPushButton* m_ok;
    QPushButton* m_delete = nullptr;
};

}  // namespace esd::suite
