// The yearly and rating-point calculation commands of the main window: the
// sample project opened by the File command and calculated by the real
// Calculate button on the worker thread, against the headless year of the
// same project; the order of the view calls, failures, Cancel, the guard
// against commands and closing during a run, and the warning state.
#include "AppTestSupport.h"

#include "CvbkChart.h"
#include "CvbkCheckCollapse.h"
#include "CvbkOpenSaveHandler.h"
#include "CvbkPackProject.h"
#include "CvbkPageControl.h"
#include "CvbkNumInp.h"
#include "CvbkReportPlot.h"
#include "CvbkSortStringGrid.h"
#include "CvbkTCWeatherTreeComboBox.h"
#include "CRatingpoints.h"
#include "DQuelvorPreferences.h"
#include "DShowInputWarnings.h"
#include "FDischargeSide.h"
#include "FPackConfig.h"
#include "FRatingPoints.h"
#include "FSystem.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkPlotResultsChart.h"
#include "FvbkSummaryResultsGrid.h"
#include "FvbkWarningResultsTree.h"
#include "MQuelvor.h"
#include "QtTestSupport.h"
#include "TestMessageRecorder.h"
#include "UvbkQuelvorFolders.h"
#include "YearRun.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.CondUnit.SuctionSide.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

using testsupport::TestMessageRecorder;

std::string SampleProject()
{
    return (testsupport::BuildDir() / "UserData" / "Projects" / "Example.qvrprj").string();
}

// A started window with the sample project opened by the File command.
struct TCalcWindow {
    explicit TCalcWindow(const std::function<void(TFQuelvor&)>& BeforeOpen = {})
    {
        Window = Home.Start();
        if (BeforeOpen)
            BeforeOpen(*Window);
        Dialogs.Answers.push_back(SampleProject());
        Window->FileOpenProjectCmd->trigger();
    }
    TFQuelvor& W() { return *Window; }
    // Runs limited to January, the window shown as a user sees it.
    void ShowOneMonthRun()
    {
        Window->CalcHooks.FirstMonth = 1;
        Window->CalcHooks.LastMonth = 1;
        Window->resize(1100, 760);
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }
    std::string Snapshot() const { return Window->CalcSnapshotFileName(); }
    // Every control a run locks is usable again.
    void ExpectUnlocked()
    {
        EXPECT_FALSE(Window->CalculationRunning());
        EXPECT_TRUE(Window->PCMain->tabBar()->isEnabled());
        EXPECT_TRUE(Window->PCResults->isEnabled());
        EXPECT_TRUE(Window->CBWeatherTree->isEnabled());
        EXPECT_TRUE(Window->BtnCalculate->isEnabled());
        EXPECT_TRUE(Window->TSSetupSystems->isEnabled());
        EXPECT_FALSE(Window->BtnCancelCalculation->isEnabled());
        EXPECT_TRUE(Window->FileOpenProjectCmd->isEnabled());
        EXPECT_TRUE(Window->CalculateCalcCmd->isEnabled());
    }
    TestMessageRecorder Recorder;
    apptest::TProgramHome Home;
    apptest::TRecordedFileDialogs Dialogs;
    std::unique_ptr<TFQuelvor> Window;
};

// The year lines quelvor_year prints for a project: system -> month (1..12,
// 0 the year) -> the columns as printed.
using TPrinted = std::map<std::string, std::map<int, std::vector<std::string>>>;

TPrinted HeadlessYear(const std::string& Project, std::vector<std::string> Extra = {})
{
    std::ostringstream out, err;
    std::vector<std::string> args{"--project", Project, "--csv", "--data", QUELVOR_DEFAULT_DATA_FOLDER};
    args.insert(args.end(), Extra.begin(), Extra.end());
    const int rc = RunYearProgram(args, testsupport::BuildDir().string(), out, err);
    EXPECT_EQ(rc, 0) << err.str();
    TPrinted printed;
    std::istringstream lines(out.str());
    std::string line;
    std::getline(lines, line);  // the header
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted) {
                cells.push_back(cell);
                cell.clear();
            } else
                cell += c;
        }
        cells.push_back(cell);
        if (cells.size() != 12)
            continue;
        const int month = cells[2] == "year" ? 0 : std::stoi(cells[2]);
        printed[cells[0]][month] = std::vector<std::string>(cells.begin() + 3, cells.end());
    }
    return printed;
}

// A shown number without its thousands separators.
std::string Plain(const std::string& Shown)
{
    std::string plain;
    for (char c : Shown)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-')
            plain += c;
    return plain;
}

// A printed value with as many decimals as the shown text has.
std::string AsShown(const std::string& Printed, const std::string& Shown)
{
    const std::string plain = Plain(Shown);
    const auto dot = plain.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(plain.size() - dot - 1);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::stod(Printed));
    return text;
}

int RowOf(const TvbkStringGrid& Grid, const std::string& Heading, const std::string& Caption)
{
    int r = 0;
    while (r < Grid.RowCount() && Grid.GetCells(0, r) != Heading)
        ++r;
    for (++r; r < Grid.RowCount(); ++r)
        if (Grid.GetCells(0, r) == Caption)
            return r;
    return -1;
}

int ColumnOf(const TvbkStringGrid& Grid, int Row, const std::string& Text)
{
    for (int c = 0; c < Grid.ColCount(); ++c)
        if (Grid.GetCells(c, Row) == Text)
            return c;
    return -1;
}

TEST(Calculate, TheSampleProjectRunsLiveAndShowsTheHeadlessYear)
{
    // The default settings: the R404A packs take over the booster's loads.
    TCalcWindow f;
    TFQuelvor& w = f.W();
    ASSERT_TRUE(w.Settings().FEqualCoolCap);
    ASSERT_EQ(w.PCSystems->count(), 2);
    w.PCMain->setCurrentWidget(w.TSCalculate);
    w.resize(1100, 760);
    w.show();

    // The window stays live: a timer ticks while the worker calculates, and
    // the month chart grows one month at a time.
    std::vector<qint64> ticks;
    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticks.push_back(clock.elapsed()); });
    ticker.start();
    std::vector<qint64> monthTimes;
    std::vector<int> barsSeen;
    bool shotMidRun = false;
    w.CalcHooks.MonthReady = [&](int SysIdx) {
        monthTimes.push_back(clock.elapsed());
        const TvbkChart& chart = *w.FMonthResultsChart->MonthChart;
        barsSeen.push_back(chart.SeriesCount() > 0 ? chart.Series(0)->Count() : 0);
        EXPECT_TRUE(w.CalculationRunning());
        EXPECT_TRUE(w.BtnCancelCalculation->isEnabled());
        EXPECT_FALSE(w.BtnCalculate->isEnabled());
        if (SysIdx == 1 && monthTimes.size() == 12 + 7 && !shotMidRun) {
            shotMidRun = true;
            testsupport::SaveScreenshot(w, "MidRun");
        }
    };
    const auto started = std::chrono::steady_clock::now();
    QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ticker.stop();
    std::printf("[ calc     ] the sample project's year took %.1f s\n", seconds);
    f.ExpectUnlocked();
    EXPECT_TRUE(shotMidRun);
    ASSERT_EQ(monthTimes.size(), 24u);
    // The first system's bars grow month by month.
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(barsSeen[static_cast<std::size_t>(m)], m + 1) << m;
    // While the first system's months ran the ticks kept coming: nineteen
    // of twenty gaps under 100 ms and none of a second (the sanitizer
    // build on a busy machine has stretches of a few hundred ms).
    std::vector<qint64> gaps;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        if (ticks[i - 1] >= monthTimes.front() && ticks[i] <= monthTimes[11])
            gaps.push_back(ticks[i] - ticks[i - 1]);
    // (An optimised build draws the first system's months within some
    // ten ticks.)
    ASSERT_GE(gaps.size(), 3u);
    std::sort(gaps.begin(), gaps.end());
    std::printf("[ calc     ] tick gaps: median %lld ms, 95%% %lld ms, worst %lld ms\n",
                static_cast<long long>(gaps[gaps.size() / 2]), static_cast<long long>(gaps[gaps.size() * 95 / 100]),
                static_cast<long long>(gaps.back()));
    EXPECT_LT(gaps[gaps.size() * 95 / 100], 100);
    EXPECT_LT(gaps.back(), 1000);
    EXPECT_EQ(w.ProgressCalculating->maximum(), 2 * 8760);
    EXPECT_EQ(w.ProgressCalculating->value(), 2 * 8760);
    EXPECT_FALSE(fs::exists(f.Snapshot()));
    EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
    EXPECT_FALSE(w.ImageWarning->pixmap().isNull());

    // The month table and the summary equal the headless year, to their
    // shown decimals.
    const TPrinted printed = HeadlessYear(SampleProject());
    ASSERT_EQ(printed.size(), 2u);
    const TvbkStringGrid& table = *w.FMonthResultsTable->SGMonth;
    const TvbkStringGrid& summary = *w.FSummaryResultsGrid->SGSummary;
    for (int s = 0; s < w.PCSystems->count(); ++s) {
        const std::string name = w.SystemPage(s)->System->SystemName();
        ASSERT_TRUE(printed.count(name)) << name;
        const auto& months = printed.at(name);
        const int col = ColumnOf(table, 0, name);
        ASSERT_GE(col, 1) << name;
        // Compressor, fans and pumps, total (no auxiliary heater).
        for (int m = 1; m <= 13; ++m) {
            const int row = m + 1;
            const auto& line = months.at(m == 13 ? 0 : m);
            const std::string comp = table.GetCells(col, row);
            const std::string add = table.GetCells(col + 1, row);
            const std::string total = table.GetCells(col + 2, row);
            EXPECT_EQ(Plain(comp), AsShown(line[0], comp)) << name << " month " << m;
            EXPECT_EQ(Plain(add), AsShown(line[1], add)) << name << " month " << m;
            EXPECT_EQ(Plain(total), AsShown(line[3], total)) << name << " month " << m;
        }
        const auto& year = months.at(0);
        // One column per system in page order, the reference named so.
        const int scol = s + 1;
        EXPECT_EQ(summary.GetCells(scol, 0), s == 0 ? name + " (reference)" : name);
        const std::string total = summary.GetCells(scol, RowOf(summary, "Total energy consumption", "    Total [kWh]:"));
        const std::string comp =
            summary.GetCells(scol, RowOf(summary, "Compressor energy consumption", "    Total [kWh]:"));
        EXPECT_EQ(Plain(total), AsShown(year[3], total)) << name;
        EXPECT_EQ(Plain(comp), AsShown(year[0], comp)) << name;
    }
    // Savings against the reference (the first system) in the second
    // column: the comparison of equal duties (both deliver the same
    // cooling, within 0.1 %, and neither leaves a load unmet).
    const int savings = RowOf(summary, "Savings", "    Yearly energy savings [kWh]:");
    ASSERT_GE(savings, 0);
    EXPECT_EQ(summary.GetCells(1, savings), "-");
    EXPECT_NE(summary.GetCells(2, savings), "-");
    const double coolingRef = std::stod(printed.at(w.SystemPage(0)->System->SystemName()).at(0)[4]);
    const double cooling = std::stod(printed.at(w.SystemPage(1)->System->SystemName()).at(0)[4]);
    EXPECT_NEAR(cooling, coolingRef, 0.001 * coolingRef);
    for (const auto& [name, months] : printed)
        EXPECT_EQ(months.at(0)[5], "0") << name;
    const double totalRef = std::stod(printed.at(w.SystemPage(0)->System->SystemName()).at(0)[3]);
    const double total = std::stod(printed.at(w.SystemPage(1)->System->SystemName()).at(0)[3]);
    EXPECT_EQ(Plain(summary.GetCells(2, savings)), AsShown(std::to_string(totalRef - total), summary.GetCells(2, savings)));
    // Neither program has warnings for the sample.
    EXPECT_EQ(w.FWarningResultsTree->TVWarnings->topLevelItemCount(), 0);

    testsupport::SaveScreenshot(w, "AfterRun");
    w.PCResults->setCurrentWidget(w.TSSummary);
    testsupport::SaveScreenshot(w, "Summary");
}

