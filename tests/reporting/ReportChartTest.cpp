// Charts in the report: the chart item's size on portrait and landscape
// pages, its caption moving with it; and a chart drawn at print size
// (ChartToBitmap) with its fonts enlarged, put back as it was afterwards.
#include "../ui/plot/PlotTestSupport.h"
#include "CvbkCanvasPanel.h"
#include "CvbkChart.h"
#include "QtTestSupport.h"
#include "ReportTestSupport.h"
#include "UvbkPlatformColors.h"
#include "UvbkPlatformReport.h"
#include "vbkMath.h"
#include "vbkReporting.CReportItems.h"
#include "vbkReporting.UChartToBitmap.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <vector>

using reporttest::Memos;
using reporttest::Pictures;

namespace {

// Gives the tests two series with 13 points each, x from 0 to 12. Load swings around 50, between
// about 20 and 80, while Power climbs from 20 to 44, so both are present across the whole width.
// Load is added first and so is Series(0), Power Series(1); the pixel counts below rely on that
// order and on the two series having their own colours.
void FillChart(TvbkChart& Chart)
{
    TvbkChartSeries* load = Chart.AddSeries(cskLine, "Load");
    TvbkChartSeries* power = Chart.AddSeries(cskStepLine, "Power");
    std::vector<double> x, y1, y2;
    for (int i = 0; i <= 12; ++i) {
        x.push_back(i);
        y1.push_back(50 + 30 * std::sin(i / 2.0));
        y2.push_back(20 + 2 * i);
    }
    load->SetPoints(x, y1);
    power->SetPoints(x, y2);
    Chart.BottomAxis().SetTitle("Month");
    Chart.LeftAxis().SetTitle("Energy [MWh]");
    Chart.SetLegendVisible(true);
}

int CountColor(const QImage& Image, TColor Color)
{
    // The image is converted to RGB32 first, so transparency plays no part and the whole pixel
    // value can be compared with the opaque colour. Pixels blended with the background at a line's
    // edge do not match, which is why the tests ask for a minimum count and not for an exact one.
    const QRgb wanted = vbkToQColor(Color).rgb();
    const QImage image = Image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == wanted ? 1 : 0;
        }
    }
    return count;
}

// Copies the values out of the fonts. The pointers lead to the live fonts, so a comparison of
// before and after needs this copy. The order of the list is kept, and two results can be compared
// entry by entry.
std::vector<int> Sizes(const std::vector<TvbkChartFont*>& Fonts)
{
    std::vector<int> sizes;
    for (const TvbkChartFont* font : Fonts) {
        sizes.push_back(font->Size());
    }
    return sizes;
}

}  // namespace

TEST(ReportChart, ChartItemIsAThirdOfAPortraitPage)
{
    TvbkChart chart;
    chart.resize(500, 300);
    FillChart(chart);

    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    handler.IncY(40);
    TReportChartItem item;
    item.Chart = &chart;
    item.AddToPage(handler);

    const TPageMeasures& m = handler.PageMeasures();
    // The expected width is the page's less 10 mm, and the height a third of the page's, each
    // rounded to a whole number with halves going to the even one.
    const int w = RoundHalfEven(m.ClientWidth - MmToUnits(10));
    const int h = RoundHalfEven(m.ClientHeight / 3);
    EXPECT_EQ(item.ChartWidth(handler), w);
    const std::vector<const TvbkPictureView*> pictures = Pictures(report.Pages(0));
    ASSERT_EQ(pictures.size(), 1u);
    const TvbkPictureView& view = *pictures[0];
    // The view and the picture are smaller than the chart's nominal size: with w = 700 the view is
    // 698 wide and the picture in it 696. The view begins 2 units right of the 5 mm margin.
    EXPECT_DOUBLE_EQ(view.Left, MmToUnits(5) + 2);
    EXPECT_DOUBLE_EQ(view.Top, 40);
    EXPECT_DOUBLE_EQ(view.Width, w - 2);
    EXPECT_DOUBLE_EQ(view.Height, h - 2);
    EXPECT_EQ(view.Picture.size(), QSize(w - 4, h - 4));
    EXPECT_EQ(view.Picture.format(), QImage::Format_ARGB32);
    // No caption is set, so the position moves on by the height of the view alone, h - 2, from the
    // 40 units where it began.
    EXPECT_DOUBLE_EQ(handler.YPos(), 40 + h - 2);
    // Both series drawn.
    EXPECT_GT(CountColor(view.Picture, chart.Series(0)->Color()), 50);
    EXPECT_GT(CountColor(view.Picture, chart.Series(1)->Color()), 50);
}

