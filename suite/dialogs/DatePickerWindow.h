#pragma once
// The calendar window of PickDate: a month calendar with OK and Cancel. The calendar has the
// focus; arrows and Page Up/Down move the selected day, Enter (or a double click on a day) picks
// it, Escape gives up.
//
// exec() ends with QDialog::Accepted when a day was picked; selectedDate() then holds it.
#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace esd::suite {

class DatePickerWindow : public QDialog {
    Q_OBJECT
public:
    DatePickerWindow(const QDate& start, const QString& title, QWidget* owner = nullptr);

    QCalendarWidget& calendar() const { return *m_calendar; }
    QDate selectedDate() const;

private:
    QCalendarWidget* m_calendar;
};

}  // namespace esd::suite
