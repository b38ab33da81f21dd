// Editing in the demo host as a user does it, with real keys and the real chooser and calendar
// windows, on a day of known records, on both engines: a clock-in typed with the keyboard alone,
// a clock-out the host refuses, a cleared time, a wrong date, and a date picked in the calendar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <string>

#include "control/EmpSch_Detail.h"
#include "demo/DaySql.h"
#include "demo/DemoWindow.h"
#include "demo/PracticeDatabase.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/QtModalSeam.h"
#include "platform/values/Vb.h"
#include "suite/PracticeServices.h"
#include "tests/support/ControlParts.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ScriptedModalSeam.h"
#include "tests/support/TestDatabase.h"
#include "timecard/ESDetInsert.h"

namespace esd::test {
namespace {

// A Monday far beyond the seeded records, with A 8:00 AM - 12:00 PM and B 1:00 PM - 5:00 PM.
class DemoEditing : public ::testing::TestWithParam<Backend> {
protected:
    DemoEditing() : m_database(GetParam()) {
        suite::PracticeConfig config;
        config.connection = demo::openPractice(m_database.target());
        m_services = std::make_shared<suite::PracticeServices>(std::move(config));
        m_window = std::make_unique<demo::DemoWindow>(m_services);
        m_window->resize(1100, 560);
        m_pid = m_window->firstEmployee();
        m_a = addRecord("8:00 AM", "12:00 PM");
        m_b = addRecord("1:00 PM", "5:00 PM");
        m_window->showDay(m_pid, day());
        m_window->show();
        QApplication::processEvents();
        m_control = m_window->findChild<EmpSch_Detail*>();
        grid().setFocus();
    }

    ~DemoEditing() override { m_window.reset(); }

    static DateTime day() { return DateTime::fromDate(2030, 1, 7); }

    // At the workstation's office unless another is given.
    std::int32_t addRecord(const char* in, const char* out, std::int32_t office = 0) {
        const Variant params[] = {m_pid,
                                  Variant(day()),
                                  Variant(*vb::parseDateTime(in)),
                                  Variant(day()),
                                  Variant(*vb::parseDateTime(out)),
                                  office != 0 ? office : m_services->OfficeLocationID()};
        auto& connection = *m_services->Connection();
        connection.execute(
            "INSERT INTO TimTable (TimPid, TimInDat, TimInTim, TimOutDat, "
            "TimOutTim, TimInReaIdx, TimOutReaIdx, TimRecSeq, OffLocID) "
            "VALUES (?, ?, ?, ?, ?, 0, 0, -1, ?)",
            params);
        auto key = connection.openRecordset("SELECT MAX(TimID) FROM TimTable");
        const std::int32_t id = vb::toLong(key->value(0));
        key->close();
        return id;
    }

    std::string stored(std::int32_t timId, const std::string& column) {
        auto row = m_services->Connection()->openRecordset(
            "SELECT " + column + " FROM TimTable WHERE TimID = " + std::to_string(timId));
        const Variant value = row->value(0);
        row->close();
        return value.isNull() ? "Null" : vb::toText(value);
    }

    grid::DataGrid& grid() { return gridOf(*m_control); }
    QWidget& view() { return grid().view(); }
    // A key the user presses: it reaches the grid only while the grid has the keyboard focus.
    void key(Qt::Key k) {
        ASSERT_EQ(QApplication::focusWidget(), &view()) << "the grid has lost the keyboard";
        QTest::keyClick(&view(), k);
    }

    // Opens a real pop-up with `opening` and drives it with `script`.
    void throughPopup(const std::function<void()>& opening, const ModalDriver::Script& script) {
        ModalDriver driver(script);
        opening();
        EXPECT_TRUE(driver.scriptRan());
        EXPECT_TRUE(driver.finishedInTime());
    }

