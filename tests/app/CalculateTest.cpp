// The yearly and rating-point calculation commands of the main window: the
// sample project opened by the File command and calculated by the real
// Calculate button on the worker thread, against the headless year of the
// same project; the order of the view calls, failures, Cancel, the guard
// against commands and closing during a run, and the warning state.
#include "AppTestSupport.h"

#include "CvbkChart.h"
#include "CvbkOpenSaveHandler.h"
#include "CvbkPackProject.h"
#include "CvbkPageControl.h"
#include "CvbkNumInp.h"
#include "CvbkReportPlot.h"
#include "CvbkSortStringGrid.h"
#include "CvbkTCWeatherTreeComboBox.h"
#include "CRatingpoints.h"
#include "DShowInputWarnings.h"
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
#include "YearRun.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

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

TPrinted HeadlessYear(const std::string& Project)
{
    std::ostringstream out, err;
    const int rc = RunYearProgram({"--project", Project, "--csv", "--data", QUELVOR_DEFAULT_DATA_FOLDER},
                                  testsupport::BuildDir().string(), out, err);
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
        if (cells.size() != 9)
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
    // Each system with its own cooling load, as the headless year has it
    // (the preference would give the pack the booster's load).
    TCalcWindow f([](TFQuelvor& W) { W.Settings().FEqualCoolCap = false; });
    TFQuelvor& w = f.W();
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
    ASSERT_GT(gaps.size(), 20u);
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
    // Savings against the reference (the first system) in the second column.
    const int savings = RowOf(summary, "Savings", "    Yearly energy savings [kWh]:");
    ASSERT_GE(savings, 0);
    EXPECT_EQ(summary.GetCells(1, savings), "-");
    EXPECT_NE(summary.GetCells(2, savings), "-");

    testsupport::SaveScreenshot(w, "AfterRun");
    w.PCResults->setCurrentWidget(w.TSSummary);
    testsupport::SaveScreenshot(w, "Summary");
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

    // Cancel pressed in the third month, by a click on the button; closing
    // and the commands are refused while the run goes on.
    int months = 0;
    bool closeRefused = false;
    w.CalcHooks.MonthReady = [&](int) {
        if (++months != 2)
            return;
        w.close();
        closeRefused = w.isVisible() || !w.isHidden();
        w.FileNewProject->trigger();
        QTest::mouseClick(w.BtnCancelCalculation, Qt::LeftButton);
    };
    w.show();
    w.BtnCalculate->click();
    f.ExpectUnlocked();
    EXPECT_EQ(months, 2);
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
    // Ended within one hour step of the third month's start.
    EXPECT_LE(w.ProgressCalculating->value(), 744 + 672 + 1);
    EXPECT_EQ(w.PCSystems->count(), 2);
    EXPECT_TRUE(w.isVisible());
    w.CalcHooks.MonthReady = {};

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
    // The R404A pack becomes the reference by its radio.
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

}  // namespace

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
    w.CalcHooks.FirstMonth = 1;
    w.CalcHooks.LastMonth = 1;
    w.resize(1100, 760);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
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
