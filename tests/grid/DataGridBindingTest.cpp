// Binding a recordset: layout, the model contract, position, requery, selection, geometry.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <vector>

#include "GridFixture.h"
#include "platform/grid/GridView.h"
#include "platform/values/Error.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/values/Vb.h"

namespace esd::grid::test {
namespace {

// Runs once for each database backend, through the shared grid harness.
class Binding : public ::testing::TestWithParam<esd::test::Backend>, public GridHarness {
public:
    Binding() : GridHarness(GetParam()) {}
};

TEST_P(Binding, LaysOutOneColumnPerFieldAndPassesTheModelTester) {
    load(12);
    // In fatal mode the tester aborts on the first break of the item-model contract, and it keeps
    // checking while the model changes, as in the requery below.
    QAbstractItemModelTester tester(&m_grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(m_grid->columnCount(), 6);
    EXPECT_EQ(m_grid->rowCount(), 12);
    // PostgreSQL folds unquoted names; lookups by name ignore case either way.
    for (const char* name : {"RowID", "Name", "Qty", "Day", "ClockIn", "Reason"}) {
        const GridColumn& column = m_grid->column(QString(name));
        EXPECT_EQ(column.caption().toLower(), QString(name).toLower());
        // A bound column's data field is the field name, the same text as its caption.
        EXPECT_EQ(column.dataField(), column.caption());
    }
    // Row index 2 shows "row 3": the fixture names its rows from 1.
    EXPECT_EQ(m_grid->model().data(m_grid->model().index(2, 1)).toString(), "row 3");
    // A requery resets the model under the tester's eye.
    m_rs->requery();
    EXPECT_EQ(m_grid->rowCount(), 12);
}

TEST_P(Binding, CurrentRowMovesTheRecordsetAndWritesTheLeftRowBack) {
    load(5);
    EXPECT_EQ(m_grid->currentRow(), 0);
    m_grid->setCurrentRow(2);
    m_grid->setCurrentColumn(2);
    EXPECT_EQ(m_rs->currentRow(), 2);
    // The view's row index 2 is the stored row with RowID 3, whose Qty is 30 until the row is
    // left.
    m_grid->column(2).setValue(Variant("777"));  // a numeric text is stored as a number
    EXPECT_TRUE(m_grid->dataChanged());
    EXPECT_EQ(vb::toLong(m_grid->column("Qty").value()), 777);
    EXPECT_EQ(vb::toLong(stored(3, "Qty")), 30) << "written only when the row is left";

    // Leaving the row writes the edited value and clears the changed flag.
    m_grid->setCurrentRow(3);
    EXPECT_FALSE(m_grid->dataChanged());
    EXPECT_EQ(vb::toLong(stored(3, "Qty")), 777);
}

// Someone else changed the row meanwhile: leaving it is refused and reported, never a silent
// overwrite, and the grid stays on the row with the user's value.
TEST_P(Binding, ConflictingWriteBackKeepsTheGridOnTheRowAndIsReported) {
    load(3);
    QSignalSpy failures(m_grid.get(), &DataGrid::rowWriteFailed);
    m_grid->setCurrentRow(1);
    m_grid->column("Qty").setValue(Variant(std::int32_t{5}));
    // Changes the same row in the database behind the grid's back after the user's edit.
    m_conn->execute("UPDATE GridRows SET Qty = 99 WHERE RowID = 2");

    // Moving through the view's current index is the path a mouse click takes, which reports the
    // failure instead of throwing.
    m_grid->view().setCurrentIndex(m_grid->model().index(2, 0));  // as a click would
    EXPECT_EQ(failures.count(), 1);
    EXPECT_EQ(m_grid->currentRow(), 1);
    EXPECT_EQ(vb::toLong(m_grid->column("Qty").value()), 5);
    // The other writer's 99 stays stored; the user's 5 is kept in the grid only.
    EXPECT_EQ(vb::toLong(stored(2, "Qty")), 99);

    EXPECT_ANY_THROW(m_grid->setCurrentRow(2)) << "a program's move gets the error itself";
    EXPECT_EQ(m_grid->currentRow(), 1);
}

// Clearing the changed flag is no cancel: what was taken into the row is still written.
TEST_P(Binding, ResetDataChangedClearsTheFlagAndKeepsTheRowsValues) {
    load(3);
    m_grid->setCurrentRow(1);
    m_grid->column("Qty").setValue(Variant(std::int32_t{5}));
    // Only the flag is cleared: the 5 already taken into the row is written when the row is left.
    m_grid->resetDataChanged();
    EXPECT_FALSE(m_grid->dataChanged());
    EXPECT_EQ(vb::toLong(m_grid->column("Qty").value()), 5);
    m_grid->setCurrentRow(2);
    EXPECT_EQ(vb::toLong(stored(2, "Qty")), 5);
}

TEST_P(Binding, BookmarksFindRowsAndSurviveMoves) {
    load(8);
    // Row index 5 is RowID 6, which is what the current row reads after the move by bookmark.
    const Variant sixth = m_grid->rowBookmark(5);
    m_grid->setBookmark(sixth);
    EXPECT_EQ(m_grid->currentRow(), 5);
    EXPECT_EQ(m_grid->bookmark(), sixth);
    EXPECT_EQ(vb::toLong(m_grid->column("RowID").value()), 6);
}

TEST_P(Binding, RequeryKeepsTheHeldLayoutAndOtherwiseLaysOutAfresh) {
    load(4);
    GridColumn& qty = m_grid->column("Qty");
    qty.setCaption("Quantity");
    qty.setWidth(37);
    qty.setNumberFormat("mm/dd/yyyy");
    m_grid->column("Reason").valueList().add({Variant(std::int32_t{1}), "Sick"});
    // Holding the fields keeps caption, width, format and value list across the next requery.
    m_grid->holdFields();

    m_conn->execute("DELETE FROM GridRows WHERE RowID = 1");
    m_rs->requery();
    EXPECT_EQ(m_grid->rowCount(), 3);
    EXPECT_EQ(m_grid->column(2).caption(), "Quantity");
    EXPECT_EQ(m_grid->column(2).width(), 37);
    // The kept width is also applied to the view's header section.
    EXPECT_EQ(m_grid->view().horizontalHeader()->sectionSize(2), 37);
    EXPECT_EQ(m_grid->column(5).valueList().count(), 1);
    // A requery empties the selection.
    EXPECT_TRUE(m_grid->selectedBookmarks().isEmpty());

    // A new data source drops the hold: the next requery lays out from the fields again.
    m_grid->setDataSource(m_rs);
    m_grid->column(2).setCaption("Changed");
    m_rs->requery();
    EXPECT_EQ(m_grid->column(2).caption().toLower(), "qty");
}

// Views hear of a reset before anything they read changes: the announcement still sees the old
// rows and columns, the end of the reset the new ones.
TEST_P(Binding, ResetIsAnnouncedBeforeTheRowsChange) {
    load(4);
    // Row and column counts seen at one moment; the defaulted == lets the cases compare them
    // directly.
    struct Shape {
        int rows;
        int columns;
        bool operator==(const Shape&) const = default;
    };
    const RecordsetModel& model = m_grid->model();
    std::vector<Shape> announced;
    std::vector<Shape> ended;
    // Records the counts at the announcement, before the model changes anything.
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [&] {
        announced.push_back({model.rowCount(), model.columnCount()});
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset,
                     [&] { ended.push_back({model.rowCount(), model.columnCount()}); });
    // A second, two-row, two-column recordset, so a change of source also changes the shape.
    const auto firstTwo =
        m_conn->openRecordset("SELECT RowID, Name FROM GridRows WHERE RowID <= 2 ORDER BY RowID",
                              data::CursorType::Static, data::LockType::ReadOnly);

    struct Case {
        const char* name;
        std::function<void()> change;
        Shape before;
        Shape after;
    };
    // Each case starts where the one before it ended.
    const Case cases[] = {
        {"NewDataSource", [&] { m_grid->setDataSource(firstTwo); }, {4, 6}, {2, 2}},
        {"Requery",
         [&] {
             m_conn->execute("DELETE FROM GridRows WHERE RowID = 1");
             firstTwo->requery();
         },
         {2, 2}, {1, 2}},
        {"RequeryHoldingTheLayout",
         [&] {
             m_grid->holdFields();
             // With the layout held, the columns stay at 2 while the rows go from 1 to 0.
             m_conn->execute("DELETE FROM GridRows WHERE RowID = 2");
             firstTwo->requery();
         },
         {1, 2}, {0, 2}},
        {"Unbinding", [&] { m_grid->setDataSource(nullptr); }, {0, 2}, {0, 0}},
        {"BindingAgain", [&] { m_grid->setDataSource(m_rs); }, {0, 0}, {4, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        announced.clear();
        ended.clear();
        c.change();
        // Every change must raise exactly one announcement and one end, no more and none missing.
        ASSERT_EQ(announced.size(), 1u);
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(announced.front(), c.before)
            << announced.front().rows << " rows, " << announced.front().columns << " columns";
        EXPECT_EQ(ended.front(), c.after)
            << ended.front().rows << " rows, " << ended.front().columns << " columns";
    }
}

TEST_P(Binding, SelectionKeepsSelectionOrderAndRemovesFromTheFront) {
    load(10);
    QItemSelectionModel* selection = m_grid->view().selectionModel();
    // Selects a whole row the way the view would, so the grid's list learns of it through the
    // selection model.
    const auto selectRow = [&](int row) {
        selection->select(m_grid->model().index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    selectRow(7);
    selectRow(2);
    selectRow(5);
    SelectedBookmarks& selected = m_grid->selectedBookmarks();
    // The list keeps the order of selecting (7, 2, 5), not row order.
    ASSERT_EQ(selected.count(), 3);
    EXPECT_EQ(selected.item(0), m_grid->rowBookmark(7));
    EXPECT_EQ(selected.item(1), m_grid->rowBookmark(2));
    EXPECT_EQ(selected.item(2), m_grid->rowBookmark(5));

    // Removing from the list also clears the row in the view.
    selected.removeFirst();
    EXPECT_FALSE(selection->isRowSelected(7)) << "removal deselects the row in the view";
    EXPECT_EQ(selected.first(), m_grid->rowBookmark(2));

    // Adding a bookmark selects its row in the view and puts it at the end of the list.
    selected.add(m_grid->rowBookmark(0));
    EXPECT_TRUE(selection->isRowSelected(0));
    EXPECT_EQ(selected.item(2), m_grid->rowBookmark(0));

    // Deselecting in the view drops row 2 from the list, leaving 5 and then 0.
    selection->select(m_grid->model().index(2, 0),
                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    ASSERT_EQ(selected.count(), 2);
    EXPECT_EQ(selected.first(), m_grid->rowBookmark(5));

    // A requery clears both the list and the view's selection.
    m_rs->requery();
    EXPECT_EQ(selected.count(), 0);
    EXPECT_FALSE(selection->hasSelection());
}

TEST_P(Binding, PointsMapToColumnsAndRowsInGridCoordinates) {
    load(4);
    const int height = m_grid->rowHeight();
    ASSERT_GT(height, 0);
    for (int row = 0; row < 4; ++row) {
        const int top = m_grid->rowTop(row);
        // Rows are evenly spaced by the row height, starting at the top of row 0.
        EXPECT_EQ(top, m_grid->rowTop(0) + row * height);
        EXPECT_EQ(m_grid->rowAtY(top + height / 2), row);
    }
    // A point just above row 0 lies in the column headers and maps to no row, −1.
    EXPECT_EQ(m_grid->rowAtY(m_grid->rowTop(0) - 2), -1) << "the column headers are no row";
    EXPECT_EQ(m_grid->rowAtY(m_grid->rowTop(3) + height + 2), -1) << "below the last row";

    // A hidden column and a zero-width column take no space, so column 3 starts right where column
    // 0 ends.
    m_grid->column(1).setVisible(false);
    m_grid->column(2).setWidth(0);
    EXPECT_EQ(m_grid->columnAtX(m_grid->columnLeft(0) + 3), 0);
    EXPECT_EQ(m_grid->columnAtX(m_grid->columnLeft(3) + 3), 3);
    EXPECT_EQ(m_grid->columnLeft(3), m_grid->columnLeft(0) + m_grid->column(0).width());
    EXPECT_EQ(m_grid->columnAtX(490), -1) << "right of the last column";
}

TEST_P(Binding, UnknownColumnsAndPositionsAreErrors) {
    load(2);
    // Columns run 0 to 5; 6 is past the last and raises an error.
    EXPECT_THROW(m_grid->column(6), esd::Error);
    EXPECT_THROW(m_grid->column("Nope"), esd::Error);
    EXPECT_EQ(m_grid->columnIndex("nope"), -1);
    // Only rows 0 and 1 exist after load(2).
    EXPECT_THROW(m_grid->setCurrentRow(2), esd::Error);
    EXPECT_THROW(m_grid->column(0).setEditMask("AAA"), esd::Error);
    EXPECT_THROW(m_grid->column(0).setWidth(-1), esd::Error);
}

TEST_P(Binding, EmptyResultHasColumnsAndNoCurrentRow) {
    load(0);
    EXPECT_EQ(m_grid->columnCount(), 6);
    EXPECT_EQ(m_grid->currentRow(), -1);
    EXPECT_TRUE(m_grid->bookmark().isNull());
    // With no current row, a column has no value to read.
    EXPECT_THROW(m_grid->column(0).value(), esd::Error);
}

// One instance of each test for every backend, named by the backend.
INSTANTIATE_TEST_SUITE_P(Engines, Binding, esd::test::AllBackends, esd::test::BackendName());

}  // namespace
}  // namespace esd::grid::test
