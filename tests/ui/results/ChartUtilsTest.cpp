// The chart routines of the result views: an axis fitted to its active
// curves, and the page-size copy of a chart with fake printers of 600 and
// 300 dpi and without any printer, its fonts enlarged for the copy and
// everything back in place afterwards, also when the copy fails.
#include "CvbkChart.h"
#include "vbkChartUtils.h"
#include "vbkGrphUtil.h"
#include "vbkMath.h"

#include "../plot/PlotTestSupport.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include <cstdint>
#include <stdexcept>

namespace {

// Printer pixels in pixels of the screen, rounded.
int RoundHalfEvenSize(std::int32_t PrinterPixels, double Ratio)
{
    // The ratio is printer dpi over the 96 dpi of the screen. An A4 width of 4960 pixels at 600
    // dpi gives 4960 / 6.25 = 793.6, so 794.
    return RoundHalfEven(PrinterPixels / Ratio);
}

TEST(ChartUtils, ScaleAxisToSeriesRoundsTheActiveCurvesOfThatAxis)
{
    // The switched-off curve reaches from -500 to 900 and the right one from 100 to 400. Either of
    // them would widen the fitted range visibly if it were counted for the left axis. The offsets
    // 7 and 3 are set so that their reset to 0 can be seen.
    TvbkChart chart;
    TvbkChartSeries* left = chart.AddSeries(cskLine, "Left");
    left->SetPoints({0.0, 1.0, 2.0}, {-3.2, 7.9, 1.0});
    TvbkChartSeries* off = chart.AddSeries(cskLine, "Switched off");
    off->SetPoints({0.0, 1.0}, {-500.0, 900.0});
    off->SetActive(false);
    TvbkChartSeries* right = chart.AddSeries(cskLine, "Right");
    right->SetVertAxis(cvaRight);
    right->SetPoints({0.0, 1.0}, {100.0, 400.0});
    chart.LeftAxis().SetMinimumOffset(7);
    chart.LeftAxis().SetMaximumOffset(3);

    // NiceAxisScale changes its arguments in place: min and max go in as the range of the left
    // curve and come out as the rounded ends that the axis has to show.
    double min = -3.2;
    double max = 7.9;
    double step = 0.0;
    std::int32_t steps = 0, minor = 0, decimals = 0;
    NiceAxisScale(min, max, step, steps, minor, decimals, true);
    ScaleAxisToSeries(chart, true);
    const TvbkChartAxis& axis = chart.LeftAxis();
    EXPECT_FALSE(axis.Automatic());
    EXPECT_EQ(axis.Minimum(), min);
    EXPECT_EQ(axis.Maximum(), max);
    EXPECT_EQ(axis.Increment(), step);
    EXPECT_LE(axis.Minimum(), -3.2);
    EXPECT_GE(axis.Maximum(), 7.9);
    EXPECT_EQ(axis.MinimumOffset(), 0);
    EXPECT_EQ(axis.MaximumOffset(), 0);
    // The right axis stayed as it was.
    EXPECT_TRUE(chart.RightAxis().Automatic());

    // Without any active curve: still a range.
    left->SetActive(false);
    // With the left and right curves off too, no curve is active on either axis. The range still
    // needs a minimum below its maximum and an increment above 0.
    right->SetActive(false);
    ScaleAxisToSeries(chart, false);
    EXPECT_LT(chart.RightAxis().Minimum(), chart.RightAxis().Maximum());
    EXPECT_GT(chart.RightAxis().Increment(), 0.0);
    ScaleAxisToSeries(chart, true);
    EXPECT_LT(chart.LeftAxis().Minimum(), chart.LeftAxis().Maximum());
}

// A chart in a frame's layout, its fonts 8 pt.
class PageSizeCopy : public ::testing::Test {
protected:
    // The chart stands between two other widgets, at layout index 1, so a chart that was merely
    // appended again at the end would be noticed. Geometry is read after show(), when the layout
    // has placed the chart.
    PageSizeCopy()
    {
        auto* layout = new QVBoxLayout(&Frame);
        Before = new QWidget(&Frame);
        layout->addWidget(Before);
        Chart = new TvbkChart(&Frame);
        layout->addWidget(Chart);
        layout->addWidget(new QWidget(&Frame));
        Chart->SetLegendVisible(true);
        Chart->SetTitle("Energy");
        Chart->AddSeries(cskBar, "S1 Compressor")->AddXY(0, 10.0, "Jan");
        Frame.resize(500, 400);
        Frame.show();
        Geometry = Chart->geometry();
        Printer.Orient = poPortrait;
    }

    // Compares the chart with the state the constructor recorded: parent, layout place, geometry
    // and font sizes. The page panel has to be gone from the frame, and the printer's orientation
    // must not have been written even once, although the copy is a landscape page.
    void ExpectAsBefore()
    {
        EXPECT_EQ(Chart->parentWidget(), &Frame);
        EXPECT_EQ(Frame.layout()->indexOf(Chart), 1);
        EXPECT_TRUE(Chart->isVisible());
        EXPECT_EQ(Chart->geometry(), Geometry);
        EXPECT_EQ(Chart->LeftAxis().LabelsFont().Size(), 8);
        EXPECT_EQ(Chart->BottomAxis().TitleFont().Size(), 8);
        EXPECT_EQ(Chart->LegendFont().Size(), 8);
        EXPECT_EQ(Chart->TitleFont().Size(), 10);
        EXPECT_EQ(Frame.findChild<QWidget*>(QStringLiteral("PageSizePanel")), nullptr);
        EXPECT_EQ(Printer.Orient, poPortrait);
        EXPECT_EQ(Printer.OrientationWrites, 0);
    }