    ui::ScriptedModalSeam m_seam;
    ui::ModalSeamInstaller m_seamInstaller{m_seam};
    TestDatabase m_database;
    std::shared_ptr<suite::PracticeServices> m_services;
    std::unique_ptr<demo::DemoWindow> m_window;
    EmpSch_Detail* m_control = nullptr;
    std::int32_t m_pid = 0;
    std::int32_t m_a = 0;
    std::int32_t m_b = 0;
};

TEST_P(DemoEditing, ClockInIsEditedWithTheKeyboardAlone) {
    ASSERT_EQ(grid().rowCount(), 2);
    key(Qt::Key_Right);  // from the date to the clock-in of A
    throughPopup([&] { key(Qt::Key_0); },
                 [](QWidget& chooser) {
                     ModalDriver::type(chooser, QStringLiteral("715"));
                     ModalDriver::press(chooser, Qt::Key_Return);
                 });
    EXPECT_EQ(stored(m_a, "TimInTim"), "7:15:00 AM");
    EXPECT_EQ(grid().model().displayText(0, demo::dayfield::ClockIn), "07:15 AM");
    EXPECT_TRUE(m_seam.messages().empty());
}

TEST_P(DemoEditing, ClockOutBeforeClockInIsRefusedByTheHost) {
    grid().setCurrentColumn(demo::dayfield::ClockOut);
    // On the 12:00 PM cell a typed hour stays in the afternoon: 'a' asks for the morning.
    throughPopup([&] { key(Qt::Key_7); },
                 [](QWidget& chooser) {
                     ModalDriver::type(chooser, QStringLiteral("30a"));
                     ModalDriver::press(chooser, Qt::Key_Return);
                 });
    ASSERT_EQ(m_seam.messages().size(), 1u);
    EXPECT_EQ(m_seam.messages()[0].text,
              "The clock-out time 07:30 AM would be earlier than the clock-in time 08:00 AM.");
    EXPECT_EQ(stored(m_a, "TimOutTim"), "12:00:00 PM");
}

TEST_P(DemoEditing, OverlapNamesTheClashingRecord) {
    grid().setCurrentColumn(demo::dayfield::ClockOut);
    throughPopup([&] { key(Qt::Key_1); },
                 [](QWidget& chooser) {
                     ModalDriver::type(chooser, QStringLiteral("430"));
                     ModalDriver::press(chooser, Qt::Key_Return);
                 });
    ASSERT_EQ(m_seam.messages().size(), 1u);
    EXPECT_EQ(m_seam.messages()[0].text.toStdString(), "This change would overlap time record " +
                                                           std::to_string(m_b) +
                                                           " (from 01:00 PM to 05:00 PM).");
    EXPECT_EQ(stored(m_a, "TimOutTim"), "12:00:00 PM");
}

TEST_P(DemoEditing, LastClockOutIsCleared) {
    grid().setCurrentRow(1);
    grid().setCurrentColumn(demo::dayfield::ClockOut);
    throughPopup([&] { key(Qt::Key_Delete); },
                 [](QWidget& chooser) { ModalDriver::press(chooser, Qt::Key_Delete); });
    EXPECT_EQ(stored(m_b, "TimOutTim"), "Null");
    EXPECT_TRUE(m_seam.messages().empty());
}

TEST_P(DemoEditing, WrongDateIsReported) {
    key(Qt::Key_F2);
    auto* editor = view().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("13452004"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits and closes from a queued call
    ASSERT_EQ(m_seam.messages().size(), 1u);
    EXPECT_EQ(m_seam.messages()[0].text, "13/45/2004 is not a valid date.");
    EXPECT_EQ(m_seam.messages()[0].title, "Schedule Details");
    EXPECT_EQ(stored(m_a, "TimInDat"), "1/7/2030");
}

TEST_P(DemoEditing, DatePickedInTheCalendarIsWrittenWhenTheRowIsLeft) {
    grid().setCurrentRow(1);
    const QRect cell = grid().view().visualRect(grid().model().index(1, demo::dayfield::Date));
    throughPopup(
        [&] {
            QTest::mouseClick(grid().view().viewport(), Qt::LeftButton, {},
                              grid().view().buttonRect(cell).center());
        },
        [](QWidget& calendar) {
            ModalDriver::press(calendar, Qt::Key_Right);
            ModalDriver::press(calendar, Qt::Key_Return);
        });
    m_window->activateWindow();  // as the window manager does when the calendar closes
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &view());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(stored(m_b, "TimInDat"), "1/8/2030");
    EXPECT_EQ(stored(m_b, "TimOutDat"), "1/8/2030") << "the record moves whole";
    EXPECT_TRUE(m_seam.messages().empty());
}

// After the chooser closes the user goes on typing: the keys must reach the grid, on the cell
// that was edited, without a click to get the focus back.
TEST_P(DemoEditing, KeyboardStaysOnTheEditedCellAfterTheChooserCloses) {
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    key(Qt::Key_Right);  // the clock-out of B
    throughPopup([&] { key(Qt::Key_5); },
                 [](QWidget& chooser) {
                     ModalDriver::type(chooser, QStringLiteral("30p"));
                     ModalDriver::press(chooser, Qt::Key_Return);
                 });
    QApplication::processEvents();
    EXPECT_EQ(stored(m_b, "TimOutTim"), "5:30:00 PM");
    m_window->activateWindow();  // as the window manager does when the chooser closes
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), &view());
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(grid().currentColumn(), demo::dayfield::ClockOut);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(grid().currentRow(), 1);
    EXPECT_EQ(grid().currentColumn(), demo::dayfield::ClockIn);
}

