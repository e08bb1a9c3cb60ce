// The chart control: series points and titles read back, axis titles and
// ranges (fixed and automatic), the refused ranges, a year of one-minute
// points in one call, and line pixels in the rendered picture and in the
// painted widget.
#include "CvbkChart.h"

#include "DvbkChartEditor.h"
#include "FormatDialogTestSupport.h"
#include "PdfTestSupport.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "TestSupport.h"
#include "UvbkPlatformColors.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// The widget the chart draws on and takes its mouse events.
QWidget* Surface(TvbkChart& Chart)
{
    return Chart.findChild<QWidget*>(QStringLiteral("ChartSurface"));
}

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

TEST(Chart, APointListHandedOverGivesTheSeriesOfTheSameValues)
{
    // The same points as value lists and as a list handed over, out of
    // order, with a marked gap and a value that is no number: sorted by
    // time (equal times in their order) and with the same gaps. A curve
    // keeps the order given. The list is left empty.
    const std::vector<double> x{20.0, 0.0, 10.0, 10.0, 5.0};
    const std::vector<double> y{4.0, 1.0, std::nan(""), 3.0, 9.0};
    TvbkChart chart;
    TvbkChartSeries* byValues = chart.AddSeries(cskLine, "Values");
    byValues->SetPoints(x, y);
    byValues->SetNull(4, true);
    for (TvbkChartSeriesKind kind : {cskLine, cskCurve}) {
        TvbkChartPoints points;
        for (std::size_t i = 0; i < x.size(); ++i)
            points.Add(x[i], y[i], i == 0);
        EXPECT_FALSE(points.Sorted());
        TvbkChartSeries* handed = chart.AddSeries(kind, "Handed over");
        handed->SetPoints(std::move(points));
        EXPECT_TRUE(points.empty());
        ASSERT_EQ(handed->Count(), 5);
        if (kind == cskCurve) {
            EXPECT_EQ(handed->XValues(), x);
            EXPECT_TRUE(handed->IsNull(0));
            EXPECT_TRUE(handed->IsNull(2));
            EXPECT_FALSE(handed->IsNull(4));
            continue;
        }
        EXPECT_EQ(handed->XValues(), byValues->XValues());
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(handed->IsNull(i), byValues->IsNull(i)) << i;
            if (!handed->IsNull(i)) {
                EXPECT_EQ(handed->YValue(i), byValues->YValue(i)) << i;
            }
        }
        EXPECT_EQ(handed->YValue(4), 4.0);
        EXPECT_EQ(handed->YValue(0), 1.0);
    }
    // A list in order says so.
    TvbkChartPoints ordered;
    ordered.Add(0.0, 1.0);
    ordered.Add(0.0, 2.0);
    ordered.Add(1.0, 3.0);
    EXPECT_TRUE(ordered.Sorted());
}

