// Deleting the selected rows with the later records of their days, on a real practice, SQLite
// and PostgreSQL alike: the question, what is deleted and reopened, rows of one chain, and a row
// whose deletion the database refuses half-way, and a selection that changes while the deletion
// lets messages run.
#include <QMetaObject>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "control/RowDeletion.h"
#include "platform/ui/MessageBoxCodes.h"
#include "tests/control/MenuPractice.h"
#include "tests/support/InterfaceContext.h"

namespace esd::test {
namespace {

// Adds two more persons, each with a chain of records on the shown day. Other has 8:00-12:00 and
// 12:30-1:00, each with an absence row, then an open 1:30. Second has 9:00-10:00 then an open
// 10:30.
class Deletion : public MenuPractice {
protected:
    static constexpr std::int32_t Other = 43;   // 8:00-12:00, 12:30-1:00, 1:30 open
    static constexpr std::int32_t Second = 44;  // 9:00-10:00, 10:30 open

    Deletion() {
        addPerson(Other, "Lopez", "Ana");
        addPerson(Second, "Weber", "Jonas");
        const Variant today(day());
        // addTimeRecord returns the new record's TimID. morning, noon and afternoon keep Other's
        // three TimIDs for the checks.
        morning = addTimeRecord(
            {.pid = Other, .in = "8:00 AM", .outDay = today, .outTime = time("12:00 PM")});
        addAbsenceRow(morning);
        noon = addTimeRecord(
            {.pid = Other, .in = "12:30 PM", .outDay = today, .outTime = time("1:00 PM")});
        addAbsenceRow(noon);
        afternoon = addTimeRecord({.pid = Other, .in = "1:30 PM"});
        addTimeRecord(
            {.pid = Second, .in = "9:00 AM", .outDay = today, .outTime = time("10:00 AM")});
        addTimeRecord({.pid = Second, .in = "10:30 AM"});
    }

    // What the menu's "&Delete" runs, also where the menu would not offer it.
    void deleteSelectedRows() {
        // The deletion runs through an InterfaceContext on the control, so its question and
        // reports land in the seam and its AfterChangeMade in the log.
        InterfaceContext context(control);
        RowDeletion(context).DeleteSelectedRows();
    }

    // Rows are added to whatever is already selected; callers clear the selection first where
    // needed.
    void select(std::initializer_list<int> rows) {
        for (const int row : rows) {
            grid().selectedBookmarks().add(grid().rowBookmark(row));
        }
    }

    // Both persons' records of the day in one grid, Other's first.
    void showBothPersons() {
        showDay(Other);
        // Sorting by TimPid, then clock-in, puts Other (43) before Second (44). Rows 0 to 2 are
        // Other's 8:00, 12:30 and 1:30, and rows 3 and 4 are Second's 9:00 and 10:30.
        control.setSql(QString::fromStdString(
            "SELECT TimTable.TimInDat AS [Date], TimTable.TimInTim AS [Clock In], "
            "TimTable.TimOutTim AS [Clock Out], TimTable.TimID, TimTable.TimPid AS PID "
            "FROM TimTable WHERE TimTable.TimPid IN (" +
            std::to_string(Other) + ", " + std::to_string(Second) +
            ") ORDER BY TimTable.TimPid, TimTable.TimInTim"));
        // Lets the grid pick up the new SQL before the caller counts or selects rows.
        QApplication::processEvents();
    }

    // From now on the database refuses to delete the time record timId.
    void refuseDeleting(std::int32_t timId) {
        const std::string id = std::to_string(timId);
        // SQLite can abort from a trigger with RAISE(ABORT). PostgreSQL needs a plpgsql function
        // and a per-row trigger. Both fail with "record is locked", which the failure report is
        // checked for.
        if (GetParam() == Backend::SQLite) {
            connection().run(
                "CREATE TRIGGER RefuseDelete BEFORE DELETE ON TimTable WHEN OLD.TimID = " + id +
                    " BEGIN SELECT RAISE(ABORT, 'record is locked'); END",
                {});
            return;
        }
        connection().run(
            "CREATE FUNCTION refuse_delete() RETURNS trigger LANGUAGE plpgsql AS "
            "$$ BEGIN RAISE EXCEPTION 'record is locked'; END $$",
            {});
        connection().run(
            "CREATE TRIGGER RefuseDelete BEFORE DELETE ON TimTable FOR EACH ROW "
            "WHEN (OLD.TimID = " +
                id + ") EXECUTE FUNCTION refuse_delete()",
            {});
    }

