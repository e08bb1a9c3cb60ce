// The report items written to a PDF through a PDF printer and rendered
// with pdftoppm: a page with paragraphs, a result list with a colon and
// units, a centred picture with its caption and a chart; then a wide
// twelve-column table that turns its pages to landscape, continued on a
// second landscape page, and the text after it on a portrait page.
#include "../ui/plot/PlotTestSupport.h"
#include "CvbkChart.h"
#include "CvbkGrids.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "ReportTestSupport.h"
#include "TestSupport.h"
#include "UvbkPlatformReport.h"
#include "UvbkPlatformReportRenderer.h"
#include "vbkReporting.CReportGridItem.h"
#include "vbkReporting.CReportItems.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A footer on every page: the page number right-aligned on the bottom
// line, content ending 10 mm above it.
void Footer(TReportPageHandler& Sender, bool, double&, double& YBottom)
{
    // The measures are read on each call, so the band sits on the bottom line and spans the width
    // of whatever page is being started, portrait or landscape.
    const double lh = LineHeight(reporttest::StyleFont(2));
    const TPageMeasures& m = Sender.PageMeasures();
    TvbkReportBand& band = Sender.Page().AddBand(btPageFooter);
    band.SetBounds(0, m.ClientHeight - lh, m.ClientWidth, lh);
    TvbkMemoView& number = band.AddMemo();
    number.SetBounds(MmToUnits(1), 0, m.MaxWidth, lh);
    number.Text = "Page [Page#]/[TotalPages#]";
    // Without this the bracketed fields would print as they stand. The last loop of the test looks
    // for the finished number on every page.
    number.AllowExpressions = true;
    number.HAlign = taRightJustify;
    number.Frame = ftTop;
    // YBottom is passed by reference, and lowering it is how the footer claims its room. Left
    // unchanged, items could run down into the band.
    YBottom -= lh + MmToUnits(10);
}

QImage Envelope()
{
    QImage picture(520, 300, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so the background has to be filled before anything
    // is drawn on it.
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 60, 140), 4));
    p.setBrush(QColor(200, 220, 245));
    QPolygon envelope;
    envelope << QPoint(40, 260) << QPoint(40, 120) << QPoint(180, 40) << QPoint(480, 40) << QPoint(480, 200)
             << QPoint(300, 260);
    p.drawPolygon(envelope);
    p.setPen(QPen(Qt::black, 2));
    // The brush is cleared because the frame is drawn last; a filled rectangle would cover the
    // envelope. Inset by one pixel, the 2 pixel pen stays inside the 520 x 300 picture.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, 517, 297));
    p.drawText(QRect(0, 130, 520, 40), Qt::AlignCenter, QStringLiteral("Application envelope"));
    return picture;
}

void FillChart(TvbkChart& Chart)
{
    reporttest::FillMonthChart(Chart);
    Chart.SetTitle("Monthly energy");
}

// Row 0 holds the headings and column 0 the names, so Rows counts the heading too: 45 rows give
// systems 1 to 44. The test searches the PDF for these names and headings, so their wording must
// match there.
void FillWideGrid(TvbkStringGrid& Grid, int Rows)
{
    Grid.SetColCount(12);
    Grid.SetRowCount(Rows);
    Grid.SetFixedRows(1);
    Grid.SetFixedCols(1);
    Grid.SetCells(0, 0, "System");
    for (int c = 1; c < 12; ++c) {
        Grid.SetCells(c, 0, "Energy " + std::to_string(c) + " [kWh]");
    }
    for (int r = 1; r < Rows; ++r) {
        Grid.SetCells(0, r, "System " + std::to_string(r) + " (R744 booster)");
        for (int c = 1; c < 12; ++c) {
            // Computed from row and column, so the table is the same on every run: row 2, column 3
            // gives 10000 + 222 and (2 + 3) % 10, that is "10222.5".
            Grid.SetCells(c, r, std::to_string(10000 + 37 * r * c) + "." + std::to_string((r + c) % 10));
        }
    }
}

}  // namespace

