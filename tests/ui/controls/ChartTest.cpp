// The chart control: series points and titles read back, axis titles and
// ranges (fixed and automatic), the refused ranges, a year of one-minute
// points in one call, and line pixels in the rendered picture and in the
// painted widget.
#include "CvbkChart.h"

#include "QtTestSupport.h"
#include "UvbkPlatformColors.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// A daily profile of 24 hourly values and the first value of the next day
// at 86400 s, as the profile editor draws it.
struct DayProfile {
    DayProfile()
    {
        for (int i = 0; i <= 24; ++i) {
            x.push_back(i * 3600.0);
            y.push_back(i == 24 ? 40.0 : 40.0 + 2.5 * i);
        }
    }
    std::vector<double> x;
    std::vector<double> y;
};

// The pixels of one colour; their leftmost and rightmost column.
struct ColorPixels {
    int count = 0;
    int left = std::numeric_limits<int>::max();
    int right = -1;
    int top = std::numeric_limits<int>::max();
    int bottom = -1;
};

ColorPixels FindColor(const QImage& Image, TColor Color)
{
    const QRgb wanted = vbkToQColor(Color).rgb();
    ColorPixels found;
    const QImage image = Image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == wanted) {
                ++found.count;
                found.left = std::min(found.left, x);
                found.right = std::max(found.right, x);
                found.top = std::min(found.top, y);
                found.bottom = std::max(found.bottom, y);
            }
        }
    }
    return found;
}

}  // namespace

TEST(Chart, StepSeriesReadsBackItsPointsAndTitle)
{
    TvbkChart chart;
    const DayProfile day;
    TvbkChartSeries* series = chart.AddSeries(cskStepLine, "Profile value");
    series->SetPoints(day.x, day.y);

    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.Series(0), series);
    EXPECT_EQ(series->Title(), "Profile value");
    EXPECT_EQ(series->Kind(), cskStepLine);
    ASSERT_EQ(series->Count(), 25);
    EXPECT_EQ(series->XValues(), day.x);
    EXPECT_EQ(series->YValues(), day.y);
    EXPECT_EQ(series->XValue(24), 86400.0);
    EXPECT_EQ(series->YValue(24), 40.0);
    EXPECT_EQ(series->YValue(3), 47.5);

    series->SetTitle("Total plot");
    EXPECT_EQ(series->Title(), "Total plot");
    series->Clear();
    EXPECT_EQ(series->Count(), 0);
    series->AddXY(0.0, 1.0);
    series->AddXY(60.0, 2.0);
    EXPECT_EQ(series->XValues(), (std::vector<double>{0.0, 60.0}));
    EXPECT_EQ(series->YValues(), (std::vector<double>{1.0, 2.0}));
}

TEST(Chart, PointsOutOfOrderAreSortedByTimeAndEqualTimesKeepTheirOrder)
{
    TvbkChart chart;
    TvbkChartSeries* series = chart.AddSeries(cskLine, "Load");
    series->SetPoints({20.0, 0.0, 10.0, 10.0, 5.0}, {4.0, 1.0, 2.0, 3.0, 9.0});
    EXPECT_EQ(series->XValues(), (std::vector<double>{0.0, 5.0, 10.0, 10.0, 20.0}));
    EXPECT_EQ(series->YValues(), (std::vector<double>{1.0, 9.0, 2.0, 3.0, 4.0}));
    series->AddXY(10.0, 7.0);
    EXPECT_EQ(series->YValues(), (std::vector<double>{1.0, 9.0, 2.0, 3.0, 7.0, 4.0}));
}

TEST(Chart, WrongPointListsAndIndicesRaiseAndKeepThePoints)
{
    TvbkChart chart;
    TvbkChart other;
    const DayProfile day;
    TvbkChartSeries* series = chart.AddSeries(cskStepLine, "Profile value");
    series->SetPoints(day.x, day.y);

    EXPECT_THROW(series->SetPoints({0.0, 1.0}, {1.0}), EvbkChartError);
    EXPECT_EQ(series->Count(), 25);
    EXPECT_EQ(series->YValues(), day.y);
    EXPECT_THROW(series->XValue(25), EvbkChartError);
    EXPECT_THROW(series->YValue(-1), EvbkChartError);
    EXPECT_THROW(chart.Series(1), EvbkChartError);
    EXPECT_THROW(other.RemoveSeries(series), EvbkChartError);
    EXPECT_EQ(chart.SeriesCount(), 1);

    chart.RemoveSeries(series);
    EXPECT_EQ(chart.SeriesCount(), 0);
}

