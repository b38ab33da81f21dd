#pragma once
// The physical limit of printing the clock in/out log: the same rows drawn as a table with a bare
// QPainter on a QPdfWriter, with nothing between the texts and the pages: a page header, the
// column captions, one line of cells per row and a footer with the page number, in the grid's
// body font on the default printer paper (as the log's job has it) with quarter-inch margins.
#include <QString>
#include <QStringList>
#include <vector>

namespace esd::bench {

// The texts of the rows, one list of cell texts per row (prepared before the drawing is timed).
struct BareLogRows {
    QStringList captions;
    std::vector<QStringList> rows;
};

// Draws every row to a PDF file at `path`; the number of pages.
int drawBareLogPdf(const BareLogRows& log, const QString& path);

}  // namespace esd::bench
