#pragma once
// The control shown offscreen on a practice (either backend) with the rights a practice grants,
// message boxes and menus scripted, the host's MouseUp answers settable and the events it hears
// written to a log ("MouseUp <Button> <Shift>", "AfterChangeMade"). Mouse events and keys are
// sent to the real grid. The fixture's clock stands on `today` unless a test moves it.
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "platform/ui/ModalSeam.h"
#include "tests/support/ScriptedModalSeam.h"
#include "suite/PracticeServices.h"
#include "tests/control/ControlPractice.h"
#include "tests/support/ControlParts.h"

namespace esd::test {

class MenuPractice : public ControlPractice {
protected:
    static constexpr int DeleteEntry = 0;
    static constexpr int ClockEntry = 1;
    static constexpr int InsertBeforeEntry = 3;
    static constexpr int InsertAfterEntry = 4;
    static constexpr int OpenRow = 2;  // its clock-out is Null

    MenuPractice() {
        control.setRightToDeleteRow(true);
        control.setRightToAddRow(true);
        setNow(day(), "4:10 PM");
        listen();
    }

    // The day of `pid` on the fixture's day, laid out as a host does, shown at a size that leaves
    // room below the last row.
    void showDay(std::int32_t pid) {
        control.setPid(pid);
        control.setCurrentDate(Variant(day()));
        control.setSql(daySql(pid));
        describeDayColumns();
        control.RefreshRecord();
        control.resize(900, 400);
        control.show();
        QApplication::processEvents();
    }

    void setNow(DateTime date, const char* clockTime) {
        const DateTime now(date.serial() + time(clockTime).serial());
        dynamic_cast<suite::PracticeServices&>(services()).setClock([now] { return now; });
    }

    // A weekly schedule for the fixture's weekday (Thursday) from start to end.
    void addThursdaySchedule(std::int32_t pid, const char* start, const char* end) {
        const Variant params[] = {pid, pid, Variant(DateTime::fromDate(2026, 1, 1)), time(start),
                                  time(end)};
        connection().execute(
            "INSERT INTO EBTable (EBID, EBPid, EBEffDat, EBWorDay4, EBWorStaTim4, EBWorEndTim4) "
            "VALUES (?, ?, ?, 1, ?, ?)",
            params);
    }

    grid::DataGrid& grid() { return gridOf(control); }
    grid::GridView& view() { return grid().view(); }

    QPoint cellCenter(int row, int column) {
        return view().visualRect(view().model()->index(row, column)).center();
    }
    void releaseAt(const QPoint& viewportPos, Qt::MouseButton button,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(view().viewport(), button, modifiers, viewportPos);
        QApplication::processEvents();
    }
    void rightClick(int row, int column = 0) {
        releaseAt(cellCenter(row, column), Qt::RightButton);
    }

    std::int32_t timIdOfRow(int row) {
        const auto& rows = *gridRowsOf(control);
        return vb::toLong(rows.valueAt(row, rows.fieldIndex("TimID")));
    }
    int shownRows() { return grid().rowCount(); }

    const ui::ShownMenu& lastMenu() { return seam.menus().back(); }
    std::vector<QString> entryTexts(const ui::ShownMenu& menu) {
        std::vector<QString> texts;
        for (const auto& entry : menu.entries) {
            texts.push_back(entry.text);
        }
        return texts;
    }
    std::vector<bool> entryEnabled(const ui::ShownMenu& menu) {
        std::vector<bool> enabled;
        for (const auto& entry : menu.entries) {
            enabled.push_back(entry.enabled && entry.visible);
        }
        return enabled;
    }

    std::vector<std::string> log;
    bool cancelMenu = false;
    bool askRequery = false;
    ui::ScriptedModalSeam seam;

private:
    void listen() {
        QObject::connect(
            &control, &EmpSch_Detail::MouseUp,
            [this](std::int16_t& button, std::int16_t& shift, float&, float&, bool& cancel,
                   bool& requery, Variant&) {
                log.push_back("MouseUp " + std::to_string(button) + " " + std::to_string(shift));
                cancel = cancelMenu;
                requery = askRequery;
            });
        QObject::connect(&control, &EmpSch_Detail::AfterChangeMade,
                         [this] { log.push_back("AfterChangeMade"); });
    }

    ui::ModalSeamInstaller m_seamInstaller{seam};
};

using Log = std::vector<std::string>;

}  // namespace esd::test