TEST(Chart, AxisTitlesAndRangesReadBack)
{
    TvbkChart chart;
    const DayProfile day;
    chart.AddSeries(cskStepLine, "Profile value")->SetPoints(day.x, day.y);

    // Automatic ends follow the visible series.
    EXPECT_TRUE(chart.BottomAxis().Automatic());
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0.0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 86400.0);
    EXPECT_EQ(chart.LeftAxis().Minimum(), 40.0);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 97.5);

    chart.BottomAxis().SetTitle("Time [s]");
    chart.BottomAxis().SetMinMax(0.0, 86400.0);
    chart.LeftAxis().SetTitle("Profile value [%]");
    EXPECT_EQ(chart.BottomAxis().Title(), "Time [s]");
    EXPECT_EQ(chart.LeftAxis().Title(), "Profile value [%]");
    EXPECT_FALSE(chart.BottomAxis().Automatic());
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0.0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 86400.0);

    // A fixed maximum leaves the minimum to the data; a preview of a week
    // keeps its range when the points change.
    chart.BottomAxis().SetAutomatic(true);
    chart.BottomAxis().SetMaximum(604800.0);
    EXPECT_TRUE(chart.BottomAxis().AutomaticMinimum());
    EXPECT_FALSE(chart.BottomAxis().AutomaticMaximum());
    chart.Series(0)->SetPoints({3600.0, 7200.0}, {1.0, 2.0});
    EXPECT_EQ(chart.BottomAxis().Minimum(), 3600.0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 604800.0);

    // A hidden series does not count; without points the range is 0 to 1,
    // a single value gets room around it.
    chart.Series(0)->SetVisible(false);
    EXPECT_EQ(chart.LeftAxis().Minimum(), 0.0);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 1.0);
    chart.AddSeries(cskLine, "Constant")->SetPoints({0.0, 10.0}, {5.0, 5.0});
    EXPECT_LT(chart.LeftAxis().Minimum(), 5.0);
    EXPECT_GT(chart.LeftAxis().Maximum(), 5.0);

    // Fixing the automatic ends keeps the range drawn now.
    chart.LeftAxis().SetAutomatic(false);
    chart.Series(1)->SetPoints({0.0, 10.0}, {50.0, 60.0});
    EXPECT_LT(chart.LeftAxis().Maximum(), 6.0);
}

