// Failures inside what the user does in the control, SQLite and PostgreSQL alike: each is told
// under the window's title with its description, leaves the stored data and the grid as they
// were, and the application goes on (a failure thrown through Qt's event handling would end it).
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "timecard/DateTimePicker.h"
#include "platform/ui/MessageBoxCodes.h"
#include "tests/control/EditingPractice.h"
#include "tests/control/ScriptedDateTimePicker.h"

namespace esd::test {
namespace {

class UserFailure : public EditingPractice {
protected:
    void SetUp() override {
        EditingPractice::SetUp();
        control.setWindowTitle(QStringLiteral("Timecards"));
    }

    void pressCellButton(int row, int column) {
        select(row, column);
        const QRect cellRect = grid().view().visualRect(grid().model().index(row, column));
        QTest::mouseClick(grid().view().viewport(), Qt::LeftButton, {},
                          grid().view().buttonRect(cellRect).center());
        QApplication::processEvents();
    }

    // Shows Clock In through an expression: a value with no table behind it, never writable.
    void showClockInAsAnExpression() {
        QString sql = daySql(Pid);
        sql.replace(QStringLiteral("TimTable.TimInTim AS [Clock In]"),
                    QStringLiteral("COALESCE(TimTable.TimInTim, NULL) AS [Clock In]"));
        control.setSql(sql);
        describeDayColumns();
        control.UpdateCols();
    }

    void withoutServices() { control.IGH()->setGIC(nullptr); }

    void expectToldAndUnchanged(const char* message, int row, const char* field,
                                const char* storedValue);

    PickerScript picker;
    DateTimePickerInstaller pickerInstaller{picker.factory()};
};

// What every failure must leave: one message under the window's title that begins with
// `message`, the stored value of `field` in `row` unchanged, the grid usable and no pop-up
// state; and the control carries on with the next action (leaving the row writes nothing).
void UserFailure::expectToldAndUnchanged(const char* message, int row, const char* field,
                                         const char* storedValue) {
    QApplication::processEvents();
    ASSERT_EQ(seam.messages().size(), 1u);
    const ui::ShownMessage& told = seam.messages()[0];
    EXPECT_TRUE(told.text.startsWith(QString::fromUtf8(message))) << told.text.toStdString();
    EXPECT_EQ(told.title, "Timecards");
    EXPECT_EQ(told.buttons, ui::vbOKOnly);
    EXPECT_EQ(told.icon, ui::vbCritical);
    EXPECT_EQ(stored(row, field), storedValue);
    EXPECT_TRUE(grid().isEnabled());
    EXPECT_FALSE(control.Editing());

    QTest::keyClick(&view(), row == 0 ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_NE(grid().currentRow(), row);
    EXPECT_FALSE(control.Editing());
    EXPECT_EQ(stored(row, field), storedValue);
    EXPECT_EQ(seam.messages().size(), 1u);
}

TEST_P(UserFailure, ChooserWritingAFieldThatCannotBeWritten) {
    showClockInAsAnExpression();
    picker.answerTime(DateTimePicker::Picked, DateTime::fromTime(9, 5, 0));
    select(0, ClockInColumn);
    QTest::keyClick(&view(), Qt::Key_Delete);
    expectToldAndUnchanged("The field 'Clock In' cannot be written", 0, "TimInTim", "8:00:00 AM");
}

TEST_P(UserFailure, CalendarWhoseServicesHandOverFails) {
    withoutServices();
    pressCellButton(1, DateColumn);
    EXPECT_TRUE(picker.dateCalls().empty());
    expectToldAndUnchanged("Object variable or With block variable not set", 1, "TimInDat",
                           "3/5/2026");
}

TEST_P(UserFailure, TimeChooserWhoseServicesHandOverFails) {
    withoutServices();
    pressCellButton(1, ClockInColumn);
    EXPECT_TRUE(picker.timeCalls().empty());
    expectToldAndUnchanged("Object variable or With block variable not set", 1, "TimInTim",
                           "1:30:00 PM");
}

TEST_P(UserFailure, DigitKeyOnATimeWhoseServicesHandOverFails) {
    withoutServices();
    select(3, ClockInColumn);
    QTest::keyClick(&view(), Qt::Key_4);
    EXPECT_EQ(grid().currentRow(), 3) << "the digit went to the time editor, nowhere else";
    expectToldAndUnchanged("Object variable or With block variable not set", 3, "TimInTim",
                           "3:20:00 PM");
}

TEST_P(UserFailure, HostHandlerFailingOnATypedDate) {
    QObject::connect(&control, &EmpSch_Detail::BeforeChange,
                     [](std::int32_t&, Variant&, Variant&, Variant&, Variant&, bool&) {
                         throw std::runtime_error("host handler failed");
                     });
    typeInto(4, DateColumn, "03/06/2026");
    EXPECT_EQ(cell(DateColumn), "3/5/2026");
    expectToldAndUnchanged("host handler failed", 4, "TimInDat", "3/5/2026");
}

INSTANTIATE_TEST_SUITE_P(Backends, UserFailure, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
