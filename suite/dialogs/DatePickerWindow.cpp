/*
 * Builds the modal calendar dialog: a QCalendarWidget with accessible names on it, on its day
 * table and on Qt's month controls, plus OK and Cancel wired to accept and reject. The calendar
 * keeps the keyboard focus, so a day is picked by activating it or with OK, and selectedDate reads
 * the calendar afterwards.
 */
#include "suite/dialogs/DatePickerWindow.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "suite/dialogs/PickerButtons.h"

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
    // The month's buttons and bar are Qt's own, named by their object names only.
    const std::pair<const char*, const char*> calendarParts[] = {
        {"qt_calendar_prevmonth", "Previous month"},
        {"qt_calendar_nextmonth", "Next month"},
        {"qt_calendar_navigationbar", "Month"},
    };
    for (const auto& [objectName, accessibleName] : calendarParts) {
        // These are Qt's internal object names; a part that is not found is left unnamed.
        if (auto* part = m_calendar->findChild<QWidget*>(QLatin1String(objectName))) {
            part->setAccessibleName(QString::fromLatin1(accessibleName));
        }
    }
    m_calendar->setGridVisible(true);
    m_calendar->setFirstDayOfWeek(Qt::Sunday);  // the US calendar, like every date text here
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setSelectedDate(start);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    giveMnemonics(*buttons);
    for (QAbstractButton* button : buttons->buttons()) {
        // The buttons never take the focus, so the keyboard stays on the calendar; they still work
        // by mouse.
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // activated comes on Enter or a double click on a day and accepts at once, like OK.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Given last, after the layout is filled, so the calendar holds the focus when exec shows the
    // window.
    m_calendar->setFocus(Qt::OtherFocusReason);
}

QDate DatePickerWindow::selectedDate() const {
    // Read after exec; it is only meaningful when the dialog was accepted.
    return m_calendar->selectedDate();
}

}  // namespace esd::suite
