#include "bench/control/BarePdfLog.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace esd::bench {

namespace {
constexpr int Resolution = 1200;  // a high-resolution QPrinter's, as the grid's job uses
constexpr double BodyPointSize = 9.0;
}  // namespace

int drawBareLogPdf(const BareLogRows& log, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(Resolution);
    // The paper a print job gets when its printer names none, as the log's job without a queue.
    const QPageSize paper = QPrinter(QPrinter::HighResolution).pageLayout().pageSize();
    writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait,
                                     QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
    QPainter painter(&writer);
    QFont body(QApplication::font(), &writer);
    body.setPointSizeF(BodyPointSize);
    painter.setFont(body);
    // An explicit pen, as any real table sets one: with the painter's initial pen the PDF engine
    // writes each rectangle as a filled outline, several times the bytes of a stroke.
    painter.setPen(QPen(Qt::black, 0));
    const QFontMetricsF metrics(body, &writer);
    const QRect paint = writer.pageLayout().paintRectPixels(writer.resolution());
    const double width = paint.width();
    const double row = metrics.height() * 1.4;
    const double band = metrics.height() * 1.6;
    const auto perPage = static_cast<std::size_t>(
        std::max(1.0, std::floor((paint.height() - 2 * band - row) / row)));
    const auto columns = static_cast<double>(log.captions.size());
    const double cellWidth = width / columns;
    const std::size_t pages = std::max<std::size_t>(1, (log.rows.size() + perPage - 1) / perPage);

    for (std::size_t page = 0; page < pages; ++page) {
        if (page > 0) {
            writer.newPage();
        }
        painter.drawText(QRectF(0, 0, width, band), Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("Clock In/Out Log"));
        double top = band;
        for (qsizetype c = 0; c < log.captions.size(); ++c) {
            const QRectF cell(static_cast<double>(c) * cellWidth, top, cellWidth, row);
            painter.drawRect(cell);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, log.captions[c]);
        }
        top += row;
        const std::size_t end = std::min(log.rows.size(), (page + 1) * perPage);
        for (std::size_t r = page * perPage; r < end; ++r) {
            const QStringList& cells = log.rows[r];
            for (qsizetype c = 0; c < cells.size(); ++c) {
                const QRectF cell(static_cast<double>(c) * cellWidth, top, cellWidth, row);
                painter.drawRect(cell);
                painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
            }
            top += row;
        }
        painter.drawText(QRectF(0, paint.height() - band, width, band),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("Page: %1 of %2").arg(page + 1).arg(pages));
    }
    painter.end();
    return static_cast<int>(pages);
}

}  // namespace esd::bench
