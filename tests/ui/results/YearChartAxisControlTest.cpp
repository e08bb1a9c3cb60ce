// The time-window strip under the hourly charts by real clicks and keys:
// the new strip's year, the day, week and month buttons, the track bar's
// end, moving the window, an axis that never holds its minimum above its
// maximum on the way, the buttons' spacing, two charts lined up and a
// target chart destroyed before the strip.
#include "CvbkChart.h"
#include "vbkFrame_TvbkYearChartAxisControl.h"

#include "QtTestSupport.h"
#include "Zav.Base.LocaleFormat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr double Jan1 = 39083.0;

class YearChartAxis : public ::testing::Test {
protected:
    YearChartAxis()
    {
        vbkSetUserDateSeparator('/');
        auto* layout = new QVBoxLayout(&Host);
        Chart = new TvbkChart(&Host);
        TvbkChartSeries* s = Chart->AddSeries(cskLine, "Hours");
        std::vector<double> x, y;
        for (int h = 0; h < 8760; ++h) {
            x.push_back(Jan1 + h / 24.0);
            y.push_back(h % 24);
        }
        s->SetPoints(x, y);
        Chart->BottomAxis().SetDateTime(true);
        layout->addWidget(Chart, 1);
        Strip = new TvbkYearChartAxisControl(&Host);
        layout->addWidget(Strip);
        Strip->SetTargetChart1(Chart);
        Strip->OnChange = [this](TvbkYearChartAxisControl*) { ++Changes; };
        Strip->OnPeriodChange = [this](TvbkYearChartAxisControl*) { ++Periods; };
        Host.resize(900, 400);
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }

    ~YearChartAxis() override { vbkSetUserDateSeparator('\0'); }

    void Click(QRadioButton* Button)
    {
        QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(6, Button->height() / 2));
        QApplication::processEvents();
    }

    QWidget Host;
    TvbkChart* Chart;
    TvbkYearChartAxisControl* Strip;
    int Changes = 0;
    int Periods = 0;
};

TEST_F(YearChartAxis, ButtonsAndTrackBarSetTheWindow)
{
    TvbkYearChartAxisControl fresh;
    EXPECT_EQ(fresh.PlotTimeSpan(), 365);
    EXPECT_EQ(fresh.StartTime(), Jan1);
    EXPECT_EQ(fresh.EndTime(), 39448.0);
    EXPECT_EQ(fresh.StartTimeAsHourOfYear(), 1);
    EXPECT_EQ(fresh.EndTimeAsHourOfYear(), 8760);
    EXPECT_TRUE(fresh.YearRadioButton->isChecked());
    EXPECT_EQ(fresh.Caption(), "Horizontal axis time span:");

    Click(Strip->DayRadioButton);
    EXPECT_EQ(Periods, 1);
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Strip->PlotTimeSpan(), 1);
    EXPECT_FALSE(Chart->BottomAxis().AutomaticMinimum());
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Minimum(), Jan1);
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Maximum(), Jan1 + 1);
    EXPECT_EQ(Strip->StartLabel->text(), "Start time: 01/01/2007");
    EXPECT_EQ(Strip->EndLabel->text(), "End time: 02/01/2007");

    // End on the track bar: the last day of the year.
    Strip->TrackBar1->setFocus();
    QTest::keyClick(Strip->TrackBar1, Qt::Key_End);
    EXPECT_EQ(Strip->TrackBar1->value(), 8759);
    EXPECT_DOUBLE_EQ(Strip->StartTime(), Jan1 + 8736 / 24.0);
    EXPECT_DOUBLE_EQ(Strip->EndTime(), 39448.0);
    EXPECT_EQ(Strip->StartTimeAsHourOfYear(), 8737);
    EXPECT_EQ(Strip->EndTimeAsHourOfYear(), 8760);
    EXPECT_EQ(Strip->StartLabel->text(), "Start time: 31/12/2007");
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Minimum(), Jan1 + 364);

    // A week at position 0.
    QTest::keyClick(Strip->TrackBar1, Qt::Key_Home);
    Click(Strip->WeekRadioButton);
    EXPECT_EQ(Strip->StartTimeAsHourOfYear(), 1);
    EXPECT_EQ(Strip->EndTimeAsHourOfYear(), 168);
    EXPECT_EQ(Periods, 2);

    // The buttons 10 pixels apart, the dates in the same row.
    const QRadioButton* buttons[] = {Strip->DayRadioButton, Strip->WeekRadioButton, Strip->MonthRadioButton,
                                     Strip->YearRadioButton};
    EXPECT_EQ(Strip->DayRadioButton->x(), Strip->Label1->geometry().right() + 1 + 10);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(buttons[i]->x(), buttons[i - 1]->geometry().right() + 1 + 10) << i;
    EXPECT_EQ(Strip->StartLabel->x(), Strip->YearRadioButton->geometry().right() + 1 + 10);
    EXPECT_EQ(Strip->EndLabel->x(), Strip->StartLabel->geometry().right() + 1 + 10);
    EXPECT_EQ(Strip->StartLabel->y(), Strip->DayRadioButton->y());
    EXPECT_EQ(Strip->TrackBar1->width(), Strip->width());
    testsupport::SaveScreenshot(Host, "week");
}