// The window's January of each system (compressor, fans and pumps, total)
// equals the headless year's of the saved project to the shown decimals.
void ExpectJanuaryAsHeadless(TFQuelvor& W, const TPrinted& Printed)
{
    const TvbkStringGrid& table = *W.FMonthResultsTable->SGMonth;
    for (int s = 0; s < W.PCSystems->count(); ++s) {
        const std::string name = W.SystemPage(s)->System->SystemName();
        ASSERT_TRUE(Printed.count(name)) << name;
        const auto& line = Printed.at(name).at(1);
        const int col = ColumnOf(table, 0, name);
        ASSERT_GE(col, 1) << name;
        for (int k : {0, 1, 2}) {
            const std::string shown = table.GetCells(col + k, 2);
            EXPECT_EQ(Plain(shown), AsShown(line[k == 2 ? 3 : k], shown)) << name << " column " << k;
        }
    }
}

// Both settings of "EqualCoolCap" give the same figures in the window and
// in the headless year of the same file. The user unticks "Force equal
// cooling load profiles for all systems" in the Preferences, types the
// R404A packs' medium-temperature load down to 30 kW and saves: both
// programs calculate the 30 kW (the headless run reads the settings file
// the window keeps, or is told by --no-equal-loads). Ticked again, both
// calculate the booster's 45 kW from the same file.
TEST(Calculate, WhileARunGoesOnNoOtherPageCanBeReachedOrUsed)
{
    // A run started on the Calculate page: a click on another page's tab
    // and Ctrl+Tab leave the page as it is; a page brought up all the same
    // (as code of the window might) shows with its controls disabled. At
    // the end every tab and page is usable again.
    TCalcWindow f;
    TFQuelvor& w = f.W();
    w.PCMain->setCurrentWidget(w.TSCalculate);
    ASSERT_NO_FATAL_FAILURE(f.ShowOneMonthRun());
    QTabBar* bar = w.PCMain->tabBar();
    const int systemsTab = w.PCMain->indexOf(w.TSSetupSystems);
    ASSERT_GE(systemsTab, 0);
    bool tried = false;
    w.CalcHooks.MonthReady = [&](int SysIdx) {
        if (SysIdx != 0 || tried)
            return;
        tried = true;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(systemsTab).center());
        EXPECT_EQ(w.PCMain->currentWidget(), w.TSCalculate);
        QTest::keyClick(w.BtnCancelCalculation, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(w.PCMain->currentWidget(), w.TSCalculate);
        QTest::keyClick(w.BtnCancelCalculation, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(w.PCMain->currentWidget(), w.TSCalculate);
        for (int i = 0; i < w.PCMain->count(); ++i)
            EXPECT_EQ(bar->isTabEnabled(i), w.PCMain->widget(i) == w.TSCalculate) << i;
        w.PCMain->setCurrentWidget(w.TSSetupSystems);
        EXPECT_FALSE(w.TSSetupSystems->isEnabled());
        EXPECT_FALSE(w.SystemPage(0)->SysFrame->isEnabled());
        w.PCMain->setCurrentWidget(w.TSCalculate);
        EXPECT_TRUE(w.BtnCancelCalculation->isEnabled());
    };
    QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
    w.CalcHooks.MonthReady = {};
    EXPECT_TRUE(tried);
    ASSERT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
    f.ExpectUnlocked();
    for (int i = 0; i < w.PCMain->count(); ++i) {
        EXPECT_TRUE(bar->isTabEnabled(i)) << i;
        EXPECT_TRUE(w.PCMain->widget(i)->isEnabled()) << i;
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(systemsTab).center());
    EXPECT_EQ(w.PCMain->currentWidget(), w.TSSetupSystems);
    EXPECT_TRUE(w.SystemPage(0)->SysFrame->isEnabled());
}

TEST(Calculate, BothEqualLoadSettingsGiveTheHeadlessFiguresOfTheSameFile)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    ASSERT_NO_FATAL_FAILURE(f.ShowOneMonthRun());
    const auto clickEqualLoads = [&](bool Before) {
        f.Home.Modal = [Before](QDialog& D) {
            auto& dialog = dynamic_cast<TQuelvorPreferencesDlg&>(D);
            dialog.show();
            for (QWidget* p = dialog.CBEqualCoolCap; p != nullptr; p = p->parentWidget())
                if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
                    stack->setCurrentWidget(p);
            EXPECT_EQ(dialog.CBEqualCoolCap->isChecked(), Before);
            QTest::mouseClick(dialog.CBEqualCoolCap, Qt::LeftButton, {},
                              QPoint(7, dialog.CBEqualCoolCap->height() / 2));
            EXPECT_EQ(dialog.CBEqualCoolCap->isChecked(), !Before);
            QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
            return D.result();
        };
        w.OptionsPreferencesCmd->trigger();
        ASSERT_EQ(w.Settings().FEqualCoolCap, !Before);
    };
    const auto calculate = [&] {
        w.PCMain->setCurrentWidget(w.TSCalculate);
        QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
        ASSERT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
        w.PCMain->setCurrentWidget(w.TSSetupSystems);
    };
    const TPrinted sample = HeadlessYear(SampleProject());
    const std::string packs = w.SystemPage(1)->System->SystemName();

    // Off: the packs' own load.
    clickEqualLoads(true);
    w.PCSystems->setCurrentIndex(1);
    TvbkNumInp* load = w.SystemPage(1)->SysFrame->FFSuctionSide->EditQeSize();
    ASSERT_TRUE(load->isEnabled());
    load->setFocus(Qt::TabFocusReason);
    load->selectAll();
    QTest::keyClicks(load, "30");
    QTest::keyClick(load, Qt::Key_Tab);
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "OwnLoad.qvrprj").string();
    f.Dialogs.Answers.push_back(file);
    w.FileSaveProjectAsCmd->trigger();
    ASSERT_TRUE(fs::exists(file));
    calculate();
    EXPECT_NEAR(w.SystemPage(1)->System->Properties().SuctionSide().QeProfile().DimValue().GetSIValue(), 30000.0,
                0.5);
    const TPrinted own = HeadlessYear(file);
    ExpectJanuaryAsHeadless(w, own);
    EXPECT_EQ(HeadlessYear(file, {"--no-equal-loads"}), own);
    // Less load, less energy; the cooling delivered in proportion to the
    // loads (30 + 18 kW against 45 + 18 kW, every hour met).
    EXPECT_LT(std::stod(own.at(packs).at(1)[3]), std::stod(sample.at(packs).at(1)[3]));
    EXPECT_NEAR(std::stod(own.at(packs).at(1)[4]) / std::stod(sample.at(packs).at(1)[4]), 48.0 / 63.0, 1e-4);

    // On again: the booster's loads in both programs, from the same file.
    clickEqualLoads(false);
    calculate();
    EXPECT_NEAR(w.SystemPage(1)->System->Properties().SuctionSide().QeProfile().DimValue().GetSIValue(), 45000.0,
                0.5);
    const TPrinted equal = HeadlessYear(file);
    ExpectJanuaryAsHeadless(w, equal);
    EXPECT_EQ(equal.at(packs).at(1), sample.at(packs).at(1));
    EXPECT_NE(HeadlessYear(file, {"--no-equal-loads"}).at(packs).at(1), equal.at(packs).at(1));
}