// A date typed straight onto the cell, without F2: the first key must land in the editor.
TEST_P(DemoEditing, DateTypedStraightOntoTheCellKeepsItsFirstDigit) {
    grid().setCurrentRow(1);
    for (const QChar digit : QStringLiteral("01082030")) {
        QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
    }
    ASSERT_NE(view().findChild<QLineEdit*>(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(m_seam.messages().empty()) << m_seam.messages().front().text.toStdString();
    key(Qt::Key_Up);
    EXPECT_EQ(stored(m_b, "TimInDat"), "1/8/2030");
    EXPECT_EQ(stored(m_b, "TimOutDat"), "1/8/2030") << "the record moves whole";
}

// The wrong date is not left on screen as if it had been taken.
TEST_P(DemoEditing, WrongDateLeavesTheStoredDateShown) {
    key(Qt::Key_F2);
    auto* editor = view().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("13452004"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid().model().displayText(0, demo::dayfield::Date), "01/07/2030");
    EXPECT_EQ(QApplication::focusWidget(), &view());
}

// A double click on a clock-out cell opens one chooser; giving up leaves the time.
TEST_P(DemoEditing, DoubleClickOnATimeOpensOneChooser) {
    const QRect cell = grid().view().visualRect(grid().model().index(0, demo::dayfield::ClockOut));
    int opened = 0;
    ModalDriver driver([&](QWidget& chooser) {
        ++opened;
        ModalDriver::press(chooser, Qt::Key_Escape);
    });
    QTest::mouseDClick(grid().view().viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(4, 4));
    QApplication::processEvents();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(driver.finishedInTime());
    EXPECT_EQ(stored(m_a, "TimOutTim"), "12:00:00 PM");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The real message box for a wrong date: its title and text, closed with Enter, and the user is
// back on the date cell showing the stored date, ready to type it again.
TEST_P(DemoEditing, WrongDateMessageBoxIsClosedWithEnterAndTheGridHasTheKeys) {
    ui::QtModalSeam realBoxes;
    const ui::ModalSeamInstaller shown(realBoxes);
    key(Qt::Key_F2);
    auto* editor = view().findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("13452004"));
    QString title;
    QString text;
    throughPopup(
        [&] {
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
        },
        [&](QWidget& box) {
            title = box.windowTitle();
            auto* message = qobject_cast<QMessageBox*>(&box);
            text = message ? message->text() : QString();
            ModalDriver::press(box, Qt::Key_Return);
        });
    EXPECT_EQ(title, "Schedule Details");
    EXPECT_EQ(text, "13/45/2004 is not a valid date.");
    m_window->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &view());
    EXPECT_EQ(grid().currentColumn(), demo::dayfield::Date);
    EXPECT_EQ(grid().model().displayText(0, demo::dayfield::Date), "01/07/2030");
    EXPECT_EQ(stored(m_a, "TimInDat"), "1/7/2030");
}

// The host's refusal in a real message box after the chooser: closed with Enter, the stored time
// stays and the user is back on the cell with the keyboard.
TEST_P(DemoEditing, RefusalMessageBoxAfterTheChooserLeavesTheGridTheKeys) {
    ui::QtModalSeam realBoxes;
    const ui::ModalSeamInstaller shown(realBoxes);
    grid().setCurrentColumn(demo::dayfield::ClockOut);
    QString title;
    std::unique_ptr<ModalDriver> refusal;
    throughPopup([&] { key(Qt::Key_7); },
                 [&](QWidget& chooser) {
                     ModalDriver::type(chooser, QStringLiteral("30"));
                     refusal = std::make_unique<ModalDriver>([&](QWidget& box) {
                         title = box.windowTitle();
                         ModalDriver::press(box, Qt::Key_Return);
                     });
                     ModalDriver::press(chooser, Qt::Key_Return);
                 });
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(refusal->scriptRan());
    EXPECT_TRUE(refusal->finishedInTime());
    EXPECT_EQ(title, "Timecard Details");
    EXPECT_EQ(stored(m_a, "TimOutTim"), "12:00:00 PM");
    m_window->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &view());
    EXPECT_EQ(grid().currentColumn(), demo::dayfield::ClockOut);
    EXPECT_EQ(grid().model().displayText(0, demo::dayfield::ClockOut), "12:00 PM");
}

