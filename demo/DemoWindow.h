#pragma once
// The demo host: an employee list and a day picker beside the control, handled the way a
// practice application would: for the chosen employee and day it assigns the day's SQL, sets the
// column descriptors, registers one colour pair per reason, colours rows by the clock-out reason
// and lays the columns out; it reloads when the control reports changed records. Before a change
// of a date or time it refuses one that would put a clock-out before its clock-in or make two
// records of the day overlap (DayRules.h), and it tells the control where it sits in the window
// so that pop-ups open beside the cell (FetchMyXY).
//
// Inserting: the Records menu (Ctrl+Shift+B before, Ctrl+Shift+A after the grid's current row)
// asks the control to insert a missed pair. When the control hands the pair over (AddNewRecord),
// the demo writes it as one record of that person and day at the current office: clock-in,
// clock-out on the same day, clock-out reason, no clock-in reason. A pair that would overlap
// another record of the day is refused with a message and nothing is written; the control's
// requery then shows the day as stored.
//
// Reports: the clock in/out log and the timesheet export (ReportMenu.h).
#include <QMainWindow>
#include <cstdint>
#include <memory>

#include "platform/values/DateTime.h"
#include "platform/values/Variant.h"

class QDateEdit;
class QListWidget;

namespace esd {
class EmpSch_Detail;
class GlobalServices;
}  // namespace esd

namespace esd::demo {

class DemoWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit DemoWindow(std::shared_ptr<GlobalServices> services, QWidget* parent = nullptr);

    // Shows this employee's day; an unknown employee leaves the list's choice as it is.
    void showDay(std::int32_t pid, DateTime day);
    // The employee shown first, and the latest completed day (before today) on which they have
    // records at this office; today when there is none.
    std::int32_t firstEmployee() const;
    DateTime latestDayWithRecords(std::int32_t pid) const;

private:
    void fillEmployees();
    void registerReasonColours();
    void loadDay();
    void describeColumns();
    void checkChange(std::int32_t& Col, Variant& RequestedValue, Variant& RequestedValue2,
                     Variant& OldValue22, Variant& NewValue, bool& Cancel);
    void moveClockOutDay(std::int32_t& Col, Variant& RequestedValue, Variant& RequestedValue2,
                         Variant& NewValue);
    void controlOffset(float& x, float& y) const;
    void addInsertActions();
    void insertAtCurrentRow(bool before);
    void addRecord(bool& InsertBefore, std::int32_t& TimID, std::int32_t& Pid, DateTime& Dt,
                   DateTime& InTim, DateTime& OutTim, DateTime& RInTim, std::int32_t& OutReaIdx);
    // A refusal of what the user asked, under the window's title.
    void refuse(const QString& text);

    std::shared_ptr<GlobalServices> m_services;
    QListWidget* m_employees;
    QDateEdit* m_day;
    EmpSch_Detail* m_control;
};

}  // namespace esd::demo
