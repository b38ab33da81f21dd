#pragma once
// The control on a practice day laid out as a host does (Date, Clock In with its button, Clock
// Out locked, the two reason columns), shown offscreen, with message boxes scripted and every
// editing event the host hears written to a log:
//   "BeforeEdit <Col>", "BeforeChange <Col> <old> -> <new>", "AfterChange <Col> <new>"
// with values in their standard text ("Null" for Null, "Empty" for Empty). The host's answers
// (cancel an edit, cancel a change, the FetchMyXY offset) are settable.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/ui/ModalSeam.h"
#include "tests/control/ControlPractice.h"
#include "tests/support/ControlParts.h"
#include "tests/support/ScriptedModalSeam.h"

namespace esd::test {

class EditingPractice : public ControlPractice {
protected:
    static constexpr int DateColumn = 0;
    static constexpr int ClockInColumn = 1;
    static constexpr int ClockOutColumn = 2;
    static constexpr int OutReasonColumn = 4;
    static constexpr int OpenRow = 2;  // its clock-out is Null

    // A test may end with a change the database refused. The control, released after this
    // fixture's seam, would tell of it on the next event-loop turn, inside the next test.
    void TearDown() override {
        if (const auto rows = gridRowsOf(control); rows && rows->isOpen()) {
            rows->cancelUpdate();
        }
    }

    void SetUp() override {
        loadAndDescribe();
        control.setRequestedValueField("TimID");
        control.RefreshRecord();
        control.resize(900, 300);
        control.show();
        QApplication::processEvents();
        listen();
    }

    static std::string shown(const Variant& value) {
        if (value.isNull()) {
            return "Null";
        }
        if (value.isEmpty()) {
            return "Empty";
        }
        return vb::toText(value);
    }

    grid::DataGrid& grid() { return gridOf(control); }
    QWidget& view() { return grid().view(); }

    void select(int row, int column) {
        grid().setCurrentRow(row);
        grid().setCurrentColumn(column);
    }

    std::int32_t timIdOfRow(int row) {
        const auto& rows = *gridRowsOf(control);
        return vb::toLong(rows.valueAt(row, rows.fieldIndex("TimID")));
    }

    // What the database holds for the record shown in `row`.
    std::string stored(int row, const std::string& column) {
        return shown(timeRecordValue(timIdOfRow(row), column));
    }

    std::string cell(int column) { return shown(grid().column(column).value()); }

    // From now on the database refuses to store `literal` (SQL text) in `column` of TimTable.
    void refuseStoring(const std::string& column, const std::string& literal) {
        connection().run(GetParam() == Backend::SQLite
                             ? "CREATE TRIGGER Refuse" + column + " BEFORE UPDATE OF " + column +
                                   " ON TimTable WHEN NEW." + column + " = " + literal +
                                   " BEGIN SELECT RAISE(ABORT, 'value refused'); END"
                             : "ALTER TABLE TimTable ADD CONSTRAINT Refuse" + column + " CHECK (" +
                                   column + " <> " + literal + ")",
                         {});
    }

    // Opens the grid's editor on the cell with F2, puts `text` into it and presses Enter.
    void typeInto(int row, int column, const QString& text) {
        select(row, column);
        QTest::keyClick(&view(), Qt::Key_F2);
        auto* editor = view().findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr) << "no editor opened";
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        // A closed editor is deleted later; the next edit must not find it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<std::string> log;
    bool cancelEdit = false;
    bool cancelChange = false;
    float offsetX = 0;
    float offsetY = 0;
    Variant lastRequested;
    bool gridEnabledInBeforeChange = true;
    ui::ScriptedModalSeam seam;

private:
    void listen() {
        QObject::connect(&control, &EmpSch_Detail::BeforeEdit,
                         [this](std::int32_t& col, Variant& requested, Variant&, bool& cancel) {
                             log.push_back("BeforeEdit " + std::to_string(col));
                             lastRequested = requested;
                             cancel = cancelEdit;
                         });
        QObject::connect(&control, &EmpSch_Detail::BeforeChange,
                         [this](std::int32_t& col, Variant& requested, Variant&, Variant& oldValue,
                                Variant& newValue, bool& cancel) {
                             log.push_back("BeforeChange " + std::to_string(col) + " " +
                                           shown(oldValue) + " -> " + shown(newValue));
                             lastRequested = requested;
                             gridEnabledInBeforeChange = grid().isEnabled();
                             cancel = cancelChange;
                         });
        QObject::connect(
            &control, &EmpSch_Detail::AfterChange,
            [this](std::int32_t& col, Variant&, Variant&, Variant& newValue) {
                log.push_back("AfterChange " + std::to_string(col) + " " + shown(newValue));
            });
        QObject::connect(&control, &EmpSch_Detail::FetchMyXY, [this](float& x, float& y) {
            x = offsetX;
            y = offsetY;
        });
    }

    ui::ModalSeamInstaller m_seamInstaller{seam};
};

using Log = std::vector<std::string>;

}  // namespace esd::test