// Inserting a missed pair from the Records menu's shortcuts: the times typed in the real chooser
// windows, the reason taken in the reason window, OK pressed with the mouse; the host writes the
// pair as one record, or refuses one that overlaps another record of the day.
class DemoInsert : public DemoEditing {
protected:
    // Queues the insert window: the clock-in typed after the digit 1, the clock-out after Delete,
    // the reason chosen in the reason window, and OK.
    void enterPair(const QString& clockInDigits, const QString& clockOutDigits) {
        m_seam.queueDialog([=, this](QDialog& window) {
            auto& dialog = static_cast<ESDetInsert&>(window);
            dialog.show();
            QApplication::processEvents();
            throughPopup([&] { QTest::keyClick(&dialog.txt(0), Qt::Key_1); },
                         [=](QWidget& chooser) {
                             ModalDriver::type(chooser, clockInDigits);
                             ModalDriver::press(chooser, Qt::Key_Return);
                         });
            throughPopup([&] { QTest::keyClick(&dialog.txt(1), Qt::Key_Delete); },
                         [=](QWidget& chooser) {
                             ModalDriver::type(chooser, clockOutDigits);
                             ModalDriver::press(chooser, Qt::Key_Return);
                         });
            QTest::mouseClick(&dialog.cmds(2), Qt::LeftButton);
            QTest::mouseClick(&dialog.cmd(0), Qt::LeftButton);
            return dialog.result();
        });
        // The reason window opens on Clock Out with its first reason selected; Enter takes it.
        m_seam.queueDialog([](QDialog& reasons) {
            reasons.show();
            QApplication::processEvents();
            QTest::keyClick(&reasons, Qt::Key_Return);
            return reasons.result();
        });
    }

    std::int32_t clockOutReason() {
        auto reason = m_services->Connection()->openRecordset(
            "SELECT ReaID FROM ReaTable WHERE ReaTyp = 11 ORDER BY ReaDisSeq, ReaDes");
        const std::int32_t id = vb::toLong(reason->value(0));
        reason->close();
        return id;
    }

