/*
 * Sets up and tears down the shared grid test environment. The constructor creates the GridRows
 * table and routes Qt's messages through a handler that fails the test on model tester reports.
 * load fills the table, opens a recordset, and binds it to a shown DataGrid watched by the tester.
 * Teardown runs in reverse, detaching the tester and grid before the handler and recordset go. The
 * remaining helpers read stored values and reach into the view.
 */
#include "GridFixture.h"

#include "platform/grid/GridView.h"
#include "platform/grid/RecordsetModel.h"

#include <QApplication>
#include <QTest>
#include <string>
#include <string_view>

namespace esd::grid::test {

// m_db is declared before m_conn, so the database exists before connect runs.
GridHarness::GridHarness(esd::test::Backend backend) : m_db(backend), m_conn(m_db.connect()) {
    m_conn->execute(
        "CREATE TABLE GridRows (RowID INTEGER PRIMARY KEY, Name VARCHAR(40), Qty INTEGER, "
        "Day DATE, ClockIn TIME, Reason INTEGER)");
    // The previous handler is kept so that unrelated messages still reach it.
    s_previousHandler = qInstallMessageHandler(&GridHarness::failOnModelTesterReport);
}

GridHarness::~GridHarness() {
    // The tester goes first because it watches the grid's model; the grid goes before the
    // recordset it is bound to.
    m_modelTester.reset();
    m_grid.reset();
    // The handler is restored only after the tester is gone, so the tester's last reports still
    // fail the test.
    qInstallMessageHandler(s_previousHandler);
    if (m_rs) {
        // A test may end on a row whose write-back it made fail on purpose.
        m_rs->cancelUpdate();
        m_rs->close();
    }
    m_rs.reset();
    m_conn.reset();
}

void GridHarness::load(int rows, QSize gridSize) {
    // Dates and times are computed by the engine so that one statement fills any number of rows.
    const bool pg = m_db.backend() == esd::test::Backend::PostgreSQL;
    const std::string day = pg ? "DATE '2026-12-01' + (n % 28)"
                               : "date('2026-12-01', '+' || (n % 28) || ' days')";
    const std::string clockIn = pg ? "TIME '08:00' + (n % 600) * INTERVAL '1 minute'"
                                   : "time('08:00', '+' || (n % 600) || ' minutes')";
    // With rows 0 the seed SELECT 1 would still insert row 1, so the insert is skipped and the
    // table is left empty.
    if (rows > 0) {
        // For rows 3 this yields n 1, 2, 3; row 2 gets Name "row 2", Qty 20 and Reason 2.
        m_conn->execute("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < " +
                    std::to_string(rows) +
                    ") INSERT INTO GridRows SELECT n, 'row ' || n, n * 10, " + day + ", " +
                    clockIn + ", n % 3 FROM seq");
    }
    m_rs = m_conn->openRecordset(selectRows, data::CursorType::Static, data::LockType::Optimistic);
    m_grid = std::make_unique<DataGrid>();
    // Warning mode routes reports through qWarning, where failOnModelTesterReport catches them.
    m_modelTester = std::make_unique<QAbstractItemModelTester>(
        &m_grid->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    m_grid->resize(gridSize);
    m_grid->setDataSource(m_rs);
    m_grid->show();
    // Processing events lets the show and the first layout happen before the test starts.
    QApplication::processEvents();
}

void GridHarness::failOnModelTesterReport(QtMsgType type, const QMessageLogContext& context,
                                          const QString& message) {
    // Only warnings and worse in the qt.modeltest category become failures.
    if (type != QtDebugMsg && type != QtInfoMsg && context.category != nullptr &&
        std::string_view(context.category) == "qt.modeltest") {
        ADD_FAILURE() << "model tester: " << message.toStdString();
        return;
    }
    if (s_previousHandler != nullptr) {
        s_previousHandler(type, context, message);
    }
}

Variant GridHarness::stored(int rowId, const char* column) {
    // The row id is bound as a parameter, and the column name is inserted into the statement as
    // given.
    auto fresh = m_conn->openRecordset(std::string("SELECT ") + column +
                                       " FROM GridRows WHERE RowID = ?",
                                       data::CursorType::Static, data::LockType::ReadOnly,
                                       data::adCmdUnspecified, std::vector<Variant>{Variant(rowId)});
    return fresh->value(0);
}

QLineEdit* GridHarness::editor() const {
    // This returns the first QLineEdit child of the view, or null when no editor is open.
    return m_grid->view().findChild<QLineEdit*>();
}

void GridHarness::pressEnterIn(QWidget* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

QPoint GridHarness::cellCentre(int row, int column) const {
    return m_grid->view().visualRect(m_grid->model().index(row, column)).center();
}

}  // namespace esd::grid::test
