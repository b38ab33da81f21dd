/*
 * Builds the log options dialog in code and reads the user's choices back through accessors. The
 * start and end dates convert between QDate and DateTime by year, month and day only. The two
 * radio groups are reduced to 0/1 codes by checking one button in each group. Print, Cancel,
 * Escape and the close box all end in accept or reject. The reject override sets the canceled
 * flag, so every way of closing other than Print reads as canceled.
 */
#include "output/ZAD_Print_IO_Log.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace esd::output {

namespace {

// Only the calendar date is copied; any time part of the DateTime is dropped.
QDate toQDate(DateTime date) {
    return QDate(date.year(), date.month(), date.day());
}

DateTime fromQDate(QDate date) {
    return DateTime::fromDate(date.year(), date.month(), date.day());
}

template <class Widget>
Widget* named(Widget* widget, const char* name, int index) {
    // Appends the index to the base name, giving names such as "DTP1" and "opt3".
    widget->setObjectName(QString::fromLatin1(name) + QString::number(index));
    return widget;
}

}  // namespace

ZAD_Print_IO_Log::ZAD_Print_IO_Log(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Print Clock In/Out Log"));
    setObjectName(QStringLiteral("ZAD_Print_IO_Log"));

    m_frm[0] = named(new QGroupBox(QStringLiteral("Date Range"), this), "frm", 0);
    auto* range = new QFormLayout(m_frm[0]);
    const QString labels[] = {QStringLiteral("&Starting Date :"), QStringLiteral("&Ending Date :")};
    const QString names[] = {QStringLiteral("Starting Date"), QStringLiteral("Ending Date")};
    // Index 0 is the starting date and index 1 the ending date; the accessors below rely on this
    // order.
    for (int i = 0; i < 2; ++i) {
        m_lbl[i] = named(new QLabel(labels[i], m_frm[0]), "lbl", i);
        m_dtp[i] = named(new QDateEdit(m_frm[0]), "DTP", i);
        m_dtp[i]->setCalendarPopup(true);
        m_dtp[i]->setDisplayFormat(QStringLiteral("M/d/yyyy"));
        // With the buddy set, the '&' mnemonic in the label moves focus to the date edit.
        m_lbl[i]->setBuddy(m_dtp[i]);
        m_dtp[i]->setAccessibleName(names[i]);
        range->addRow(m_lbl[i], m_dtp[i]);
    }

    m_frm[1] = named(new QGroupBox(QStringLiteral("Print Order By"), this), "frm", 1);
    m_frm[2] = named(new QGroupBox(QStringLiteral("Print Order"), this), "frm", 2);
    const QString options[] = {QStringLiteral("Name then Date"), QStringLiteral("Date then Name"),
                               QStringLiteral("Ascending"), QStringLiteral("Descending")};
    for (int i = 0; i < 4; ++i) {
        // Buttons 0 and 1 go into the "Print Order By" frame, and buttons 2 and 3 into the "Print
        // Order" frame.
        QGroupBox* frame = m_frm[i < 2 ? 1 : 2];
        m_opt[i] = named(new QRadioButton(options[i], frame), "opt", i);
        // Passing the frame installs the layout on it, so the first button of each frame creates
        // the layout and the second button reuses it.
        if (frame->layout() == nullptr) {
            new QVBoxLayout(frame);
        }
        frame->layout()->addWidget(m_opt[i]);
    }
    // Radio buttons with the same parent exclude each other, so checking one per frame leaves the
    // other one cleared; the defaults are "Date then Name" and "Descending".
    m_opt[1]->setChecked(true);
    m_opt[3]->setChecked(true);

    m_cmd[0] = named(new QPushButton(QStringLiteral("&Print"), this), "cmd", 0);
    m_cmd[1] = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmd", 1);
    m_cmd[0]->setDefault(true);
    for (int i = 0; i < 2; ++i) {
        // i is captured by value, so each button passes its own index.
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmdClick(i); });
    }

    // These layouts have no parent until they are added to the top layout, which then takes them
    // over.
    auto* orders = new QHBoxLayout;
    orders->addWidget(m_frm[1]);
    orders->addWidget(m_frm[2]);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmd[0]);
    buttons->addWidget(m_cmd[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frm[0]);
    layout->addLayout(orders);
    layout->addLayout(buttons);
}

DateTime ZAD_Print_IO_Log::StartingDate() const {
    return fromQDate(m_dtp[0]->date());
}

DateTime ZAD_Print_IO_Log::EndingDate() const {
    return fromQDate(m_dtp[1]->date());
}

void ZAD_Print_IO_Log::setStartingDate(DateTime date) {
    m_dtp[0]->setDate(toQDate(date));
}

void ZAD_Print_IO_Log::setEndingDate(DateTime date) {
    m_dtp[1]->setDate(toQDate(date));
}

std::int16_t ZAD_Print_IO_Log::SortOrder() const {
    // Only "Ascending" gives 0; for example, choosing "Descending" returns 1.
    return m_opt[2]->isChecked() ? 0 : 1;
}

std::int16_t ZAD_Print_IO_Log::SortOrderBy() const {
    return m_opt[0]->isChecked() ? 0 : 1;
}

void ZAD_Print_IO_Log::reject() {
    // The flag is set before the base reject, so it already holds when a modal run returns. Escape
    // and the close box also arrive here.
    m_canceled = true;
    QDialog::reject();
}

void ZAD_Print_IO_Log::cmdClick(int index) {
    if (index == 0) {
        // The flag is cleared again, so a dialog reused after a cancel reports Print correctly.
        m_canceled = false;
        accept();
    } else {
        reject();
    }
}

}  // namespace esd::output
