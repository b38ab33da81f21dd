// Row and cell styles are asked only for what is painted, and painting reads only what is shown,
// however many rows the recordset holds.
#include <QImage>
#include <set>
#include <stdexcept>

#include "GridFixture.h"
#include "platform/grid/GridView.h"
#include "platform/grid/RecordsetModel.h"

namespace esd::grid::test {
namespace {

constexpr std::uint32_t classicRed = 0x0000FF;
constexpr std::uint32_t classicBlue = 0xFF0000;
constexpr std::uint32_t classicYellow = 0x00FFFF;

// Colours rows by nothing but records which bookmarks were asked for.
class RecordingStyles : public GridStyleCallbacks {
public:
    void rowStyle(const Variant& bookmark, RowStyle& style) override {
        rowBookmarks.push_back(bookmark);
        style.foreground = classicRed;
        style.background = classicYellow;
        if (failing) {
            throw std::runtime_error("style source gone");
        }
    }
    void cellStyle(std::int32_t, const Variant& bookmark, std::int32_t column,
                   CellStyle& style) override {
        cellColumns.insert(column);
        ++cellCalls;
        style.foreground = classicBlue;
    }
    std::vector<Variant> rowBookmarks;
    std::set<std::int32_t> cellColumns;
    int cellCalls = 0;
    bool failing = false;
};

class Styles : public ::testing::TestWithParam<esd::test::Backend>, public GridHarness {
public:
    Styles() : GridHarness(GetParam()) {}

protected:
    int visibleRows() const {
        return (m_grid->view().viewport()->height() + m_grid->rowHeight() - 1) / m_grid->rowHeight();
    }
    RecordingStyles m_styles;
};

TEST_P(Styles, A200000RowResultPaintsOnlyTheRowsShown) {
    load(200000);
    m_grid->setStyleCallbacks(&m_styles);
    m_grid->setFetchRowStyle(true);
    m_grid->column(1).setFetchStyle(fetchStyleEveryCell);
    const int shown = visibleRows();
    ASSERT_LT(shown, 40);

    for (const bool atEnd : {false, true}) {
        if (atEnd) {
            m_grid->view().scrollToBottom();
        }
        m_styles.rowBookmarks.clear();
        m_styles.cellCalls = 0;
        const std::uint64_t before = m_grid->model().dataRequests();
        (void)m_grid->grab();
        const std::uint64_t requests = m_grid->model().dataRequests() - before;

        // Every shown cell asks for a handful of roles; nothing near one per row of the result.
        EXPECT_LE(requests, static_cast<std::uint64_t>(shown * m_grid->columnCount() * 16));
        ASSERT_FALSE(m_styles.rowBookmarks.empty());
        EXPECT_LE(static_cast<int>(m_styles.rowBookmarks.size()), shown);
        EXPECT_LE(m_styles.cellCalls, shown);
        const std::int32_t firstRow = m_rs->rowOfBookmark(m_styles.rowBookmarks.front());
        if (atEnd) {
            EXPECT_GE(firstRow, 200000 - shown);
        } else {
            EXPECT_EQ(firstRow, 0);
        }
    }
}

TEST_P(Styles, CellStylesOverrideTheRowStyleOnlyInFetchColumns) {
    load(3);
    m_grid->setStyleCallbacks(&m_styles);
    m_grid->setFetchRowStyle(true);
    m_grid->column(2).setFetchStyle(fetchStyleEveryCell);
    m_grid->column(4).setFetchStyle(fetchStyleEveryCell);
    (void)m_grid->grab();
    EXPECT_EQ(m_styles.cellColumns, (std::set<std::int32_t>{2, 4}));

    const RecordsetModel& model = m_grid->model();
    const auto colour = [&](int column, int role) {
        model.data(model.index(1, column), Qt::DisplayRole);  // a new cell, as a paint moves on
        return model.data(model.index(1, column), role).value<QColor>();
    };
    EXPECT_EQ(colour(1, Qt::ForegroundRole), QColor(255, 0, 0));
    EXPECT_EQ(colour(1, Qt::BackgroundRole), QColor(255, 255, 0));
    EXPECT_EQ(colour(2, Qt::ForegroundRole), QColor(0, 0, 255));
    EXPECT_EQ(colour(2, Qt::BackgroundRole), QColor(255, 255, 0)) << "unset: the row's colour";
}

TEST_P(Styles, RowStyleOffOrFailingLeavesTheNormalStyle) {
    load(3);
    m_grid->setStyleCallbacks(&m_styles);
    (void)m_grid->grab();
    EXPECT_TRUE(m_styles.rowBookmarks.empty()) << "fetchRowStyle is off by default";

    m_grid->setFetchRowStyle(true);
    m_styles.failing = true;
    (void)m_grid->grab();
    EXPECT_FALSE(m_styles.rowBookmarks.empty());
    // The failing callback had set colours before it threw; they still apply, as set so far.
    const RecordsetModel& model = m_grid->model();
    m_grid->refresh();
    EXPECT_EQ(model.data(model.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
}

// Selecting every row of a large result keeps up: the collection follows the change, not the
// whole selection, on every step.
TEST_P(Styles, SelectingAllOfA200000RowResult) {
    load(200000);
    m_grid->view().selectAll();
    ASSERT_EQ(m_grid->selectedBookmarks().count(), 200000);
    EXPECT_EQ(m_grid->selectedBookmarks().item(199999), m_grid->rowBookmark(199999));
    m_grid->view().selectionModel()->select(m_grid->model().index(0, 0),
                                            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    EXPECT_EQ(m_grid->selectedBookmarks().first(), m_grid->rowBookmark(1));
    m_grid->view().clearSelection();
    EXPECT_TRUE(m_grid->selectedBookmarks().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Styles, esd::test::AllBackends, esd::test::BackendName());

}  // namespace
}  // namespace esd::grid::test
