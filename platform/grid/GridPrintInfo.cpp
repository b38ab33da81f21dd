/*
 * Turns the stored print settings into a configured QPrinter and hands the chosen rows to
 * GridPageRenderer. Both commands create a high-resolution printer and choose its target. They
 * then run the caller's job setup, and apply orientation and margins last so that those settings
 * always win. print chooses its target strictly and fails when it finds none. preview falls back
 * to the default printer when the named one does not exist, and runs the renderer from a modal
 * preview dialog, carrying any exception past Qt's signal delivery.
 */
#include "platform/grid/GridPrintInfo.h"

#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <exception>

#include "platform/data/Recordset.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridPageRenderer.h"
#include "platform/ui/ModalSeam.h"
#include "platform/values/Error.h"

namespace esd::grid {

namespace {

// 20 twips make a point: the default 720 twip margin becomes 36 points, half an inch.
constexpr double twipsPerPoint = 20.0;
constexpr std::int32_t printerError = 482;

// The model rows a command prints: the selected rows in selection order, or every row.
std::vector<std::int32_t> rowsToPrint(const DataGrid& grid, std::int32_t selectionFlag) {
    std::vector<std::int32_t> rows;
    // Only flag 1 selects the selected rows; any other value prints every row.
    if (selectionFlag == 1) {
        const SelectedBookmarks& selected = grid.selectedBookmarks();
        for (std::int32_t i = 0; i < selected.count(); ++i) {
            const std::int32_t row = grid.dataSource()->rowOfBookmark(selected.item(i));
            // Bookmarks that map to no row (negative) are skipped.
            if (row >= 0) {
                rows.push_back(row);
            }
        }
        return rows;
    }
    const std::int32_t count = grid.rowCount();
    // A negative row count is treated as zero.
    rows.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (std::int32_t row = 0; row < count; ++row) {
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

QString GridPrintInfo::previewText(std::int32_t number) const {
    const auto found = m_previewTexts.find(number);
    return found == m_previewTexts.end() ? QString() : found->second;
}

void GridPrintInfo::applyPageSetup(QPrinter& printer) const {
    // Any orientation value other than printLandscape prints portrait.
    printer.setPageOrientation(m_orientation == printLandscape ? QPageLayout::Landscape
                                                               : QPageLayout::Portrait);
    const QMarginsF margins(m_margins.left / twipsPerPoint, m_margins.top / twipsPerPoint,
                            m_margins.right / twipsPerPoint, m_margins.bottom / twipsPerPoint);
    printer.setPageMargins(margins, QPageLayout::Point);
    // The job's document name is the raw page header text, with its "\t", "\p" and "\P" left
    // unexpanded.
    printer.setDocName(m_pageHeader);
}

void GridPrintInfo::choosePrintTarget(QPrinter& printer) const {
    const QString name = m_deviceName.trimmed();
    QString pdfPath;
    // A name ending in ".pdf", in any case, is taken as a file path even if a printer has that
    // name.
    if (name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        pdfPath = name;
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        // An empty name never selects a printer, even if a lookup of it succeeds.
        if (!name.isEmpty() && !info.isNull()) {
            printer.setPrinterName(info.printerName());
            return;
        }
        pdfPath = m_outputFileName;
    }
    if (pdfPath.isEmpty()) {
        // Printing anywhere else than where the caller asked would report a job that never
        // reached its printer as done.
        throw Error(printerError, "GridPrintInfo",
                    "Printer error: no printer named \"" + name.toStdString() + "\"");
    }
    // The PDF output file is set after the format, so the job writes to this path.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
}

void GridPrintInfo::print(std::int32_t selectionFlag) {
    QPrinter printer(QPrinter::HighResolution);
    choosePrintTarget(printer);
    // The job setup runs after the target is chosen, so it can see the chosen printer. Orientation
    // and margins are applied afterwards and override it.
    if (m_jobSetup) {
        m_jobSetup(printer);
    }
    applyPageSetup(printer);
    GridPageRenderer(m_grid, *this, rowsToPrint(m_grid, selectionFlag)).render(printer);
}

void GridPrintInfo::preview(std::int32_t selectionFlag) {
    QPrinter printer(QPrinter::HighResolution);
    // A missing or empty printer name is not an error here; the printer keeps its default.
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_deviceName.trimmed());
    if (!info.isNull()) {
        printer.setPrinterName(info.printerName());  // its page sizes and resolution
    }
    if (m_jobSetup) {
        m_jobSetup(printer);
    }
    applyPageSetup(printer);
    // The rows are chosen once, before the dialog opens; the lambda below can capture the renderer
    // by reference because the dialog runs to its end inside this function.
    const GridPageRenderer renderer(m_grid, *this, rowsToPrint(m_grid, selectionFlag));

    QPrintPreviewDialog dialog(&printer, &m_grid);
    dialog.setWindowTitle(m_previewCaption);
    // Both width and height must be positive; otherwise the dialog keeps its own size and
    // position.
    if (m_previewInitWidth > 0 && m_previewInitHeight > 0) {
        dialog.setGeometry(m_previewInitPosX, m_previewInitPosY, m_previewInitWidth,
                           m_previewInitHeight);
    }
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>(); view && m_previewInitZoom > 0) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        // Percent becomes a factor: 150 gives 1.5.
        view->setZoomFactor(m_previewInitZoom / 100.0);
    }
    // An exception must not cross Qt's signal delivery: keep it and raise it once the window is
    // closed.
    std::exception_ptr failure;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&renderer, &failure](QPrinter* target) {
                         try {
                             renderer.render(*target);
                         } catch (...) {
                             // Each repaint overwrites the stored failure, so only the latest one
                             // is rethrown.
                             failure = std::current_exception();
                         }
                     });
    ui::ModalSeam::current().runDialog(dialog);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace esd::grid
