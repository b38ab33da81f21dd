/*
 * Draws a Timesheet as landscape Letter PDF pages in four steps, run in order by
 * writeTimesheetPdf. linesOf flattens persons, days and entries into Line values that point into
 * the sheet. PageDrawer::measure sets how many text rows each heading and record needs. paginate
 * splits the lines into pages by counting rows against linesPerPage. drawPage then draws each
 * page's header, lines and footer. Measuring and drawing share the fonts and the device the
 * PageDrawer derives from the writer, so the rows counted match the rows drawn.
 */
#include "output/TimesheetPdf.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "output/TimesheetRecords.h"
#include "platform/grid/TextWrap.h"
#include "platform/values/Error.h"
#include "platform/values/Variant.h"
#include "platform/values/Vb.h"

namespace esd::output {

namespace {

constexpr std::int32_t fileAccessError = 75;
// Dots per inch of the PDF; all coordinates below are device pixels at this resolution.
constexpr int resolution = 300;
constexpr double bodyPointSize = 9.0;
constexpr double titlePointSize = 12.0;
const QColor ruleColor(160, 160, 160);
const QColor captionBackground(224, 224, 224);

// The order of these values indexes columnShares, captions, m_lefts and m_widths. The shares add
// up to 1.00, so the seven columns fill the page width exactly.
enum Column {
    DateColumn,
    InColumn,
    OutColumn,
    InReasonColumn,
    OutReasonColumn,
    WorkedColumn,
    NoteColumn,
    ColumnCount
};
// Of a landscape page: a clock-out on another day, a year's hours and every note fit on one line;
// longer texts wrap.
constexpr std::array<double, ColumnCount> columnShares = {0.10, 0.09, 0.16, 0.15, 0.15, 0.08, 0.27};
const std::array<QString, ColumnCount> captions = {
    QStringLiteral("Date"),      QStringLiteral("Clock In"),   QStringLiteral("Clock Out"),
    QStringLiteral("In Reason"), QStringLiteral("Out Reason"), QStringLiteral("Hours"),
    QStringLiteral("Note")};

QString formatted(DateTime value, const char* pattern) {
    return QString::fromStdString(vb::format(Variant(value), pattern));
}
QString shortDate(DateTime value) {
    return formatted(value, "Short Date");
}
QString timeOfDay(DateTime value) {
    return formatted(value, "h:nn AM/PM");
}

// For example, 125 minutes gives "2:05": the minutes are padded to two digits, the hours are not.
QString hoursText(std::int32_t minutes) {
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Same rule as the CSV column, but with the short date and a 12-hour time.
QString clockOutText(const TimesheetEntry& entry) {
    if (!entry.clockOut) {
        return {};
    }
    return entry.clockOut->datePart() == entry.clockIn.datePart()
               ? timeOfDay(*entry.clockOut)
               : shortDate(*entry.clockOut) + QLatin1Char(' ') + timeOfDay(*entry.clockOut);
}

// Only OpenCounted names a time: the export's now, the moment its minutes were counted to.
QString noteText(const TimesheetEntry& entry, DateTime now) {
    switch (entry.state) {
        case WorkedState::OpenCounted:
            return QStringLiteral("open, counted to ") + timeOfDay(now);
        case WorkedState::OpenUncounted:
            return QStringLiteral("open, not counted");
        case WorkedState::Reversed:
            return QStringLiteral("clock-out before clock-in, not counted");
        case WorkedState::NoClockIn:
            return QStringLiteral("no clock-in, not counted");
        case WorkedState::Typed:
            return QStringLiteral("typed record, not counted");
        case WorkedState::Closed:
            break;
    }
    return {};
}

// One entry of the flattened list. Pointers stay null where the kind does not use them. Gap and
// NoRecords carry no person, so paginate never repeats a heading before them.
struct Line {
    enum Kind { Heading, Continued, Captions, Record, DayTotal, PeriodTotal, Gap, NoRecords };
    Kind kind;
    const TimesheetPerson* person = nullptr;
    const TimesheetDay* day = nullptr;
    const TimesheetEntry* entry = nullptr;
    std::size_t rows = 1;  // text lines the line takes: a long reason wraps instead of being cut
};

// NoRecords appears only when there are no persons. Each person gives a Heading and Captions, then
// each day's Records followed by its DayTotal, then a PeriodTotal and a Gap. The pointers refer
// into sheet, which must stay unchanged while the lines are used.
std::vector<Line> linesOf(const Timesheet& sheet) {
    std::vector<Line> lines;
    if (sheet.persons.empty()) {
        lines.push_back({Line::NoRecords});
    }
    for (const TimesheetPerson& person : sheet.persons) {
        lines.push_back({Line::Heading, &person});
        lines.push_back({Line::Captions, &person});
        for (const TimesheetDay& day : person.days) {
            for (const TimesheetEntry& entry : day.entries) {
                lines.push_back({Line::Record, &person, &day, &entry});
            }
            lines.push_back({Line::DayTotal, &person, &day});
        }
        lines.push_back({Line::PeriodTotal, &person});
        lines.push_back({Line::Gap});
    }
    return lines;
}

// A heading is never left at a page's foot without its captions and first record; a person's
// lines that go on past a page break are introduced again on the next page. perPage counts text
// lines.
std::vector<std::vector<Line>> paginate(const std::vector<Line>& lines, std::size_t perPage) {
    // Starts with one empty page, so pages.back() always exists.
    std::vector<std::vector<Line>> pages(1);
    std::size_t used = 0;
    for (const Line& line : lines) {
        // A heading asks for its own rows plus two: the captions and the first record. With 40
        // rows per page and 38 used, a one-row heading needs 3, more than the 2 left, so it opens
        // the next page instead.
        const std::size_t needed = line.kind == Line::Heading ? line.rows + 2 : line.rows;
        // The non-empty test keeps a line taller than the space left on a fresh page from opening
        // a blank page before it.
        if (used + needed > perPage && !pages.back().empty()) {
            // A gap that does not fit is dropped rather than starting a page with blank space.
            if (line.kind == Line::Gap) {
                continue;
            }
            pages.emplace_back();
            used = 0;
            // Other lines of a person get a Continued heading and the captions again, counted as 2
            // rows.
            if (line.kind != Line::Heading && line.person != nullptr) {
                pages.back().push_back({Line::Continued, line.person});
                pages.back().push_back({Line::Captions, line.person});
                used = 2;
            }
        }
        pages.back().push_back(line);
        used += line.rows;
    }
    return pages;
}

class PageDrawer {
public:
    PageDrawer(QPdfWriter& writer, QPainter& painter, const Timesheet& sheet)
        : m_painter(painter), m_sheet(sheet) {
        // The paint rectangle excludes the margins, and its origin is where the painter draws (0,
        // 0).
        const QRect paint = writer.pageLayout().paintRectPixels(writer.resolution());
        m_width = paint.width();
        m_height = paint.height();
        // Binding the font to the writer makes point sizes resolve at the PDF resolution, not the
        // screen's.
        m_body = QFont(QFont(), &writer);
        m_body.setPointSizeF(bodyPointSize);
        m_bold = m_body;
        m_bold.setBold(true);
        m_title = m_bold;
        m_title.setPointSizeF(titlePointSize);
        const QFontMetricsF metrics(m_body, &writer);
        // The padding is 20% of the body text height on each side of a row, and the header and
        // footer bands are 1.6 times the title text height.
        m_padding = metrics.height() * 0.2;
        m_line = metrics.height() + 2 * m_padding;
        m_band = QFontMetricsF(m_title, &writer).height() * 1.6;
        double left = 0;
        for (std::size_t c = 0; c < ColumnCount; ++c) {
            m_lefts[c] = left;
            m_widths[c] = columnShares[c] * m_width;
            left += m_widths[c];
        }
    }

    // The header and footer bands are taken off the page height. A page always counts at least one
    // row.
    std::size_t linesPerPage() const {
        return static_cast<std::size_t>(
            std::max(1.0, std::floor((m_height - 2 * m_band) / m_line)));
    }

    // Sets how many text lines each record takes: as many as its longest wrapped text, and never
    // more than a page holds beside a person's heading and captions.
    void measure(std::vector<Line>& lines) const {
        // Three rows are kept free, so on a 40-row page a record or heading takes at most 37 rows.
        // Only the clock-out, reason and note columns are measured; date, clock-in and hours stay
        // on one row.
        const std::size_t most = std::max<std::size_t>(1, linesPerPage() - 3);
        for (Line& line : lines) {
            if (line.kind == Line::Heading || line.kind == Line::Continued) {
                line.rows = std::min(most, wrappedRows(headingText(line), m_bold, m_width));
            } else if (line.kind == Line::Record) {
                const TimesheetEntry& entry = *line.entry;
                line.rows = std::min(
                    most, std::max({rowsOf(OutColumn, clockOutText(entry)),
                                    rowsOf(InReasonColumn, entry.inReason),
                                    rowsOf(OutReasonColumn, entry.outReason),
                                    rowsOf(NoteColumn, noteText(entry, m_sheet.now))}));
            }
        }
    }

    // The pen and fonts are set here and again before the footer, because drawTotal switches the
    // pen and drawLine switches fonts.
    void drawPage(const std::vector<Line>& lines, int pageNumber, int pageCount) {
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_title);
        const QRectF header(0, 0, m_width, m_band);
        m_painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Timesheet"));
        m_painter.drawText(
            header, Qt::AlignRight | Qt::AlignVCenter,
            shortDate(m_sheet.start) + QStringLiteral(" to ") + shortDate(m_sheet.end));
        double top = m_band;
        for (const Line& line : lines) {
            drawLine(line, top);
            // Each line moves the next one down by its measured rows, matching what paginate
            // counted.
            top += m_line * static_cast<double>(line.rows);
        }
        m_painter.setPen(Qt::black);
        m_painter.setFont(m_body);
        const QRectF footer(0, m_height - m_band, m_width, m_band);
        m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Date : ") + shortDate(m_sheet.now) +
                               QStringLiteral(" Time : ") + formatted(m_sheet.now, "Medium Time"));
        m_painter.drawText(footer, Qt::AlignHCenter | Qt::AlignVCenter,
                           QStringLiteral("Page: %1 of %2").arg(pageNumber).arg(pageCount));
    }

private:
    void drawLine(const Line& line, double top) {
        switch (line.kind) {
            case Line::Heading:
            case Line::Continued:
                m_painter.setFont(m_bold);
                drawText(QRectF(0, top, m_width, m_line), headingText(line), line.rows);
                break;
            case Line::Captions:
                // The background is filled before the caption text, so the text draws on top of
                // it.
                m_painter.fillRect(QRectF(0, top, m_width, m_line), captionBackground);
                m_painter.setFont(m_bold);
                for (std::size_t c = 0; c < ColumnCount; ++c) {
                    drawCell(c, top, captions[c]);
                }
                break;
            case Line::Record: {
                const TimesheetEntry& entry = *line.entry;
                m_painter.setFont(m_body);
                drawCell(DateColumn, top, shortDate(line.day->day));
                // A NoClockIn record's clockIn holds only the day, so its clock-in cell is left
                // empty.
                if (entry.state != WorkedState::NoClockIn) {
                    drawCell(InColumn, top, timeOfDay(entry.clockIn));
                }
                drawCell(OutColumn, top, clockOutText(entry), line.rows);
                drawCell(InReasonColumn, top, entry.inReason, line.rows);
                drawCell(OutReasonColumn, top, entry.outReason, line.rows);
                // Hours appear only for states isCounted accepts; the note explains the others.
                if (isCounted(entry.state)) {
                    drawCell(WorkedColumn, top, hoursText(entry.workedMinutes));
                }
                drawCell(NoteColumn, top, noteText(entry, m_sheet.now), line.rows);
                break;
            }
            case Line::DayTotal:
                m_painter.setFont(m_body);
                drawTotal(top, QStringLiteral("Day total ") + shortDate(line.day->day),
                          line.day->workedMinutes);
                break;
            case Line::PeriodTotal:
                m_painter.setFont(m_bold);
                drawTotal(top, QStringLiteral("Period total"), line.person->workedMinutes);
                break;
            case Line::NoRecords:
                m_painter.setFont(m_body);
                m_painter.drawText(QRectF(0, top, m_width, m_line),
                                   Qt::AlignLeft | Qt::AlignVCenter,
                                   QStringLiteral("No time records in this period."));
                break;
            case Line::Gap:
                break;
        }
    }

