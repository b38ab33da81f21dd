/*
 * Lays out two calendar date edits and OK/Cancel in a form. setRange fills the edits before the
 * dialog runs, and start and end turn the picked QDates back into DateTimes through QtDates.h. The
 * two dates are not compared, so the caller gets them exactly as picked.
 */
#include "demo/TimesheetRangeDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>

#include "demo/QtDates.h"

namespace esd::demo {

namespace {

QDateEdit* dateEdit(const char* name) {
    // The edit is made without a parent; the form's addRow reparents it into the dialog, which
    // then owns it.
    auto* edit = new QDateEdit;
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    return edit;
}

}  // namespace

TimesheetRangeDialog::TimesheetRangeDialog(QWidget* parent)
    : QDialog(parent), m_start(dateEdit("startDate")), m_end(dateEdit("endDate")) {
    setWindowTitle(tr("Export Timesheet"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("&First day:"), m_start);
    form->addRow(tr("&Last day:"), m_end);
    // The button box likewise becomes the dialog's child through addRow.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TimesheetRangeDialog::setRange(DateTime start, DateTime end) {
    m_start->setDate(toQDate(start));
    m_end->setDate(toQDate(end));
}

DateTime TimesheetRangeDialog::start() const {
    return toDateTime(m_start->date());
}
DateTime TimesheetRangeDialog::end() const {
    return toDateTime(m_end->date());
}

}  // namespace esd::demo
