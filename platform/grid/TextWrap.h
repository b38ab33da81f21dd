#pragma once
// How text wraps in a printed cell: between words, and inside a word only where that word alone
// is wider than the cell, so that no printed text is cut. Line breaks in the text are kept.
#include <QString>
#include <QTextOption>

class QFont;
class QPaintDevice;

namespace esd::grid {

// The option that draws text this way (QPainter::drawText with a QTextOption).
QTextOption wrappingTextOption(Qt::Alignment alignment);

// The lines `text` takes in a cell `width` wide in `font` on `device`; at least 1.
int wrappedLineCount(const QString& text, const QFont& font, QPaintDevice* device, double width);

// The height of those lines.
double wrappedTextHeight(const QString& text, const QFont& font, QPaintDevice* device,
                         double width);

}  // namespace esd::grid