    // Draws a grey rule across the Hours column at the top of the line. The label is right-aligned
    // in all the width left of that column, ending one padding short of it.
    void drawTotal(double top, const QString& label, std::int32_t minutes) {
        m_painter.setPen(ruleColor);
        m_painter.drawLine(QPointF(m_lefts[WorkedColumn], top),
                           QPointF(m_lefts[WorkedColumn] + m_widths[WorkedColumn], top));
        m_painter.setPen(Qt::black);
        const QRectF labelCell(0, top, m_lefts[WorkedColumn] - m_padding, m_line);
        m_painter.drawText(labelCell, Qt::AlignRight | Qt::AlignVCenter, label);
        drawCell(WorkedColumn, top, hoursText(minutes));
    }

    // The padding is taken off both sides of the column.
    double textWidth(std::size_t column) const { return m_widths[column] - 2 * m_padding; }

    static QString headingText(const Line& line) {
        const TimesheetPerson& person = *line.person;
        QString name = person.lastName + QStringLiteral(", ") + person.firstName +
                       QStringLiteral(" (") + QString::number(person.pid) + QLatin1Char(')');
        if (line.kind == Line::Continued) {
            name += QStringLiteral(" (continued)");
        }
        return name;
    }

    // A text typed with line breaks is one text; it wraps only where its space is too narrow.
    std::size_t wrappedRows(const QString& text, const QFont& font, double width) const {
        // simplified() turns line breaks and runs of spaces into single spaces, the same text
        // drawText receives, so the measured rows match the drawn ones.
        return static_cast<std::size_t>(
            grid::wrappedLineCount(text.simplified(), font, m_painter.device(), width));
    }
    std::size_t rowsOf(std::size_t column, const QString& text) const {
        return wrappedRows(text, m_body, textWidth(column));
    }