// Three systems with the reference in the middle, one month each.
struct TThreeSystems : TCalcWindow {
    TThreeSystems()
    {
        W().CalcHooks.FirstMonth = 1;
        W().CalcHooks.LastMonth = 1;
        W().PCSystems->setCurrentIndex(1);
        W().SetInputQueryRunner([](const QString&, const QString&, QString& Value) {
            Value = "Copy";
            return true;
        });
        W().BtnSystemCopy->click();
        W().ReferenceSystemChanged(W().SystemPage(1));
        W().CalcHooks.Trace = [this](const std::string& Step, int SysIdx) {
            Steps.push_back(Step + " " + std::to_string(SysIdx));
        };
    }
    std::vector<std::string> Steps;
};

TEST(Calculate, SummaryRowsWaitForTheReferenceAndEveryCalculatorGoes)
{
    TThreeSystems f;
    TFQuelvor& w = f.W();
    ASSERT_EQ(w.PCSystems->count(), 3);
    ASSERT_TRUE(w.SystemPage(1)->System->ReferenceSystem());
    w.FPlotStairs = true;
    w.BtnCalculate->click();
    f.ExpectUnlocked();
    const std::vector<std::string> expected{
        "CalcSystem 0",   "FillSysCurves 0", "FillTable 0",     "AddWarnings 0",  "CalcSystem 1",
        "SetReferenceSystem 1", "FillSysCurves 1", "FillTable 1", "AddWarnings 1", "FillSummary 0",
        "FillSummary 1",  "CalcSystem 2",    "FillSysCurves 2", "FillTable 2",    "AddWarnings 2",
        "FillSummary 2",  "DoneSimulation -1"};
    EXPECT_EQ(f.Steps, expected);
    EXPECT_FALSE(w.FPlotStairs);
    EXPECT_EQ(w.ProgressCalculating->maximum(), 3 * 8760);
    EXPECT_EQ(w.ProgressCalculating->value(), 3 * 744);
    EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkInformation).empty());
    EXPECT_FALSE(fs::exists(f.Snapshot()));

    // A reference of a type this version does not calculate, and no
    // reference at all: every other system runs, the summary stays empty
    // and says why once.
    // (The booster becomes the reference: the other types are two-pack
    // types, and its low-temperature pack has its compressors.)
    w.ReferenceSystemChanged(w.SystemPage(0));
    TvbkPackSystem& reference = *w.SystemPage(0)->System;
    ASSERT_TRUE(reference.ReferenceSystem());
    const TvbkSystemType type = reference.SystemType();
    reference.SetSystemType(stTwoStageTransInjectEcon);
    for (const int runs : {2, 3}) {
        SCOPED_TRACE(runs);
        if (runs == 3) {
            reference.SetSystemType(type);
            for (int i = 0; i < 3; ++i)
                w.SystemPage(i)->System->SetReferenceSystem(false);
        }
        f.Steps.clear();
        f.Recorder.Messages.clear();
        w.BtnCalculate->click();
        f.ExpectUnlocked();
        EXPECT_EQ(std::count_if(f.Steps.begin(), f.Steps.end(),
                                [](const std::string& S) { return S.rfind("CalcSystem", 0) == 0; }),
                  runs);
        EXPECT_EQ(std::count(f.Steps.begin(), f.Steps.end(), "FillTable " + std::to_string(runs - 1)), 1);
        EXPECT_EQ(std::count_if(f.Steps.begin(), f.Steps.end(),
                                [](const std::string& S) { return S.rfind("FillSummary", 0) == 0; }),
                  0);
        EXPECT_EQ(w.ProgressCalculating->maximum(), runs * 8760);
        EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkInformation),
                  std::vector<std::string>{"The summary needs a reference system of a supported type."});
        EXPECT_FALSE(fs::exists(f.Snapshot()));
    }
}

// The application told to end while a window stays open (by the end of
// the session, or by a start that found no master database, as the
// start-up tests do): every event loop returns at once from then on. A run
// started in the open window still ends: its worker's hops reach the main
// thread.
TEST(Calculate, ARunEndsWhenTheApplicationWasToldToEnd)
{
    TCalcWindow f;
    const std::unique_ptr<TFQuelvor>& window = f.Window;
    window->CalcHooks.FirstMonth = 1;
    window->CalcHooks.LastMonth = 1;
    QCoreApplication::exit(1);
    ASSERT_TRUE(testsupport::ApplicationQuitting());

    // A run that never ends fails the test instead of waiting for ever.
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> l(lock);
        if (!ended.wait_for(l, std::chrono::minutes(2), [&] { return done; })) {
            std::fprintf(stderr, "The run did not end.\n");
            std::abort();
        }
    });
    window->BtnCalculate->click();
    {
        std::lock_guard<std::mutex> l(lock);
        done = true;
    }
    ended.notify_all();
    watchdog.join();
    EXPECT_FALSE(window->CalculationRunning());
    EXPECT_TRUE(window->BtnCalculate->isEnabled());
    EXPECT_EQ(window->ProgressCalculating->value(), 2 * 744);
    EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
    testsupport::EndQuitting();
}

TEST(Calculate, AFailureOrCancelEndsTheRunAndLeavesTheWindowUsable)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    w.CalcHooks.FirstMonth = 1;
    w.CalcHooks.LastMonth = 4;
    const double energy = w.SystemPage(0)->System->EYearly();

    // An exception inside the second system's calculation.
    w.CalcHooks.BeforeSystem = [](TvbkPackSystem&, int SysIdx) {
        if (SysIdx == 1)
            throw std::runtime_error("injected failure");
    };
    w.BtnCalculate->click();
    f.ExpectUnlocked();
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkError), std::vector<std::string>{"injected failure"});
    EXPECT_TRUE(fs::exists(f.Snapshot()));
    EXPECT_DOUBLE_EQ(w.SystemPage(0)->System->EYearly(), energy);
    w.CalcHooks.BeforeSystem = {};

    // Cancel pressed once the first system's second month is drawn, by a
    // click on the button; closing and the commands are refused while the
    // run goes on. The second system calculates beside the first; its
    // worker is held at its start until the click, so Cancel must stop a
    // worker that is under way.
    int months = 0;
    bool closeRefused = false;
    std::mutex clickLock;
    std::condition_variable clicked;
    bool wasClicked = false;
    std::atomic<bool> held{false};
    w.CalcHooks.BeforeSystem = [&](TvbkPackSystem&, int SysIdx) {
        if (SysIdx != 1)
            return;
        held = true;
        std::unique_lock<std::mutex> l(clickLock);
        clicked.wait_for(l, std::chrono::minutes(2), [&] { return wasClicked; });
    };
    w.CalcHooks.MonthReady = [&](int SysIdx) {
        EXPECT_EQ(SysIdx, 0);
        if (++months != 2)
            return;
        w.close();
        closeRefused = w.isVisible() || !w.isHidden();
        w.FileNewProject->trigger();
        QTest::mouseClick(w.BtnCancelCalculation, Qt::LeftButton);
        {
            std::lock_guard<std::mutex> l(clickLock);
            wasClicked = true;
        }
        clicked.notify_all();
    };
    w.show();
    w.BtnCalculate->click();
    f.ExpectUnlocked();
    EXPECT_EQ(months, 2);
    // With more than one core both systems were under way at the click.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_TRUE(held.load());
    }
    EXPECT_TRUE(closeRefused);
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkWarning),
              std::vector<std::string>{"A calculation is running. Press Cancel to stop it first."});
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkError).size(), 1u);  // only the earlier failure
    EXPECT_EQ(w.ImageWarning->toolTip().toStdString(), "Calculation cancelled: results incomplete");
    // The systems that finished are no result of the project: summary,
    // month table and warnings are cleared, and "Update report" says so
    // instead of reporting them.
    EXPECT_EQ(w.FSummaryResultsGrid->SGSummary->GetCells(1, 0), "");
    EXPECT_EQ(w.FMonthResultsTable->SGMonth->GetCells(1, 0), "");
    f.Recorder.Messages.clear();
    QTest::mouseClick(w.BtnUpdateReport, Qt::LeftButton);
    EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkInformation),
              std::vector<std::string>{"Calculation cancelled: results incomplete"});
    // Every worker ended: the first system within its four months, the
    // second within one hour step after the click.
    EXPECT_LE(w.ProgressCalculating->value(), 744 + 672 + 744 + 720 + 1);
    EXPECT_EQ(w.PCSystems->count(), 2);
    EXPECT_TRUE(w.isVisible());
    w.CalcHooks.MonthReady = {};
    w.CalcHooks.BeforeSystem = {};

    // A good run deletes the snapshot.
    w.BtnCalculate->click();
    EXPECT_FALSE(fs::exists(f.Snapshot()));
    const int rows = w.FSummaryResultsGrid->SGSummary->RowCount();
    ASSERT_GT(rows, 2);

    // A refusal at the refrigerant, the system-mix or the reference-year
    // check keeps the views, clears the warning image and says "No
    // warnings".
    TvbkPackSystem& pack = *w.SystemPage(1)->System;
    const TvbkSystemType packType = pack.SystemType();
    const std::string summaryCell = w.FSummaryResultsGrid->SGSummary->GetCells(1, 2);
    struct TRefusal {
        const char* Name;
        std::function<void()> Make, Undo;
        std::function<void()> Check;
    };
    const std::vector<TRefusal> refusals = {
        {"refrigerants of one circuit differ",
         [&] {
             pack.SetSystemType(stTwoOneStageCommon);
             pack.LTProperties().Pack().SetRNumber("R134a");
         },
         [&] { pack.SetSystemType(packType); },
         [&] { EXPECT_EQ(w.LastShownWarning().Header.toStdString(), "Refrigerant error"); }},
        {"heating and refrigeration mixed", [&] { pack.SetSystemType(stOneStageHP); },
         [&] { pack.SetSystemType(packType); },
         [&] {
             EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkError).back(),
                       "You cannot mix heat pumps and refrigeration systems");
         }},
        {"no reference year", [&] { w.WeatherDataHolder().Items().Select(nullptr); }, [] {},
         [&] {
             EXPECT_EQ(f.Recorder.Texts(TvbkMsgKind::mkWarning).back(), "Please select a valid reference year");
             EXPECT_EQ(w.PCResults->currentWidget(), w.TSConditions);
         }},
    };
    for (const TRefusal& r : refusals) {
        SCOPED_TRACE(r.Name);
        w.ImageWarning->setPixmap(QPixmap(8, 8));
        w.ImageWarning->setToolTip("Warnings");
        r.Make();
        w.BtnCalculate->click();
        r.Check();
        r.Undo();
        EXPECT_TRUE(w.ImageWarning->pixmap().isNull());
        EXPECT_EQ(w.ImageWarning->toolTip().toStdString(), "No warnings");
        EXPECT_EQ(w.FSummaryResultsGrid->SGSummary->RowCount(), rows);
        EXPECT_EQ(w.FSummaryResultsGrid->SGSummary->GetCells(1, 2), summaryCell);
        f.ExpectUnlocked();
    }
}

