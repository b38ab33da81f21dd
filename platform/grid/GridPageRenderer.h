#pragma once
// Draws the pages of a grid report with QPainter on a printer (a real one, a PDF file or a
// preview): the page header, the column captions, the given rows as the grid shows them, and the
// page footer, inside the printer's margins.
//
// The visible columns share the page width in proportion to their grid widths. Cell texts and
// colours come from the grid's model (display, foreground and background roles), so number
// formats, value-list texts and the row and cell styles print exactly as they are painted on
// screen. Rows are laid out onto pages first, so that "\P" in the header and footer knows the
// page count; a row taller than a page is cut at the page's end.
#include <QFont>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;
class QPrinter;

namespace esd::grid {

class DataGrid;
class GridPrintInfo;

// Header or footer text for one page: the text split at "\t" into left, centre and right
// sections (missing ones empty), with "\p" and "\P" replaced by the page number and count.
struct PageBandSections {
    QString left;
    QString centre;
    QString right;
};
PageBandSections expandPageBand(const QString& text, int pageNumber, int pageCount);

class GridPageRenderer {
public:
    // rows: model rows in print order. The grid and the print info must outlive the renderer.
    GridPageRenderer(const DataGrid& grid, const GridPrintInfo& info, std::vector<std::int32_t> rows);

    // Draws every page; esd::Error 482 when the printer cannot be opened for drawing.
    void render(QPrinter& printer) const;

private:
    struct Page {
        std::size_t firstRow;  // index into m_rows
        std::size_t endRow;
        bool captions;
    };
    struct Layout;

    Layout measure(QPrinter& printer) const;
    std::vector<double> rowHeights(const Layout& layout) const;
    std::vector<Page> paginate(const Layout& layout, const std::vector<double>& heights) const;
    void drawBand(QPainter& painter, const Layout& layout, const QString& text, double top,
                  double height, int pageNumber, int pageCount) const;
    double drawCaptions(QPainter& painter, const Layout& layout, double top) const;
    void drawRow(QPainter& painter, const Layout& layout, std::int32_t row, double top,
                 double height) const;

    const DataGrid& m_grid;
    const GridPrintInfo& m_info;
    std::vector<std::int32_t> m_rows;
    std::vector<std::int32_t> m_columns;  // the visible grid columns, left to right
};

}  // namespace esd::grid
