#pragma once
// A control on a fresh practice database (either backend) with one person's known day: the
// host's SQL of the practice's kind, reasons of every kind the reason lists tell apart, and
// records whose out-reason index covers the colouring cases.
#include <QString>
#include <memory>
#include <string>

#include "control/EmpSch_Detail.h"
#include "tests/timecard/PracticeFixture.h"

namespace esd::test {

class ControlPractice : public PracticeFixture {
protected:
    // Reasons: clock-in 1, 2 and 3 (3 has clock-out type 11 but category "InReason");
    // clock-out 41 (11), 51 (1), 255 (255); 60 has type 5, which no list takes.
    // Day rows in clock-in order: 41, 255, Null (open), 0, -3, 999 as out-reason index.
    ControlPractice() {
        addPerson(Pid, "Garcia", "Elena");
        addReason(1, "Start of Day", 0, "InReason");
        addReason(2, "Back from Lunch", 0, "InReason");
        addReason(3, "Back from Errand", 11, "InReason");
        addReason(41, "Lunch", 11, "Clock Out");
        addReason(51, "Vacation", 1, "Vacation");
        addReason(255, "End of Day", 255, "End of Day");
        addReason(60, "Training", 5, "Other");
        const Variant today(day());
        addTimeRecord({.in = "8:00 AM", .outDay = today, .outTime = time("12:30 PM"),
                       .inReason = 1, .outReason = std::int32_t{41}});
        addTimeRecord({.in = "1:30 PM", .outDay = today, .outTime = time("3:00 PM"),
                       .inReason = 2, .outReason = std::int32_t{255}});
        addTimeRecord({.in = "3:10 PM", .outReason = Variant::Null});
        addTimeRecord({.in = "3:20 PM", .outDay = today, .outTime = time("3:25 PM"),
                       .outReason = std::int32_t{0}});
        addTimeRecord({.in = "3:30 PM", .outDay = today, .outTime = time("3:35 PM"),
                       .outReason = std::int32_t{-3}});
        addTimeRecord({.in = "3:40 PM", .outDay = today, .outTime = time("3:45 PM"),
                       .outReason = std::int32_t{999}});
        // The fixture owns the services; the control only borrows them.
        control.IGH()->setGIC(std::shared_ptr<GlobalServices>(std::shared_ptr<void>(),
                                                              &services()));
    }

    static constexpr int DayRows = 6;
    static constexpr int OutReasonField = 4;

    static QString daySql(std::int32_t pid) {
        return QString::fromStdString(
            "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
            "TimTable.TimOutTim AS [Clock Out], TimTable.TimInReaIdx AS [In Reason], "
            "TimTable.TimOutReaIdx AS [Out Reason], TimTable.TimID, xPaTB.PID "
            "FROM TimTable INNER JOIN PaTable AS xPaTB ON TimTable.TimPid = xPaTB.PID "
            "WHERE TimTable.TimPid = " + std::to_string(pid) +
            " AND TimTable.TimInDat = #03/05/2026# ORDER BY TimTable.TimInTim, TimTable.TimID");
    }

    void addPerson(std::int32_t pid, const char* last, const char* first) {
        const Variant params[] = {pid, last, first, std::int32_t{Office}};
        connection().execute(
            "INSERT INTO PaTable (PID, pLasNam, pFirNam, pEmpFlg, pOffLocID) "
            "VALUES (?, ?, ?, 1, ?)",
            params);
    }

    // The kinds of the day's five shown columns, as a practice host gives them after each load.
    void describeDayColumns() {
        const auto cols = control.Columns();
        cols->ITEM(1)->setColType(ctDate);
        cols->ITEM(2)->setColType(ctTime);
        cols->ITEM(3)->setColType(ctTime);
        cols->ITEM(4)->setColType(ctInReason);
        cols->ITEM(5)->setColType(ctOutReason);
    }

    // Loads the day and sets the descriptors the way a practice host does.
    void loadAndDescribe() {
        control.setSql(daySql(Pid));
        describeDayColumns();
        const auto cols = control.Columns();
        cols->ITEM(3)->setLocked(true);
        cols->ITEM(6)->setWidth(-1.0F);
        cols->ITEM(7)->setWidth(0.0F);
    }

    EmpSch_Detail control;
};

}  // namespace esd::test