TEST(Chart, ClearedLongPointListsServeNewListsWhileTheStoreIsOpen)
{
    // A long series cleared while the store is open leaves its list to the
    // next list of about its length; the points written into it are those
    // written, nothing of the old ones. Short lists, lists far too long and
    // lists given while the store is closed are not kept; closing the store
    // empties it.
    ASSERT_FALSE(TvbkChartPointStore::IsOpen());
    const std::size_t n = 5 * TvbkChartPointStore::MinPoints;
    const auto fill = [](TvbkChartSeries* Series, std::size_t Count) {
        TvbkChartPoints points;
        points.Reserve(Count);
        for (std::size_t i = 0; i < Count; ++i)
            points.Add(static_cast<double>(i), 7.0);
        Series->SetPoints(std::move(points));
    };
    {
        TvbkChart chart;
        fill(chart.AddSeries(cskLine, "Closed"), n);
        chart.ClearSeries();
        EXPECT_EQ(TvbkChartPointStore::Count(), 0u);
    }
    {
        const TvbkChartPointStoreOpen open;
        EXPECT_TRUE(TvbkChartPointStore::IsOpen());
        {
            // A nested opening leaves the store open at its end.
            const TvbkChartPointStoreOpen nested;
        }
        EXPECT_TRUE(TvbkChartPointStore::IsOpen());
        TvbkChart chart;
        fill(chart.AddSeries(cskLine, "Long"), n);
        fill(chart.AddSeries(cskLine, "Short"), 10);
        chart.ClearSeries();
        EXPECT_EQ(TvbkChartPointStore::Count(), 1u);

        // Far shorter lists than the one kept do not take it.
        for (std::size_t shorter : {TvbkChartPointStore::MinPoints / 2, TvbkChartPointStore::MinPoints}) {
            TvbkChartPoints points;
            points.Reserve(shorter);
            EXPECT_EQ(TvbkChartPointStore::Count(), 1u) << shorter;
        }

        TvbkChartPoints points;
        points.Reserve(n - 100);
        EXPECT_EQ(TvbkChartPointStore::Count(), 0u);
        EXPECT_TRUE(points.empty());
        for (std::size_t i = 0; i < n - 100; ++i)
            points.Add(static_cast<double>(i), -static_cast<double>(i), i == 5);
        TvbkChartSeries* again = chart.AddSeries(cskLine, "Again");
        again->SetPoints(std::move(points));
        ASSERT_EQ(again->Count(), static_cast<int>(n - 100));
        for (int i : {0, 5, 6, static_cast<int>(n) - 101}) {
            EXPECT_EQ(again->XValue(i), i) << i;
            EXPECT_EQ(again->YValue(i), -i) << i;
            EXPECT_EQ(again->IsNull(i), i == 5) << i;
        }
        chart.ClearSeries();
        EXPECT_EQ(TvbkChartPointStore::Count(), 1u);
    }
    EXPECT_FALSE(TvbkChartPointStore::IsOpen());
    EXPECT_EQ(TvbkChartPointStore::Count(), 0u);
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

TEST(Chart, AGapPointKeepsItsValueAndBreaksTheLine)
{
    TvbkChart chart;
    chart.resize(500, 300);
    chart.BottomAxis().SetMinMax(0.0, 4.0);
    chart.LeftAxis().SetMinMax(0.0, 10.0);
    TvbkChartSeries* series = chart.AddSeries(cskLine, "Line");
    series->SetColor(clRed);
    series->SetPoints({0.0, 1.0, 2.0, 3.0, 4.0}, {5.0, 6.0, 5.0, 6.0, 5.0});
    series->SetNull(2, true);
    EXPECT_TRUE(series->IsNull(2));
    EXPECT_EQ(series->YValue(2), 5.0);
    EXPECT_FALSE(series->IsNull(1));
    EXPECT_EQ(series->Count(), 5);

    // Two segments: from point 0 to 1 and from 3 to 4, nothing between.
    const QImage image = chart.ToImage(chart.size()).convertToFormat(QImage::Format_RGB32);
    testsupport::SaveScreenshot(image, "gap");
    const QRgb red = vbkToQColor(clRed).rgb();
    const int left = chart.BottomAxis().CalcPosValue(1.0);
    const int right = chart.BottomAxis().CalcPosValue(3.0);
    ASSERT_LT(left + 10, right);
    const auto redInColumns = [&](int From, int To) {
        int count = 0;
        for (int x = From; x <= To; ++x) {
            for (int y = 0; y < image.height(); ++y) {
                count += image.pixel(x, y) == red ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_EQ(redInColumns(left + 2, right - 2), 0);
    EXPECT_GT(redInColumns(chart.BottomAxis().CalcPosValue(0.2), left - 2), 0);
    EXPECT_GT(redInColumns(right + 2, chart.BottomAxis().CalcPosValue(3.8)), 0);

    // Back to a point, the line is whole again.
    series->SetNull(2, false);
    const QImage whole = chart.ToImage(chart.size()).convertToFormat(QImage::Format_RGB32);
    int between = 0;
    for (int y = 0; y < whole.height(); ++y) {
        between += whole.pixel((left + right) / 2, y) == red ? 1 : 0;
    }
    EXPECT_GT(between, 0);

    // Values that are no numbers become gaps; the ranges skip them.
    series->AddXY(5.0, std::numeric_limits<double>::quiet_NaN());
    series->SetPoints({0.0, 1.0, 2.0}, {1.0, std::numeric_limits<double>::infinity(), 3.0});
    EXPECT_TRUE(series->IsNull(1));
    EXPECT_FALSE(series->IsNull(0));
    series->SetNull(1, false);
    EXPECT_TRUE(series->IsNull(1));
    chart.LeftAxis().SetAutomatic(true);
    EXPECT_EQ(chart.LeftAxis().Minimum(), 1.0);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 3.0);
    series->AddNullXY(3.0, 99.0, "kept");
    EXPECT_TRUE(series->IsNull(3));
    EXPECT_EQ(series->YValue(3), 99.0);
    EXPECT_EQ(series->Label(3), "kept");
    EXPECT_EQ(chart.LeftAxis().Maximum(), 3.0);
}

TEST(Chart, DateAxisLabelsItsTicksFromTheMinimum)
{
    TvbkChart chart;
    chart.resize(1200, 300);
    chart.AddSeries(cskLine, "Year")->SetPoints({vbkChartDay2007, vbkChartDay2007 + 365.0}, {0.0, 1.0});
    TvbkChartAxis& bottom = chart.BottomAxis();
    bottom.SetDateTime(true);
    bottom.SetMinMax(vbkChartDay2007, vbkChartDay2007 + 365.0);
    bottom.SetIncrement(30.0);
    std::vector<QString> labels = bottom.TickLabels();
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], "01-01");
    EXPECT_EQ(labels[1], "31-01");
    EXPECT_EQ(labels[2], "02-03");
    EXPECT_EQ(labels.size(), 13u);

    // One day in steps of two hours.
    bottom.SetMinMax(vbkChartDay2007, vbkChartDay2007 + 1.0);
    bottom.SetIncrement(1.0 / 12.0);
    labels = bottom.TickLabels();
    ASSERT_EQ(labels.size(), 13u);
    EXPECT_EQ(labels[0], "01-01 00:00");
    EXPECT_EQ(labels[1], "01-01 02:00");
    EXPECT_EQ(labels[12], "02-01 00:00");
    bottom.SetDateTimeFormat("dd-MM hh");
    EXPECT_EQ(bottom.TickLabels()[6], "01-01 12");

    // Bad increments raise and keep the increment.
    EXPECT_THROW(bottom.SetIncrement(-1.0), EvbkChartError);
    EXPECT_THROW(bottom.SetIncrement(std::numeric_limits<double>::infinity()), EvbkChartError);
    EXPECT_DOUBLE_EQ(bottom.Increment(), 1.0 / 12.0);
    EXPECT_THROW(bottom.SetMinimum(vbkChartDay2007 + 2.0), EvbkChartError);
    EXPECT_EQ(bottom.Minimum(), vbkChartDay2007);
    EXPECT_EQ(bottom.Maximum(), vbkChartDay2007 + 1.0);
}

TEST(Chart, AnIncrementWhoseLabelsWouldOverlapLabelsEveryNthTick)
{
    // A year by 30 days has 13 labels: room for all on a wide chart; a
    // narrow one or large labels keep every n-th, n as small as fits.
    TvbkChart chart;
    chart.AddSeries(cskLine, "Year")->SetPoints({vbkChartDay2007, vbkChartDay2007 + 365.0}, {0.0, 1.0});
    TvbkChartAxis& bottom = chart.BottomAxis();
    bottom.SetDateTime(true);
    bottom.SetMinMax(vbkChartDay2007, vbkChartDay2007 + 365.0);
    bottom.SetIncrement(30.0);
    struct TCase {
        int Width;
        int PointSize;
    };
    for (const TCase c : {TCase{1200, 8}, TCase{260, 8}, TCase{1200, 28}, TCase{120, 8}}) {
        SCOPED_TRACE(std::to_string(c.Width) + " px, " + std::to_string(c.PointSize) + " pt");
        chart.resize(c.Width, 300);
        bottom.LabelsFont().SetSize(c.PointSize);
        const std::vector<QString> labels = bottom.TickLabels();
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels[0], "01-01");
        const int left = bottom.CalcPosValue(vbkChartDay2007);
        const int right = bottom.CalcPosValue(vbkChartDay2007 + 365.0);
        const QFontMetricsF metrics(bottom.LabelsFont().Font());
        const double label = metrics.horizontalAdvance(QStringLiteral("00-00 "));
        const auto every = static_cast<std::size_t>(std::ceil(13.0 / static_cast<double>(labels.size())));
        // Every n-th label of the 13 (31-01 is the second, 02-03 the third).
        if (labels.size() > 1) {
            EXPECT_EQ(labels[1], every == 1 ? "31-01" : every == 2 ? "02-03" : labels[1]);
        }
        EXPECT_LE(static_cast<double>(labels.size()) * label, right - left + 1.0);
        if (labels.size() < 13) {
            // One label more would not fit.
            EXPECT_GT(std::ceil(13.0 / static_cast<double>(every - 1)) * label, right - left);
        }
        if (c.Width == 1200 && c.PointSize == 8) {
            EXPECT_EQ(labels.size(), 13u);
        } else {
            EXPECT_LT(labels.size(), 13u);
        }
    }
}