TEST(ReportChart, ChartAndATwoLineCaptionMoveToTheNextPageTogether)
{
    TvbkChart chart;
    FillChart(chart);
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    TReportChartItem item;
    item.Chart = &chart;
    // A caption of two lines on the page.
    std::string caption = "Figure 2:";
    TvbkStringList lines;
    // The number of words that fit on a line depends on the fonts installed, so the caption grows
    // until it really wraps. The list is cleared before each wrap so that its count is that of the
    // current text alone.
    while (lines.Count() < 2) {
        caption += " monthly energy of every system";
        lines.Clear();
        WrapText(caption, lines, item.Caption.Font, handler.PageMeasures(), 0);
    }
    item.Caption.Text = caption;
    // The item has to count the same two lines as the loop did, because the room left on the page
    // below is worked out for exactly two.
    ASSERT_EQ(item.CaptionLines(handler), 2);
    const int h = item.ChartHeight(handler);
    const double textHeight = TextHeight(ProbeText, item.Caption.Font);

    // Room for the chart and one caption line only.
    handler.SetYPos(handler.YBottom() - h - 1.5 * textHeight);
    // What is left is h plus one and a half text lines. The chart alone would fit, and so would a
    // caption of one line; only an item that reckons with both caption lines before it places the
    // chart leaves the first page empty.
    item.AddToPage(handler);
    ASSERT_EQ(report.PageCount(), 2);
    EXPECT_TRUE(Pictures(report.Pages(0)).empty());
    const std::vector<const TvbkPictureView*> pictures = Pictures(report.Pages(1));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(pictures[0]->Top, 0);
    const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(1));
    ASSERT_EQ(memos.size(), 1u);
    // The picture is h - 2 high and starts at 0 on the new page; the caption follows 5 units below
    // its lower edge.
    EXPECT_DOUBLE_EQ(memos[0]->Top, h - 2 + 5);
    EXPECT_EQ(reporttest::MemoLines(*memos[0]).size(), 2u);
    EXPECT_EQ(memos[0]->HAlign, taCenter);

    // With room for both, it stays.
    TvbkReport report2;
    TReportPageHandler handler2(report2);
    handler2.InitFirstPage();
    // The boundary case: exactly the chart's height and two text lines are left, and the picture
    // must still go on the first page.
    handler2.SetYPos(handler2.YBottom() - h - 2 * textHeight);
    item.AddToPage(handler2);
    EXPECT_EQ(Pictures(report2.Pages(0)).size(), 1u);
}

TEST(ReportChart, OnALandscapePageTheChartFillsTheRestOfThePage)
{
    TvbkChart chart;
    FillChart(chart);
    TvbkReport report;
    TReportPageHandler handler(report);
    reporttest::ReserveFooter(handler);
    handler.AddPage(true, porLandscape);
    handler.IncY(100);
    TReportChartItem item;
    item.Chart = &chart;
    item.Caption.Text = "Figure 3: hourly power";
    const double captionHeight = LineHeight(item.Caption.Font);
    // On a landscape page the height comes from the room left below the current position, not from
    // a third of the page: one caption line and 5 mm are taken off, and the rest is rounded to a
    // whole number.
    const int expected = RoundHalfEven(handler.HeightLeft() - captionHeight - MmToUnits(5));
    EXPECT_EQ(item.ChartHeight(handler), expected);
    item.AddToPage(handler);
    ASSERT_EQ(report.PageCount(), 1);
    const std::vector<const TvbkPictureView*> pictures = Pictures(report.Pages(0));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(pictures[0]->Height, expected - 2);
    EXPECT_DOUBLE_EQ(pictures[0]->Top, 100);
    // The caption ends above the bottom.
    const std::vector<const TvbkMemoView*> memos = Memos(report.Pages(0));
    ASSERT_EQ(memos.size(), 1u);
    EXPECT_LE(memos[0]->Top + memos[0]->Height, handler.YBottom());

    // Without a caption the chart takes the caption's room as well.
    item.Caption.Text.clear();
    // A new page in the same orientation, so HeightLeft is measured afresh and the landscape rule
    // still applies, now without the caption line in it.
    handler.AddPage(false, porCurrent);
    EXPECT_EQ(item.ChartHeight(handler), RoundHalfEven(handler.HeightLeft() - MmToUnits(5)));
}

