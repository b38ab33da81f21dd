/*
 * Prints grid rows in four steps on each render call. measure builds a Layout in printer pixels
 * from the printer's paint rectangle, the fonts and the visible columns. rowHeights gives each
 * printed row a height, and paginate packs those heights onto pages. The drawing loop then lays
 * down each page's header band, optional captions, rows and footer band. Because the pages are
 * planned before any drawing starts, the page count is known for "\P". The Layout exists only for
 * one render call, so a preview that repaints on another printer measures again.
 */
#include "platform/grid/GridPageRenderer.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridPrintInfo.h"
#include "platform/grid/RecordsetModel.h"
#include "platform/grid/TextWrap.h"
#include "platform/values/Error.h"

namespace esd::grid {

namespace {

// Body text is always 9 points; only the family and other attributes come from the grid's font.
constexpr double bodyPointSize = 9.0;
// The most distinct texts remembered per column while measuring row heights.
constexpr qsizetype measuredTextsPerColumn = 4096;
constexpr std::int32_t printerError = 482;
const QColor gridLineColor(160, 160, 160);
const QColor captionBackground(224, 224, 224);

// Any alignment other than Right or Center prints left-aligned.
Qt::Alignment captionAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

}  // namespace

PageBandSections expandPageBand(const QString& text, int pageNumber, int pageCount) {
    QString expanded = text;
    // Tokens are replaced before the split and case-sensitively. For page 2 of 5, "Page \p of
    // \P\t\tX" gives left "Page 2 of 5", an empty centre and right "X".
    expanded.replace(QStringLiteral("\\p"), QString::number(pageNumber));
    expanded.replace(QStringLiteral("\\P"), QString::number(pageCount));
    const QStringList parts = expanded.split(QStringLiteral("\\t"));
    PageBandSections sections;
    sections.left = parts.value(0);
    sections.centre = parts.value(1);
    // Anything past a third separator still belongs to the right section.
    sections.right = parts.mid(2).join(QLatin1Char(' '));
    return sections;
}

// All lengths are in printer device pixels, measured from the top-left of the page's paint
// rectangle.
struct GridPageRenderer::Layout {
    QPaintDevice* device = nullptr;  // fonts are measured at the printer's resolution
    QFont body;
    QFont bodyBold;
    QFont caption;
    QFont header;
    double padding = 0;
    double width = 0;
    double height = 0;
    double headerBand = 0;
    double footerBand = 0;
    double captionRow = 0;
    double fixedRow = 0;
    std::vector<double> columnLefts;
    std::vector<double> columnWidths;
};

GridPageRenderer::GridPageRenderer(const DataGrid& grid, const GridPrintInfo& info,
                                   std::vector<std::int32_t> rows)
    : m_grid(grid), m_info(info), m_rows(std::move(rows)) {
    // The visible columns are fixed when the renderer is built; visibility changes made later are
    // not seen.
    for (std::int32_t c = 0; c < grid.columnCount(); ++c) {
        if (grid.column(c).isVisible()) {
            m_columns.push_back(c);
        }
    }
}

GridPageRenderer::Layout GridPageRenderer::measure(QPrinter& printer) const {
    Layout layout;
    layout.device = &printer;
    // The paint rectangle is the page minus its margins, in pixels at the printer's resolution.
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    layout.width = paint.width();
    layout.height = paint.height();

    // Built against the printer so that point sizes resolve at the printer's resolution, not the
    // screen's.
    layout.body = QFont(m_grid.font(), &printer);
    layout.body.setPointSizeF(bodyPointSize);
    layout.bodyBold = layout.body;
    layout.bodyBold.setBold(true);
    layout.caption = layout.bodyBold;
    const PrintFont headerFont = m_info.pageHeaderFont();
    layout.header = layout.body;
    // A header size of zero or less falls back to the 9 point body size.
    layout.header.setPointSizeF(headerFont.size > 0 ? headerFont.size : bodyPointSize);
    layout.header.setBold(headerFont.bold);
    layout.header.setItalic(headerFont.italic);

    const QFontMetricsF bodyMetrics(layout.body, &printer);
    // Padding is a fifth of the line height: a 100 pixel line gives padding 20 and a fixed row of
    // 140.
    layout.padding = bodyMetrics.height() * 0.2;
    layout.fixedRow = bodyMetrics.height() + 2 * layout.padding;
    layout.captionRow = QFontMetricsF(layout.caption, &printer).height() + 2 * layout.padding;
    if (!m_info.pageHeader().isEmpty()) {
        // The bands take no space when their text is empty.
        layout.headerBand = QFontMetricsF(layout.header, &printer).height() * 1.6;
    }
    if (!m_info.pageFooter().isEmpty()) {
        layout.footerBand = bodyMetrics.height() * 1.6;
    }

    double total = 0;
    for (const std::int32_t c : m_columns) {
        // Negative grid widths count as zero.
        total += std::max(0, m_grid.column(c).width());
    }
    double left = 0;
    for (const std::int32_t c : m_columns) {
        // Widths 100 and 300 on a 2000 pixel page give 500 and 1500. When every width is zero,
        // each column gets an equal share; with no columns the loop does not run.
        const double share = total > 0 ? std::max(0, m_grid.column(c).width()) / total
                                       : 1.0 / static_cast<double>(m_columns.size());
        layout.columnLefts.push_back(left);
        layout.columnWidths.push_back(share * layout.width);
        left += share * layout.width;
    }
    return layout;
}

std::vector<double> GridPageRenderer::rowHeights(const Layout& layout) const {
    if (!m_info.variableRowHeight()) {
        // Without variable heights every row is one line tall.
        return std::vector<double>(m_rows.size(), layout.fixedRow);
    }
    const QFontMetricsF metrics(layout.body, layout.device);
    const RecordsetModel& model = m_grid.model();
    // Column texts repeat from row to row (dates, times, names, reasons): each distinct text of a
    // column is wrapped once. The memo is bounded, so a column of unique values costs no more
    // than measuring without one, and memory does not grow with the rows.
    std::vector<QHash<QString, double>> measured(m_columns.size());
    std::vector<double> heights;
    heights.reserve(m_rows.size());
    for (const std::int32_t row : m_rows) {
        double height = layout.fixedRow;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const QString text = model.displayText(row, m_columns[i]);
            QHash<QString, double>& memo = measured[i];
            const auto found = memo.constFind(text);
            double textHeight = 0;
            if (found != memo.cend()) {
                textHeight = *found;
            } else {
                // The wrap width is at least 1 pixel, so a very narrow column still gets a
                // positive width.
                textHeight = wrappedTextHeight(
                    text, layout.body, layout.device,
                    std::max(1.0, layout.columnWidths[i] - 2 * layout.padding));
                // Past the cap, new texts are measured every time but not stored.
                if (memo.size() < measuredTextsPerColumn) {
                    memo.insert(text, textHeight);
                }
            }
            // A row is as tall as its tallest wrapped cell plus padding, and never less than one
            // line.
            height = std::max(height, textHeight + 2 * layout.padding);
        }
        heights.push_back(height);
    }
    return heights;
}

