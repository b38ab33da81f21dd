#pragma once
// A small table of rows on either engine, opened as an optimistic recordset and shown in a
// DataGrid on the offscreen platform. Qt's model tester watches the grid's model in every test:
// a breach of the model rules fails the test that caused it.
//
//   GridRows(RowID key, Name text, Qty integer, Day date, ClockIn time, Reason integer)
//   row i (1-based): RowID i, Name "row i", Qty i * 10, Day 2026-12-(i % 28 + 1),
//                    ClockIn 08:00 + i minutes, Reason i % 3 (0, 1 or 2)
#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <memory>

#include <gtest/gtest.h>

#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "tests/support/TestDatabase.h"

namespace esd::grid::test {

inline constexpr const char* selectRows =
    "SELECT RowID, Name, Qty, Day, ClockIn, Reason FROM GridRows ORDER BY RowID";

// Mixed into a test fixture that takes the backend from its parameter:
//   class Binding : public ::testing::TestWithParam<Backend>, public GridHarness {
//   public: Binding() : GridHarness(GetParam()) {} };
class GridHarness {
public:
    explicit GridHarness(esd::test::Backend backend);
    ~GridHarness();

    // Creates the table with `rows` rows (a set-based insert, so 200,000 rows stay quick), opens
    // the recordset and binds it to a shown grid of the given size.
    void load(int rows, QSize gridSize = QSize(500, 300));
    // A fresh read of one stored value, bypassing the grid's recordset.
    Variant stored(int rowId, const char* column);
    // The open cell editor, if any, and the centre of a cell in the view's viewport.
    QLineEdit* editor() const;
    // Presses Enter in the open editor and lets the delegate's queued commit and close run.
    void pressEnterIn(QWidget* editor);
    QPoint cellCentre(int row, int column) const;

    esd::test::TestDatabase m_db;
    std::shared_ptr<data::Connection> m_conn;
    std::shared_ptr<data::Recordset> m_rs;
    std::unique_ptr<DataGrid> m_grid;

private:
    // The tester reports through qWarning under "qt.modeltest"; this handler turns each report
    // into a failure of the running test and leaves every other message to the previous handler.
    static void failOnModelTesterReport(QtMsgType type, const QMessageLogContext& context,
                                        const QString& message);
    static inline QtMessageHandler s_previousHandler = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
};

}  // namespace esd::grid::test