TEST(Calculate, TheRatingPointsRunOnTheWorkerWithOneStepPerPoint)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    std::vector<std::string> steps;
    w.CalcHooks.Trace = [&](const std::string& Step, int SysIdx) { steps.push_back(Step + " " + std::to_string(SysIdx)); };
    w.PCMain->setCurrentWidget(w.TSRatingpoints);
    QTest::mouseClick(w.BtnCalculateRatingpoints, Qt::LeftButton);
    EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
    EXPECT_EQ(w.ProgressCalculatingRatingpoints->maximum(), 8);
    EXPECT_EQ(w.ProgressCalculatingRatingpoints->value(), 8);
    const std::vector<std::string> expected{"CalcSystem 0", "SetReferenceSystem 0", "AddWarnings 0", "FillResults 0",
                                            "CalcSystem 1", "AddWarnings 1",        "FillResults 1",
                                            "DoneSimulation -1"};
    EXPECT_EQ(steps, expected);
    ASSERT_NE(w.FRatingPointsFrame->ResultGrid(0), nullptr);
    ASSERT_NE(w.FRatingPointsFrame->ResultGrid(1), nullptr);
    EXPECT_FALSE(fs::exists(f.Snapshot()));
    EXPECT_TRUE(w.BtnCalculateRatingpoints->isEnabled());
    EXPECT_FALSE(w.BtnCancelRatingpoints->isEnabled());
    w.resize(1100, 760);
    testsupport::SaveScreenshot(w, "RatingPoints");

    // Add and delete a point by the buttons.
    const int before = w.Project()->RatingPointsInfoList().Count();
    QTest::mouseClick(w.BtnAddRatingPoint, Qt::LeftButton);
    w.GetValues();
    EXPECT_EQ(w.Project()->RatingPointsInfoList().Count(), before + 1);
    QTest::mouseClick(w.BtnDeleteLastRatingPoint, Qt::LeftButton);
    w.GetValues();
    EXPECT_EQ(w.Project()->RatingPointsInfoList().Count(), before);
}

QPoint Centre(const QRect& R)
{
    return R.center();
}

// Types Text into cell (C, R) of the grid by keys, as a user does.
void TypeIntoCell(TvbkSortStringGrid& Grid, int C, int R, const QString& Text)
{
    QTest::mouseClick(Grid.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(Grid.CellRect(C, R)));
    QTest::keyClicks(&Grid, Text);
    ASSERT_NE(Grid.InplaceEditor(), nullptr);
    QTest::keyClick(Grid.InplaceEditor(), Qt::Key_Return);
}

int CaptionRow(const TvbkStringGrid& Grid, const std::string& Start)
{
    for (int r = 0; r < Grid.RowCount(); ++r) {
        const std::string caption = Grid.GetCells(0, r);
        if (caption.find_first_not_of(' ') != std::string::npos &&
            caption.compare(caption.find_first_not_of(' '), Start.size(), Start) == 0)
            return r;
    }
    return -1;
}

