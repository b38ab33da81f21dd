#include "suite/dialogs/DatePickerWindow.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace esd::suite {

DatePickerWindow::DatePickerWindow(const QDate& start, const QString& title, QWidget* owner)
    : QDialog(owner), m_calendar(new QCalendarWidget(this)) {
    setWindowTitle(title);
    // The focus sits in the calendar's table of days, which is what a screen reader names.
    for (QWidget* named : {static_cast<QWidget*>(m_calendar),
                           static_cast<QWidget*>(m_calendar->findChild<QAbstractItemView*>())}) {
        if (named != nullptr) {
            named->setAccessibleName(QStringLiteral("Date"));
            named->setAccessibleDescription(
                QStringLiteral("Arrow keys and Page Up or Down move the day. Enter picks it, "
                               "Escape cancels."));
        }
    }
    m_calendar->setGridVisible(true);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);  // the US calendar, like every date text here
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setSelectedDate(start);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    for (QAbstractButton* button : buttons->buttons()) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    layout->addWidget(buttons);
    m_calendar->setFocus(Qt::OtherFocusReason);
}

QDate DatePickerWindow::selectedDate() const {
    return m_calendar->selectedDate();
}

}  // namespace esd::suite
