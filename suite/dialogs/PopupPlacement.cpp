#include "suite/dialogs/PopupPlacement.h"

#include <algorithm>
#include <cmath>

namespace esd::suite {

namespace {

constexpr double TwipsPerInch = 1440.0;

// The start of a span of `length` pushed into [areaStart, areaEnd); the start wins when the span
// is longer than the area.
int keepInside(int start, int length, int areaStart, int areaEnd) {
    return std::max(areaStart, std::min(start, areaEnd - length));
}

}  // namespace

int twipsToPixels(double twips, double logicalDpi) {
    return static_cast<int>(std::lround(twips * logicalDpi / TwipsPerInch));
}

QPoint popupPosition(const QSize& popupSize, const QPoint& anchor, const std::optional<QRect>& cell,
                     const QRect& screen) {
    const int screenRight = screen.x() + screen.width();
    const int screenBottom = screen.y() + screen.height();
    int x = anchor.x();
    int y = anchor.y();
    if (cell) {
        if (x + popupSize.width() > screenRight) {
            x = cell->x() - popupSize.width();
        }
        if (y + popupSize.height() > screenBottom) {
            y = cell->y() + cell->height() - popupSize.height();
        }
    }
    return {keepInside(x, popupSize.width(), screen.x(), screenRight),
            keepInside(y, popupSize.height(), screen.y(), screenBottom)};
}

}  // namespace esd::suite
