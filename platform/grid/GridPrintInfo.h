#pragma once
// The grid's default print information: the settings of a printed or previewed report of the
// grid's rows, and the two commands that produce it.
//
// Settings are stored as given; nothing is checked until a command runs. Units: margins in twips
// (1440 to the inch), preview geometry in screen pixels, zoom in percent.
//
// Header and footer texts: "\t" (backslash, t) separates the left, centre and right sections;
// "\p" stands for the page number and "\P" for the number of pages.
//
// Commands (selectionFlag 1: only the grid's selected rows, in selection order; 0: all rows):
// - print(): prints on the printer named by deviceName(). When that name is a path ending in
//   ".pdf" the pages are written as PDF to that path. When no printer of that name exists and an
//   output file name was set, the pages go as PDF to that file instead; with neither, the job
//   fails with esd::Error 482 ("Printer error") and nothing is printed.
// - preview(): a modal preview window (caption, initial position, size and zoom from the settings)
//   run through the modal seam; it draws the same pages print() would.
// The preview texts (by number) are stored only; the preview window shows its own texts.
// PreviewAllowFileOps is stored only: the preview window never offers saving or loading files.
//
// Rows are read through the grid's model while the pages are drawn, as painting reads them.
// Not thread-safe: user-interface thread only.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

class QPrinter;

namespace esd::grid {

class DataGrid;

inline constexpr std::int32_t printPortrait = 1;
inline constexpr std::int32_t printLandscape = 2;

struct PrintFont {
    bool bold = false;
    bool italic = false;
    double size = 10.0;  // points
};

struct PrintMargins {
    std::int32_t left = 720;  // twips; half an inch each by default
    std::int32_t top = 720;
    std::int32_t right = 720;
    std::int32_t bottom = 720;
};

class GridPrintInfo {
public:
    explicit GridPrintInfo(DataGrid& grid) : m_grid(grid) {}

    PrintMargins margins() const { return m_margins; }
    void setMargins(PrintMargins margins) { m_margins = margins; }
    QString deviceName() const { return m_deviceName; }
    void setDeviceName(const QString& name) { m_deviceName = name; }
    // PDF file used when deviceName() names no printer; empty (the default) means none.
    QString outputFileName() const { return m_outputFileName; }
    void setOutputFileName(const QString& path) { m_outputFileName = path; }
    std::int32_t orientation() const { return m_orientation; }
    void setOrientation(std::int32_t orientation) { m_orientation = orientation; }

    QString pageHeader() const { return m_pageHeader; }
    void setPageHeader(const QString& text) { m_pageHeader = text; }
    PrintFont pageHeaderFont() const { return m_pageHeaderFont; }
    void setPageHeaderFont(PrintFont font) { m_pageHeaderFont = font; }
    QString pageFooter() const { return m_pageFooter; }
    void setPageFooter(const QString& text) { m_pageFooter = text; }

    QString previewCaption() const { return m_previewCaption; }
    void setPreviewCaption(const QString& caption) { m_previewCaption = caption; }
    QString previewText(std::int32_t number) const;  // empty when never set
    void setPreviewText(std::int32_t number, const QString& text) { m_previewTexts[number] = text; }
    std::int32_t previewInitZoom() const { return m_previewInitZoom; }
    void setPreviewInitZoom(std::int32_t percent) { m_previewInitZoom = percent; }
    bool previewAllowFileOps() const { return m_previewAllowFileOps; }
    void setPreviewAllowFileOps(bool allow) { m_previewAllowFileOps = allow; }
    // A width or height of 0 (the default) leaves the window its own size and position.
    std::int32_t previewInitPosX() const { return m_previewInitPosX; }
    void setPreviewInitPosX(std::int32_t x) { m_previewInitPosX = x; }
    std::int32_t previewInitPosY() const { return m_previewInitPosY; }
    void setPreviewInitPosY(std::int32_t y) { m_previewInitPosY = y; }
    std::int32_t previewInitWidth() const { return m_previewInitWidth; }
    void setPreviewInitWidth(std::int32_t width) { m_previewInitWidth = width; }
    std::int32_t previewInitHeight() const { return m_previewInitHeight; }
    void setPreviewInitHeight(std::int32_t height) { m_previewInitHeight = height; }

    bool repeatColumnHeaders() const { return m_repeatColumnHeaders; }
    void setRepeatColumnHeaders(bool on) { m_repeatColumnHeaders = on; }
    // Stored for callers that ask; the page count is always known, so "\P" always works.
    bool needTotalPageCount() const { return m_needTotalPageCount; }
    void setNeedTotalPageCount(bool on) { m_needTotalPageCount = on; }
    // On: a row grows to show its wrapped cell texts in full; off: one line per row, cut short.
    bool variableRowHeight() const { return m_variableRowHeight; }
    void setVariableRowHeight(bool on) { m_variableRowHeight = on; }

    // Called with each job's printer once its target is chosen and before the facility's own page
    // setup (orientation, margins), so that the caller's printer settings (copies, duplex, paper)
    // reach the job. None by default.
    using JobSetup = std::function<void(QPrinter&)>;
    void setJobSetup(JobSetup setup) { m_jobSetup = std::move(setup); }

    void print(std::int32_t selectionFlag);
    void preview(std::int32_t selectionFlag);

private:
    void applyPageSetup(QPrinter& printer) const;
    void choosePrintTarget(QPrinter& printer) const;

    DataGrid& m_grid;
    PrintMargins m_margins;
    QString m_deviceName;
    QString m_outputFileName;
    std::int32_t m_orientation = printPortrait;
    QString m_pageHeader;
    PrintFont m_pageHeaderFont;
    QString m_pageFooter;
    QString m_previewCaption;
    std::map<std::int32_t, QString> m_previewTexts;
    std::int32_t m_previewInitZoom = 100;
    bool m_previewAllowFileOps = false;
    std::int32_t m_previewInitPosX = 0;
    std::int32_t m_previewInitPosY = 0;
    std::int32_t m_previewInitWidth = 0;
    std::int32_t m_previewInitHeight = 0;
    bool m_repeatColumnHeaders = true;
    bool m_needTotalPageCount = true;
    bool m_variableRowHeight = false;
    JobSetup m_jobSetup;
};

}  // namespace esd::grid