TEST(Chart, NumberAxisLabelsARoundedZeroAsZero)
{
    // -0.3 + 3 x 0.1 is 5.55e-17 in doubles; the axis must still read 0.
    TvbkChart chart;
    chart.resize(600, 400);
    chart.AddSeries(cskLine, "Line")->SetPoints({0.0, 1.0}, {-0.3, 0.3});
    TvbkChartAxis& left = chart.LeftAxis();
    left.SetMinMax(-0.3, 0.3);
    left.SetIncrement(0.1);
    const std::vector<QString> labels = left.TickLabels();
    ASSERT_GE(labels.size(), 6u);
    EXPECT_EQ(labels[0], "-0.3");
    EXPECT_EQ(labels[1], "-0.2");
    EXPECT_EQ(labels[3], "0");
    EXPECT_EQ(labels[5], "0.2");
}

TEST(Chart, ValuesAndPixelsMapBothWays)
{
    TvbkChart chart;
    chart.resize(600, 400);
    chart.BottomAxis().SetMinMax(0.0, 100.0);
    chart.LeftAxis().SetMinMax(-10.0, 10.0);
    chart.AddSeries(cskLine, "Line")->SetPoints({0.0, 100.0}, {-10.0, 10.0});
    const int x0 = chart.BottomAxis().CalcPosValue(0.0);
    const int x100 = chart.BottomAxis().CalcPosValue(100.0);
    const int y0 = chart.LeftAxis().CalcPosValue(-10.0);
    const int y10 = chart.LeftAxis().CalcPosValue(10.0);
    EXPECT_LT(x0, x100);
    EXPECT_GT(y0, y10);
    EXPECT_GT(x100 - x0, 400);
    EXPECT_NEAR(chart.BottomAxis().CalcPosPoint(chart.BottomAxis().CalcPosValue(37.0)), 37.0, 0.25);
    EXPECT_NEAR(chart.LeftAxis().CalcPosPoint(chart.LeftAxis().CalcPosValue(2.5)), 2.5, 0.1);
    // The offsets add pixels beyond the ends.
    chart.BottomAxis().SetMinimumOffset(20);
    EXPECT_NEAR(chart.BottomAxis().CalcPosValue(0.0) - x0, 20, 2);
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0.0);
}

TEST(Chart, PictureFilesOpen)
{
    testsupport::TempDir dir;
    TvbkChart chart;
    chart.SetTitle("Monthly energy");
    TvbkChartSeries* series = chart.AddSeries(cskLine, "Line");
    series->SetColor(clBlue);
    series->SetPoints({0.0, 1.0, 2.0}, {1.0, 3.0, 2.0});
    const auto png = dir / "chart.png";
    chart.SaveToPng(QString::fromStdString(png.string()), QSize(400, 300));
    const QImage read(QString::fromStdString(png.string()));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(400, 300));
    EXPECT_GT(FindColor(read, clBlue).count, 50);

    const auto pdf = dir / "chart.pdf";
    chart.SaveToPdf(QString::fromStdString(pdf.string()), QSize(400, 300));
    const std::string bytes = testsupport::ReadText(pdf);
    ASSERT_GT(bytes.size(), 100u);
    EXPECT_EQ(bytes.substr(0, 4), "%PDF");
    if (!testsupport::ToolPath("pdftoppm").isEmpty()) {
        const std::vector<QImage> pages = testsupport::RenderPdfPages(pdf, 96);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_NEAR(pages[0].width(), 400, 2);
        EXPECT_GT(FindColor(pages[0], clBlue).count, 20);
    }
    if (!testsupport::ToolPath("pdftotext").isEmpty()) {
        const std::vector<std::string> texts = testsupport::PdfPageTexts(pdf);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find("Monthly energy"), std::string::npos);
    }

    // Into a folder that does not exist: an error, no file.
    const auto missing = dir / "no such folder" / "chart";
    EXPECT_THROW(chart.SaveToPng(QString::fromStdString(missing.string() + ".png"), QSize(100, 80)),
                 EvbkChartError);
    EXPECT_THROW(chart.SaveToPdf(QString::fromStdString(missing.string() + ".pdf"), QSize(100, 80)),
                 EvbkChartError);
    EXPECT_FALSE(std::filesystem::exists(dir / "no such folder"));

    // Drawn onto a painter into a part of a picture.
    QImage canvas(300, 200, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        chart.Draw(painter, QRect(100, 50, 200, 150));
    }
    EXPECT_EQ(canvas.pixel(10, 10), qRgb(0, 0, 0));
    EXPECT_EQ(canvas.pixel(299, 199), qRgb(255, 255, 255));
}

TEST(Chart, BarsStandSideBySideByGroupAndStackInsideIt)
{
    TvbkChart chart;
    chart.resize(900, 400);
    std::vector<std::vector<TvbkChartSeries*>> groups(3);
    for (int g = 0; g < 3; ++g) {
        for (int part = 0; part < 3; ++part) {
            TvbkChartSeries* s = chart.AddSeries(cskBar, QStringLiteral("S%1 part %2").arg(g).arg(part));
            s->SetStackGroup(10 + g);
            s->SetStacked(true);
            for (int m = 0; m < 4; ++m) {
                s->AddXY(m, 100.0 + 10.0 * g + part + m, QStringLiteral("M%1").arg(m));
            }
            groups[static_cast<size_t>(g)].push_back(s);
        }
    }
    EXPECT_EQ(chart.BottomAxis().TickLabels(), (std::vector<QString>{"M0", "M1", "M2", "M3"}));
    // Stacked: the left axis reaches the highest stack.
    EXPECT_EQ(chart.LeftAxis().Minimum(), 0.0);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 3 * 123.0 + 3.0);
    for (int m = 0; m < 4; ++m) {
        double previousRight = -1;
        double width = -1;
        for (int g = 0; g < 3; ++g) {
            const auto& parts = groups[static_cast<size_t>(g)];
            const QRectF base = parts[0]->BarRect(m);
            EXPECT_GT(base.left(), previousRight) << m << " " << g;
            if (width < 0) {
                width = base.width();
            }
            for (int part = 0; part < 3; ++part) {
                const QRectF r = parts[static_cast<size_t>(part)]->BarRect(m);
                EXPECT_NEAR(r.width(), width, 1e-6);
                EXPECT_NEAR(r.left(), base.left(), 1e-6);
                EXPECT_GT(r.height(), 10);
                if (part > 0) {
                    // Its base on the top of the part below (one pixel
                    // above it, where the outline of the part below lies).
                    EXPECT_NEAR(r.bottom(), parts[static_cast<size_t>(part - 1)]->BarRect(m).top(), 1.0 + 1e-6);
                }
            }
            previousRight = base.right();
        }
        // The three stacks of a month lie around their category.
        const int category = chart.BottomAxis().CalcPosValue(m);
        EXPECT_LT(groups[0][0]->BarRect(m).right(), category);
        EXPECT_GT(groups[2][0]->BarRect(m).left(), category);
    }
    // A series switched off leaves the stack: the part above sits on the
    // part below it.
    groups[0][1]->SetActive(false);
    EXPECT_NEAR(groups[0][2]->BarRect(0).bottom(), groups[0][0]->BarRect(0).top(), 1.0 + 1e-6);
    EXPECT_TRUE(groups[0][1]->BarRect(0).isEmpty());
    EXPECT_THROW(groups[0][1]->SetKind(cskLine), EvbkChartError);
}