    std::int32_t recordsOfTheDay() {
        const Variant params[] = {m_pid, Variant(day())};
        auto count = m_services->Connection()->openRecordset(
            "SELECT COUNT(*) FROM TimTable WHERE TimPid = ? AND TimInDat = ?",
            data::CursorType::ForwardOnly, data::LockType::ReadOnly, data::adCmdUnspecified,
            params);
        const std::int32_t records = vb::toLong(count->value(0));
        count->close();
        return records;
    }

    void shortcut(Qt::Key letter) {
        QTest::keyClick(&view(), letter, Qt::ControlModifier | Qt::ShiftModifier);
    }
};

TEST_P(DemoInsert, InsertedPairIsWrittenAsOneRecordAndShown) {
    enterPair(QStringLiteral("215"), QStringLiteral("1245"));
    grid().setCurrentRow(0);
    shortcut(Qt::Key_A);  // after A (8:00 AM - 12:00 PM)

    ASSERT_EQ(m_seam.dialogs().size(), 2u);
    EXPECT_EQ(m_seam.dialogs()[0].className, "esd::ZAD_Reason_List");
    EXPECT_EQ(m_seam.dialogs()[1].result, QDialog::Accepted);
    EXPECT_TRUE(m_seam.messages().empty());
    ASSERT_EQ(recordsOfTheDay(), 3);
    auto added = m_services->Connection()->openRecordset("SELECT MAX(TimID) FROM TimTable");
    const std::int32_t id = vb::toLong(added->value(0));
    added->close();
    EXPECT_EQ(stored(id, "TimPid"), std::to_string(m_pid));
    EXPECT_EQ(stored(id, "TimInDat"), "1/7/2030");
    EXPECT_EQ(stored(id, "TimInTim"), "12:15:00 PM");
    EXPECT_EQ(stored(id, "TimOutDat"), "1/7/2030");
    EXPECT_EQ(stored(id, "TimOutTim"), "12:45:00 PM");
    EXPECT_EQ(stored(id, "TimOutReaIdx"), std::to_string(clockOutReason()));
    EXPECT_EQ(stored(id, "TimRecSeq"), "-1");
    EXPECT_EQ(stored(id, "OffLocID"), std::to_string(m_services->OfficeLocationID()));

    ASSERT_EQ(grid().rowCount(), 3) << "the grid shows the new record";
    EXPECT_EQ(grid().model().displayText(1, demo::dayfield::ClockIn), "12:15 PM");
    EXPECT_EQ(grid().model().displayText(1, demo::dayfield::ClockOut), "12:45 PM");
}

TEST_P(DemoInsert, PairOverlappingAnotherRecordIsRefused) {
    // The insert window knows only this office's records; the host checks the person's whole day.
    const std::int32_t elsewhere =
        addRecord("12:20 PM", "12:40 PM", m_services->OfficeLocationID() + 1);
    enterPair(QStringLiteral("215"), QStringLiteral("1230"));
    grid().setCurrentRow(1);
    shortcut(Qt::Key_B);  // before B (1:00 PM - 5:00 PM): from 12:01 PM to 12:59 PM

    ASSERT_EQ(m_seam.dialogs().size(), 2u);
    ASSERT_EQ(m_seam.messages().size(), 1u);
    EXPECT_EQ(m_seam.messages()[0].text.toStdString(), "The new record would overlap time record " +
                                                           std::to_string(elsewhere) +
                                                           " (from 12:20 PM to 12:40 PM).");
    EXPECT_EQ(m_seam.messages()[0].title, m_window->windowTitle());
    EXPECT_EQ(recordsOfTheDay(), 3);
    EXPECT_EQ(grid().rowCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoEditing, AllBackends, BackendName());
INSTANTIATE_TEST_SUITE_P(Backends, DemoInsert, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