    void drawCell(std::size_t column, double top, const QString& text, std::size_t rows = 1) {
        drawText(QRectF(m_lefts[column] + m_padding, top, textWidth(column), m_line), text, rows);
    }

    // Text in the first line of `line`, or over `rows` lines; text that needs even more is cut
    // at their end.
    void drawText(const QRectF& line, const QString& text, std::size_t rows) {
        // A one-row cell is elided with an ellipsis instead of wrapped. Measured texts get more
        // rows whenever they need them, so the ellipsis only shows in unmeasured cells or texts
        // capped by measure.
        if (rows == 1) {
            const QString shown = QFontMetricsF(m_painter.font(), m_painter.device())
                                      .elidedText(text.simplified(), Qt::ElideRight, line.width());
            m_painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
            return;
        }
        // The area is inset by the padding at the top and bottom. The clip keeps wrapped text that
        // needs more than the capped rows from drawing over the next line.
        const QRectF area(line.left(), line.top() + m_padding, line.width(),
                          m_line * static_cast<double>(rows) - 2 * m_padding);
        // save and restore keep the clip from applying to later drawing.
        m_painter.save();
        m_painter.setClipRect(area);
        m_painter.drawText(area, text.simplified(),
                           grid::wrappingTextOption(Qt::AlignLeft | Qt::AlignTop));
        m_painter.restore();
    }

