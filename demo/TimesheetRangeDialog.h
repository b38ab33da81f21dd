#pragma once
// The demo's question before a timesheet export: the first and the last day of the period.
// Shown through the modal seam; the caller reads the dates after it closes.
#include <QDialog>

#include "platform/values/DateTime.h"

class QDateEdit;

namespace esd::demo {

class TimesheetRangeDialog : public QDialog {
    Q_OBJECT

public:
    explicit TimesheetRangeDialog(QWidget* parent = nullptr);

    void setRange(DateTime start, DateTime end);
    DateTime start() const;
    DateTime end() const;

private:
    QDateEdit* m_start;
    QDateEdit* m_end;
};

}  // namespace esd::demo