namespace {

// A printer of twice the panel's resolution: r = 2, the fonts grow by 1.5.
struct TDoubleResolutionPrinter {
    TDoubleResolutionPrinter()
    {
        // The resolution is read from a widget and then doubled, so the ratio of printer to panel
        // is 2 on whatever screen the test runs.
        const int dpi = QWidget().logicalDpiY();
        printer.DpiX = printer.DpiY = 2 * dpi;
        // The sides of an A4 sheet, from millimetres to inches to printer dots. At 96 dpi for the
        // panel the printer has 192, and 210 / 25.4 * 192 = 1587.4 gives 1587 dots.
        printer.PhysW = static_cast<int>(std::lround(210 / 25.4 * 2 * dpi));
        printer.PhysH = static_cast<int>(std::lround(297 / 25.4 * 2 * dpi));
    }
    plottest::TFakePrinter printer;
};

// A window with the chart in the middle of a layout, between two labels and with a stretch of 2. A
// chart put back at the end of the layout, or without its stretch, would therefore be noticed. The
// window is the chart's parent and deletes it, so the chart has to be its child again when the
// host is destroyed.
struct TChartHost {
    TChartHost()
    {
        auto* layout = new QVBoxLayout(&host);
        layout->addWidget(new QLabel("above"));
        chart = new TvbkChart;
        layout->addWidget(chart, 2);
        layout->addWidget(new QLabel("below"));
        host.resize(600, 400);
        FillChart(*chart);
        chart->SetTitle("Monthly energy");
        chart->SetSubTitle("All systems");
        chart->SetLegendTitle("Series");
        chart->Series(0)->SetMarksVisible(true);
        // Sizes with halves when grown by 1.5: 9 -> 13.5, 11 -> 16.5, 7 -> 10.5.
        const std::vector<int> sizes = {9, 11, 7, 13, 11, 9, 7, 9, 7, 11, 9, 7};
        std::vector<TvbkChartFont*> fonts = chart->Fonts();
        for (std::size_t i = 0; i < fonts.size(); ++i) {
            // The sizes start over when the list is longer than the twelve given: with 14 fonts
            // the last two get 9 and 11 again.
            fonts[i]->SetSize(sizes[i % sizes.size()]);
        }
        // Shown at once, so that the layout has given the chart its geometry and the chart counts
        // as visible before a test notes its state.
        host.show();
    }
    QWidget host;
    TvbkChart* chart = nullptr;
};

}  // namespace

// The line's leftmost pixel: where the axes begin.
int LineLeft(const QImage& Image, TColor Color)
{
    const QRgb wanted = vbkToQColor(Color).rgb();
    const QImage image = Image.convertToFormat(QImage::Format_RGB32);
    int left = image.width();
    for (int y = 0; y < image.height(); ++y) {
        // Each row is searched only as far as the best column found so far. If the colour does not
        // occur at all, the result is the image's width.
        for (int x = 0; x < left; ++x) {
            if (image.pixel(x, y) == wanted) {
                left = x;
            }
        }
    }
    return left;
}

TEST(ReportChart, ChartToBitmapDrawsAtPrintSizeAndPutsEverythingBack)
{
    TDoubleResolutionPrinter printer;
    // Declared after the printer it refers to, so it is destroyed before it, and in force before
    // the first ChartToBitmap.
    plottest::TScopedPrinter scope(printer.printer);
    TChartHost host;
    TvbkChart& chart = *host.chart;
    auto* layout = static_cast<QVBoxLayout*>(host.host.layout());
    const QRect geometry = chart.geometry();
    const std::vector<TvbkChartFont*> fonts = chart.Fonts();
    // Axes, titles, legend and the two series' marks.
    ASSERT_EQ(fonts.size(), 14u);
    const std::vector<int> before = Sizes(fonts);

    // Half the printer's dots are the sheet in panel pixels, the resolutions being 2 to 1. The
    // bitmap takes 0.8 of that width and 0.6 of that height: 1587 dots give 793.5 pixels, and 0.8
    // of them, 634.8, rounds to 635.
    const double paperW = printer.printer.PhysW / 2.0;
    const double paperH = printer.printer.PhysH / 2.0;
    const QSize panelSize(RoundHalfEven(0.8 * paperW), RoundHalfEven(0.6 * paperH));

    QImage plain;
    // Drawn without the larger fonts first, as the measure for the second bitmap. Both have the
    // same size, so a difference in where the lines begin comes from the fonts.
    ChartToBitmap(chart, plain, false);
    EXPECT_EQ(plain.size(), panelSize);
    QImage scaled;
    ChartToBitmap(chart, scaled, true);
    EXPECT_EQ(scaled.size(), panelSize);
    EXPECT_EQ(scaled.format(), QImage::Format_ARGB32);
    EXPECT_GT(CountColor(scaled, chart.Series(0)->Color()), 100);
    // Larger labels and titles on the left: the axes start further right.
    EXPECT_GT(LineLeft(scaled, chart.Series(0)->Color()), LineLeft(plain, chart.Series(0)->Color()) + 3);

    // Back in its place: parent, cell of the layout with its stretch,
    // geometry, shown; every size as before.
    EXPECT_EQ(chart.parentWidget(), &host.host);
    EXPECT_EQ(layout->indexOf(&chart), 1);
    EXPECT_EQ(layout->stretch(1), 2);
    EXPECT_EQ(chart.geometry(), geometry);
    EXPECT_TRUE(chart.isVisible());
    EXPECT_EQ(Sizes(fonts), before);
    EXPECT_TRUE(host.host.findChildren<TvbkCanvasPanel*>().isEmpty());
}