// The items are first laid out and the page orientations checked in the report itself. The report
// is then printed to a PDF, and the same expectations are checked again on its rendered pages and
// its extracted text.
TEST(ReportItemsPdf, ItemsAndAWideTableOnPortraitAndLandscapePages)
{
    ASSERT_FALSE(testsupport::ToolPath("pdftoppm").isEmpty()) << "pdftoppm (poppler-utils) is needed";
    TvbkChart chart;
    chart.resize(600, 400);
    FillChart(chart);
    TvbkStringGrid grid;
    FillWideGrid(grid, 45);

    TvbkReport report;
    TReportPageHandler handler(report);
    // Set before the first page is made, so that page gets its footer as well.
    handler.OnNewPage = Footer;
    handler.InitFirstPage();

    TParagraph intro;
    // The quotes mark a name that wrapping keeps on one line. The search for it in the text of
    // page 1 relies on that, since a line break inside the name would hide it.
    intro.Text = "The yearly simulation of \"System 1 (R744 booster)\" used the reference year of Frankfurt "
                 "with the standard run schedule. Every saving below is relative to the reference system "
                 "over the same weather, schedule and loads; the values are the sums over all hours.";
    intro.AddToPage(handler);
    handler.NextItem();
    TResultList results;
    results.TextValueSeparator = tvsColon;
    results.ValueAlign = taRightJustify;
    results.Add("Cooling energy", "194010.4", "kWh");
    results.Add("Compressor energy", "53140.2", "kWh");
    results.Add("Fans and pumps", "8133.4", "kWh");
    results.Add("Seasonal performance factor", "3.17", "-");
    results.Add("Refrigerant", "R744", "");
    // A value that looks like a formula; it has to reach the PDF as typed, not as 2.
    results.Add("Formula kept as text", "=1+1", "");
    results.AddToPage(handler);
    handler.NextItem();
    TReportPictureItem picture;
    picture.Picture = Envelope();
    picture.Caption.Text = "Figure 1: the compressor's application envelope";
    picture.AddToPage(handler);
    handler.NextItem();
    TReportChartItem chartItem;
    chartItem.Chart = &chart;
    chartItem.Caption.Text = "Figure 2: monthly cooling load and power input";
    chartItem.AddToPage(handler);
    handler.NextItem();

    TReportGridItem table;
    table.SetGrid(&grid);
    table.AutoLandscape = true;
    table.Caption.Text = "Table 1: monthly energy of every system";
    // Counted from 1 and taken before the page is added: with one page so far, the table begins on
    // page 2.
    const int landscapeFrom = report.PageCount() + 1;
    // The table starts on a page of its own.
    handler.AddPage(false, porCurrent);
    table.AddToPage(handler);
    // Taken before the closing text is added, so it is the number of the last page the table
    // reached.
    const int landscapeTo = report.PageCount();
    handler.NextItem();
    TParagraph after;
    for (int i = 0; i < 30; ++i) {
        after.Text += "After the table the report goes on in portrait. ";
    }
    // Fill the landscape page so the text continues on a portrait one.
    while (report.PageCount() == landscapeTo) {
        // The whole paragraph is placed again on each pass, and the loop ends as soon as one of
        // them brings a new page.
        after.AddToPage(handler);
        handler.NextItem();
    }

    // This also proves that everything before the table fitted on one page, which the lookups in
    // texts[0] and texts[1] depend on.
    ASSERT_EQ(landscapeFrom, 2);
    ASSERT_GE(landscapeTo, 3) << "the table continues on a second landscape page";
    for (int p = 0; p < report.PageCount(); ++p) {
        // p counts from 0 and the two limits from 1: with limits 2 and 3, the pages at index 1 and
        // 2 are landscape.
        const bool landscape = p + 1 >= landscapeFrom && p + 1 <= landscapeTo;
        EXPECT_EQ(report.Pages(p).Orientation(), landscape ? poLandscape : poPortrait) << p;
    }
    // Above 6 pt the table found its room by turning the page and shrinking the font, without
    // reaching the smallest size.
    EXPECT_GT(table.Font.pointSize(), 6);

    testsupport::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "items.pdf";
    {
        // The printer objects build on one another and are destroyed in reverse order at the end
        // of this block. The PDF is thus complete before it is opened below.
        QPrinter qprinter(QPrinter::HighResolution);
        qprinter.setOutputFormat(QPrinter::PdfFormat);
        qprinter.setOutputFileName(QString::fromStdString(pdf.string()));
        TvbkQtPrinter printer(qprinter);
        plottest::TScopedPrinter scope(printer);
        vbkPrintReport(report, Printer(), "Report items");
    }
    const std::vector<QImage> pages = testsupport::RenderPdfPages(pdf, 80);
    // One PDF page for each report page; a difference stops the test here, before the page indexes
    // are used.
    ASSERT_EQ(static_cast<int>(pages.size()), report.PageCount());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::filesystem::path shot = testsupport::SaveScreenshot(pages[p], "page" + std::to_string(p + 1));
        const bool landscape = static_cast<int>(p) + 1 >= landscapeFrom && static_cast<int>(p) + 1 <= landscapeTo;
        // Judged from the rendered image, so a page turned in the report but printed upright would
        // be noticed.
        EXPECT_EQ(pages[p].width() > pages[p].height(), landscape) << p;
        if (p == 0) {
            // The PDF is kept beside the first screenshot for viewing. The error code takes any
            // failure to copy, so that does not fail the test.
            std::error_code error;
            std::filesystem::copy_file(pdf, shot.parent_path() / "ReportItemsPdf-items.pdf",
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }

    const std::vector<std::string> texts = testsupport::PdfPageTexts(pdf);
    ASSERT_EQ(static_cast<int>(texts.size()), report.PageCount());
    EXPECT_NE(texts[0].find("System 1 (R744 booster)"), std::string::npos);
    EXPECT_NE(texts[0].find("Cooling energy"), std::string::npos) << texts[0];
    // Value and unit are separate memos; they read as one phrase because the right-aligned value
    // ends where the unit column starts.
    EXPECT_NE(texts[0].find("194010.4 kWh"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("=1+1"), std::string::npos);
    EXPECT_NE(texts[0].find("Figure 1: the compressor's application envelope"), std::string::npos);
    EXPECT_NE(texts[0].find("Figure 2"), std::string::npos);
    // Column 11 is the last of the twelve, so finding its heading shows that the table's right end
    // is on the page.
    EXPECT_NE(texts[1].find("Energy 11 [kWh]"), std::string::npos) << texts[1];
    // Every table row appears once: rows are never cut.
    int rows = 0;
    for (int p = landscapeFrom - 1; p < landscapeTo; ++p) {
        for (int r = 1; r < 45; ++r) {
            const std::string name = "System " + std::to_string(r) + " (R744 booster)";
            const std::string& text = texts[static_cast<std::size_t>(p)];
            // The comparison adds 0 or 1 for each page, so a name found on two pages counts twice.
            // The blank or line break after it asks for the end of the cell's text.
            rows += text.find(name + " ") != std::string::npos || text.find(name + "\n") != std::string::npos;
        }
    }
    EXPECT_EQ(rows, 44);
    for (int p = 0; p < report.PageCount(); ++p) {
        // Both fields are checked, the running number and the total, which is known only when the
        // layout is finished.
        EXPECT_NE(texts[static_cast<std::size_t>(p)].find("Page " + std::to_string(p + 1) + "/" +
                                                          std::to_string(report.PageCount())),
                  std::string::npos);
    }
}