TEST(Chart, LegendCheckBoxesSwitchSeriesAndTheRightAxisShowsItsSeries)
{
    TvbkChart chart;
    chart.resize(700, 400);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    chart.SetLegendVisible(true);
    TvbkChartSeries* bars = chart.AddSeries(cskBar, "Compressor");
    bars->SetColor(clNavy);
    bars->AddXY(0, 5.0, "Jan");
    TvbkChartSeries* line = chart.AddSeries(cskLine, "Temperature");
    line->SetVertAxis(cvaRight);
    line->SetPenWidth(3);
    line->SetTag(-3);
    line->SetPoints({0.0, 1.0}, {10.0, 20.0});
    TvbkChartSeries* hidden = chart.AddSeries(cskLine, "Hidden");
    hidden->SetShowInLegend(false);
    EXPECT_EQ(chart.LegendSeries(), (std::vector<TvbkChartSeries*>{bars, line}));
    EXPECT_EQ(line->Tag(), -3);
    EXPECT_EQ(chart.RightAxis().Minimum(), 10.0);
    EXPECT_EQ(chart.RightAxis().Maximum(), 20.0);
    EXPECT_TRUE(chart.LegendItemRect(hidden).isEmpty());

    std::vector<TvbkChartSeries*> checked;
    chart.OnLegendCheck = [&](TvbkChart* Sender, TvbkChartSeries* Series) {
        EXPECT_EQ(Sender, &chart);
        checked.push_back(Series);
    };
    const QRect box = chart.LegendCheckBoxRect(line);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GT(box.left(), chart.BottomAxis().CalcPosValue(1.0));
    QTest::mouseClick(Surface(chart), Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_FALSE(line->Active());
    EXPECT_EQ(checked, std::vector<TvbkChartSeries*>{line});
    // Still listed, unchecked; the axis no longer follows it.
    EXPECT_EQ(chart.LegendSeries().size(), 2u);
    QTest::mouseClick(Surface(chart), Qt::LeftButton, Qt::NoModifier, chart.LegendCheckBoxRect(line).center());
    EXPECT_TRUE(line->Active());
    // A click beside the legend changes nothing.
    QTest::mouseClick(Surface(chart), Qt::LeftButton, Qt::NoModifier,
                      QPoint(chart.BottomAxis().CalcPosValue(0.5), chart.LeftAxis().CalcPosValue(2.0)));
    EXPECT_TRUE(bars->Active());
    EXPECT_EQ(checked.size(), 2u);

    // The annotation shows its text only while active.
    TvbkChartAnnotation* note = chart.AddAnnotation();
    note->SetText("Warnings:\nS1");
    EXPECT_TRUE(chart.AnnotationRect(note).isEmpty());
    note->SetActive(true);
    const QRect text = chart.AnnotationRect(note);
    EXPECT_GT(text.height(), 20);
    EXPECT_GE(text.left(), chart.BottomAxis().CalcPosValue(-0.5));
    testsupport::SaveScreenshot(chart, "legend");

    int doubleClicks = 0;
    chart.OnDblClick = [&](TvbkChart*) { ++doubleClicks; };
    QTest::mouseDClick(Surface(chart), Qt::LeftButton, Qt::NoModifier,
                       QPoint(chart.BottomAxis().CalcPosValue(0.5), chart.LeftAxis().CalcPosValue(2.0)));
    EXPECT_EQ(doubleClicks, 1);
}

TEST(Chart, FormatDialogTakesItsSettingsOverOnOK)
{
    TvbkChart chart;
    chart.SetLegendVisible(true);
    TvbkChartSeries* first = chart.AddSeries(cskLine, "First");
    first->SetPoints({0.0, 1.0}, {1.0, 2.0});
    TvbkChartSeries* second = chart.AddSeries(cskLine, "Second");
    const TColor secondColor = second->Color();
    int chosen = 0;
    const TvbkChartColorChooser before = vbkSetChartColorChooser([&](QWidget*, TColor& Color) {
        ++chosen;
        Color = clLime;
        return true;
    });
    {
        TvbkChartEditor editor(chart, false);
        EXPECT_EQ(editor.windowTitle(), "Format chart");
        // No printing asked: no "Print..." anywhere.
        EXPECT_EQ(editor.BtnPrint, nullptr);
        for (QPushButton* button : editor.findChildren<QPushButton*>()) {
            EXPECT_NE(button->text(), "Print...");
        }
        dialogtest::Open(editor);
        dialogtest::TypeOver(editor.EditTitle, "Energy");
        dialogtest::TypeOver(editor.Axes[1].EditTitle, "Energy [kWh]");
        dialogtest::Click(editor.Axes[1].CheckAutomatic);
        dialogtest::TypeOver(editor.Axes[1].EditMinimum, "0");
        dialogtest::TypeOver(editor.Axes[1].EditMaximum, "5,5");
        dialogtest::Click(editor.SeriesRows[0].BtnColor);
        dialogtest::Click(editor.SeriesRows[1].CheckActive);
        editor.SeriesRows[0].EditWidth->setValue(4);
        // Nothing reaches the chart before OK.
        EXPECT_EQ(first->Color(), chart.Series(0)->Color());
        EXPECT_NE(first->Color(), clLime);
        dialogtest::Click(editor.OKBtn);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    }
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(first->Color(), clLime);
    EXPECT_EQ(first->PenWidth(), 4);
    EXPECT_EQ(second->Color(), secondColor);
    EXPECT_FALSE(second->Active());
    EXPECT_EQ(chart.Title(), "Energy");
    EXPECT_EQ(chart.LeftAxis().Title(), "Energy [kWh]");
    EXPECT_FALSE(chart.LeftAxis().Automatic());
    EXPECT_EQ(chart.LeftAxis().Maximum(), 5.5);

    // A minimum above the maximum: the message, the dialog stays open and
    // the chart keeps its range.
    {
        TvbkChartEditor editor(chart, true);
        ASSERT_NE(editor.BtnPrint, nullptr);
        dialogtest::Open(editor);
        dialogtest::TypeOver(editor.Axes[1].EditMinimum, "9");
        testsupport::TestMessageRecorder recorder;
        dialogtest::Click(editor.OKBtn);
        EXPECT_EQ(recorder.Texts(TvbkMsgKind::mkError),
                  std::vector<std::string>{"The minimum of the left axis lies above its maximum"});
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(chart.LeftAxis().Minimum(), 0.0);
        dialogtest::Click(editor.CancelBtn);
    }
    EXPECT_EQ(chart.LeftAxis().Maximum(), 5.5);
    vbkSetChartColorChooser(before);
}

namespace {

// A chart of four line series over a day with a visible legend.
void FillFourSeries(TvbkChart& Chart)
{
    const char* titles[] = {"Compressor power", "Fans and pumps", "Auxiliary heater", "Cooling capacity"};
    for (int s = 0; s < 4; ++s) {
        TvbkChartSeries* series = Chart.AddSeries(cskLine, titles[s]);
        series->SetPoints({0.0, 12.0, 24.0}, {10.0 + s, 30.0 + 2 * s, 20.0 + s});
    }
    Chart.SetLegendVisible(true);
}

}  // namespace

TEST(Chart, LegendStandsOnEachSideAndWrapsItsEntriesAcrossThePlot)
{
    TvbkChart chart;
    chart.resize(640, 400);
    FillFourSeries(chart);
    EXPECT_EQ(chart.LegendAlignment(), claRight);
    const std::vector<TvbkChartSeries*> listed = chart.LegendSeries();
    ASSERT_EQ(listed.size(), 4u);

    // Right: one below the other, right of the plot's end.
    const int plotRight = chart.BottomAxis().CalcPosValue(24.0);
    int top = -1;
    for (TvbkChartSeries* series : listed) {
        const QRect item = chart.LegendItemRect(series);
        EXPECT_GT(item.left(), plotRight);
        EXPECT_GT(item.top(), top);
        top = item.top();
    }

    // Bottom: side by side below the plot, centred, the plot as wide as
    // the chart allows; the check boxes still work there.
    chart.SetLegendAlignment(claBottom);
    EXPECT_EQ(chart.LegendAlignment(), claBottom);
    EXPECT_GT(chart.BottomAxis().CalcPosValue(24.0), plotRight + 60);
    chart.resize(440, 400);
    const int plotBottom = chart.LeftAxis().CalcPosValue(chart.LeftAxis().Minimum());
    std::vector<QRect> items;
    for (TvbkChartSeries* series : listed) {
        items.push_back(chart.LegendItemRect(series));
        EXPECT_GT(items.back().top(), plotBottom + 10) << series->Title().toStdString();
        EXPECT_LE(items.back().bottom(), chart.height());
    }
    // 440 pixels hold two of these entries per row: two rows, entries of a
    // row left to right at one height.
    EXPECT_EQ(items[0].top(), items[1].top());
    EXPECT_LT(items[0].right(), items[1].left());
    EXPECT_GT(items[2].top(), items[0].top());
    EXPECT_EQ(items[2].left(), items[0].left());
    const int left = items[0].left();
    int right = 0;
    for (const QRect& item : items) {
        right = std::max(right, item.right());
    }
    EXPECT_NEAR((left + right) / 2.0, chart.width() / 2.0, 20.0);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    QTest::mouseClick(Surface(chart), Qt::LeftButton, Qt::NoModifier, chart.LegendCheckBoxRect(listed[2]).center());
    EXPECT_FALSE(listed[2]->Active());
    testsupport::SaveScreenshot(chart, "legend-bottom");

    // Wider: all four in one row.
    chart.resize(1400, 400);
    const int row = chart.LegendItemRect(listed[0]).top();
    for (TvbkChartSeries* series : listed) {
        EXPECT_EQ(chart.LegendItemRect(series).top(), row);
    }
    // A picture of another width wraps its own way: the series are drawn.
    EXPECT_GT(FindColor(chart.ToImage(QSize(500, 400)), listed[0]->Color()).count, 100);

    // Top: above the plot; left: left of the plot's start.
    chart.SetLegendAlignment(claTop);
    EXPECT_LT(chart.LegendItemRect(listed[0]).bottom(), chart.LeftAxis().CalcPosValue(chart.LeftAxis().Maximum()));
    chart.SetLegendAlignment(claLeft);
    EXPECT_LT(chart.LegendItemRect(listed[0]).right(), chart.BottomAxis().CalcPosValue(0.0));
    chart.SetLegendTitle("Series");
    chart.SetLegendAlignment(claBottom);
    EXPECT_GT(chart.LegendItemRect(listed[3]).top(), plotBottom);
}

TEST(Chart, ATrackingCursorIsDrawnWhileActiveAndFollowsTheMouse)
{
    TvbkChart chart;
    chart.resize(600, 400);
    TvbkChartSeries* series = chart.AddSeries(cskLine, "Load");
    series->SetColor(clRed);
    series->SetPoints({0.0, 100.0}, {0.0, 10.0});
    EXPECT_EQ(chart.CursorCount(), 0);
    TvbkChartCursor* cursor = chart.AddCursor();
    ASSERT_EQ(chart.CursorCount(), 1);
    EXPECT_EQ(chart.Cursor(0), cursor);
    EXPECT_THROW(chart.Cursor(1), EvbkChartError);
    EXPECT_TRUE(cursor->Active());
    cursor->SetColor(clFuchsia);
    cursor->SetXValue(25.0);
    EXPECT_THROW(cursor->SetXValue(std::numeric_limits<double>::quiet_NaN()), EvbkChartError);
    EXPECT_EQ(cursor->XValue(), 25.0);

    // A vertical line at 25 across the plot.
    QImage image = chart.ToImage(chart.size());
    const ColorPixels line = FindColor(image, clFuchsia);
    EXPECT_EQ(line.left, line.right);
    EXPECT_NEAR(line.left, chart.BottomAxis().CalcPosValue(25.0), 1);
    EXPECT_GT(line.bottom - line.top, 250);
    cursor->SetActive(false);
    EXPECT_EQ(FindColor(chart.ToImage(chart.size()), clFuchsia).count, 0);
    cursor->SetActive(true);

    // The mouse over the plot moves it and tells the owner; an inactive one
    // stays.
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    int changes = 0;
    cursor->OnChange = [&](TvbkChartCursor* Sender) {
        EXPECT_EQ(Sender, cursor);
        ++changes;
    };
    const QPoint at(chart.BottomAxis().CalcPosValue(60.0), chart.LeftAxis().CalcPosValue(5.0));
    QTest::mouseMove(Surface(chart), at);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(cursor->XValue(), chart.BottomAxis().CalcPosPoint(at.x()), 1e-9);
    EXPECT_NEAR(FindColor(chart.grab().toImage(), clFuchsia).left, at.x(), 1);
    cursor->SetActive(false);
    QTest::mouseMove(Surface(chart), at + QPoint(40, 0));
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(cursor->XValue(), chart.BottomAxis().CalcPosPoint(at.x()), 1e-9);
    EXPECT_EQ(FindColor(chart.grab().toImage(), clFuchsia).count, 0);
}

TEST(Chart, MarksWriteTheValuesAboveThePointsInTheirFont)
{
    TvbkChart chart;
    chart.resize(600, 400);
    TvbkChartSeries* line = chart.AddSeries(cskLine, "Load");
    line->SetPoints({0.0, 1.0, 2.0, 3.0}, {10.0, 20.5, 15.0, 12.0});
    line->SetNull(3, true);
    chart.LeftAxis().SetMinMax(0.0, 30.0);
    EXPECT_FALSE(line->MarksVisible());
    EXPECT_TRUE(line->MarkRect(1).isEmpty());
    const QImage without = chart.ToImage(chart.size());

    line->SetMarksVisible(true);
    EXPECT_EQ(line->MarkText(1), "20.5");
    EXPECT_EQ(line->MarkText(0), "10");
    // Up to three decimals, thousands grouped.
    TvbkChartSeries* texts = chart.AddSeries(cskLine, "Texts");
    texts->SetPoints({0.0, 1.0, 2.0}, {41247.4, 0.123456, -1500.0});
    EXPECT_EQ(texts->MarkText(0), "41,247.4");
    EXPECT_EQ(texts->MarkText(1), "0.123");
    EXPECT_EQ(texts->MarkText(2), "-1,500");
    chart.RemoveSeries(texts);
    for (int i = 0; i < 3; ++i) {
        const QRect mark = line->MarkRect(i);
        ASSERT_FALSE(mark.isEmpty()) << i;
        EXPECT_NEAR(mark.center().x(), chart.BottomAxis().CalcPosValue(i), 1.5) << i;
        EXPECT_LT(mark.bottom(), chart.LeftAxis().CalcPosValue(line->YValue(i))) << i;
    }
    // A gap has no mark.
    EXPECT_TRUE(line->MarkRect(3).isEmpty());
    // The box and its text are drawn.
    const QImage with = chart.ToImage(chart.size());
    const QRect mark = line->MarkRect(1);
    int dark = 0;
    int changed = 0;
    for (int y = mark.top(); y <= mark.bottom(); ++y) {
        for (int x = mark.left(); x <= mark.right(); ++x) {
            dark += qGray(with.pixel(x, y)) < 100 ? 1 : 0;
            changed += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 10);
    EXPECT_GT(changed, mark.width() * mark.height() / 2);

    // A larger font gives larger marks; the marks font is one of the chart's.
    const int height = mark.height();
    line->MarksFont().SetSize(16);
    EXPECT_GT(line->MarkRect(1).height(), height + 6);
    const std::vector<TvbkChartFont*> fonts = chart.Fonts();
    ASSERT_EQ(fonts.size(), 13u);
    EXPECT_EQ(fonts.back(), &line->MarksFont());
    EXPECT_EQ(fonts.front(), &chart.BottomAxis().LabelsFont());
    EXPECT_EQ(fonts[2], &chart.LeftAxis().LabelsFont());

    // A bar's mark sits above its top, below a bar below zero; a mark
    // overlapping the one before is left out.
    TvbkChartSeries* bars = chart.AddSeries(cskBar, "Energy");
    bars->AddXY(0.0, 8.0, "Jan");
    bars->AddXY(1.0, -4.0, "Feb");
    bars->SetMarksVisible(true);
    chart.LeftAxis().SetMinMax(-10.0, 30.0);
    EXPECT_LT(bars->MarkRect(0).bottom(), bars->BarRect(0).top());
    EXPECT_GT(bars->MarkRect(1).top(), bars->BarRect(1).bottom());
    TvbkChartSeries* dense = chart.AddSeries(cskLine, "Dense");
    std::vector<double> x, y;
    for (int i = 0; i <= 300; ++i) {
        x.push_back(i / 100.0);
        y.push_back(25.0);
    }
    dense->SetPoints(x, y);
    dense->SetMarksVisible(true);
    int shown = 0;
    QRect previous;
    for (int i = 0; i <= 300; ++i) {
        const QRect r = dense->MarkRect(i);
        if (!r.isEmpty()) {
            EXPECT_FALSE(r.intersects(previous)) << i;
            previous = r;
            ++shown;
        }
    }
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 100);
    testsupport::SaveScreenshot(chart, "marks");
}

TEST(Chart, TheBeforeDrawHandlerHearsOfEveryDrawingAndCanEndIt)
{
    TvbkChart chart;
    chart.resize(400, 300);
    TvbkChartSeries* series = chart.AddSeries(cskLine, "Load");
    series->SetColor(clRed);
    series->SetPoints({0.0, 1.0}, {1.0, 2.0});
    std::vector<int> sizes;
    chart.OnBeforeDrawChart = [&](TvbkChart* Sender) {
        EXPECT_EQ(Sender, &chart);
        sizes.push_back(Sender->LegendFont().Size());
    };
    chart.LegendFont().SetSize(12);
    (void)chart.ToImage(QSize(300, 200));
    EXPECT_EQ(sizes, std::vector<int>{12});
    const testsupport::TempDir dir;
    chart.SaveToPdf(QString::fromStdString((dir / "chart.pdf").string()), QSize(300, 200));
    chart.SaveToPng(QString::fromStdString((dir / "chart.png").string()), QSize(300, 200));
    EXPECT_EQ(sizes.size(), 3u);
    // The widget's own paint.
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    (void)chart.grab();
    EXPECT_GE(sizes.size(), 4u);

    // What the handler raises reaches the caller; the next drawing is whole.
    chart.OnBeforeDrawChart = [](TvbkChart*) { throw EvbkChartError("stop"); };
    EXPECT_THROW((void)chart.ToImage(QSize(300, 200)), EvbkChartError);
    chart.OnBeforeDrawChart = nullptr;
    EXPECT_GT(FindColor(chart.ToImage(QSize(300, 200)), clRed).count, 50);
    EXPECT_GT(FindColor(chart.grab().toImage(), clRed).count, 50);
}

TEST(Chart, ALineSeriesDrawsSquareMarkersAtItsPointsButNotAtGaps)
{
    TvbkChart chart;
    chart.resize(400, 400);
    chart.BottomAxis().SetMinMax(0.0, 10.0);
    chart.LeftAxis().SetMinMax(0.0, 10.0);
    TvbkChartSeries* line = chart.AddSeries(cskLine, "EtaIs");
    line->SetColor(clBlue);
    line->SetPenWidth(3);
    EXPECT_EQ(line->PointerStyle(), cpsCircle);
    line->SetPointerVisible(true);
    line->SetPointerStyle(cpsRectangle);
    line->SetPointerSize(10);
    line->AddXYColor(2.0, 2.0, clRed);
    line->AddNullXY(5.0, 5.0);
    line->AddXYColor(8.0, 8.0, clRed);
    const QImage image = chart.ToImage(QSize(400, 400));
    testsupport::SaveScreenshot(image, "squares");
    // Two filled squares in the point colour, each inside a black frame.
    const ColorPixels squares = FindColor(image, clRed);
    EXPECT_GE(squares.count, 2 * 8 * 8);
    EXPECT_LE(squares.count, 2 * 11 * 11);
    EXPECT_GT(squares.right - squares.left, 200);
    const int lowX = chart.BottomAxis().CalcPosValue(2.0);
    const int lowY = chart.LeftAxis().CalcPosValue(2.0);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(rgb.pixel(lowX - 5, lowY), vbkToQColor(clBlack).rgb());
    // Nothing at the gap.
    const int gapX = chart.BottomAxis().CalcPosValue(5.0);
    const int gapY = chart.LeftAxis().CalcPosValue(5.0);
    EXPECT_EQ(rgb.pixel(gapX, gapY), vbkToQColor(clWhite).rgb());
    line->SetPointerVisible(false);
    EXPECT_EQ(FindColor(chart.ToImage(QSize(400, 400)), clRed).count, 0);
}

TEST(Chart, ACurveKeepsItsPointsInTheirOrderWithColouredMarkers)
{
    TvbkChart chart;
    chart.BottomAxis().SetMinMax(0.0, 10.0);
    chart.LeftAxis().SetMinMax(0.0, 10.0);
    TvbkChartSeries* curve = chart.AddSeries(cskCurve, "Refrigerant");
    curve->SetColor(clRed);
    curve->SetPointerVisible(true);
    curve->SetPointerSize(8);
    // A profile that runs back on x: kept as given, not sorted.
    curve->AddXYColor(8.0, 2.0, clBlue);
    curve->AddXY(2.0, 5.0);
    curve->AddXYColor(6.0, 8.0, clBlue);
    EXPECT_EQ(curve->XValues(), (std::vector<double>{8.0, 2.0, 6.0}));
    EXPECT_EQ(curve->PointColor(0), clBlue);
    EXPECT_EQ(curve->PointColor(1), clRed);
    EXPECT_EQ(curve->PointColor(2), clBlue);
    curve->SetPoints({3.0, 1.0}, {1.0, 2.0});
    EXPECT_EQ(curve->XValues(), (std::vector<double>{3.0, 1.0}));
    EXPECT_EQ(curve->PointColor(0), clRed);
    EXPECT_THROW(curve->SetKind(cskLine), EvbkChartError);
    TvbkChartSeries* line = chart.AddSeries(cskLine, "Line");
    EXPECT_THROW(line->SetKind(cskCurve), EvbkChartError);
    chart.RemoveSeries(line);

    // The markers in their colours on the drawn line.
    curve->Clear();
    curve->AddXYColor(2.0, 2.0, clBlue);
    curve->AddXYColor(8.0, 8.0, clBlue);
    const QImage image = chart.ToImage(QSize(400, 400));
    EXPECT_GT(FindColor(image, clRed).count, 50);
    const ColorPixels markers = FindColor(image, clBlue);
    ASSERT_GT(markers.count, 20);
    EXPECT_GT(markers.right - markers.left, 200);
    curve->SetPointerVisible(false);
    EXPECT_EQ(FindColor(chart.ToImage(QSize(400, 400)), clBlue).count, 0);
}

TEST(Chart, LyingBarsStackAlongTheBottomAxisWithTheirCategoriesUpTheLeftOne)
{
    TvbkChart chart;
    chart.resize(600, 300);
    chart.SetHorizontalBars(true);
    std::vector<TvbkChartSeries*> parts;
    const double values[3][3] = {{100.0, 400.0, 50.0}, {200.0, 300.0, 60.0}, {150.0, 500.0, 10.0}};
    for (int part = 0; part < 3; ++part) {
        TvbkChartSeries* s = chart.AddSeries(cskBar, QStringLiteral("Part %1").arg(part));
        s->SetStacked(true);
        for (int k = 0; k < 3; ++k) {
            s->AddXY(k, values[k][part], QStringLiteral("System %1").arg(k));
        }
        parts.push_back(s);
    }
    // The categories on the left axis, the stacked values on the bottom one.
    EXPECT_EQ(chart.LeftAxis().TickLabels(), (std::vector<QString>{"System 0", "System 1", "System 2"}));
    EXPECT_EQ(chart.LeftAxis().Minimum(), -0.5);
    EXPECT_EQ(chart.LeftAxis().Maximum(), 2.5);
    EXPECT_EQ(chart.BottomAxis().Minimum(), 0.0);
    EXPECT_EQ(chart.BottomAxis().Maximum(), 660.0);
    for (int k = 0; k < 3; ++k) {
        const QRectF base = parts[0]->BarRect(k);
        // Lying bars: wider than high, the first category lowest.
        EXPECT_GT(base.width(), base.height()) << k;
        EXPECT_NEAR(base.left(), chart.BottomAxis().CalcPosValue(0.0), 1.0);
        EXPECT_NEAR(base.center().y(), chart.LeftAxis().CalcPosValue(k), 1.0);
        double sum = 0.0;
        for (int part = 0; part < 3; ++part) {
            const QRectF r = parts[static_cast<size_t>(part)]->BarRect(k);
            sum += values[k][part];
            EXPECT_NEAR(r.height(), base.height(), 1e-6);
            EXPECT_NEAR(r.right(), chart.BottomAxis().CalcPosValue(sum), 1.0) << k << " " << part;
            if (part > 0) {
                EXPECT_NEAR(r.left(), parts[static_cast<size_t>(part - 1)]->BarRect(k).right(), 1.0 + 1e-6);
            }
        }
    }
    EXPECT_LT(parts[0]->BarRect(0).top(), parts[0]->BarRect(0).bottom());
    EXPECT_GT(parts[0]->BarRect(0).top(), parts[0]->BarRect(2).top());
    // Drawn lying: the widest bar colour runs across most of the plot.
    parts[1]->SetColor(clBlue);
    const ColorPixels blue = FindColor(chart.ToImage(QSize(600, 300)), clBlue);
    EXPECT_GT(blue.right - blue.left, 150);
    EXPECT_LT(blue.bottom - blue.top, 250);

    // Standing again: the categories go back to the bottom axis.
    chart.SetHorizontalBars(false);
    EXPECT_EQ(chart.BottomAxis().TickLabels(), (std::vector<QString>{"System 0", "System 1", "System 2"}));
    EXPECT_EQ(chart.LeftAxis().Maximum(), 660.0);
    const QRectF standing = parts[0]->BarRect(0);
    EXPECT_NEAR(standing.bottom(), chart.LeftAxis().CalcPosValue(0.0), 1.0);
    EXPECT_NEAR(standing.center().x(), chart.BottomAxis().CalcPosValue(0.0), 1.0);
    EXPECT_NEAR(standing.top(), chart.LeftAxis().CalcPosValue(100.0), 1.0);
}

TEST(Chart, TheAfterDrawHandlerPaintsOverEachDrawingAtTheBarsOfThatDrawing)
{
    TvbkChart chart;
    chart.resize(500, 300);
    chart.SetHorizontalBars(true);
    TvbkChartSeries* bars = chart.AddSeries(cskBar, "Cost");
    bars->SetColor(clGreen);
    bars->AddXY(0, 100.0, "A");
    bars->AddXY(1, 300.0, "B");
    std::vector<QRectF> painted;
    int fontHeight = 0;
    chart.OnAfterDraw = [&](TvbkChart* Sender, QPainter& Canvas) {
        EXPECT_EQ(Sender, &chart);
        fontHeight = QFontMetrics(Canvas.font()).height();
        painted.clear();
        for (int i = 0; i < bars->Count(); ++i) {
            const QRectF r = bars->BarRect(i);
            painted.push_back(r);
            // A red block in the middle of each bar.
            Canvas.fillRect(QRectF(r.center() - QPointF(3, 3), QSizeF(6, 6)), vbkToQColor(clRed));
        }
    };
    // A picture twice the widget's size: the bars of that picture.
    const QImage big = chart.ToImage(QSize(1000, 600));
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_GT(painted[1].width(), 500.0);
    for (const QRectF& r : painted) {
        EXPECT_EQ(big.pixelColor(r.center().toPoint()), vbkToQColor(clRed));
    }
    EXPECT_EQ(fontHeight, QFontMetrics(chart.BottomAxis().LabelsFont().Font()).height());
    const std::vector<QRectF> inPicture = painted;
    // Outside the handler the bars of the widget.
    EXPECT_LT(bars->BarRect(1).width(), 500.0);
    // The widget's own paint and a PDF file are painted over too.
    painted.clear();
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const QImage shown = chart.grab().toImage();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(shown.pixelColor(painted[1].center().toPoint()), vbkToQColor(clRed));
    painted.clear();
    const testsupport::TempDir dir;
    chart.SaveToPdf(QString::fromStdString((dir / "chart.pdf").string()), QSize(300, 200));
    EXPECT_EQ(painted.size(), 2u);

    // What the handler raises reaches the caller after the drawing; the
    // next drawing is whole.
    chart.OnAfterDraw = [](TvbkChart*, QPainter&) { throw EvbkChartError("stop"); };
    EXPECT_THROW((void)chart.ToImage(QSize(300, 200)), EvbkChartError);
    chart.OnAfterDraw = nullptr;
    const QImage again = chart.ToImage(QSize(1000, 600));
    EXPECT_GT(FindColor(again, clGreen).count, 500);
    EXPECT_EQ(FindColor(again, clRed).count, 0);
    (void)inPicture;
}

TEST(Chart, ALegendNeverReachesARemovedSeries)
{
    // Removed series leave the legend at once: a resize before the next
    // drawing lays the legend out without them.
    TvbkChart chart;
    chart.SetLegendVisible(true);
    chart.resize(400, 300);
    chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    for (TvbkChartLegendAlignment side : {claRight, claBottom}) {
        chart.SetLegendAlignment(side);
        TvbkChartSeries* first = chart.AddSeries(cskLine, "First");
        chart.AddSeries(cskBar, "Second")->AddXY(0, 1);
        first->AddXY(0, 1);
        (void)chart.grab();
        chart.RemoveSeries(first);
        chart.resize(420, 320);
        (void)chart.grab();
        EXPECT_EQ(chart.LegendSeries().size(), 1u);
        chart.ClearSeries();
        chart.resize(400, 300);
        EXPECT_TRUE(chart.LegendSeries().empty());
        (void)chart.grab();
    }
}

TEST(Chart, BarsOverAnyNumbersStandApartInTheirGroups)
{
    // Eleven sizes 0, 0.1 .. 1 in two stacked parts, and one pair of bars
    // beside the stack at 0.3 in a group of its own.
    TvbkChart chart;
    chart.resize(800, 300);
    TvbkChartSeries* invest = chart.AddSeries(cskBar, "Investment");
    TvbkChartSeries* operate = chart.AddSeries(cskBar, "Operating");
    for (TvbkChartSeries* s : {invest, operate}) {
        s->SetStackGroup(1);
        s->SetStacked(true);
        for (int k = 0; k <= 10; ++k) {
            s->AddXY(k / 10.0, 100.0 + k);
        }
    }
    TvbkChartSeries* selected = chart.AddSeries(cskBar, "Selected");
    selected->SetStackGroup(2);
    selected->SetStacked(true);
    selected->AddXY(0.3, 150.0);
    EXPECT_NEAR(chart.BottomAxis().Minimum(), -0.05, 1e-12);
    EXPECT_NEAR(chart.BottomAxis().Maximum(), 1.05, 1e-12);
    for (int k = 0; k < 10; ++k) {
        const QRectF a = invest->BarRect(k);
        const QRectF b = invest->BarRect(k + 1);
        EXPECT_GT(a.width(), 5.0);
        EXPECT_LT(a.right(), b.left()) << k;
        EXPECT_NEAR(operate->BarRect(k).bottom(), a.top(), 1.0 + 1e-6);
    }
    // The selected bar beside the stack of its size, not over it.
    EXPECT_GT(selected->BarRect(0).left(), invest->BarRect(3).right() - 1e-6);
    EXPECT_LT(selected->BarRect(0).right(), invest->BarRect(4).left());
    // Hidden labels give their room to the plot; the ticks stay.
    const int bottom = chart.PlotRect().bottom();
    chart.BottomAxis().SetLabelsVisible(false);
    EXPECT_GT(chart.PlotRect().bottom(), bottom + 5);
    chart.BottomAxis().SetLabelsVisible(true);
    EXPECT_EQ(chart.PlotRect().bottom(), bottom);
}
