// The stopwatch label and the progress bar as a run drives them: through the
// calendar, which refreshes the one and steps the other once per hour.
#include "CvbkCalcTimeHandler.h"
#include "QtTestSupport.h"
#include "UvbkPlatformProgressBar.h"
#include "vbkComp_TvbkStopWatchLabel.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QTest>
#include <QWidget>

#include <string>

namespace {

constexpr double cSecond = 1.0 / 86400.0;

// Walks the hours of one system's year as the year calculator does.
void RunYear(TvbkCalcTimeHandler& Calendar, int MonthFrom = 1, int MonthTo = 12)
{
    Calendar.InitTime(MonthFrom, MonthTo);
    for (int month = MonthFrom; month <= MonthTo; ++month) {
        Calendar.SetCurMonth(month);
        for (int day = 1; day <= TvbkCalcTimeHandler::MonthDays(month); ++day) {
            Calendar.SetCurDay(day);
            for (int hour = 1; hour <= 24; ++hour) {
                Calendar.UpdateDateTime(static_cast<std::uint16_t>(hour - 1));
                Calendar.IncHour();
            }
        }
    }
}

std::string Caption(const QLabel& Label)
{
    return Label.text().toStdString();
}

}  // namespace

TEST(StopWatchLabel, ShowsTheElapsedTimeWhenTheCalendarStepsAnHour)
{
    TDateTime now = 39083.5;  // 1 January 2007, noon
    TvbkStopWatchLabel label(nullptr, [&now] { return now; });
    label.setText(QStringLiteral("00:00:00"));  // as the main window lays it out
    EXPECT_FALSE(label.PadWithBlanks());
    TvbkCalcTimeHandler calendar;
    calendar.SetStopWatch(&label.StopWatch());
    calendar.InitTime(1, 12);
    label.reset();
    EXPECT_EQ(Caption(label), "00:00:00");

    const TDateTime start = now;
    const struct {
        int Seconds;
        const char* Text;
    } cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {61, "00:01:01"},
        {3725, "01:02:05"},
        {36000 + 59 * 60 + 59, "10:59:59"},
        {86400 + 3661, "01:01:01"},  // the hours wrap at 24
    };
    for (const auto& c : cases) {
        now = start + c.Seconds * cSecond;
        calendar.IncHour();
        EXPECT_EQ(Caption(label), c.Text) << c.Seconds << " s";
        EXPECT_NEAR(label.ElapsedTime(), c.Seconds * cSecond, 1e-3 * cSecond);
    }

    // A new run starts at zero again; padded, the text has a blank on each side.
    label.reset();
    EXPECT_EQ(Caption(label), "00:00:00");
    label.SetPadWithBlanks(true);
    now += 65 * cSecond;
    calendar.IncHour();
    EXPECT_EQ(Caption(label), " 00:01:05 ");
    EXPECT_TRUE(label.property("PadWithBlanks").toBool());
}

TEST(ProgressBar, ReachesItsMaximumOnTheLastHourAndResetsOnANewRun)
{
    TvbkProgressBar bar;
    EXPECT_EQ(bar.Step(), 1);
    TvbkCalcTimeHandler calendar;
    calendar.SetProgressCalculating(&bar);

    // Two systems as the shell starts them: position 0, maximum 2 x 8760.
    constexpr int systems = 2;
    bar.SetPosition(0);
    bar.SetMaximum(systems * 8760);
    RunYear(calendar);
    EXPECT_EQ(bar.Position(), 8760);
    EXPECT_EQ(bar.value(), 8760);
    RunYear(calendar, 7, 12);
    RunYear(calendar, 1, 6);  // the second system's year in two stages
    EXPECT_EQ(bar.Position(), systems * 8760);
    EXPECT_EQ(bar.value(), bar.maximum());
    EXPECT_EQ(bar.maximum(), systems * 8760);
    calendar.IncHour();  // a step beyond the last leaves the bar full
    EXPECT_EQ(bar.Position(), systems * 8760);
    EXPECT_EQ(bar.value(), bar.maximum());

    // The next run: back to 0, the last of its hours fills the bar again.
    bar.SetPosition(0);
    bar.SetMaximum(8760);
    EXPECT_EQ(bar.value(), 0);
    RunYear(calendar);
    EXPECT_EQ(bar.value(), 8760);
    EXPECT_EQ(bar.value(), bar.maximum());

    // A run with nothing to calculate: an empty bar, never the busy animation
    // that a bar of zero range would show.
    bar.SetPosition(0);
    bar.SetMaximum(0);
    EXPECT_LT(bar.minimum(), bar.maximum());
    EXPECT_EQ(bar.value(), bar.minimum());
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_EQ(bar.value(), bar.minimum());

    // Bounds pull each other along; a position outside them is clamped.
    bar.SetMaximum(10);
    bar.SetMinimum(20);
    EXPECT_EQ(bar.Maximum(), 20);
    bar.SetPosition(-5);
    EXPECT_EQ(bar.Position(), 20);
    bar.SetMinimum(0);
    bar.SetMaximum(100);
    bar.SetPosition(95);
    bar.SetStep(10);
    bar.StepIt();
    EXPECT_EQ(bar.Position(), 100);
}

TEST(StopWatchLabel, PanelOfARunHalfway)
{
    TDateTime now = 39083.5;
    QWidget panel;
    auto* layout = new QHBoxLayout(&panel);
    auto* bar = new TvbkProgressBar(&panel);
    auto* label = new TvbkStopWatchLabel(&panel, [&now] { return now; });
    layout->addWidget(bar, 1);
    layout->addWidget(label);
    panel.resize(420, 40);
    TvbkCalcTimeHandler calendar;
    calendar.SetProgressCalculating(bar);
    calendar.SetStopWatch(&label->StopWatch());
    bar->SetMaximum(8760);
    label->reset();
    calendar.InitTime(1, 12);
    for (int hour = 0; hour < 4380; ++hour) {
        now += 0.01 * cSecond;
        calendar.IncHour();
    }
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_EQ(label->text().toStdString(), "00:00:43");  // 43.8 s
    EXPECT_EQ(bar->value(), 4380);
    testsupport::SaveScreenshot(panel, "halfway");
}