    QPainter& m_painter;
    const Timesheet& m_sheet;
    QFont m_body;
    QFont m_bold;
    QFont m_title;
    double m_width = 0;
    double m_height = 0;
    double m_padding = 0;
    double m_line = 0;
    double m_band = 0;
    std::array<double, ColumnCount> m_lefts{};
    std::array<double, ColumnCount> m_widths{};
};

}  // namespace

// The order matters. PageDrawer needs the painter begun, because measuring uses its device.
// measure must run before paginate, which reads each line's rows.
void writeTimesheetPdf(const Timesheet& sheet, QIODevice& device) {
    QPdfWriter writer(&device);
    writer.setResolution(resolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                     QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    writer.setTitle(QStringLiteral("Timesheet"));
    QPainter painter;
    // A device the painter cannot begin on is reported as error 75.
    if (!painter.begin(&writer)) {
        throw Error(fileAccessError, "ExportTimesheet",
                    "Path/File access error: the timesheet could not be drawn as PDF");
    }
    PageDrawer drawer(writer, painter, sheet);
    std::vector<Line> lines = linesOf(sheet);
    drawer.measure(lines);
    const std::vector<std::vector<Line>> pages = paginate(lines, drawer.linesPerPage());
    const int pageCount = static_cast<int>(pages.size());
    for (int p = 0; p < pageCount; ++p) {
        // Every page but the first needs newPage; the writer starts with one page.
        if (p > 0) {
            writer.newPage();
        }
        drawer.drawPage(pages[static_cast<std::size_t>(p)], p + 1, pageCount);
    }
    // Ending the painter finishes the PDF on the device.
    painter.end();
}

}  // namespace esd::output