std::vector<GridPageRenderer::Page> GridPageRenderer::paginate(
    const Layout& layout, const std::vector<double>& heights) const {
    std::vector<Page> pages;
    std::size_t next = 0;
    // The do-while makes at least one page even when there are no rows, so an empty print still
    // has header, captions and footer.
    do {
        // The first page always shows captions; later pages show them only when repeating headers
        // is on.
        Page page{next, next, pages.empty() || m_info.repeatColumnHeaders()};
        const double room = layout.height - layout.headerBand - layout.footerBand -
                            (page.captions ? layout.captionRow : 0);
        double used = 0;
        // Every page takes at least one row, so a row taller than the page cannot stall the job.
        while (page.endRow < heights.size() &&
               (page.endRow == page.firstRow || used + heights[page.endRow] <= room)) {
            used += heights[page.endRow];
            ++page.endRow;
        }
        next = page.endRow;
        pages.push_back(page);
    } while (next < heights.size());
    return pages;
}

void GridPageRenderer::render(QPrinter& printer) const {
    QPainter painter;
    // When the printer cannot be opened, this throws before anything is measured or drawn.
    if (!painter.begin(&printer)) {
        throw Error(printerError, "GridPrintInfo",
                    "Printer error: the printer \"" + printer.printerName().toStdString() +
                        "\" could not be opened");
    }
    const Layout layout = measure(printer);
    const std::vector<double> heights = rowHeights(layout);
    const std::vector<Page> pages = paginate(layout, heights);
    const int pageCount = static_cast<int>(pages.size());
    const double footerTop = layout.height - layout.footerBand;

    for (int p = 0; p < pageCount; ++p) {
        // A new page is started only between pages, so no blank page comes first.
        if (p > 0) {
            printer.newPage();
        }
        const Page& page = pages[static_cast<std::size_t>(p)];
        painter.setFont(layout.header);
        drawBand(painter, layout, m_info.pageHeader(), 0, layout.headerBand, p + 1, pageCount);
        double top = layout.headerBand;
        if (page.captions) {
            top = drawCaptions(painter, layout, top);
        }
        painter.setFont(layout.body);
        for (std::size_t r = page.firstRow; r < page.endRow; ++r) {
            // A row is cut at the footer band, so a row taller than the room left ends at the
            // page's end.
            const double height = std::min(heights[r], footerTop - top);
            drawRow(painter, layout, m_rows[r], top, height);
            top += height;
        }
        // drawRow may leave the bold font and a text colour set, so the footer is drawn with the
        // body font in black.
        painter.setFont(layout.body);
        painter.setPen(Qt::black);
        drawBand(painter, layout, m_info.pageFooter(), footerTop, layout.footerBand, p + 1,
                 pageCount);
    }
    painter.end();
}

