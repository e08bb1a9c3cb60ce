// The yearly calculation of a project's systems side by side, by a click
// on Calculate in the main window, against the core's year calculator run
// on the same systems one after the other.
#include "AppTestSupport.h"

#include "CvbkChart.h"
#include "CvbkChartTreeHandler.h"
#include "CvbkNumInp.h"
#include "CvbkSortStringGrid.h"
#include "CvbkYearCalculator.h"
#include "FSystem.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkPlotResultsChart.h"
#include "FvbkSummaryResultsGrid.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkSystemCurves.h"
#include "UvbkSystemSideFrames.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::TestMessageRecorder;

// The window's page controls and pages, by their names.
QTabWidget& Tabs(TFQuelvor& W, const char* Name)
{
    auto* tabs = W.findChild<QTabWidget*>(Name);
    EXPECT_NE(tabs, nullptr) << Name;
    return *tabs;
}

void ShowPage(TFQuelvor& W, const char* Control, const char* Page)
{
    Tabs(W, Control).setCurrentWidget(W.findChild<QWidget*>(Page));
}

std::string SampleProject()
{
    return (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
}

// The values of the month chart's bar series titled Title, or none.
std::vector<double> BarValues(const TvbkChart& Chart, const std::string& Title)
{
    for (int i = 0; i < Chart.SeriesCount(); ++i)
        if (Chart.Series(i)->Title().toStdString() == Title)
            return Chart.Series(i)->YValues();
    return {};
}

// Every cell of two grids, the same.
void ExpectSameCells(const TvbkStringGrid& Shown, const TvbkStringGrid& Expected, const char* What)
{
    ASSERT_EQ(Shown.RowCount(), Expected.RowCount()) << What;
    ASSERT_EQ(Shown.ColCount(), Expected.ColCount()) << What;
    for (int r = 0; r < Expected.RowCount(); ++r)
        for (int c = 0; c < Expected.ColCount(); ++c)
            EXPECT_EQ(Shown.GetCells(c, r), Expected.GetCells(c, r)) << What << " cell " << c << "," << r;
}

// Four systems calculated side by side by a click on Calculate: the month
// chart grows in the order of the systems and their months, and every
// system's months, totals, month table and summary column are, bit for
// bit, those of the core's year calculator run on the same systems one
// after the other.
// The Plots tab holds, for each system, the curves the core makes of its
// year: every point, value and gap.
void ExpectSamePlots(TFQuelvor& W, const std::vector<std::unique_ptr<TvbkYearCalculator>>& Calcs, const char* What)
{
    SCOPED_TRACE(What);
    const TvbkChart& chart = *W.FPlotResultsChart->ChartCurves;
    std::map<QString, const TvbkChartSeries*> shown;
    for (int i = 0; i < chart.SeriesCount(); ++i)
        shown[chart.Series(i)->Title()] = chart.Series(i);
    std::size_t curves = 0;
    for (const auto& calc : Calcs) {
        const TvbkSysCurves expected = SystemCurves(*calc, false, W.Settings().FIncludeScheduledOffHours);
        ASSERT_FALSE(expected.MT.empty());
        for (const std::vector<TvbkSysCurve>* stage : {&expected.LT, &expected.MT})
            for (const TvbkSysCurve& c : *stage) {
                ++curves;
                const auto found = shown.find(c.Title);
                ASSERT_NE(found, shown.end()) << c.Title.toStdString();
                const TvbkChartSeries& s = *found->second;
                ASSERT_EQ(static_cast<std::size_t>(s.Count()), c.Points.size()) << c.Title.toStdString();
                for (std::size_t k = 0; k < c.Points.size(); ++k) {
                    const int n = static_cast<int>(k);
                    if (s.XValue(n) != c.Points[k].X || s.IsNull(n) != c.Points[k].Null ||
                        (!s.IsNull(n) && s.YValue(n) != c.Points[k].Y)) {
                        ADD_FAILURE() << c.Title.toStdString() << " point " << k;
                        break;
                    }
                }
            }
    }
    // The five weather curves beside them, nothing else.
    EXPECT_EQ(static_cast<std::size_t>(chart.SeriesCount()), curves + 5);
}

TEST(Calculate, FourSystemsSideBySideGiveTheFiguresOfOneAfterTheOther)
{
    TestMessageRecorder recorder;
    apptest::TProgramHome home;
    apptest::TRecordedFileDialogs dialogs;
    std::unique_ptr<TFQuelvor> window = home.Start();
    TFQuelvor& w = *window;
    dialogs.Answers.push_back(SampleProject());
    w.FileOpenProjectCmd->trigger();
    ASSERT_EQ(Tabs(w, "PCSystems").count(), 2);
    constexpr int kMonths = 3;
    w.CalcHooks.FirstMonth = 1;
    w.CalcHooks.LastMonth = kMonths;
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Copies of the R404A packs and of the booster, made by the button; the
    // packs' copy evaporates 2 K lower, typed in.
    int copies = 0;
    w.SetInputQueryRunner([&](const QString&, const QString&, QString& Value) {
        Value = QString("Copy %1").arg(++copies);
        return true;
    });
    for (int page : {1, 0}) {
        ShowPage(w, "PCMain", "TSSetupSystems");
        Tabs(w, "PCSystems").setCurrentIndex(page);
        QTest::mouseClick(w.BtnSystemCopy, Qt::LeftButton);
    }
    ASSERT_EQ(Tabs(w, "PCSystems").count(), 4);
    Tabs(w, "PCSystems").setCurrentIndex(2);
    TvbkNumInp* te = w.SystemPage(2)->SysFrame->FFSuctionSide->EditTeSize();
    te->setFocus(Qt::TabFocusReason);
    te->selectAll();
    QTest::keyClicks(te, "-12");
    QTest::keyClick(te, Qt::Key_Tab);

    std::vector<int> order;
    w.CalcHooks.MonthReady = [&](int SysIdx) { order.push_back(SysIdx); };
    // The workers each system ran on.
    std::mutex threadsLock;
    std::set<std::thread::id> threads;
    w.CalcHooks.BeforeSystem = [&](TvbkPackSystem&, int) {
        std::lock_guard<std::mutex> lock(threadsLock);
        threads.insert(std::this_thread::get_id());
    };
    ShowPage(w, "PCMain", "TSCalculate");
    QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
    EXPECT_FALSE(w.CalculationRunning());
    EXPECT_TRUE(w.BtnCalculate->isEnabled());
    EXPECT_FALSE(w.BtnCancelCalculation->isEnabled());
    ASSERT_TRUE(recorder.Texts(TvbkMsgKind::mkError).empty());
    EXPECT_EQ(w.ProgressCalculating->value(), 4 * (744 + 672 + 744));
    // The months were drawn system after system.
    std::vector<int> expectedOrder;
    for (int s = 0; s < 4; ++s)
        expectedOrder.insert(expectedOrder.end(), kMonths, s);
    EXPECT_EQ(order, expectedOrder);
    // Side by side, on the machine's cores.
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_GT(threads.size(), 1u);
    }
    testsupport::SaveScreenshot(w, "MonthChart");
    ShowPage(w, "PCResults", "TSSummary");
    testsupport::SaveScreenshot(w, "Summary");

    // The same systems one after the other, here, by the core alone.
    const std::vector<TvbkPackSystem*> systems = w.SystemPageSystems();
    ASSERT_EQ(systems.size(), 4u);
    EXPECT_LT(systems[2]->Properties().SuctionSide().TeProfile().DimValue().GetSIValue(),
              systems[1]->Properties().SuctionSide().TeProfile().DimValue().GetSIValue() - 1.0);
    std::vector<std::array<double, 2>> shownEnergy;
    for (TvbkPackSystem* s : systems)
        shownEnergy.push_back({s->EYearly(), s->EYearlyBackup()});
    std::vector<std::unique_ptr<TvbkYearCalculator>> calcs;
    const double dtAmb = w.Project()->AddToAmb().GetSIValue();
    for (TvbkPackSystem* s : systems) {
        calcs.push_back(std::make_unique<TvbkYearCalculator>(*s, w.Project()->RunSchedule(), 1, kMonths));
        calcs.back()->CalcSystem(w.WeatherDataHolder(), dtAmb, nullptr, nullptr, nullptr);
    }
    TFrameMonthResultsTable table;
    TFrameSummaryResultsGrid summary;
    table.InitSimulation();
    summary.InitSimulation(systems);
    ASSERT_TRUE(systems[0]->ReferenceSystem());
    summary.SetReferenceSystem(calcs[0].get(), 0);
    const TvbkChart& chart = *w.FMonthResultsChart->MonthChart;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(systems[static_cast<std::size_t>(i)]->SystemName());
        TvbkYearCalculator& calc = *calcs[static_cast<std::size_t>(i)];
        table.FillTable(calc, i);
        summary.FillSummary(calc, i, true);
        // The totals booked into the system.
        EXPECT_EQ(shownEnergy[static_cast<std::size_t>(i)][0], systems[static_cast<std::size_t>(i)]->EYearly());
        EXPECT_EQ(shownEnergy[static_cast<std::size_t>(i)][1], systems[static_cast<std::size_t>(i)]->EYearlyBackup());
        // The month bars.
        const std::string name = systems[static_cast<std::size_t>(i)]->SystemName();
        const std::vector<double> comp = BarValues(chart, name + " Compressor");
        const std::vector<double> fans = BarValues(chart, name + " Fans and pumps");
        ASSERT_EQ(comp.size(), static_cast<std::size_t>(kMonths));
        ASSERT_EQ(fans.size(), static_cast<std::size_t>(kMonths));
        const TvbkSystemResultsStoreList& r = calc.SysResults();
        for (int m = 1; m <= kMonths; ++m) {
            const TvbkMonthEnergies e = MonthEnergies(r.MonthResult(), r.MonthResultLT(), m);
            EXPECT_EQ(comp[static_cast<std::size_t>(m - 1)], ElectricEnergyFromSI(e.Compressor)) << m;
            EXPECT_EQ(fans[static_cast<std::size_t>(m - 1)], ElectricEnergyFromSI(e.FansAndPumps)) << m;
        }
    }
    table.DoneSimulation();
    summary.DoneSimulation();
    ExpectSameCells(*w.FMonthResultsTable->SGMonth, *table.SGMonth, "month table");
    ExpectSameCells(*w.FSummaryResultsGrid->SGSummary, *summary.SGSummary, "summary");
    ExpectSamePlots(w, calcs, "plots");
    w.FPlotResultsChart->ChartTreeHandler().SelectNodesEqual(
        {"R744 booster.Tgo_MT", "Weather data.Tdry"});
    ShowPage(w, "PCResults", "TSPlots");
    testsupport::SaveScreenshot(w, "Plots");
    // The packs' copy at its lower evaporating temperature needs more.
    EXPECT_GT(shownEnergy[2][0], shownEnergy[1][0]);

    // The setting "CalculationThreads" at 2: the four systems wait for a
    // worker, and a worker that has calculated a system leaves its curves
    // to one that finds none left. At 1: one worker takes the systems one
    // after the other. The views show the same.
    for (int jobs : {2, 1}) {
        SCOPED_TRACE(std::to_string(jobs) + " threads");
        w.Settings().FCalculationThreads = jobs;
        threads.clear();
        order.clear();
        QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
        ASSERT_TRUE(recorder.Texts(TvbkMsgKind::mkError).empty());
        EXPECT_EQ(order, expectedOrder);
        EXPECT_EQ(threads.size(), static_cast<std::size_t>(jobs));
        ExpectSameCells(*w.FMonthResultsTable->SGMonth, *table.SGMonth, "month table");
        ExpectSameCells(*w.FSummaryResultsGrid->SGSummary, *summary.SGSummary, "summary");
        ExpectSamePlots(w, calcs, "plots");
    }
    for (std::size_t i = 0; i < systems.size(); ++i)
        EXPECT_EQ(systems[i]->EYearly(), shownEnergy[i][0]) << i;
    w.CalcHooks = {};
}

}  // namespace