    std::string clockOutOf(std::int32_t timId) {
        const Variant value = timeRecordValue(timId, "TimOutTim");
        // An open record has a null clock-out, shown as "Null". Otherwise the stored time is shown
        // as text, such as "12:00:00 PM".
        return value.isNull() ? "Null" : vb::standardText(vb::toDate(value).timePart());
    }

    void expectRefusedRowKeptWhole(std::int32_t refused);
    // The user clicks the first row (Other's 8:00) at the deletion's first message step.
    std::function<void(int step)> clickFirstRowAtFirstStep(Qt::KeyboardModifiers modifiers) {
        return [this, modifiers](int step) {
            // Only the first message step clicks. Later steps do nothing, so the click cannot
            // repeat.
            if (step == 1) {
                QTest::mouseClick(view().viewport(), Qt::LeftButton, modifiers, cellCenter(0, 0));
            }
        };
    }
    void expectOnlyConfirmedRowsDeleted(const std::function<void(int step)>& duringTheWalk,
                                        bool secondKept);

    // TimIDs of Other's three records, filled in by the constructor.
    std::int32_t morning = 0;
    std::int32_t noon = 0;
    std::int32_t afternoon = 0;
};

// The question gives the count only for more than one row. Answering No leaves the selection, the
// grid and the database as they were, and raises no event.
TEST_P(Deletion, TheQuestionCountsTheRowsAndNoKeepsEverything) {
    struct Case {
        const char* name;
        std::initializer_list<int> rows;
        const char* firstLine;
    };
    const Case cases[] = {
        {"OneRow", {0}, "Are you sure you want to delete the  selected row?"},
        {"ThreeRows", {0, 2, 4}, "Are you sure you want to delete the 3 selected rows?"},
    };
    showDay(Pid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid().selectedBookmarks().clear();
        select(c.rows);
        seam.queueAnswer(ui::vbNo);
        deleteSelectedRows();

        const ui::ShownMessage& question = seam.messages().back();
        // The second line warns that the later check-in times go too, because each deleted row
        // takes the rest of its day's chain.
        EXPECT_EQ(question.text, QString(c.firstLine) +
                                     "\r\n\r\nDeleting selected row will result in removal of "
                                     "all subsequent check in times for this employee.");
        EXPECT_EQ(question.title, "Delete");
        EXPECT_EQ(question.buttons, ui::vbYesNo);
        EXPECT_EQ(question.icon, ui::vbCritical);
        // The second button, No, is the default, so pressing Enter keeps the rows.
        EXPECT_EQ(question.defaultButton, ui::vbDefaultButton2);
        EXPECT_EQ(grid().selectedBookmarks().count(), static_cast<int>(c.rows.size()));
        EXPECT_EQ(shownRows(), DayRows);
        EXPECT_EQ(timIdsOf(Pid).size(), static_cast<std::size_t>(DayRows));
        EXPECT_TRUE(log.empty());
    }
}

// With no row selected, the deletion asks for one with an information message instead of the
// Yes/No question.
TEST_P(Deletion, WithoutASelectionTheUserIsAskedToSelectARow) {
    showDay(Pid);
    deleteSelectedRows();

    ASSERT_EQ(seam.messages().size(), 1U);
    EXPECT_EQ(seam.messages().front().text, "Please select a row first.");
    EXPECT_EQ(seam.messages().front().title, "Delete");
    EXPECT_EQ(seam.messages().front().buttons, ui::vbOKOnly);
    EXPECT_EQ(seam.messages().front().icon, ui::vbInformation);
}

// With no current date, the deletion stops silently: no question, no deletion and no event.
TEST_P(Deletion, WithoutADateNothingHappens) {
    showDay(Pid);
    select({0});
    control.setCurrentDate(Variant::Null);
    deleteSelectedRows();

    EXPECT_TRUE(seam.messages().empty());
    EXPECT_EQ(timIdsOf(Pid).size(), static_cast<std::size_t>(DayRows));
    EXPECT_TRUE(log.empty());
}

// Deleting Other's first record takes the 12:30 and 1:30 records with it, and the absence rows of
// 8:00 and 12:30. The only message is the question, and AfterChangeMade comes once.
TEST_P(Deletion, TheFirstRecordTakesTheLaterOnesWithItsAbsenceRows) {
    showDay(Other);
    select({0});
    seam.queueAnswer(ui::vbYes);
    deleteSelectedRows();

    EXPECT_TRUE(timIdsOf(Other).empty());
    EXPECT_EQ(absenceRowsOf(morning) + absenceRowsOf(noon), 0);
    EXPECT_EQ(shownRows(), 0);
    EXPECT_TRUE(grid().selectedBookmarks().isEmpty());
    EXPECT_EQ(seam.messages().size(), 1U) << "the question only";
    EXPECT_EQ(log, (Log{"AfterChangeMade"}));
}

// Deleting 12:30 also removes 1:30 and clears 8:00's clock-out, so 8:00 becomes the open record
// again.
TEST_P(Deletion, AMiddleRecordReopensThePreviousOne) {
    showDay(Other);
    select({1});
    seam.queueAnswer(ui::vbYes);
    deleteSelectedRows();

    EXPECT_EQ(timIdsOf(Other), (std::vector<std::int32_t>{morning}));
    EXPECT_EQ(clockOutOf(morning), "Null");
    EXPECT_EQ(shownRows(), 1);
}

// Deleting 8:00 already takes 1:30, so row 2's own DELETE is never sent. Its absence is not
// reported as a failure.
TEST_P(Deletion, TwoRowsOfOneChainEndNormally) {
    showDay(Other);
    select({0, 2});
    seam.queueAnswer(ui::vbYes);
    // Statements are recorded only from here on, so the counts below see just the deletion's
    // DELETE statements.
    recordStatements();
    deleteSelectedRows();
    const auto sent = sentStatements();

    EXPECT_TRUE(timIdsOf(Other).empty());
    EXPECT_EQ(seam.messages().size(), 1U) << "no failure to report";
    EXPECT_EQ(std::count(sent.begin(), sent.end(),
                         "DELETE * from TimTable where TimID=" + std::to_string(morning) + ";"),
              1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(),
                         "DELETE * from TimTable where TimID=" + std::to_string(afternoon) + ";"),
              0);
    EXPECT_EQ(log, (Log{"AfterChangeMade"}));
}

// Other's 12:30 record and Second's 9:00 record are selected; the database refuses to delete
// `refused`, one of the records the 12:30 row's deletion takes.
void Deletion::expectRefusedRowKeptWhole(std::int32_t refused) {
    // Five rows: Other's three, then Second's two.
    showBothPersons();
    ASSERT_EQ(shownRows(), 5);
    refuseDeleting(refused);
    // Row 1 is Other's 12:30 and row 3 is Second's 9:00.
    select({1, 3});
    seam.queueAnswer(ui::vbYes);
    deleteSelectedRows();

    // Other's chain as it was: the 1:30 record is there and 8:00 was not reopened.
    EXPECT_EQ(timIdsOf(Other), (std::vector<std::int32_t>{morning, noon, afternoon}));
    EXPECT_EQ(clockOutOf(morning), "12:00:00 PM");
    EXPECT_EQ(absenceRowsOf(noon), 1);
    // Second's row is deleted independently of Other's failure and takes Second's 10:30 with it.
    EXPECT_TRUE(timIdsOf(Second).empty());

    // Two messages: the question, then the report.
    ASSERT_EQ(seam.messages().size(), 2U);
    const ui::ShownMessage& report = seam.messages().back();
    EXPECT_EQ(report.title, "Delete");
    // The report names the refused row by its date, clock-in and clock-out, and carries the
    // database's own error text.
    EXPECT_TRUE(report.text.startsWith(
        "These rows could not be deleted:\r\n\r\n3/5/2026 12:30:00 PM 1:00:00 PM"))
        << report.text.toStdString();
    EXPECT_TRUE(report.text.contains("record is locked")) << report.text.toStdString();
    // After the deletion the grid is read again and shows Other's three rows.
    EXPECT_EQ(shownRows(), 3);
    // One AfterChangeMade, from Second's successful deletion.
    EXPECT_EQ(log, (Log{"AfterChangeMade"}));
}

TEST_P(Deletion, ARowRefusedAfterItsLaterRecordsWentIsRolledBackWhole) {
    expectRefusedRowKeptWhole(noon);
}

TEST_P(Deletion, ALaterRecordRefusedInTheWalkRollsTheRowBackWhole) {
    expectRefusedRowKeptWhole(afternoon);
}

TEST_P(Deletion, NothingDeletedRaisesNoEventButTheGridIsReadAgain) {
    showDay(Other);
    refuseDeleting(morning);
    // Another workstation removes 1:30 behind the grid's back, so only a re-read shows two rows.
    otherWorkstation()->execute("DELETE FROM TimTable WHERE TimID = " + std::to_string(afternoon));
    select({0});
    seam.queueAnswer(ui::vbYes);
    deleteSelectedRows();

    EXPECT_EQ(timIdsOf(Other), (std::vector<std::int32_t>{morning, noon}));
    // The question and the failure report. No AfterChangeMade, because nothing was deleted here.
    EXPECT_EQ(seam.messages().size(), 2U);
    EXPECT_EQ(shownRows(), 2);
    EXPECT_TRUE(log.empty());
}

// Other's 12:30 record and Second's 9:00 record are selected and confirmed; at each message step
// of the deletion, duringTheWalk runs with the step's number (1 for the first). A row selected
// only then was never confirmed and stays; a confirmed row deselected before its turn stays too.
void Deletion::expectOnlyConfirmedRowsDeleted(const std::function<void(int step)>& duringTheWalk,
                                              bool secondKept) {
    showBothPersons();
    // Second's TimIDs are taken before the deletion, to compare with when Second's row is expected
    // to survive.
    const std::vector<std::int32_t> second = timIdsOf(Second);
    select({1, 3});
    seam.queueAnswer(ui::vbYes);
    int steps = 0;
    bool walking = true;
    // Posts a queued call on the control. Each time the deletion lets events run, the call counts
    // a step, runs duringTheWalk and posts itself again. The cap of 100 stops a walk that never
    // ends.
    std::function<void()> queueStep = [&] {
        QMetaObject::invokeMethod(
            &control,
            [&] {
                if (walking && ++steps < 100) {
                    duringTheWalk(steps);
                    queueStep();
                }
            },
            Qt::QueuedConnection);
    };
    queueStep();
    deleteSelectedRows();
    // Turning walking off first makes the last posted call do nothing. That call runs in
    // processEvents, while steps and walking are still alive.
    walking = false;
    QApplication::processEvents();

    EXPECT_LT(steps, 100) << "the walk did not end";
    // The confirmed 12:30 row is always deleted and 8:00 reopened, whatever duringTheWalk changes.
    ASSERT_EQ(timIdsOf(Other), (std::vector<std::int32_t>{morning}));
    EXPECT_EQ(clockOutOf(morning), "Null");
    EXPECT_EQ(timIdsOf(Second), secondKept ? second : std::vector<std::int32_t>{});
    // Three rows are 8:00 plus Second's two, and one row is 8:00 alone.
    EXPECT_EQ(shownRows(), secondKept ? 3 : 1);
    EXPECT_TRUE(grid().selectedBookmarks().isEmpty());
    // Only AfterChangeMade is counted, because the scripted clicks also add MouseUp entries.
    EXPECT_EQ(std::count(log.begin(), log.end(), "AfterChangeMade"), 1) << "clicks log MouseUp";
}

TEST_P(Deletion, AClickOnAnotherRowDuringTheDeletionDeletesNeitherRow) {
    // A plain click on row 0 replaces the selection. 8:00 was never confirmed and stays, and
    // Second's row, deselected before its turn, stays too.
    expectOnlyConfirmedRowsDeleted(clickFirstRowAtFirstStep(Qt::NoModifier), true);
}

TEST_P(Deletion, ARowAddedToTheSelectionDuringTheDeletionIsNotDeleted) {
    // A Ctrl+click adds 8:00 to the selection. It was not confirmed, so it stays, while Second's
    // row remains selected and is deleted.
    expectOnlyConfirmedRowsDeleted(clickFirstRowAtFirstStep(Qt::ControlModifier), false);
}

TEST_P(Deletion, AHandlerSelectingEveryRowAtEveryStepNeitherLoopsNorWidensTheDeletion) {
    // Selecting every shown row at every step must neither keep the walk going nor delete 8:00.
    // Second's row stays selected and goes.
    expectOnlyConfirmedRowsDeleted(
        [this](int) {
            for (int row = 0; row < shownRows(); ++row) {
                grid().selectedBookmarks().add(grid().rowBookmark(row));
            }
        },
        false);
}

// Every Deletion test runs once for each backend in AllBackends.
INSTANTIATE_TEST_SUITE_P(Engines, Deletion, AllBackends, BackendName());

}  // namespace
}  // namespace esd::test
