/*
 * Measures how many lines a text wraps to in a given width, and their total height, by laying it
 * out with QTextLayout under wrappingTextOption.
 */
#include "platform/grid/TextWrap.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace esd::grid {

namespace {

struct WrappedText {
    int lines = 0;
    double height = 0;
};

WrappedText wrap(const QString& text, const QFont& font, QPaintDevice* device, double width) {
    QString laidOut = text;
    // QTextLayout breaks lines at Unicode line separators, not at '\n', so each '\n' becomes one
    // to force a new line.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, font, device);
    layout.setTextOption(wrappingTextOption(Qt::AlignLeft));
    WrappedText wrapped;
    layout.beginLayout();
    // Lines are created until the text is used up. Each gets the full width, and their heights are
    // summed.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        wrapped.height += line.height();
        ++wrapped.lines;
    }
    layout.endLayout();
    // A layout that produced no line still counts as one line of the font's height, so callers
    // never get 0.
    if (wrapped.lines == 0) {
        wrapped.lines = 1;
        wrapped.height = QFontMetricsF(font, device).height();
    }
    return wrapped;
}

}  // namespace

QTextOption wrappingTextOption(Qt::Alignment alignment) {
    QTextOption option(alignment);
    // Breaks at word boundaries, and inside a word only when that word is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

int wrappedLineCount(const QString& text, const QFont& font, QPaintDevice* device, double width) {
    // Each call lays the text out afresh, so asking for both count and height lays it out twice.
    return wrap(text, font, device, width).lines;
}

double wrappedTextHeight(const QString& text, const QFont& font, QPaintDevice* device,
                         double width) {
    return wrap(text, font, device, width).height;
}

}  // namespace esd::grid
