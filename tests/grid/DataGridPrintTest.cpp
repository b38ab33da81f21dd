// The grid's print facility: pages written as PDF are read back with the poppler tools, and the
// preview is run through the scripted modal seam.
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "GridFixture.h"
#include "platform/grid/ValueList.h"
#include "tests/support/ScriptedModalSeam.h"
#include "platform/values/Error.h"

namespace esd::grid::test {
namespace {

// Waits up to 60 seconds for the tool, then returns its standard output. A timeout or a nonzero
// exit is recorded as a non-fatal failure, naming the tool and showing its standard error, and the
// output read so far is still returned.
QString runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfText(const QString& pdf) {
    // With -layout and the output name "-", pdftotext keeps the column arrangement and writes the
    // text to standard output.
    return runTool("pdftotext", {"-layout", pdf, "-"});
}

int pdfPages(const QString& pdf) {
    // Reads the count from pdfinfo's Pages line. It returns -1 when there is no such line, so
    // comparisons against it fail visibly.
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(runTool("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF pdfPageSize(const QString& pdf) {
    // Width and height come from pdfinfo's Page size line. An invalid QSizeF is returned when the
    // line is absent, which LandscapeTurnsThePage asserts against.
    const auto match = QRegularExpression(R"(Page size:\s+([\d.]+) x ([\d.]+))")
                           .match(runTool("pdfinfo", {pdf}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

bool showsRow(const QString& text, int row) {
    // The word boundaries keep row 1 from matching inside row 12 or row 150.
    return text.contains(QRegularExpression(QStringLiteral("\\brow %1\\b").arg(row)));
}

constexpr std::uint32_t classicYellow = 0x00FFFF;

class YellowRows : public GridStyleCallbacks {
public:
    // Gives every row the same background whatever its bookmark, and sets no cell styles.
    void rowStyle(const Variant&, RowStyle& style) override { style.background = classicYellow; }
    void cellStyle(std::int32_t, const Variant&, std::int32_t, CellStyle&) override {}
};

class Printing : public ::testing::TestWithParam<esd::test::Backend>, public GridHarness {
public:
    Printing() : GridHarness(GetParam()) {}

protected:
    // A report of `rows` rows, as the clock in/out log sets it up, written to a PDF.
    void loadReport(int rows) {
        load(rows);
        // Column 2 is Qty, so row 150's stored 1500 prints as 1500.00.
        m_grid->column(2).setNumberFormat("0.00");
        // Column 5 is Reason; with translation on, its stored 0, 1 or 2 print as the listed texts.
        ValueList& reasons = m_grid->column(5).valueList();
        reasons.setTranslate(true);
        reasons.add({Variant(std::int32_t{0}), "Regular"});
        reasons.add({Variant(std::int32_t{1}), "Break"});
        reasons.add({Variant(std::int32_t{2}), "Lunch"});
        GridPrintInfo& info = m_grid->printInfo();
        info.setMargins({360, 360, 360, 360});
        info.setPageHeader("Clock In/Out Log");
        info.setPageHeaderFont({true, false, 12});
        // The footer holds literal backslash markers; the tests expect \p and \P to become the
        // page number and the page count.
        info.setPageFooter("Date : 12/5/2026 Time : 02:05 PM\\tPage: \\p of \\P");
        // Every print in these tests is then read back from this path.
        info.setDeviceName(pdf());
    }
    // The path is the same for each print in a test, so a second print replaces the first file.
    QString pdf() const { return m_dir.filePath("report.pdf"); }

    QTemporaryDir m_dir;
};

TEST_P(Printing, AllRowsPrintWithHeaderFooterCaptionsAndCellsAsShown) {
    loadReport(150);
    // Flag 0 prints every row; flag 1, used later, prints only the selection.
    m_grid->printInfo().print(0);

    const int pages = pdfPages(pdf());
    ASSERT_GE(pages, 2) << "150 rows do not fit one page";
    const QString text = pdfText(pdf());
    // Counting the header gives one per page, e.g. 3 pages, 3 headers.
    EXPECT_EQ(text.count("Clock In/Out Log"), pages);
    for (int page = 1; page <= pages; ++page) {
        EXPECT_TRUE(text.contains(QStringLiteral("Page: %1 of %2").arg(page).arg(pages))) << page;
    }
    EXPECT_EQ(text.count("Date : 12/5/2026 Time : 02:05 PM"), pages);
    // Captions are the field names, which PostgreSQL folds to lower case.
    EXPECT_EQ(text.count("ClockIn", Qt::CaseInsensitive), pages) << "captions on every page";
    for (const char* caption : {"RowID", "Name", "Qty", "Day", "Reason"}) {
        EXPECT_TRUE(text.contains(caption, Qt::CaseInsensitive)) << caption;
    }
    EXPECT_TRUE(text.contains("1500.00")) << "the number format of row 150";
    EXPECT_TRUE(text.contains("Regular"));
    EXPECT_TRUE(text.contains("Lunch"));
    EXPECT_TRUE(showsRow(text, 1));
    EXPECT_TRUE(showsRow(text, 150));
    EXPECT_FALSE(text.contains(QRegularExpression(R"(\\[ptP])"))) << "no raw markers left";
}

TEST_P(Printing, CaptionsOnTheFirstPageOnlyWhenNotRepeated) {
    loadReport(150);
    m_grid->printInfo().setRepeatColumnHeaders(false);
    m_grid->printInfo().print(0);
    ASSERT_GE(pdfPages(pdf()), 2);
    // With repeating off, the ClockIn caption appears once across all pages.
    EXPECT_EQ(pdfText(pdf()).count("ClockIn", Qt::CaseInsensitive), 1);
}

TEST_P(Printing, HiddenColumnsArePrintedNeitherCaptionNorCells) {
    loadReport(5);
    // Column 5 is Reason, so its caption and translated values vanish, while Qty still prints,
    // e.g. row 5's 50.00.
    m_grid->column(5).setVisible(false);
    m_grid->printInfo().print(0);
    const QString text = pdfText(pdf());
    EXPECT_FALSE(text.contains("Reason", Qt::CaseInsensitive));
    EXPECT_FALSE(text.contains("Regular"));
    EXPECT_TRUE(text.contains("50.00"));
}

TEST_P(Printing, VariableRowHeightShowsLongTextsInFullOnTallerRows) {
    loadReport(40);
    m_conn->execute("UPDATE GridRows SET Name = 'approved after the clinic ran very late'");
    // Requery makes the recordset, and so the grid, pick up the changed names.
    m_rs->requery();
    GridPrintInfo& info = m_grid->printInfo();
    info.print(0);
    const int fixedPages = pdfPages(pdf());
    EXPECT_FALSE(pdfText(pdf()).contains("late")) << "a fixed row cuts the text short";

    info.setVariableRowHeight(true);
    info.print(0);
    // Rows tall enough for the whole name take more pages, and all 40 rows show the last word.
    EXPECT_GT(pdfPages(pdf()), fixedPages);
    EXPECT_EQ(pdfText(pdf()).count("late"), 40);
}

TEST_P(Printing, AWordWiderThanItsColumnBreaksInsteadOfBeingCut) {
    loadReport(3);
    const QString word = QStringLiteral("Verwaltungsgerichtsbarkeitsverfahren");
    m_conn->execute("UPDATE GridRows SET Name = '" + word.toStdString() + "'");
    m_rs->requery();
    // Name is the last printed column, so each row's pieces of the word follow one another.
    for (std::int32_t column = 2; column <= 5; ++column) {
        // This hides Qty, Day, ClockIn and Reason, leaving RowID and Name.
        m_grid->column(column).setVisible(false);
    }
    m_grid->printInfo().setVariableRowHeight(true);
    m_grid->printInfo().print(0);
    const QString text = pdfText(pdf());
    // pdftotext splits the broken word across lines; with whitespace removed, each of the 3 rows
    // must rebuild the word whole.
    EXPECT_EQ(QString(text).remove(QRegularExpression("\\s")).count(word), 3) << text.toStdString();
}

TEST_P(Printing, SelectionFlagPrintsOnlyTheSelectedRowsInSelectionOrder) {
    loadReport(12);
    // Bookmark indexes start at 0, so index 6 is RowID 7, shown as "row 7", and index 2 is "row
    // 3".
    m_grid->selectedBookmarks().add(m_grid->rowBookmark(6));
    m_grid->selectedBookmarks().add(m_grid->rowBookmark(2));
    m_grid->printInfo().print(1);

    const QString text = pdfText(pdf());
    ASSERT_TRUE(showsRow(text, 7));
    ASSERT_TRUE(showsRow(text, 3));
    // Row 7 was selected first, so it must print before row 3 even though row 3 comes first in the
    // recordset.
    EXPECT_LT(text.indexOf(QRegularExpression("\\brow 7\\b")),
              text.indexOf(QRegularExpression("\\brow 3\\b")));
    for (const int other : {1, 2, 4, 5, 6, 8, 12}) {
        EXPECT_FALSE(showsRow(text, other)) << other;
    }

    m_grid->printInfo().print(0);
    EXPECT_TRUE(showsRow(pdfText(pdf()), 12)) << "flag 0 prints all rows despite the selection";
}

TEST_P(Printing, LandscapeTurnsThePage) {
    loadReport(5);
    m_grid->printInfo().print(0);
    const QSizeF portrait = pdfPageSize(pdf());
    m_grid->printInfo().setOrientation(printLandscape);
    m_grid->printInfo().print(0);
    const QSizeF landscape = pdfPageSize(pdf());
    ASSERT_TRUE(portrait.isValid());
    EXPECT_LT(portrait.width(), portrait.height());
    EXPECT_EQ(landscape, portrait.transposed());
}

TEST_P(Printing, UnknownPrinterGoesToTheOutputFileOrFailsWithoutOne) {
    loadReport(5);
    GridPrintInfo& info = m_grid->printInfo();
    // The device name matches no printer, and no output file is set yet.
    info.setDeviceName("No Such Printer Anywhere");
    try {
        info.print(0);
        ADD_FAILURE() << "a job for a missing printer reported success";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), 482);
    }
    // The failed job must leave no file behind.
    EXPECT_FALSE(QFile::exists(pdf()));

    info.setOutputFileName(pdf());
    info.print(0);
    EXPECT_TRUE(pdfText(pdf()).contains("Clock In/Out Log"));
}

TEST_P(Printing, RowStylesPrintWhenTheCallbacksAreOn) {
    loadReport(3);
    YellowRows styles;
    m_grid->setStyleCallbacks(&styles);
    const QString image = m_dir.filePath("page");
    const auto hasYellow = [&] {
        m_grid->printInfo().print(0);
        // At 20 dpi the page renders quickly, and -singlefile writes image plus ".png" without a
        // page suffix.
        runTool("pdftoppm", {"-r", "20", "-png", "-singlefile", pdf(), image});
        const QImage page(image + ".png");
        EXPECT_FALSE(page.isNull());
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                // A strongly red and green pixel with little blue counts as yellow, allowing for
                // antialiasing.
                if (pixel.red() > 200 && pixel.green() > 200 && pixel.blue() < 80) {
                    return true;
                }
            }
        }
        return false;
    };
    // The callbacks are set, but with row style fetching off they are not asked, so no yellow
    // prints.
    EXPECT_FALSE(hasYellow());
    m_grid->setFetchRowStyle(true);
    EXPECT_TRUE(hasYellow());
    // The grid outlives the local styles object, so the pointer is cleared before that object
    // goes.
    m_grid->setStyleCallbacks(nullptr);
}

TEST_P(Printing, PreviewRunsThroughTheSeamAndDrawsThePrintedPages) {
    loadReport(150);
    m_grid->printInfo().print(0);
    const int printedPages = pdfPages(pdf());

    GridPrintInfo& info = m_grid->printInfo();
    info.setPreviewCaption("Clock In/Out Log");
    info.setPreviewInitPosX(20);
    info.setPreviewInitPosY(30);
    info.setPreviewInitWidth(640);
    info.setPreviewInitHeight(480);
    info.setPreviewInitZoom(100);
    int previewPages = -1;
    QRect geometry;
    qreal zoom = 0;
    ui::ScriptedModalSeam seam;
    // The seam runs this instead of the dialog's own loop; updatePreview makes the widget lay out
    // its pages before they are counted.
    seam.queueDialog([&](QDialog& dialog) {
        auto* view = dialog.findChild<QPrintPreviewWidget*>();
        if (view != nullptr) {
            view->updatePreview();
            previewPages = view->pageCount();
            zoom = view->zoomFactor();
        }
        geometry = dialog.geometry();
        dialog.reject();
        // The returned value stands as the dialog's result.
        return int(QDialog::Rejected);
    });
    {
        // The installer's scope limits the seam to this one preview call.
        ui::ModalSeamInstaller installer(seam);
        info.preview(0);
    }
    ASSERT_EQ(seam.dialogs().size(), 1u);
    EXPECT_EQ(seam.dialogs()[0].title, "Clock In/Out Log");
    // The preview must draw as many pages as the earlier print produced.
    EXPECT_EQ(previewPages, printedPages);
    EXPECT_EQ(geometry, QRect(20, 30, 640, 480));
    // An initial zoom of 100 reads back as a factor of 1.0.
    EXPECT_DOUBLE_EQ(zoom, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Printing, esd::test::AllBackends, esd::test::BackendName());

}  // namespace
}  // namespace esd::grid::test
