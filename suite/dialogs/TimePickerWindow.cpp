/*
 * Builds the time chooser around a TimeField holding its own copy of the entry. OK and the
 * optional delete button end exec() through done() with their own result codes, and Cancel ends it
 * through reject(). The OK button's enabled state follows the entry's range through timeChanged.
 * The Delete key is forwarded to the delete button when there is one.
 */
#include "suite/dialogs/TimePickerWindow.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "suite/dialogs/PickerButtons.h"
#include "suite/dialogs/TimeField.h"

namespace esd::suite {

namespace {

QString rangeText(const TimeEntry& entry) {
    const auto timeText = [](int minute) {
        return QString::fromStdString(TimeEntry::timeText(minute));
    };
    // A missing end is shown as the edge of the day: 12:00 AM for the lowest and 11:59 PM (minute
    // 1439) for the highest.
    const QString from = entry.lowest() ? timeText(*entry.lowest()) : timeText(0);
    const QString to =
        entry.highest() ? timeText(*entry.highest()) : timeText(TimeEntry::MinutesPerDay - 1);
    return QStringLiteral("Choose a time from %1 to %2").arg(from, to);
}

}  // namespace

TimePickerWindow::TimePickerWindow(const TimeEntry& entry, const QString& title,
                                   const QString& deleteCaption, QWidget* owner)
    : QDialog(owner), m_field(new TimeField(entry, this)) {
    setWindowTitle(title);
    m_field->setAccessibleName(QStringLiteral("Time"));
    m_field->setAccessibleDescription(
        QStringLiteral("Type the time, or change the selected part with Up and Down. Enter "
                       "confirms, Escape cancels%1.")
            .arg(deleteCaption.isEmpty() ? QString() : QStringLiteral(", Delete clears the time")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_field);
    // The label appears only when at least one end is set.
    if (entry.lowest() || entry.highest()) {
        auto* range = new QLabel(rangeText(entry), this);
        range->setObjectName(QStringLiteral("range"));
        layout->addWidget(range);
    }

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    buttons->addButton(QDialogButtonBox::Cancel);
    // This runs after both standard buttons are added, because it relabels only buttons already in
    // the box. The caller's delete caption brings its own ampersand.
    giveMnemonics(*buttons);
    if (!deleteCaption.isEmpty()) {
        m_delete = buttons->addButton(deleteCaption, QDialogButtonBox::DestructiveRole);
        m_delete->setObjectName(QStringLiteral("delete"));
        connect(m_delete, &QPushButton::clicked, this, [this] { done(ResultDelete); });
    }
    // The typing keys belong to the entry box; buttons are for the mouse and their mnemonics.
    for (QAbstractButton* button : buttons->buttons()) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    // As the default button, OK is clicked by Enter; while it is disabled, Enter does nothing.
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { done(ResultOk); });
    // Cancel and Escape both end in reject(), giving QDialog::Rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // The entry's text changes with every change of its time, so OK always follows the range.
    const auto followRange = [this] { m_ok->setEnabled(m_field->entry().isInRange()); };
    connect(m_field, &TimeField::timeChanged, this, followRange);
    // Called once here, so a starting time already outside the range disables OK before any key is
    // pressed.
    followRange();
    m_field->setFocus(Qt::OtherFocusReason);
}

int TimePickerWindow::chosenMinute() const {
    return m_field->entry().minuteOfDay();
}

void TimePickerWindow::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out, so the keypad's Delete key also works; any other modifier, or
    // no delete button, falls through to QDialog.
    if (event->key() == Qt::Key_Delete &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && m_delete) {
        // click() emits clicked, so the key ends the dialog through the same done(ResultDelete)
        // path as the mouse.
        m_delete->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace esd::suite
