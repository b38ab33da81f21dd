#pragma once
// Where a small pop-up window goes: next to the spot the caller names, and always on the screen.
// Callers of the suite give lengths in twips (1,440 per inch); the windows live in Qt's logical
// pixels, so twips are converted with the screen's logical DPI (15 twips per pixel at 96 dpi).
//
// The preferred spot is the anchor: the pop-up's top left corner goes there. With a cell (the
// rectangle the pop-up belongs to, for instance a grid cell whose right and top are the anchor),
// a pop-up that does not fit right of the anchor moves to the left of the cell, and one that does
// not fit below the anchor moves up so that its bottom meets the cell's bottom; the cell stays
// uncovered wherever the screen allows. Whatever remains outside the screen is then pushed back
// in, the top left corner winning when the pop-up is larger than the screen.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace esd::suite {

// Twips to logical pixels, rounded to the nearest pixel.
int twipsToPixels(double twips, double logicalDpi);

// The top left corner of a pop-up of `popupSize` for the given anchor and optional cell, all in
// the same pixel coordinates as `screen` (the available area of the screen).
QPoint popupPosition(const QSize& popupSize, const QPoint& anchor, const std::optional<QRect>& cell,
                     const QRect& screen);

}  // namespace esd::suite
