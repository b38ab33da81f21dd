#pragma once
// A control on a fresh practice (either backend) for inserting pairs: one employee, a clock-in
// reason, one clock-out reason (42 "Missed Punch", type 11, the only one a user without the right
// to every reason may choose, so the reason window answers at once) and End of Day (255). Message
// boxes and dialogs go through a scripted seam, the time chooser answers from a script, and every
// AddNewRecord the host hears is kept with its arguments.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "control/EmpSch_Detail.h"
#include "platform/ui/MessageBoxCodes.h"
#include "platform/ui/ModalSeam.h"
#include "tests/control/ScriptedDateTimePicker.h"
#include "tests/support/ScriptedModalSeam.h"
#include "tests/timecard/PracticeFixture.h"
#include "timecard/DateTimePicker.h"
#include "timecard/ESDetInsert.h"

namespace esd::test {

struct AddNewRecordCall {
    bool insertBefore = false;
    std::int32_t timId = 0;
    std::int32_t pid = 0;
    DateTime dt;
    DateTime inTim;
    DateTime outTim;
    DateTime rInTim;
    std::int32_t outReaIdx = 0;
};

class InsertPractice : public PracticeFixture {
protected:
    static constexpr std::int32_t MissedPunch = 42;
    static constexpr std::int32_t EndOfDay = 255;

    InsertPractice() {
        const Variant person[] = {Pid, "Garcia", "Elena", Office};
        connection().execute(
            "INSERT INTO PaTable (PID, pLasNam, pFirNam, pEmpFlg, pOffLocID) "
            "VALUES (?, ?, ?, 1, ?)",
            person);
        addReason(1, "Start of Day", 0, "InReason");
        addReason(MissedPunch, "Missed Punch", 11, "Clock Out");
        addReason(EndOfDay, "End of Day", 255, "End of Day");
        // The fixture owns the services; the control only borrows them.
        control.IGH()->setGIC(
            std::shared_ptr<GlobalServices>(std::shared_ptr<void>(), &services()));
        QObject::connect(&control, &EmpSch_Detail::AddNewRecord,
                         [this](bool& before, std::int32_t& timId, std::int32_t& pid, DateTime& dt,
                                DateTime& in, DateTime& out, DateTime& rIn, std::int32_t& reason) {
                             added.push_back({before, timId, pid, dt, in, out, rIn, reason});
                             if (onAddNewRecord) {
                                 onAddNewRecord();
                             }
                         });
    }

    // A closed record of the fixture's day (or `on`), "" for `out` leaves it open.
    // outNextDay: clocked out on the day after `on`, past midnight.
    std::int32_t addPair(const char* in, const char* out, DateTime on = day(),
                         std::int32_t office = Office, bool outNextDay = false) {
        TimeRow row;
        row.day = on;
        row.in = in;
        row.office = office;
        if (*out != '\0') {
            row.outDay = Variant(outNextDay ? DateTime(on.serial() + 1) : on);
            row.outTime = Variant(time(out));
        }
        return addTimeRecord(row);
    }

    // Shows the fixture's day in the grid, as a host does.
    void showDay() {
        control.setSql(QString::fromStdString(
            "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
            "TimTable.TimOutTim AS [Clock Out], TimTable.TimOutReaIdx AS [Out Reason], "
            "TimTable.TimID FROM TimTable WHERE TimTable.TimPid = " +
            std::to_string(Pid) +
            " AND TimTable.TimInDat = #03/05/2026# ORDER BY TimTable.TimInTim, TimTable.TimID"));
    }

    static std::string mediumTime(DateTime value) {
        return vb::format(Variant(value), "medium time");
    }
    static std::string text(const QLineEdit& box) { return box.text().toStdString(); }

    static void click(QAbstractButton& button) {
        QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    }

    // Shows the dialog the way the user sees it, so keys and clicks reach laid-out widgets.
    static void open(ESDetInsert& dialog) {
        dialog.show();
        QApplication::processEvents();
    }

    EmpSch_Detail control;
    ui::ScriptedModalSeam seam;
    PickerScript picker;
    std::vector<AddNewRecordCall> added;
    std::function<void()> onAddNewRecord;

private:
    ui::ModalSeamInstaller m_seamInstaller{seam};
    DateTimePickerInstaller m_pickerInstaller{picker.factory()};
};

}  // namespace esd::test