TEST(ReportChart, ChartToBitmapDrawsWithEveryFontAHalfLargerAndTheLegendAtTheBottom)
{
    TDoubleResolutionPrinter printer;
    plottest::TScopedPrinter scope(printer.printer);
    TChartHost host;
    TvbkChart& chart = *host.chart;
    // Neither the side used for the drawing nor the right side a chart has by default: a legend
    // that is moved, and one merely reset to the default afterwards, would both show.
    chart.SetLegendAlignment(claLeft);
    const std::vector<TvbkChartFont*> fonts = chart.Fonts();
    const std::vector<int> before = Sizes(fonts);
    std::vector<int> expected;
    for (int size : before) {
        expected.push_back(RoundHalfEven(size * 1.5));
    }
    // 9 x 1.5 = 13.5 gives 14, 11 x 1.5 = 16.5 gives 16, 7 x 1.5 = 10.5 gives 10.
    ASSERT_EQ(before[0], 9);
    EXPECT_EQ(expected[0], 14);
    ASSERT_EQ(before[1], 11);
    EXPECT_EQ(expected[1], 16);
    EXPECT_EQ(expected[2], 10);

    // What the chart holds while it draws.
    struct TSeen {
        std::vector<int> Sizes;
        TvbkChartLegendAlignment Legend;
        QWidget* Parent;
        QSize Size;
    };
    std::vector<TSeen> seen;
    chart.OnBeforeDrawChart = [&](TvbkChart* Sender) {
        seen.push_back({Sizes(Sender->Fonts()), Sender->LegendAlignment(), Sender->parentWidget(), Sender->size()});
    };
    QImage bitmap;
    ChartToBitmap(chart, bitmap, true);
    // One entry means one drawing: the chart is not painted a first time with the old sizes or the
    // old legend.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Sizes, expected);
    EXPECT_EQ(seen[0].Legend, claBottom);
    EXPECT_NE(seen[0].Parent, &host.host);
    EXPECT_EQ(seen[0].Size, bitmap.size());
    testsupport::SaveScreenshot(bitmap, "bitmap");
    // The legend's entries in the lower part of the picture.
    const QRect bottomRows(0, bitmap.height() * 3 / 4, bitmap.width(), bitmap.height() / 4);
    EXPECT_GT(CountColor(bitmap.copy(bottomRows), chart.Series(1)->Color()), 20);
    EXPECT_EQ(Sizes(fonts), before);
    EXPECT_EQ(chart.LegendAlignment(), claLeft);

    // Without ScaleFonts the sizes stay during the drawing too.
    seen.clear();
    ChartToBitmap(chart, bitmap, false);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Sizes, before);
    EXPECT_EQ(seen[0].Legend, claBottom);

    // A drawing that raises: the error reaches the caller, and parent,
    // place, legend and every size are back.
    auto* layout = static_cast<QVBoxLayout*>(host.host.layout());
    const QRect geometry = chart.geometry();
    // The event comes when the fonts are already enlarged, the legend moved and the chart under
    // another parent, as the entries above show. An error raised here therefore leaves
    // ChartToBitmap at the point where the most has to be put back.
    chart.OnBeforeDrawChart = [](TvbkChart*) { throw EvbkChartError("Out of memory for the picture"); };
    EXPECT_THROW(ChartToBitmap(chart, bitmap, true), EvbkChartError);
    EXPECT_EQ(chart.parentWidget(), &host.host);
    EXPECT_EQ(layout->indexOf(&chart), 1);
    EXPECT_EQ(chart.geometry(), geometry);
    EXPECT_EQ(chart.LegendAlignment(), claLeft);
    EXPECT_EQ(Sizes(fonts), before);
    EXPECT_TRUE(host.host.findChildren<TvbkCanvasPanel*>().isEmpty());
}