TEST_F(YearChartAxis, MoveStepsByTheWidthAndTheAxisStaysOrdered)
{
    Strip->SetPlotTimeSpan(31);
    EXPECT_TRUE(Strip->MonthRadioButton->isChecked());
    const int before = Strip->StartTimeAsHourOfYear();
    Strip->Move();
    EXPECT_EQ(Strip->StartTimeAsHourOfYear(), before + 168);
    Strip->SetPlotTimeSpan(1);
    const int day = Strip->StartTimeAsHourOfYear();
    Strip->Move();
    EXPECT_EQ(Strip->StartTimeAsHourOfYear(), day + 12);
    Strip->SetPlotTimeSpan(365);
    Strip->Move();
    EXPECT_EQ(Strip->StartTimeAsHourOfYear(), 1);
    // A width of no button checks none.
    Strip->SetPlotTimeSpan(3);
    for (QRadioButton* b :
         {Strip->DayRadioButton, Strip->WeekRadioButton, Strip->MonthRadioButton, Strip->YearRadioButton})
        EXPECT_FALSE(b->isChecked());

    // Narrowing to the right of the range and widening to the left: the
    // adapter raises on a minimum above the maximum, so any wrong order
    // would throw here.
    Strip->SetPlotTimeSpan(365);
    Strip->TrackBar1->setValue(6000);
    EXPECT_NO_THROW(Strip->SetPlotTimeSpan(1));
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Minimum(), Jan1 + 250);
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Maximum(), Jan1 + 251);
    Strip->TrackBar1->setValue(100);
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Maximum(), Jan1 + 100 / 24.0 + 1);
    Strip->TrackBar1->setValue(8000);
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Minimum(), Jan1 + 8000 / 24.0);
    EXPECT_NO_THROW(Strip->SetPlotTimeSpan(365));
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Minimum(), Jan1);
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Maximum(), 39448.0);
}

TEST_F(YearChartAxis, TwoChartsLineUpAndADestroyedTargetIsDropped)
{
    // Two charts whose plot areas start at different places: the second
    // one's left axis carries wide labels.
    auto second = std::make_unique<TvbkChart>(&Host);
    second->resize(Chart->size());
    Chart->resize(800, 300);
    second->resize(800, 300);
    TvbkChartSeries* wide = second->AddSeries(cskLine, "Wide");
    wide->SetPoints({Jan1, Jan1 + 365}, {-123456789.0, 987654321.0});
    Strip->SetTargetChart2(second.get());
    const int l1 = Chart->PlotRect().left();
    const int l2 = second->PlotRect().left();
    ASSERT_NE(l1, l2);
    Strip->UpdateChartMargins();
    EXPECT_EQ(Chart->PlotRect().left(), second->PlotRect().left());
    EXPECT_EQ(Chart->PlotRect().right(), second->PlotRect().right());
    EXPECT_EQ(std::min(Chart->MarginLeft(), second->MarginLeft()), 5);
    EXPECT_EQ(std::min(Chart->MarginRight(), second->MarginRight()), 5);
    EXPECT_EQ(std::abs(Chart->MarginLeft() - second->MarginLeft()), std::abs(l1 - l2));

    // Kept in line while the window moves.
    Strip->SyncronizeChartMargins = true;
    Click(Strip->WeekRadioButton);
    EXPECT_EQ(Chart->PlotRect().left(), second->PlotRect().left());
    EXPECT_DOUBLE_EQ(second->BottomAxis().Maximum(), Jan1 + 7);

    second.reset();
    EXPECT_EQ(Strip->TargetChart2(), nullptr);
    EXPECT_NO_THROW(Click(Strip->DayRadioButton));
    EXPECT_NO_THROW(Strip->UpdateChartMargins());
    EXPECT_DOUBLE_EQ(Chart->BottomAxis().Maximum(), Jan1 + 1);
}

}  // namespace