    QWidget Frame;
    QWidget* Before = nullptr;
    TvbkChart* Chart = nullptr;
    QRect Geometry;
    plottest::TFakePrinter Printer;
};

TEST_F(PageSizeCopy, FontsGrowByTheInverseResolutionRatioForTheCopy)
{
    // The sizes are rounded products: at 600 dpi 8 x 1.16 = 9.28 gives 9 and 10 x 1.16 = 11.6
    // gives 12; at 300 dpi 8 x 1.32 = 10.56 gives 11 and 10 x 1.32 = 13.2 gives 13.
    struct Case {
        std::int32_t Dpi;
        double Ratio;
        int Labels;  // the 8 pt fonts during the copy
        int Title;   // the 10 pt title
    };
    // 1/6.25 + 1 = 1.16 and 1/3.125 + 1 = 1.32.
    for (const Case c : {Case{600, 6.25, 9, 12}, Case{300, 3.125, 11, 13}}) {
        Printer.DpiX = Printer.DpiY = c.Dpi;
        Printer.PhysW = 210 * c.Dpi * 10 / 254;
        Printer.PhysH = 297 * c.Dpi * 10 / 254;
        plottest::TScopedPrinter scoped(Printer);
        EXPECT_DOUBLE_EQ(BeginPageSizeChart(*Chart), c.Ratio);
        // Inside the hidden panel of a landscape page.
        QWidget* panel = Chart->parentWidget();
        EXPECT_EQ(panel->objectName(), "PageSizePanel");
        EXPECT_FALSE(panel->isVisible());
        EXPECT_GT(panel->width(), panel->height());
        EXPECT_EQ(Chart->size(), panel->size());
        // A chart can be borrowed once at a time. The refused second call must leave the first
        // borrowing intact, because EndPageSizeChart still has to put the chart back.
        EXPECT_THROW(BeginPageSizeChart(*Chart), std::logic_error);
        EndPageSizeChart(*Chart);
        ExpectAsBefore();

        QImage copied;
        int labels = 0, legend = 0, title = 0;
        // The sink runs while the copy is under way, which is the moment to read the enlarged
        // fonts; after CopyChartPageSize they are back at 8 and 10 pt. The former sink is kept and
        // set again before the captured locals go.
        const TvbkChartPictureSink before = vbkSetChartPictureSink([&](const QImage& Picture) {
            copied = Picture;
            labels = Chart->LeftAxis().LabelsFont().Size();
            legend = Chart->LegendFont().Size();
            title = Chart->TitleFont().Size();
        });
        CopyChartPageSize(*Chart, true);
        vbkSetChartPictureSink(before);
        EXPECT_EQ(labels, c.Labels) << c.Dpi;
        EXPECT_EQ(legend, c.Labels) << c.Dpi;
        EXPECT_EQ(title, c.Title) << c.Dpi;
        // Height and width change places, since the fake printer's sizes are those of a portrait
        // sheet and the copy is landscape.
        EXPECT_EQ(copied.size(), QSize(RoundHalfEvenSize(Printer.PhysH, c.Ratio),
                                       RoundHalfEvenSize(Printer.PhysW, c.Ratio)));
        ExpectAsBefore();
    }
}

TEST_F(PageSizeCopy, WithoutPrinterTheCopyIsALandscapeA4PageOnTheScreen)
{
    Printer.Count = 0;
    Printer.Index = -1;
    Printer.DefaultIndex = -1;
    plottest::TScopedPrinter scoped(Printer);
    QImage copied;
    int labels = 0;
    const TvbkChartPictureSink before = vbkSetChartPictureSink([&](const QImage& Picture) {
        copied = Picture;
        labels = Chart->LeftAxis().LabelsFont().Size();
    });
    CopyChartPageSize(*Chart, false);
    vbkSetChartPictureSink(before);
    // The same size as the copies for the 600 and 300 dpi printers, for example 7015 / 6.25 =
    // 1122.4 and 4960 / 6.25 = 793.6.
    EXPECT_EQ(copied.size(), QSize(1122, 794));
    EXPECT_EQ(labels, 8);
    ExpectAsBefore();
}

TEST_F(PageSizeCopy, AFailingCopyLeavesEverythingAsBefore)
{
    Printer.DpiX = Printer.DpiY = 600;
    plottest::TScopedPrinter scoped(Printer);
    const TvbkChartPictureSink before =
        vbkSetChartPictureSink([](const QImage&) { throw std::runtime_error("clipboard refused"); });
    // The sink's exception has to reach the caller, and the chart must be back in its layout by
    // then.
    EXPECT_THROW(CopyChartPageSize(*Chart, true), std::runtime_error);
    vbkSetChartPictureSink(before);
    ExpectAsBefore();
    // The borrowing is over: the next copy works.
    int copies = 0;
    const TvbkChartPictureSink again = vbkSetChartPictureSink([&](const QImage&) { ++copies; });
    CopyChartPageSize(*Chart, true);
    vbkSetChartPictureSink(again);
    EXPECT_EQ(copies, 1);
    ExpectAsBefore();
}

}  // namespace