TEST(Chart, MinimumAboveMaximumRaisesAndKeepsTheRange)
{
    struct Case {
        std::string name;
        std::function<void(TvbkChartAxis&)> change;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        {"minimum above the maximum", [](TvbkChartAxis& A) { A.SetMinimum(86400.5); }},
        {"maximum below the minimum", [](TvbkChartAxis& A) { A.SetMaximum(-1.0); }},
        {"both, crossed", [](TvbkChartAxis& A) { A.SetMinMax(100.0, 50.0); }},
        {"not a number", [nan](TvbkChartAxis& A) { A.SetMinimum(nan); }},
        {"infinite", [](TvbkChartAxis& A) { A.SetMaximum(std::numeric_limits<double>::infinity()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TvbkChart chart;
        chart.BottomAxis().SetMinMax(0.0, 86400.0);
        EXPECT_THROW(c.change(chart.BottomAxis()), EvbkChartError);
        EXPECT_EQ(chart.BottomAxis().Minimum(), 0.0);
        EXPECT_EQ(chart.BottomAxis().Maximum(), 86400.0);
        EXPECT_FALSE(chart.BottomAxis().AutomaticMinimum());
        EXPECT_FALSE(chart.BottomAxis().AutomaticMaximum());
    }

    // Equal ends are a range of one value.
    TvbkChart chart;
    chart.LeftAxis().SetMinMax(3.0, 3.0);
    chart.LeftAxis().SetMinimum(3.0);
    EXPECT_EQ(chart.LeftAxis().Minimum(), 3.0);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 3.0);
    EXPECT_FALSE(chart.ToImage(QSize(100, 80)).isNull());
}

TEST(Chart, AYearOfMinutesIsSetInOneCall)
{
    constexpr int count = 525600;
    std::vector<double> x(count);
    std::vector<double> y(count);
    for (int i = 0; i < count; ++i) {
        x[static_cast<std::size_t>(i)] = i * 60.0;
        y[static_cast<std::size_t>(i)] = 50.0 + 40.0 * std::sin(i * 2.0e-4);
    }
    TvbkChart chart;
    TvbkChartSeries* series = chart.AddSeries(cskStepLine, "Profile value");
    series->SetColor(clRed);
    series->SetPoints(x, y);
    ASSERT_EQ(series->Count(), count);
    EXPECT_EQ(series->XValue(count - 1), (count - 1) * 60.0);
    EXPECT_EQ(series->YValue(count - 1), y.back());
    EXPECT_EQ(chart.BottomAxis().Maximum(), (count - 1) * 60.0);
    EXPECT_GT(FindColor(chart.ToImage(QSize(400, 300)), clRed).count, 100);
}

TEST(Chart, RenderedPictureHasTheLinePixels)
{
    TvbkChart chart;
    chart.BottomAxis().SetTitle("Time [s]");
    chart.BottomAxis().SetMinMax(0.0, 86400.0);
    chart.LeftAxis().SetTitle("Profile value [%]");
    chart.LeftAxis().SetMinMax(0.0, 100.0);
    TvbkChartSeries* series = chart.AddSeries(cskStepLine, "Profile value");
    series->SetColor(clRed);
    // 20 % through the night, 80 % from 6 h to 18 h.
    series->SetPoints({0.0, 21600.0, 64800.0, 86400.0}, {20.0, 80.0, 20.0, 20.0});

    const QImage image = chart.ToImage(QSize(600, 400));
    EXPECT_EQ(image.size(), QSize(600, 400));
    const ColorPixels line = FindColor(image, clRed);
    ASSERT_GT(line.count, 0);
    // The curve spans the plot from 0 to 86400 s and the step climbs from
    // 20 % to 80 %: most of the picture's width and more than half its
    // height of the plot.
    EXPECT_GT(line.right - line.left, 600 * 3 / 4);
    EXPECT_GT(line.bottom - line.top, 400 / 2);
    // Only the two horizontal values are long rows of red.
    int longRows = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < rgb.height(); ++row) {
        int run = 0;
        for (int col = 0; col < rgb.width(); ++col) {
            run += rgb.pixel(col, row) == vbkToQColor(clRed).rgb() ? 1 : 0;
        }
        longRows += run > 150 ? 1 : 0;
    }
    EXPECT_GE(longRows, 2);
    EXPECT_LE(longRows, 4);

    series->SetVisible(false);
    EXPECT_EQ(FindColor(chart.ToImage(QSize(600, 400)), clRed).count, 0);
}

TEST(Chart, PaintedWidgetShowsTheSeriesAfterEachChange)
{
    TvbkChart chart;
    chart.resize(520, 340);
    chart.BottomAxis().SetTitle("Time [s]");
    chart.BottomAxis().SetMinMax(0.0, 86400.0);
    chart.LeftAxis().SetTitle("Profile value [%]");
    const DayProfile day;
    TvbkChartSeries* first = chart.AddSeries(cskStepLine, "Profile value");
    first->SetPoints(day.x, day.y);
    TvbkChartSeries* second = chart.AddSeries(cskLine, "Total plot");
    EXPECT_NE(first->Color(), second->Color());
    second->SetPoints({0.0, 86400.0}, {45.0, 90.0});

    const QImage painted = chart.grab().toImage();
    EXPECT_GT(FindColor(painted, first->Color()).count, 100);
    EXPECT_GT(FindColor(painted, second->Color()).count, 100);
    testsupport::SaveScreenshot(chart, "day");
    // The first hour, at the smallest value of the automatic range, is drawn
    // over the bottom axis line: nothing but white lies below it.
    const ColorPixels line = FindColor(painted, first->Color());
    const QImage rgb = painted.convertToFormat(QImage::Format_RGB32);
    const int column = line.left + 5;
    ASSERT_EQ(rgb.pixel(column, line.bottom), vbkToQColor(first->Color()).rgb());
    for (int row = line.bottom + 1; row < rgb.height(); ++row) {
        EXPECT_EQ(rgb.pixel(column, row), qRgb(255, 255, 255)) << row;
    }

    // A change after a paint shows at the next paint.
    const TColor firstColor = first->Color();
    second->Clear();
    EXPECT_EQ(FindColor(chart.grab().toImage(), second->Color()).count, 0);
    chart.ClearSeries();
    EXPECT_EQ(FindColor(chart.grab().toImage(), firstColor).count, 0);
}