// A heat-pump project counts the heat-pump rating points, whatever the
// refrigeration list holds; they carry no heating load until one is typed,
// and each point without one refuses the run.
TEST(Calculate, AHeatPumpProjectRunsItsHeatPumpRatingPoints)
{
    TestMessageRecorder recorder;
    apptest::TProgramHome home;
    auto w = home.Start();
    w->SetInputQueryRunner([](const QString&, const QString&, QString&) { return true; });
    w->resize(1100, 760);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // A heat pump with its generated compressors, and a boiler.
    for (const char* type : {"RBSysType13", "RBSysTypeBoiler"}) {
        QTest::mouseClick(w->BtnSystemAdd, Qt::LeftButton);
        TSystemTabSheet* page = w->SystemPage(w->PCSystems->count() - 1);
        auto* button = page->SysFrame->findChild<QRadioButton*>(type);
        ASSERT_NE(button, nullptr);
        page->SysFrame->PCSystemTypes->setCurrentWidget(button->parentWidget());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
    }
    ASSERT_EQ(w->SystemPage(0)->System->SystemType(), stOneStageHP);
    ASSERT_EQ(w->SystemPage(1)->System->SystemType(), stBoiler);
    {
        auto* pack = dynamic_cast<TFramePackConfig*>(w->SystemPage(0)->SysFrame->FFPackConfig->Widget());
        ASSERT_NE(pack, nullptr);
        w->PCSystems->setCurrentIndex(0);
        pack->EditDimQe->setFocus(Qt::TabFocusReason);
        pack->EditDimQe->selectAll();
        QTest::keyClicks(pack->EditDimQe, "50");
        QTest::keyClick(pack->EditDimQe, Qt::Key_Return);
        ASSERT_GT(w->SystemPage(0)->System->Properties().Pack().NComp(), 0);
    }
    w->PCMain->setCurrentWidget(w->TSRatingpoints);
    TvbkSortStringGrid& grid = *w->FRatingPointsFrame->InputGrid();
    ASSERT_EQ(&grid, w->FRatingPointsFrame->SGRatingPointInputsHP);
    ASSERT_EQ(w->Project()->RatingPointsInfoListHP().Count(), 4);
    ASSERT_EQ(w->Project()->RatingPointsInfoList().Count(), 4);

    // The new points' heating loads are 0: refused before the run.
    QStringList warnings;
    home.Modal = [&](QDialog& D) {
        if (auto* dialog = qobject_cast<TShowInputWarningsDlg*>(&D))
            for (int i = 0; i < dialog->LBWarnings->count(); ++i)
                warnings << dialog->LBWarnings->item(i)->text();
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(w->BtnCalculateRatingpoints, Qt::LeftButton);
    EXPECT_EQ(warnings, QStringList(4, "Capacity error"));
    EXPECT_EQ(w->FRatingPointsFrame->ResultGrid(0), nullptr);

    // Three points with their heating loads typed in.
    QTest::mouseClick(w->BtnDeleteLastRatingPoint, Qt::LeftButton);
    const int load = CaptionRow(grid, "Heating capacity");
    ASSERT_GT(load, 0);
    ASSERT_EQ(grid.ColCount(), 4);
    for (int c = 1; c <= 3; ++c)
        TypeIntoCell(grid, c, load, "30");
    warnings.clear();
    QTest::mouseClick(w->BtnCalculateRatingpoints, Qt::LeftButton);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("|").toStdString();
    EXPECT_TRUE(recorder.Texts(TvbkMsgKind::mkError).empty());
    EXPECT_EQ(w->Project()->RatingPointsInfoListHP().Count(), 3);
    EXPECT_EQ(w->Project()->RatingPointsInfoList().Count(), 4);
    EXPECT_EQ(w->ProgressCalculatingRatingpoints->maximum(), 2 * 3);
    EXPECT_EQ(w->ProgressCalculatingRatingpoints->value(), 2 * 3);
    ASSERT_NE(w->FRatingPointsFrame->ResultGrid(0), nullptr);
    ASSERT_NE(w->FRatingPointsFrame->ResultGrid(1), nullptr);
    EXPECT_EQ(w->FRatingPointsFrame->ResultGrid(0)->ColCount(), 4);
}

// A heat-pump project, made in the window (a one-stage heat pump with its
// generated compressors and a heating load of 30 kW typed in) and saved,
// gives in the window's month table and summary the figures of the
// headless year of the same file: electric energy per column, and the
// heating delivered (heat pump and auxiliary heater); the headless table
// names the heating load, not a refrigeration load, and runs the hidden
// generated pack the window runs.
TEST(Calculate, AHeatPumpProjectShowsTheHeadlessHeatingYear)
{
    TestMessageRecorder recorder;
    apptest::TProgramHome home;
    apptest::TRecordedFileDialogs dialogs;
    auto w = home.Start();
    w->SetInputQueryRunner([](const QString&, const QString&, QString&) { return true; });
    w->resize(1100, 760);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QTest::mouseClick(w->BtnSystemAdd, Qt::LeftButton);
    TSystemTabSheet* page = w->SystemPage(0);
    auto* button = page->SysFrame->findChild<QRadioButton*>("RBSysType13");
    ASSERT_NE(button, nullptr);
    page->SysFrame->PCSystemTypes->setCurrentWidget(button->parentWidget());
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
    ASSERT_EQ(page->System->SystemType(), stOneStageHP);
    auto* pack = dynamic_cast<TFramePackConfig*>(page->SysFrame->FFPackConfig->Widget());
    ASSERT_NE(pack, nullptr);
    pack->EditDimQe->setFocus(Qt::TabFocusReason);
    pack->EditDimQe->selectAll();
    QTest::keyClicks(pack->EditDimQe, "50");
    QTest::keyClick(pack->EditDimQe, Qt::Key_Return);
    ASSERT_GT(page->System->Properties().Pack().NComp(), 0);
    auto* heating = page->SysFrame->findChild<TvbkNumInp*>("EditQcSizeHP");
    ASSERT_NE(heating, nullptr);
    ASSERT_TRUE(heating->isEnabled());
    heating->setFocus(Qt::TabFocusReason);
    heating->selectAll();
    QTest::keyClicks(heating, "30");
    QTest::keyClick(heating, Qt::Key_Tab);
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "HeatPump.qvrprj").string();
    dialogs.Answers.push_back(file);
    w->FileSaveProjectAsCmd->trigger();
    ASSERT_TRUE(fs::exists(file));

    w->CalcHooks.FirstMonth = 1;
    w->CalcHooks.LastMonth = 1;
    w->PCMain->setCurrentWidget(w->TSCalculate);
    QTest::mouseClick(w->BtnCalculate, Qt::LeftButton);
    ASSERT_TRUE(recorder.Texts(TvbkMsgKind::mkError).empty());
    ASSERT_FALSE(w->CalculationRunning());
    EXPECT_NEAR(page->System->Properties().DischargeSideHP().QcProfile().DimValue().GetSIValue(), 30000.0, 0.5);

    const TPrinted printed = HeadlessYear(file);
    const std::string name = page->System->SystemName();
    ASSERT_TRUE(printed.count(name)) << name;
    const std::vector<std::string>& january = printed.at(name).at(1);
    // The month table's January, column by column.
    const TvbkStringGrid& table = *w->FMonthResultsTable->SGMonth;
    const int col = ColumnOf(table, 0, name);
    ASSERT_GE(col, 1);
    const std::map<std::string, int> printedColumn{
        {"Compressor [kWh]", 0}, {"Fans and Pumps [kWh]", 1}, {"Auxiliary heater [kWh]", 2}, {"Total [kWh]", 3}};
    int compared = 0;
    for (int c = col; c < table.ColCount() && (c == col || table.GetCells(c, 0).empty()); ++c) {
        const auto it = printedColumn.find(table.GetCells(c, 1));
        ASSERT_NE(it, printedColumn.end()) << table.GetCells(c, 1);
        const std::string shown = table.GetCells(c, 2);
        EXPECT_EQ(Plain(shown), AsShown(january[static_cast<std::size_t>(it->second)], shown)) << it->first;
        ++compared;
    }
    EXPECT_GE(compared, 3);
    // The heating delivered and the load: the summary's energy delivered is
    // the heat pump's and the auxiliary heater's heat, every hour met.
    const double load = std::stod(january[6]), byPump = std::stod(january[7]), byAux = std::stod(january[8]);
    EXPECT_GT(load, 0.0);
    EXPECT_NEAR(byPump + byAux, load, 1e-6 * load);
    EXPECT_EQ(january[5], "0");
    EXPECT_EQ(std::stod(january[4]), 0.0);
    const TvbkStringGrid& summary = *w->FSummaryResultsGrid->SGSummary;
    const std::string delivered = summary.GetCells(1, RowOf(summary, "Energy delivered:", "    Total [kWh]:"));
    char sum[64];
    std::snprintf(sum, sizeof sum, "%.6f", byPump + byAux);
    EXPECT_EQ(Plain(delivered), AsShown(sum, delivered));
    for (const auto& [caption, index] : std::vector<std::pair<std::string, std::size_t>>{
             {"    Pumps and fans [kWh]:", 1}, {"    Compressor [kWh]:", 0}, {"    Total [kWh]:", 3}}) {
        const std::string shown = summary.GetCells(1, RowOf(summary, "Energy consumption", caption));
        EXPECT_EQ(Plain(shown), AsShown(january[index], shown)) << caption;
    }

    // The printed table: the heat pump's header and columns.
    std::ostringstream out, err;
    ASSERT_EQ(RunYearProgram({"--project", file, "--data", QUELVOR_DEFAULT_DATA_FOLDER},
                             testsupport::BuildDir().string(), out, err),
              0)
        << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("Loads       heating 30.0 kW at "), std::string::npos) << text;
    EXPECT_NE(text.find("MT pack     AutoGenerated"), std::string::npos) << text;
    EXPECT_NE(text.find("Heating   Heat pump  Aux.heater  Unmet h"), std::string::npos) << text;
    EXPECT_EQ(text.find("Te MT"), std::string::npos) << text;
    EXPECT_EQ(text.find("Cooling"), std::string::npos) << text;
}

// A system with a low-temperature pack makes every single-pack system rate
// at the points' LT load, also when that system is of a type this version
// does not calculate; without it the single pack rates at the MT load.
TEST(Calculate, ASkippedTwoPackSystemStillRatesTheSinglePackAtTheLowTemperatureLoad)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The R404A packs, as one single pack, become the reference by their
    // radio.
    w.SystemPage(1)->System->SetSystemType(stOneStage);
    w.PCSystems->setCurrentIndex(1);
    QRadioButton* reference = w.SystemPage(1)->SysFrame->RBReferenceSystem;
    QTest::mouseClick(reference, Qt::LeftButton, {}, QPoint(7, reference->height() / 2));
    ASSERT_TRUE(w.SystemPage(1)->System->ReferenceSystem());
    TvbkPackSystem& booster = *w.SystemPage(0)->System;
    ASSERT_TRUE(TwoPackSystemTypes.Contains(booster.SystemType()));
    const TRatingPointsInfo& point = *w.Project()->RatingPointsInfoList().Items(0);
    const double loadLT = point.CapLoadLT().GetSIValue() / 1000.0;
    const double loadMT = point.CapLoad().GetSIValue() / 1000.0;
    ASSERT_GT(loadMT, loadLT + 1.0);

    struct TCase {
        const char* Name;
        TvbkSystemType BoosterType;
        int Systems;
        double Required;  // kW
    };
    for (const TCase& c : {TCase{"booster of a type above 24", stTwoStageTransInjectEcon, 1, loadLT},
                           TCase{"booster as a single pack", stOneStageTrans, 2, loadMT}}) {
        SCOPED_TRACE(c.Name);
        booster.SetSystemType(c.BoosterType);
        w.PCMain->setCurrentWidget(w.TSRatingpoints);
        QTest::mouseClick(w.BtnCalculateRatingpoints, Qt::LeftButton);
        EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
        EXPECT_EQ(w.ProgressCalculatingRatingpoints->maximum(), c.Systems * 4);
        // The R404A pack's page: its delivered capacity and how much of the
        // required load that is.
        TvbkSortStringGrid* page = w.FRatingPointsFrame->ResultGrid(c.Systems - 1);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(w.FRatingPointsFrame->ResultGrid(c.Systems), nullptr);
        const int delivered = CaptionRow(*page, "Delivered cooling capacity");
        const int fulfilment = CaptionRow(*page, "Cooling capacity fulfilment");
        ASSERT_GT(delivered, 0);
        ASSERT_GT(fulfilment, 0);
        const double kW = std::stod(Plain(page->GetCells(1, delivered)));
        const double pct = std::stod(Plain(page->GetCells(1, fulfilment)));
        EXPECT_NEAR(kW / (pct / 100.0), c.Required, 0.05 * c.Required);
        w.PCMain->setCurrentWidget(w.TSSetupSystems);
    }
}

