// The control on a scaled screen. ctest runs this program at QT_SCALE_FACTOR 1 (unset), 1.5 and
// 2: a width the host gives in twips is a length, so on the screen it covers the scale factor
// times as many device pixels, and every caption still fits its column.
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <cmath>
#include <cstdlib>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridView.h"
#include "tests/control/ControlPractice.h"
#include "tests/support/ControlParts.h"

namespace esd::test {
namespace {

// The factor the environment asks for; 1 when unset or empty.
double requestedScale() {
    const char* factor = std::getenv("QT_SCALE_FACTOR");
    return factor && *factor ? std::atof(factor) : 1.0;
}

class HighDpi : public ControlPractice {};

TEST_P(HighDpi, ColumnWidthsInTwipsScaleWithTheScreen) {
    control.resize(900, 300);
    control.show();
    control.setSql(daySql(Pid));
    describeDayColumns();
    struct Case {
        std::int32_t column;  // 1-based, as Columns counts
        float twips;
        int pixelsAt96Dpi;
    };
    const Case cases[] = {{1, 1440.0F, 96}, {2, 2160.0F, 144}, {3, 900.0F, 60}, {4, 2880.0F, 192}};
    for (const Case& c : cases) {
        control.Columns()->ITEM(c.column)->setWidth(c.twips);
    }
    control.UpdateCols();

    const double scale = requestedScale();
    grid::GridView& view = gridOf(control).view();
    ASSERT_DOUBLE_EQ(view.devicePixelRatioF(), scale) << "the scale factor did not apply";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const int section = view.horizontalHeader()->sectionSize(c.column - 1);
        EXPECT_EQ(std::lround(section * view.devicePixelRatioF()),
                  std::lround(c.pixelsAt96Dpi * scale));
        // And back: the host reads the width it gave.
        EXPECT_NEAR(control.Columns()->ITEM(c.column)->Width(), c.twips, 15.0F);
    }
    // What reaches the screen: the grid's picture has the scaled size in device pixels.
    const QPixmap picture = gridOf(control).grab();
    EXPECT_EQ(picture.width(), std::lround(gridOf(control).width() * scale));
}

// The grid's own layout: each column as wide as its caption needs, whatever the scale.
TEST_P(HighDpi, CaptionsFitTheirColumns) {
    control.resize(900, 300);
    control.show();
    control.setSql(daySql(Pid));
    describeDayColumns();
    control.UpdateCols();
    const grid::GridView& view = gridOf(control).view();
    const QHeaderView& header = *view.horizontalHeader();
    for (int section = 0; section < 5; ++section) {
        const QString caption =
            header.model()->headerData(section, Qt::Horizontal).toString();
        SCOPED_TRACE(caption.toStdString());
        EXPECT_LE(header.fontMetrics().horizontalAdvance(caption), header.sectionSize(section));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, HighDpi, ::testing::Values(Backend::SQLite), BackendName());

}  // namespace
}  // namespace esd::test