TEST(ReportChart, TheChartItemDrawsWithoutTheCursorAndSwitchesItOnAgain)
{
    TvbkChart chart;
    chart.resize(500, 300);
    FillChart(chart);
    TvbkChartCursor* cursor = chart.AddCursor();
    cursor->SetColor(clFuchsia);
    cursor->SetXValue(6);
    // Shows first that the cursor is visible in an ordinary image of the chart; without this the
    // count of 0 below would prove nothing.
    ASSERT_GT(CountColor(chart.ToImage(chart.size()), clFuchsia), 50);
    // Starts as true, so the check for false also proves that the event was called.
    bool activeWhileDrawn = true;
    chart.OnBeforeDrawChart = [&](TvbkChart* Sender) { activeWhileDrawn = Sender->Cursor(0)->Active(); };

    for (const bool activeBefore : {true, false}) {
        cursor->SetActive(activeBefore);
        TvbkReport report;
        TReportPageHandler handler(report);
        handler.InitFirstPage();
        TReportChartItem item;
        item.Chart = &chart;
        item.AddToPage(handler);
        const std::vector<const TvbkPictureView*> pictures = Pictures(report.Pages(0));
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_FALSE(activeWhileDrawn);
        EXPECT_EQ(CountColor(pictures[0]->Picture, clFuchsia), 0);
        EXPECT_GT(CountColor(pictures[0]->Picture, chart.Series(0)->Color()), 50);
        // On again, also when it was off before.
        EXPECT_TRUE(cursor->Active()) << activeBefore;
    }
    // The legend is not moved for the chart item.
    TvbkChartLegendAlignment legend = claTop;
    chart.OnBeforeDrawChart = [&](TvbkChart* Sender) { legend = Sender->LegendAlignment(); };
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.InitFirstPage();
    TReportChartItem item;
    item.Chart = &chart;
    item.AddToPage(handler);
    EXPECT_EQ(legend, claRight);
}

TEST(ReportChart, FontSaverRoundsHalvesToEvenAndPutsTheSizeBack)
{
    TvbkChart chart;
    TvbkChartFont& font = chart.LeftAxis().LabelsFont();
    struct Case {
        int Size;
        double Scale;
        int Scaled;
    };
    // The first two products, 13.5 and 16.5, lie halfway and go to the even neighbour, one up and
    // one down. 10 x 1.32 = 13.2 is rounded the ordinary way, and a scale of 1 must leave the size
    // alone.
    for (const Case c : {Case{9, 1.5, 14}, Case{11, 1.5, 16}, Case{10, 1.32, 13}, Case{8, 1.0, 8}}) {
        font.SetSize(c.Size);
        {
            // The saver enlarges the font when it is made and puts the old size back when it is
            // destroyed, so the end of this inner block is what the last check depends on.
            TFontSaver saver(font, c.Scale);
            EXPECT_EQ(saver.OldSize, c.Size);
            EXPECT_EQ(font.Size(), c.Scaled) << c.Size << " x " << c.Scale;
        }
        EXPECT_EQ(font.Size(), c.Size);
    }
}

TEST(ReportChart, ALandscapePageNearlyFullGivesTheChartTheNextPage)
{
    TvbkChart chart;
    FillChart(chart);
    TvbkReport report;
    TReportPageHandler handler(report);
    handler.AddPage(true, porLandscape);
    // Leaves 60 units at the bottom of the page, too few for a chart that would otherwise simply
    // take whatever room is left.
    handler.IncY(handler.YBottom() - 60);
    TReportChartItem item;
    item.Chart = &chart;
    item.AddToPage(handler);
    ASSERT_EQ(report.PageCount(), 2);
    EXPECT_TRUE(Pictures(report.Pages(0)).empty());
    const std::vector<const TvbkPictureView*> pictures = Pictures(report.Pages(1));
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(pictures[0]->Top, 0);
    // On the new page the whole height is free: less the 5 mm kept below the chart, rounded, and
    // less the 2 units by which the view is smaller.
    EXPECT_DOUBLE_EQ(pictures[0]->Height, RoundHalfEven(handler.PageMeasures().ClientHeight - MmToUnits(5)) - 2);
}