// The report plots: the hourly chart of a run added to the report, shown
// in the report's plot panel on "4. Report", kept by the project file and
// deleted; the chart goes back to "Plots" on the other tabs.
TEST(Calculate, ReportPlotsAreAddedShownSavedAndDeleted)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    w.CalcHooks.FirstMonth = 1;
    w.CalcHooks.LastMonth = 1;
    w.BtnCalculate->click();
    TvbkChart& chart = *w.FPlotResultsChart->ChartCurves;
    ASSERT_GT(chart.SeriesCount(), 1);
    for (int i = 0; i < chart.SeriesCount(); ++i)
        chart.Series(i)->SetActive(i == 1);
    QTest::mouseClick(w.FPlotResultsChart->BtnAddPlotToReport, Qt::LeftButton);
    ASSERT_EQ(w.Project()->RepPlots().Count(), 1);
    ASSERT_EQ(w.CBPlotsToInclude->count(), 1);
    EXPECT_EQ(w.CBPlotsToInclude->item(0)->text(), "Plot 1");
    const auto names = w.Project()->RepPlots().Items(0).CurveNames();
    ASSERT_EQ(names.size(), 1u);

    // "4. Report" shows the first report plot in PanelRepPlot.
    chart.Series(1)->SetActive(false);
    w.PCMain->setCurrentWidget(w.TSReport);
    EXPECT_TRUE(w.PanelRepPlot->isAncestorOf(&chart));
    EXPECT_TRUE(chart.Series(1)->Active());
    w.PCMain->setCurrentWidget(w.TSSetupSystems);
    EXPECT_FALSE(w.PanelRepPlot->isAncestorOf(&chart));
    EXPECT_TRUE(w.FPlotResultsChart->isAncestorOf(&chart));

    // Saved and read back (they were lost on the next save).
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "WithPlot.qvrprj").string();
    f.Dialogs.Answers.push_back(file);
    w.FileSaveProjectAsCmd->trigger();
    TvbkPackProject saved;
    TvbkManufacturerList none;
    ASSERT_TRUE(saved.Load(file, none));
    ASSERT_EQ(saved.RepPlots().Count(), 1);
    EXPECT_EQ(saved.RepPlots().Items(0).CurveNames(), names);

    // Delete removes the selected plot.
    w.CBPlotsToInclude->setCurrentRow(0);
    QTest::mouseClick(w.BtnDeleteRepPlot, Qt::LeftButton);
    EXPECT_EQ(w.Project()->RepPlots().Count(), 0);
    EXPECT_EQ(w.CBPlotsToInclude->count(), 0);
}

// A load the packs cannot carry ends with "Load not fulfilled", which
// wins over "Warnings".
TEST(Calculate, AnUnfulfilledLoadWinsOverWarnings)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    w.CalcHooks.FirstMonth = 1;
    w.CalcHooks.LastMonth = 1;
    w.CalcHooks.BeforeSystem = [](TvbkPackSystem& System, int SysIdx) {
        if (SysIdx != 0)
            return;
        auto& load = System.Properties().SuctionSide().QeProfile().DimValue();
        load.SetSIValue(load.GetSIValue() * 5.0);
    };
    w.BtnCalculate->click();
    f.ExpectUnlocked();
    EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
    EXPECT_EQ(w.ImageWarning->toolTip().toStdString(), "Load not fulfilled");
    EXPECT_EQ(w.FResultIconIdx, 2);
    EXPECT_FALSE(w.ImageWarning->pixmap().isNull());
    // The run had warnings too.
    EXPECT_GT(w.FWarningResultsTree->TVWarnings->topLevelItemCount(), 0);
}

// The stopwatch shows one form, "hh:nn:ss", before, during and after a run;
// File > New, chosen from the menu, takes the run's mark, time and progress
// away with its results.
TEST(Calculate, FileNewClearsTheMarkTheStopwatchAndTheProgressOfTheRun)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    w.PCMain->setCurrentWidget(w.TSCalculate);
    w.resize(1100, 760);
    w.show();
    const QRegularExpression form(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(form.match(w.StopWatch->text()).hasMatch()) << w.StopWatch->text().toStdString();
    std::vector<QString> shown;
    w.CalcHooks.FirstMonth = 1;
    w.CalcHooks.LastMonth = 2;
    w.CalcHooks.MonthReady = [&](int) { shown.push_back(w.StopWatch->text()); };
    QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
    f.ExpectUnlocked();
    ASSERT_FALSE(shown.empty());
    shown.push_back(w.StopWatch->text());
    for (const QString& text : shown)
        EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
    ASSERT_FALSE(w.ImageWarning->pixmap().isNull());
    ASSERT_GT(w.ProgressCalculating->value(), 0);
    testsupport::SaveScreenshot(w, "before-new");

    f.Recorder.Answers = {TvbkMsgAnswer::maNo};  // "Save changes ...?"
    const QPoint fileAt = w.menuBar()->actionGeometry(w.MenuFile->menuAction()).bottomLeft();
    w.MenuFile->popup(w.menuBar()->mapToGlobal(fileAt));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.MenuFile));
    QTest::mouseClick(w.MenuFile, Qt::LeftButton, {}, w.MenuFile->actionGeometry(w.FileNewProject).center());
    QApplication::processEvents();
    EXPECT_EQ(w.PCSystems->count(), 0);
    EXPECT_TRUE(w.ImageWarning->pixmap().isNull());
    EXPECT_EQ(w.ImageWarning->toolTip().toStdString(), "No warnings");
    EXPECT_EQ(w.StopWatch->text().toStdString(), "00:00:00");
    EXPECT_EQ(w.ProgressCalculating->value(), 0);
    EXPECT_EQ(w.StopWatchRatingpoints->text().toStdString(), "00:00:00");
    EXPECT_TRUE(w.ImageWarningRatingpoints->pixmap().isNull());
    w.PCMain->setCurrentWidget(w.TSCalculate);
    testsupport::SaveScreenshot(w, "after-new");
}

}  // namespace

namespace {

// A main page chosen by a click on its tab, as a user does.
void ClickMainTab(TFQuelvor& W, QWidget* Page)
{
    QTabBar* bar = W.PCMain->tabBar();
    const int index = W.PCMain->indexOf(Page);
    ASSERT_GE(index, 0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    ASSERT_EQ(W.PCMain->currentWidget(), Page);
}

}  // namespace

// What is typed into the rating points is kept when "5. Rating" is left:
// a typed ambient temperature and a point added by the button are there
// when the tab is shown again, go into the saved file and come back with it.
TEST(Calculate, TheRatingInputsAreKeptWhenTheTabIsLeft)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ClickMainTab(w, w.TSRatingpoints);
    TvbkSortStringGrid* grid = w.FRatingPointsFrame->InputGrid();
    const int ambient = CaptionRow(*grid, "Ambient temperature");
    ASSERT_GT(ambient, 0);
    const int points = grid->ColCount() - 1;
    ASSERT_GE(points, 1);
    ASSERT_NE(grid->GetCells(1, ambient), "7");
    TypeIntoCell(*grid, 1, ambient, "7");
    QTest::mouseClick(w.BtnAddRatingPoint, Qt::LeftButton);
    grid = w.FRatingPointsFrame->InputGrid();
    ASSERT_EQ(grid->ColCount() - 1, points + 1);
    TypeIntoCell(*grid, points + 1, ambient, "-3.5");

    for (QWidget* page : {w.TSSetupSystems, w.TSCalculate, w.TSEconomy}) {
        ClickMainTab(w, page);
        ClickMainTab(w, w.TSRatingpoints);
        grid = w.FRatingPointsFrame->InputGrid();
        ASSERT_EQ(grid->ColCount() - 1, points + 1);
        EXPECT_EQ(grid->GetCells(1, ambient), "7");
        EXPECT_EQ(grid->GetCells(points + 1, ambient), "-3.5");
    }
    ClickMainTab(w, w.TSSetupSystems);
    EXPECT_EQ(w.Project()->RatingPointsInfoList().Count(), points + 1);

    // Saved, then opened again.
    const std::string file = (f.Home.Home.home() / "Rated.qvrprj").string();
    f.Dialogs.Answers.push_back(file);
    w.FileSaveProjectAsCmd->trigger();
    ASSERT_TRUE(fs::exists(file));
    f.Dialogs.Answers.push_back(SampleProject());
    f.Recorder.Answers.push_back(TvbkMsgAnswer::maNo);
    w.FileOpenProjectCmd->trigger();
    ClickMainTab(w, w.TSRatingpoints);
    ASSERT_NE(w.FRatingPointsFrame->InputGrid()->GetCells(1, ambient), "7");
    f.Dialogs.Answers.push_back(file);
    f.Recorder.Answers.push_back(TvbkMsgAnswer::maNo);
    w.FileOpenProjectCmd->trigger();
    ClickMainTab(w, w.TSRatingpoints);
    grid = w.FRatingPointsFrame->InputGrid();
    ASSERT_EQ(grid->ColCount() - 1, points + 1);
    EXPECT_EQ(grid->GetCells(1, ambient), "7");
    EXPECT_EQ(grid->GetCells(points + 1, ambient), "-3.5");
    EXPECT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
}