void GridPageRenderer::drawBand(QPainter& painter, const Layout& layout, const QString& text,
                                double top, double height, int pageNumber, int pageCount) const {
    if (text.isEmpty()) {
        return;
    }
    const PageBandSections sections = expandPageBand(text, pageNumber, pageCount);
    // All three sections are drawn into the same full-width rectangle with different alignments;
    // long sections can overlap.
    const QRectF band(0, top, layout.width, height);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, sections.left);
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, sections.centre);
    painter.drawText(band, Qt::AlignRight | Qt::AlignVCenter, sections.right);
}

double GridPageRenderer::drawCaptions(QPainter& painter, const Layout& layout, double top) const {
    painter.setFont(layout.caption);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const GridColumn& column = m_grid.column(m_columns[i]);
        const QRectF cell(layout.columnLefts[i], top, layout.columnWidths[i], layout.captionRow);
        painter.fillRect(cell, captionBackground);
        painter.setPen(gridLineColor);
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.drawText(cell.adjusted(layout.padding, 0, -layout.padding, 0),
                         captionAlignment(column.headingAlignment()) | Qt::AlignVCenter,
                         column.caption());
    }
    return top + layout.captionRow;
}

void GridPageRenderer::drawRow(QPainter& painter, const Layout& layout, std::int32_t row,
                               double top, double height) const {
    const RecordsetModel& model = m_grid.model();
    // Every change of pen or font is written into the page and looked up again: the borders are
    // drawn first with one pen, then the texts, changing pen and font only where a cell differs
    // from the one before.
    painter.setPen(gridLineColor);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const QRectF cell(layout.columnLefts[i], top, layout.columnWidths[i], height);
        // Only cells with a background role value are filled; the fill comes before the border so
        // the border stays visible.
        const QVariant background = model.data(model.index(row, m_columns[i]), Qt::BackgroundRole);
        if (background.isValid()) {
            painter.fillRect(cell, background.value<QColor>());
        }
        painter.drawRect(cell);
    }
    // A row of the one-line height has no text that wraps: it is drawn without line breaking,
    // which costs a good part of a page's time.
    const bool wrap = m_info.variableRowHeight() && height > layout.fixedRow;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const QModelIndex index = model.index(row, m_columns[i]);
        const QVariant foreground = model.data(index, Qt::ForegroundRole);
        const QColor textColour =
            foreground.isValid() ? foreground.value<QColor>() : QColor(Qt::black);
        if (painter.pen().color() != textColour) {
            painter.setPen(textColour);
        }
        const QVariant font = model.data(index, Qt::FontRole);
        const bool bold = font.isValid() && font.value<QFont>().bold();
        if (painter.font().bold() != bold) {
            painter.setFont(bold ? layout.bodyBold : layout.body);
        }

        // The text area is inset by the padding on every side.
        const QRectF textArea(layout.columnLefts[i] + layout.padding, top + layout.padding,
                              layout.columnWidths[i] - 2 * layout.padding,
                              height - 2 * layout.padding);
        const QString text = model.data(index, Qt::DisplayRole).toString();
        if (wrap) {
            painter.drawText(textArea, text, wrappingTextOption(Qt::AlignLeft | Qt::AlignTop));
        } else if (m_info.variableRowHeight()) {
            painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop, text);
        } else {
            // In fixed-height mode text is cut with an ellipsis to fit the width, measured with
            // the current (bold or plain) font.
            const QString shown = QFontMetricsF(painter.font(), painter.device())
                                      .elidedText(text, Qt::ElideRight, textArea.width());
            painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
    }
}

}  // namespace esd::grid
