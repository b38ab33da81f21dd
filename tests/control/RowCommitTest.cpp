// A row the database cannot take now: unreachable (the server ended the session) or busy
// (another workstation is saving). The user's change is kept, the user is told so in plain words,
// and it is written on a retry or when the row is left; a change the control must let go (a new
// Sql) while the database still cannot take it is named to the user.
#include <gtest/gtest.h>

#include <QTest>
#include <optional>
#include <thread>

#include "platform/data/PgConnection.h"
#include "platform/data/RowSet.h"
#include "platform/data/Transaction.h"
#include "platform/ui/MessageBoxCodes.h"
#include "tests/control/EditingPractice.h"
#include "tests/support/ControlParts.h"
#include "tests/support/SessionEnding.h"

namespace esd::test {
namespace {

class UnsavedChange : public EditingPractice {
protected:
    static constexpr int TypeColumn = 2;  // a plain column: a typed value is written at once
    // A date is written when the row is left (the grid's move, then its retry).

    void SetUp() override {
        EditingPractice::SetUp();
        control.setSql(sql());
        control.Columns()->ITEM(1)->setColType(ctDate);
        control.Columns()->ITEM(2)->setColType(ctTime);
        control.UpdateCols();
        connection().setBusyTimeout(std::chrono::milliseconds(100));
    }

    void TearDown() override {
        joinEnder();
        connection().setStatementObserver({});
        m_saving.reset();
    }

    static QString sql() {
        return QStringLiteral(
            "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
            "TimTable.TimTyp AS [Type], TimTable.TimID FROM TimTable WHERE TimTable.TimPid = 42 "
            "ORDER BY TimTable.TimInTim, TimTable.TimID");
    }

    // From the next write-back on, another workstation holds the row's lock in a save of its own
    // until release().
    void anotherWorkstationSavesAtTheNextWrite(std::int32_t timId) {
        m_holder = otherWorkstation();
        connection().setStatementObserver([this, timId](std::string_view statement) {
            if (!m_saving && statement.starts_with("UPDATE")) {
                m_saving.emplace(*m_holder);
                m_holder->execute("UPDATE TimTable SET TimTyp = TimTyp WHERE TimID = " +
                                  std::to_string(timId));
            }
        });
    }
    void release() {
        connection().setStatementObserver({});
        m_saving.reset();
    }

    // The server ends this workstation's session while its next write-back waits for the row,
    // which another workstation holds: a write under way may have run, so it fails (a session
    // found ended before a statement is sent is opened again instead). The other workstation
    // lets the row go once the session is gone.
    void sessionEndsWhileTheNextWriteWaits(std::int32_t timId) {
        connection().setBusyTimeout(std::chrono::minutes(1));
        m_holder = otherWorkstation();
        auto admin = otherWorkstation();
        connection().setStatementObserver([this, admin, timId](std::string_view statement) {
            if (m_ender.joinable() || !statement.starts_with("UPDATE")) {
                return;
            }
            m_saving.emplace(*m_holder);
            m_holder->execute("UPDATE TimTable SET TimTyp = TimTyp WHERE TimID = " +
                              std::to_string(timId));
            const std::int32_t pid = dynamic_cast<data::PgConnection&>(connection()).backendPid();
            m_ender = std::thread([this, admin, pid] {
                endSessionOnceItWaitsForALock(*admin, pid);
                m_saving.reset();
            });
        });
    }
    void joinEnder() {
        if (m_ender.joinable()) {
            m_ender.join();
        }
    }

    void leaveTheRow() {
        QTest::keyClick(&view(), Qt::Key_Down);
        QApplication::processEvents();
    }

private:
    std::shared_ptr<data::Connection> m_holder;
    std::optional<data::Transaction> m_saving;
    std::thread m_ender;  // ends the session once its write waits
};

TEST_P(UnsavedChange, AnotherWorkstationSavingKeepsTheChangeUntilItCanBeWritten) {
    const std::int32_t timId = timIdOfRow(0);
    anotherWorkstationSavesAtTheNextWrite(timId);
    typeInto(0, DateColumn, "03/06/2026");
    leaveTheRow();

    ASSERT_EQ(seam.messages().size(), 1u);
    const ui::ShownMessage& told = seam.messages()[0];
    EXPECT_EQ(told.title, "Schedule Details");
    EXPECT_TRUE(told.text.startsWith(QStringLiteral(
        "Another workstation is saving to the practice database, so your change to time record %1 "
        "could not be saved yet. Your change is kept")
                                         .arg(timId)))
        << told.text.toStdString();
    EXPECT_EQ(told.buttons, ui::vbRetryCancel);
    EXPECT_EQ(told.answer, ui::vbCancel) << "Enter keeps the change for later";
    EXPECT_EQ(grid().currentRow(), 0);
    EXPECT_EQ(cell(DateColumn), "3/6/2026");
    EXPECT_TRUE(gridRowsOf(control)->isRowChanged());

    release();
    EXPECT_EQ(shown(timeRecordValue(timId, "TimInDat")), "3/5/2026");
    leaveTheRow();
    EXPECT_EQ(shown(timeRecordValue(timId, "TimInDat")), "3/6/2026");
    EXPECT_EQ(seam.messages().size(), 1u);
}

TEST_P(UnsavedChange, SessionEndedByTheServerSaysTheDatabaseCouldNotBeReachedAndRetryWrites) {
    if (GetParam() != Backend::PostgreSQL) {
        GTEST_SKIP() << "an embedded file has no session to lose";
    }
    seam.queueAnswer(ui::vbRetry);
    sessionEndsWhileTheNextWriteWaits(timIdOfRow(0));
    typeInto(0, TypeColumn, "6");
    joinEnder();

    ASSERT_EQ(seam.messages().size(), 1u);
    const QString& text = seam.messages().back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "The practice database could not be reached, so your change to time record %1 was not "
        "saved. Your change is kept")
                                    .arg(timIdOfRow(0))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("The practice database cannot be reached: ")))
        << text.toStdString();
    EXPECT_EQ(stored(0, "TimTyp"), "6") << "Retry wrote it on the new session";
    EXPECT_FALSE(gridRowsOf(control)->isRowChanged());
}

TEST_P(UnsavedChange, NewSqlWhileTheChangeCannotBeWrittenTellsWhichRecordWasNotSaved) {
    const std::int32_t timId = timIdOfRow(0);
    anotherWorkstationSavesAtTheNextWrite(timId);
    typeInto(0, DateColumn, "03/06/2026");
    leaveTheRow();
    ASSERT_EQ(seam.messages().size(), 1u);

    EXPECT_NO_THROW(control.setSql(sql())) << "the host's call succeeds";
    ASSERT_EQ(seam.messages().size(), 2u);
    EXPECT_TRUE(seam.messages()[1].text.startsWith(
        QStringLiteral("Time record %1's change was not saved: ").arg(timId)))
        << seam.messages()[1].text.toStdString();
    release();
    EXPECT_EQ(shown(timeRecordValue(timId, "TimInDat")), "3/5/2026");
    EXPECT_EQ(cell(DateColumn), "3/5/2026") << "the new rows show what is stored";
}

INSTANTIATE_TEST_SUITE_P(Backends, UnsavedChange, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