// Inputs no calculation can use, typed as a user types them: Calculate and
// the rating command refuse with the calculation's own check in "Warnings
// and Errors", each line naming the system, the pack and the field; the
// views, the stored yearly energy and the warning image stay as they were.
// The pack's "Dimensioning capacity" refuses values outside its range with
// the numeric edit's own message and keeps the pack as it was.
TEST(Calculate, InputsNoCalculationCanUseAreRefusedWithMessagesNamingTheField)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    ASSERT_NO_FATAL_FAILURE(f.ShowOneMonthRun());
    QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
    ASSERT_TRUE(f.Recorder.Texts(TvbkMsgKind::mkError).empty());
    const TvbkStringGrid& summary = *w.FSummaryResultsGrid->SGSummary;
    const int rows = summary.RowCount();
    ASSERT_GT(rows, 2);
    const std::string cell = summary.GetCells(2, 2);
    TvbkPackSystem& pack = *w.SystemPage(1)->System;
    const std::string name = pack.SystemName();
    const double energy = pack.EYearly();

    QStringList lines;
    bool shot = false;
    f.Home.Modal = [&](QDialog& D) {
        if (auto* dialog = qobject_cast<TShowInputWarningsDlg*>(&D)) {
            for (int i = 0; i < dialog->LBWarnings->count(); ++i)
                lines << dialog->LBWarnings->item(i)->text();
            if (!shot)
                testsupport::SaveScreenshot(*dialog, "WarningsAndErrors");
            shot = true;
        }
        return int(QDialog::Rejected);
    };
    const auto typeInto = [&](int Page, TvbkNumInp* Edit, const char* Text) {
        w.PCMain->setCurrentWidget(w.TSSetupSystems);
        w.PCSystems->setCurrentIndex(Page);
        Edit->setFocus(Qt::TabFocusReason);
        Edit->selectAll();
        QTest::keyClicks(Edit, Text);
        QTest::keyClick(Edit, Qt::Key_Tab);
    };
    TFrameSystem& frame = *w.SystemPage(1)->SysFrame;
    // The reference system's load: the others take theirs from it.
    TFrameSystem& reference = *w.SystemPage(0)->SysFrame;
    ASSERT_TRUE(w.SystemPage(0)->System->ReferenceSystem());
    struct TCase {
        const char* Name;
        int Page;
        TvbkNumInp* Edit;
        const char* Typed;
        std::string Line;
    };
    const std::vector<TCase> cases = {
        {"Te above the critical temperature", 1, frame.FFSuctionSide->EditTeSize(), "80",
         "System \"" + name + "\", MT pack: Evaporating temperature: 80 C is not below the critical temperature of " +
             pack.Properties().Pack().RNumber()},
        {"a negative load", 0, reference.FFSuctionSide->EditQeSize(), "-50",
         "System \"" + w.SystemPage(0)->System->SystemName() +
             "\", MT pack: Cooling load: the value -50 kW lies outside 0 kW to 1e+06 kW."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString before = c.Edit->text();
        typeInto(c.Page, c.Edit, c.Typed);
        for (QPushButton* command : {w.BtnCalculate, w.BtnCalculateRatingpoints}) {
            lines.clear();
            w.PCMain->setCurrentWidget(command == w.BtnCalculate ? w.TSCalculate : w.TSRatingpoints);
            QTest::mouseClick(command, Qt::LeftButton);
            bool found = false;
            for (const QString& line : lines)
                found = found || line.toStdString().rfind(c.Line, 0) == 0;
            EXPECT_TRUE(found) << c.Line << "\n" << lines.join("\n").toStdString();
            f.ExpectUnlocked();
        }
        EXPECT_EQ(summary.RowCount(), rows);
        EXPECT_EQ(summary.GetCells(2, 2), cell);
        EXPECT_DOUBLE_EQ(pack.EYearly(), energy);
        EXPECT_EQ(w.ImageWarning->toolTip().toStdString(), "No warnings");
        typeInto(c.Page, c.Edit, before.toStdString().c_str());
    }
    testsupport::SaveScreenshot(w, "AfterRefusals");

    // The pack's capacity: -50 and 1e400 each with the edit's message.
    auto* config = dynamic_cast<TFramePackConfig*>(frame.FFPackConfig->Widget());
    ASSERT_NE(config, nullptr);
    const double dim = pack.Properties().Pack().AutoQeDim().GetSIValue();
    const int comps = pack.Properties().Pack().NComp();
    for (const char* typed : {"-50", "1e400"}) {
        SCOPED_TRACE(typed);
        f.Recorder.Messages.clear();
        w.PCMain->setCurrentWidget(w.TSSetupSystems);
        w.PCSystems->setCurrentIndex(1);
        config->EditDimQe->setFocus(Qt::TabFocusReason);
        config->EditDimQe->selectAll();
        QTest::keyClicks(config->EditDimQe, typed);
        QTest::keyClick(config->EditDimQe, Qt::Key_Return);
        // The edit's box comes once the key's events are done.
        for (int i = 0; i < 50 && f.Recorder.Texts(TvbkMsgKind::mkError).empty(); ++i)
            QTest::qWait(10);
        const std::vector<std::string> errors = f.Recorder.Texts(TvbkMsgKind::mkError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].find("Value must be between 0 and") != std::string::npos ||
                    errors[0] == std::string("'") + typed + "' is not a valid numeric input.")
            << errors[0];
        EXPECT_DOUBLE_EQ(pack.Properties().Pack().AutoQeDim().GetSIValue(), dim);
        EXPECT_EQ(pack.Properties().Pack().NComp(), comps);
    }
}

// What a user can make of the sample project in the window and what no
// calculation can use: a value typed into its edit, a project file opened
// by File > Open (written by the project's writer, then spoiled), an
// ambient 200 K warmer. Calculate, clicked, refuses each unusable input
// with the line of the "Warnings and Errors" list that names the system,
// the pack and the field, and changes nothing stored; the ambient run is
// shown as not met.
TEST(Calculate, EveryUnusableInputAUserCanMakeIsRefusedOrShownAsNotMet)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    ASSERT_NO_FATAL_FAILURE(f.ShowOneMonthRun());

    QStringList lines;
    bool shot = false;
    f.Home.Modal = [&](QDialog& D) {
        if (auto* dialog = qobject_cast<TShowInputWarningsDlg*>(&D)) {
            for (int i = 0; i < dialog->LBWarnings->count(); ++i)
                lines << dialog->LBWarnings->item(i)->text();
            if (!shot && lines.join("\n").contains("Condenser fan power"))
                testsupport::SaveScreenshot(*dialog, "ANegativeFanPower");
            shot = shot || lines.join("\n").contains("Condenser fan power");
        }
        return int(QDialog::Rejected);
    };
    // Opening another project answers the question whether to save the
    // changes with No: the sample project stays as it was built.
    f.Recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
    const auto calculate = [&] {
        lines.clear();
        w.PCMain->setCurrentWidget(w.TSCalculate);
        QTest::mouseClick(w.BtnCalculate, Qt::LeftButton);
        f.ExpectUnlocked();
    };
    // A line of the list that starts with Line (and holds Then).
    const auto refusedWith = [&](const std::string& Line, const std::string& Then = {}) {
        for (const QString& l : lines)
            if (l.toStdString().rfind(Line, 0) == 0 && l.toStdString().find(Then, Line.size()) != std::string::npos)
                return true;
        return false;
    };
    const auto typeInto = [&](TvbkNumInp* Edit, const std::string& Text) {
        Edit->setFocus(Qt::TabFocusReason);
        Edit->selectAll();
        QTest::keyClicks(Edit, QString::fromStdString(Text));
        QTest::keyClick(Edit, Qt::Key_Tab);
    };
    const std::string reference = "System \"R744 booster\", MT pack: ";
    const std::string packs = "System \"R404A packs\", MT pack: ";
    ASSERT_EQ(w.SystemPage(0)->System->SystemName(), "R744 booster");
    ASSERT_EQ(w.SystemPage(1)->System->SystemName(), "R404A packs");

    // Typed: the R404A packs' condenser fan power, in its non-standard
    // design, below zero.
    {
        SCOPED_TRACE("negative condenser fan power");
        w.PCMain->setCurrentWidget(w.TSSetupSystems);
        w.PCSystems->setCurrentIndex(1);
        auto* disc = dynamic_cast<TFrameDischargeSide*>(w.SystemPage(1)->SysFrame->FFDischargeSide->Widget());
        ASSERT_NE(disc, nullptr);
        disc->CGBAirCooled->repaint();
        QTest::mouseClick(disc->CGBAirCooled, Qt::LeftButton, {}, disc->CGBAirCooled->CheckBoxRect().center());
        QApplication::processEvents();
        ASSERT_TRUE(disc->CGBAirCooled->Checked());
        ASSERT_TRUE(disc->EditWFanNomAC->isEnabled());
        TvbkPackSystem& system = *w.SystemPage(1)->System;
        typeInto(disc->EditWFanNomAC, "-" + disc->EditWFanNomAC->text().toStdString());
        const double energy = system.EYearly();
        const int rows = w.FSummaryResultsGrid->SGSummary->RowCount();
        calculate();
        EXPECT_TRUE(refusedWith(packs + "Condenser fan power: the value -")) << lines.join("\n").toStdString();
        EXPECT_EQ(system.EYearly(), energy);
        EXPECT_EQ(w.FSummaryResultsGrid->SGSummary->RowCount(), rows);
        EXPECT_EQ(w.ImageWarning->toolTip().toStdString(), "No warnings");
    }

    // Opened: the sample project written by the project's writer, its
    // systems (Spoil) or its file (SpoilFile) spoiled.
    TvbkManufacturerList& database = GetManufacturerList(*w.ProductVersionHandler());
    // A compressor of the R404A packs' MT pack (not its first, whose data
    // give the pack its refrigerant).
    const std::string packCompressor = "Systems_1_PackProps_Pack_CompModel_3";
    struct TFileCase {
        const char* Name;
        std::function<void(TvbkPackProject&)> Spoil;
        std::function<void(TvbkBinaryIniFile&)> SpoilFile;
        std::string Line, Then;
    };
    // The window shows and calculates a load as its share of the suggested
    // capacity (RelSize, percent): both spoiled.
    const auto referenceLoad = [](double W) {
        return [W](TvbkPackProject& P) {
            TvbkSuctionSide& suc = P.Systems().Items(0).Properties().SuctionSide();
            suc.QeProfile().DimValue().SetSIValue(W);
            suc.RelSize = W;
        };
    };
    const std::vector<TFileCase> files = {
        {"a compressor the database lacks", {},
         [&](TvbkBinaryIniFile& Ini) {
             ASSERT_EQ(Ini.ReadString(packCompressor, "NameID", ""), "CS10K6E-TF5, R404A, 50Hz");
             Ini.WriteString(packCompressor, "NameID", "ZS99-unknown, R404A, 50Hz");
         },
         packs + "Compressor \"Copeland ZS99-unknown, R404A, 50Hz\": is not in the compressor database.", ""},
        {"an R744 transcritical compressor in an R404A pack", {},
         [&](TvbkBinaryIniFile& Ini) {
             ASSERT_EQ(Ini.ReadString(packCompressor, "NameID", ""), "CS10K6E-TF5, R404A, 50Hz");
             Ini.WriteString(packCompressor, "Manufacturer", "Bitzer");
             Ini.WriteString(packCompressor, "NameID", "4MTC-7K (transcritical), R744");
         },
         packs + "Compressor \"Bitzer 4MTC-7K (transcritical)\": its data are for R744, the pack runs on R404A.", ""},
        {"load 1e300 W", referenceLoad(1e300), {}, reference + "Cooling load: the value ", " kW lies outside"},
    };
    testsupport::TempDir dir;
    for (const TFileCase& c : files) {
        SCOPED_TRACE(c.Name);
        const std::string file = (dir.path() / (std::string(c.Name) + ".qvrprj")).string();
        {
            TvbkPackProject project;
            project.SetWeatherDataHolder(&w.WeatherDataHolder());
            ASSERT_TRUE(project.Load(SampleProject(), database));
            if (c.Spoil)
                c.Spoil(project);
            ASSERT_TRUE(project.Save(file, {}));
        }
        if (c.SpoilFile) {
            TvbkBinaryIniFile ini(false);
            ASSERT_TRUE(ini.LoadFromFile(file, TvbkInputFormat::Project));
            c.SpoilFile(ini);
            ini.UpdateFile();
        }
        f.Dialogs.Answers.push_back(file);
        ASSERT_TRUE(testsupport::ChooseMenuEntry(w, {"File", "Open Project..."}, testsupport::TMenuOpening::Mouse));
        ASSERT_EQ(w.OpenSaveHandlerProject->FileName(), file);
        ASSERT_EQ(w.PCSystems->count(), 2);
        TvbkNumInp& loadEdit = *w.SystemPage(0)->SysFrame->FFSuctionSide->EditQeSize();
        const QString load = loadEdit.text();
        const double relSize = w.SystemPage(0)->System->Properties().SuctionSide().RelSize;
        const int compressors = w.SystemPage(1)->System->Properties().Pack().NComp();
        const int rows = w.FSummaryResultsGrid->SGSummary->RowCount();
        calculate();
        EXPECT_TRUE(refusedWith(c.Line, c.Then)) << c.Line << "\n" << lines.join("\n").toStdString();
        // Nothing stored changed: the load stays as it was read and shown,
        // the pack keeps its compressors, no result is shown.
        EXPECT_EQ(loadEdit.text(), load);
        EXPECT_DOUBLE_EQ(w.SystemPage(0)->System->Properties().SuctionSide().RelSize, relSize);
        EXPECT_EQ(w.SystemPage(1)->System->Properties().Pack().NComp(), compressors);
        EXPECT_EQ(w.SystemPage(1)->System->EYearly(), 0.0);
        EXPECT_EQ(w.FSummaryResultsGrid->SGSummary->RowCount(), rows);
        EXPECT_EQ(w.ImageWarning->toolTip().toStdString(), "No warnings");
    }

    // The sample project again, 200 K warmer: the year is calculated, the
    // packs deliver nothing, and nothing looks like a success.
    {
        SCOPED_TRACE("ambient +200 K");
        f.Dialogs.Answers.push_back(SampleProject());
        ASSERT_TRUE(testsupport::ChooseMenuEntry(w, {"File", "Open Project..."}, testsupport::TMenuOpening::Mouse));
        w.PCMain->setCurrentWidget(w.TSCalculate);
        typeInto(w.EditAddToAmb, "200");
        calculate();
        EXPECT_TRUE(lines.isEmpty()) << lines.join("\n").toStdString();
        EXPECT_EQ(w.FResultIconIdx, 2);
        EXPECT_EQ(w.ImageWarning->toolTip().toStdString(), "Load not fulfilled");
        const TvbkStringGrid& summary = *w.FSummaryResultsGrid->SGSummary;
        const int savings = RowOf(summary, "Savings", "    Yearly energy savings [kWh]:");
        ASSERT_GE(savings, 0);
        for (int col = 1; col < summary.ColCount(); ++col)
            EXPECT_TRUE(summary.GetCells(col, savings) == "-" || summary.GetCells(col, savings).empty())
                << col << ": " << summary.GetCells(col, savings);
        const std::string memo = w.FSummaryResultsGrid->MemoWarnings->toPlainText().toStdString();
        EXPECT_NE(memo.find("R404A packs"), std::string::npos) << memo;
        testsupport::SaveScreenshot(w, "AmbientPlus200K");
    }
}

// A project file whose stored load is no number (NaN, infinite) cannot be
// shown in the load's edit, which would put its own value in its place
// unseen and calculate that: File > Open refuses the file as damaged,
// naming the file, the system, the pack and the field, as the headless run
// refuses it, and the open project stays as it was.
TEST(Calculate, AProjectFileHoldingALoadThatIsNoNumberIsRefusedWhenOpened)
{
    TCalcWindow f;
    TFQuelvor& w = f.W();
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    f.Recorder.DefaultAnswer = TvbkMsgAnswer::maNo;
    TvbkManufacturerList& database = GetManufacturerList(*w.ProductVersionHandler());
    const std::string opened = w.OpenSaveHandlerProject->FileName();
    ASSERT_EQ(w.PCSystems->count(), 2);
    const double relSize = w.SystemPage(0)->System->Properties().SuctionSide().RelSize;

    testsupport::TempDir dir;
    for (const double value : {std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(value);
        const std::string file = (dir.path() / "spoiled.qvrprj").string();
        {
            TvbkPackProject project;
            project.SetWeatherDataHolder(&w.WeatherDataHolder());
            ASSERT_TRUE(project.Load(SampleProject(), database));
            TvbkSuctionSide& suc = project.Systems().Items(0).Properties().SuctionSide();
            suc.QeProfile().DimValue().SetSIValue(value);
            suc.RelSize = value;
            ASSERT_TRUE(project.Save(file, {}));
        }
        f.Recorder.Messages.clear();
        f.Dialogs.Answers.push_back(file);
        ASSERT_TRUE(testsupport::ChooseMenuEntry(w, {"File", "Open Project..."}, testsupport::TMenuOpening::Mouse));
        const std::vector<std::string> errors = f.Recorder.Texts(TvbkMsgKind::mkError);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind("Could not read project file " + file, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find("System \"R744 booster\", MT pack: Cooling load: the value " +
                                 std::string(std::isnan(value) ? "NaN" : "infinite") + " is not a number."),
                  std::string::npos)
            << errors[0];
        // The open project, its pages and its load stay as they were.
        EXPECT_EQ(w.OpenSaveHandlerProject->FileName(), opened);
        ASSERT_EQ(w.PCSystems->count(), 2);
        EXPECT_EQ(w.SystemPage(0)->System->Properties().SuctionSide().RelSize, relSize);
        // The file is kept as it was written.
        EXPECT_TRUE(std::filesystem::exists(file));
    }
}
