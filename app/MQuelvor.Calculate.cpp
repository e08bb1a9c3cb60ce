// The yearly calculation and the rating-point commands of the main window.
//
// A run checks the inputs, writes the calculation snapshot, locks the
// window and then hands one system after the other to the run's worker
// thread, where its year (or its rating points) is calculated. While the
// worker calculates, the main loop turns: the month chart grows, the
// progress bar and the stopwatch move and "Cancel" is served. The worker
// starts with the main thread's units, standard dimensioning values and
// compressor standard values; it reaches the main thread only through the
// run's main-thread hop (the month bars, the stopwatch text and the
// month-ready event, during which the worker waits). Between two systems,
// on the main thread, the views copy what they need from the calculator
// that has just finished; summary rows wait until the reference system has
// run, so that savings are relative to it.
#include "MQuelvor.h"

#include "CvbkInputWarnings.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkReportPlot.h"
#include "CvbkTCWeatherTreeComboBox.h"
#include "CvbkYearCalculator.h"
#include "CvbkMessageService.h"
#include "CvbkParallelRuns.h"
#include "FRatingPoints.h"
#include "FvbkMonthResultsChart.h"
#include "FvbkMonthResultsTable.h"
#include "FvbkPlotResultsChart.h"
#include "FvbkSummaryResultsGrid.h"
#include "FvbkWarningResultsTree.h"
#include "UvbkColorValues.h"
#include "UvbkEventBoundary.h"
#include "UvbkGnuGettext.h"
#include "UvbkStopWatchText.h"
#include "UvbkTranslate.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Platform.MonthBarChart.h"
#include "Zav.Platform.ProgressStep.h"
#include "Zav.Platform.Synchronize.h"
#include "Zav.Units.BasicUnits.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Raised by the progress adapter's next step once Cancel was pressed.
class ECalculationCancelled : public std::runtime_error {
public:
    ECalculationCancelled() : std::runtime_error("Cancelled") {}
};

// The progress of the worker: counted atomically, shown by a main-thread
// timer; a cancelled run raises at its next step.
class TAtomicProgress final : public TvbkProgressStep {
public:
    void StepIt() override
    {
        if (Cancel.load(std::memory_order_acquire))
            throw ECalculationCancelled();
        Count.fetch_add(1, std::memory_order_relaxed);
    }
    std::atomic<int> Count{0};
    std::atomic<bool> Cancel{false};
};

// The stopwatch label, set on the main thread.
class THopLabelTarget final : public TvbkStopWatchTextTarget {
public:
    THopLabelTarget(TvbkMainThreadHop Hop, QLabel* Label) : FHop(std::move(Hop)), FLabel(Label) {}
    void ShowText(const std::string& Text) override
    {
        FHop.Synchronize([&] { FLabel->setText(QString::fromStdString(Text)); });
    }

private:
    TvbkMainThreadHop FHop;
    QLabel* FLabel;
};

// The month chart's bars, added on the main thread.
class THopBarSeries final : public TvbkBarSeries {
public:
    THopBarSeries(TvbkMainThreadHop Hop, TvbkBarSeries* Series) : FHop(std::move(Hop)), FSeries(Series) {}
    void AddBar(double Value, const std::string& Label) override
    {
        FHop.Synchronize([&] {
            if (FSeries)
                FSeries->AddBar(Value, Label);
        });
    }

private:
    TvbkMainThreadHop FHop;
    TvbkBarSeries* FSeries;
};

class THopMonthBarChart final : public TvbkMonthBarChart {
public:
    THopMonthBarChart(TvbkMainThreadHop Hop, TvbkMonthBarChart& Chart) : FHop(std::move(Hop)), FChart(Chart) {}
    TvbkBarSeries* AddBarSeries(const TvbkBarSeriesStyle& Style) override
    {
        TvbkBarSeries* series = nullptr;
        FHop.Synchronize([&] { series = FChart.AddBarSeries(Style); });
        FSeries.push_back(std::make_unique<THopBarSeries>(FHop, series));
        return FSeries.back().get();
    }

private:
    TvbkMainThreadHop FHop;
    TvbkMonthBarChart& FChart;
    std::vector<std::unique_ptr<THopBarSeries>> FSeries;
};

// What a worker takes over from the main thread before it calculates.
using TThreadValues = TvbkThreadValues;

// The one worker thread of a run: it runs one job at a time while the main
// thread turns its loop.
class TCalcWorker {
public:
    TCalcWorker(const TThreadValues& Values, TvbkMainThreadHop Hop)
        : FHop(std::move(Hop)), FThread([this, Values] { Loop(Values); })
    {
    }
    ~TCalcWorker()
    {
        {
            std::lock_guard<std::mutex> lock(FLock);
            FStop = true;
        }
        FChanged.notify_all();
        FThread.join();
    }
    TCalcWorker(const TCalcWorker&) = delete;
    TCalcWorker& operator=(const TCalcWorker&) = delete;

    // Main thread: Job on the worker; returns once it ended, raising what
    // it raised. OnTurn runs on the main thread while the job runs.
    void Run(std::function<void()> Job, const std::function<void()>& OnTurn)
    {
        QEventLoop loop;
        {
            std::lock_guard<std::mutex> lock(FLock);
            FJob = std::move(Job);
            FDone = false;
            FError = nullptr;
            FLoop = &loop;
        }
        FChanged.notify_all();
        // The end of the job quits the loop through the hop; the timer also
        // looks, should the hop have been cancelled.
        QTimer timer;
        timer.setInterval(40);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            if (OnTurn)
                OnTurn();
            if (Done())
                loop.quit();
        });
        timer.start();
        while (!Done()) {
            // Once the application has been told to end (a quit or exit,
            // from another window or the session), every event loop
            // returns at once; the main loop is then turned here, so the
            // job's hops and its end still reach the main thread.
            if (loop.exec() < 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        std::exception_ptr error;
        {
            std::lock_guard<std::mutex> lock(FLock);
            FLoop = nullptr;
            error = FError;
        }
        if (OnTurn)
            OnTurn();
        if (error)
            std::rethrow_exception(error);
    }

private:
    bool Done()
    {
        std::lock_guard<std::mutex> lock(FLock);
        return FDone;
    }
    void Loop(const TThreadValues& Values)
    {
        Values.Apply();
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(FLock);
                FChanged.wait(lock, [this] { return FStop || FJob != nullptr; });
                if (FStop)
                    return;
                job = std::move(FJob);
                FJob = nullptr;
            }
            std::exception_ptr error;
            try {
                job();
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lock(FLock);
                FError = error;
                FDone = true;
            }
            FHop.Synchronize([this] {
                std::lock_guard<std::mutex> lock(FLock);
                if (FLoop)
                    FLoop->quit();
            });
        }
    }

    TvbkMainThreadHop FHop;
    std::mutex FLock;
    std::condition_variable FChanged;
    std::function<void()> FJob;
    std::exception_ptr FError;
    QEventLoop* FLoop = nullptr;
    bool FDone = false;
    bool FStop = false;
    std::thread FThread;
};

QIcon ResultIcon(QWidget* W, int Index)
{
    // ImageListIcons: 0 no warnings, 1 warnings, 2 load not fulfilled.
    static const QStyle::StandardPixmap kIcons[3] = {QStyle::SP_DialogApplyButton, QStyle::SP_MessageBoxWarning,
                                                     QStyle::SP_MessageBoxCritical};
    return W->style()->standardIcon(kIcons[std::clamp(Index, 0, 2)]);
}

QIcon TabImage(QWidget* W, int Index)
{
    // The results' tab images: 3 the plain warnings tab, 7 one with warnings.
    return W->style()->standardIcon(Index == 7 ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation);
}

void SetTabImage(QWidget* Page, const QIcon& Icon)
{
    for (QWidget* w = Page ? Page->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int index = tabs->indexOf(Page);
            if (index >= 0)
                tabs->setTabIcon(index, Icon);
            return;
        }
    }
}

// The summary rule shared by both commands: results of systems before the
// reference system wait until it has run.
template <class TCalc>
struct TSummaryRule {
    std::vector<std::unique_ptr<TCalc>> Pending;
    std::unique_ptr<TCalc> Reference;

    template <class TFill>
    void After(std::unique_ptr<TCalc> Current, bool IsReference, int SysIdx, const TFill& Fill)
    {
        TCalc* current = Current.get();
        if (IsReference)
            Reference = std::move(Current);
        if (!Reference) {
            Pending.push_back(std::move(Current));
            return;
        }
        for (std::size_t j = 0; j < Pending.size(); ++j)
            Fill(*Pending[j], static_cast<int>(j));
        Pending.clear();
        Fill(*current, SysIdx);
        // A calculator other than the reference's goes at once.
        Current.reset();
    }
};

}  // namespace

// The state of one run: the worker, its hop, the progress and the
// stopwatch, and what the lock of the window changed.
class TFQuelvor::TCalcRun {
public:
    TCalcRun(TFQuelvor& AWindow, QProgressBar* ABar, QLabel* AWatch, QPushButton* ACancel, QWidget* AKeepPage)
        : Window(AWindow),
          Bar(ABar),
          CancelButton(ACancel),
          WatchTarget(Hop, AWatch),
          Watch(&WatchTarget),
          Worker(TThreadValues::OfThisThread(), Hop)
    {
        Lock(AKeepPage);
    }
    ~TCalcRun()
    {
        Hop.Cancel();
        Unlock();
    }
    TCalcRun(const TCalcRun&) = delete;
    TCalcRun& operator=(const TCalcRun&) = delete;

    // Runs Job on the worker (directly without a main-thread dispatcher).
    void Run(const std::function<void()>& Job)
    {
        const auto show = [this] { Bar->setValue(std::min(Progress.Count.load(), Bar->maximum())); };
        if (!vbkIsMainThread()) {
            Job();
            show();
            return;
        }
        Worker.Run(Job, show);
    }

    void Lock(QWidget* KeepPage)
    {
        // The page of the run stays to watch; its other controls, every
        // other page, the tabs and every action are locked, the Cancel
        // button is not.
        const auto disable = [this](QWidget* W) {
            if (W && W->isEnabled()) {
                W->setEnabled(false);
                Disabled.push_back(W);
            }
        };
        QTabWidget* main = AsTabs(Window.PCMain);
        disable(main->tabBar());
        for (int i = 0; i < main->count(); ++i)
            if (main->widget(i) != KeepPage)
                disable(main->widget(i));
        disable(AsTabs(Window.PCResults));
        disable(Window.CBWeatherTree);
        if (KeepPage == Sheet(Window.TSCalculate)) {
            disable(Window.BtnCalculate);
        } else {
            disable(Window.FRatingPointsFrame);
            disable(Window.BtnCalculateRatingpoints);
            disable(Window.BtnAddRatingPoint);
            disable(Window.BtnDeleteLastRatingPoint);
        }
        for (QAction* action : Window.findChildren<QAction*>()) {
            if (action->isEnabled()) {
                action->setEnabled(false);
                DisabledActions.push_back(action);
            }
        }
        CancelButton->setEnabled(true);
    }
    void Unlock()
    {
        for (QWidget* w : Disabled)
            w->setEnabled(true);
        for (QAction* a : DisabledActions)
            a->setEnabled(true);
        Disabled.clear();
        DisabledActions.clear();
        CancelButton->setEnabled(false);
    }

    TFQuelvor& Window;
    QProgressBar* Bar;
    QPushButton* CancelButton;
    TvbkMainThreadHop Hop;
    TAtomicProgress Progress;
    THopLabelTarget WatchTarget;
    TvbkStopWatchText Watch;
    std::vector<QPointer<QWidget>> Disabled;
    std::vector<QPointer<QAction>> DisabledActions;
    // The yearly energies of the systems before the run: a run that does not
    // end leaves them as they were.
    std::vector<std::pair<TvbkPackSystem*, std::array<double, 2>>> Energies;
    TCalcWorker Worker;
};

void TFQuelvor::TCalcRunDeleter::operator()(TCalcRun* Run) const
{
    delete Run;
}

// ---- controls ------------------------------------------------------------------------------

void TFQuelvor::BuildCalculationControls()
{
    auto* calc = static_cast<QHBoxLayout*>(PanelCalc->layout());
    BtnCancelCalculation = new QPushButton(vbkTranslate("Cancel"), PanelCalc);
    BtnCancelCalculation->setObjectName("BtnCancelCalculation");
    BtnCancelCalculation->setEnabled(false);
    calc->insertWidget(1, BtnCancelCalculation);
    ImageWarning = new QLabel(PanelCalc);
    ImageWarning->setObjectName("ImageWarning");
    ImageWarning->setFixedSize(32, 32);
    ImageWarning->setToolTip(vbkTranslate("No warnings"));
    StopWatch = new QLabel("00:00:00", PanelCalc);
    StopWatch->setObjectName("StopWatch");
    StopWatch->setMinimumWidth(70);
    calc->addSpacing(8);
    calc->addWidget(ImageWarning);
    calc->addWidget(StopWatch);

    CalculateCalcCmd = new QAction(vbkTranslate("&Calculate"), this);
    CalculateCalcCmd->setObjectName("CalculateCalcCmd");
    CalculateCalcCmd->setToolTip(vbkTranslate("Calculate"));
    CalculateCalcCmd->setStatusTip(vbkTranslate("Calculate"));
    addAction(CalculateCalcCmd);
    connect(CalculateCalcCmd, &QAction::triggered, this,
            vbkGuarded(this, [this](auto&&...) { CalculateCalcCmdExecute(); }));
    connect(BtnCalculate, &QPushButton::clicked, CalculateCalcCmd, [this] { CalculateCalcCmd->trigger(); });
    connect(BtnCancelCalculation, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { CancelCalculation(); }));
}

void TFQuelvor::BuildRatingControls()
{
    auto* layout = new QVBoxLayout(Sheet(TSRatingpoints));
    layout->setContentsMargins(6, 6, 6, 6);
    PanelRatingpoints = new QWidget(Sheet(TSRatingpoints));
    PanelRatingpoints->setObjectName("PanelRatingpoints");
    PanelRatingpoints->setFixedHeight(40);
    auto* top = new QHBoxLayout(PanelRatingpoints);
    top->setContentsMargins(4, 4, 5, 4);
    const auto button = [this](const char* Name, const char* Caption) {
        auto* b = new QPushButton(vbkTranslate(Caption), PanelRatingpoints);
        b->setObjectName(Name);
        return b;
    };
    BtnCalculateRatingpoints = button("BtnCalculateRatingpoints", "Calculate");
    BtnCancelRatingpoints = button("BtnCancelRatingpoints", "Cancel");
    BtnCancelRatingpoints->setEnabled(false);
    BtnAddRatingPoint = button("BtnAddRatingPoint", "Add point");
    BtnDeleteLastRatingPoint = button("BtnDeleteLastRatingPoint", "Delete last point");
    ProgressCalculatingRatingpoints = new QProgressBar(PanelRatingpoints);
    ProgressCalculatingRatingpoints->setObjectName("ProgressCalculatingRatingpoints");
    ProgressCalculatingRatingpoints->setTextVisible(false);
    ImageWarningRatingpoints = new QLabel(PanelRatingpoints);
    ImageWarningRatingpoints->setObjectName("ImageWarningRatingpoints");
    ImageWarningRatingpoints->setFixedSize(32, 32);
    ImageWarningRatingpoints->setToolTip(vbkTranslate("No warnings"));
    StopWatchRatingpoints = new QLabel("00:00:00", PanelRatingpoints);
    StopWatchRatingpoints->setObjectName("StopWatchRatingpoints");
    StopWatchRatingpoints->setMinimumWidth(70);
    for (QPushButton* b : {BtnCalculateRatingpoints, BtnCancelRatingpoints, BtnAddRatingPoint, BtnDeleteLastRatingPoint})
        top->addWidget(b);
    top->addSpacing(10);
    top->addWidget(ProgressCalculatingRatingpoints, 1);
    top->addSpacing(8);
    top->addWidget(ImageWarningRatingpoints);
    top->addWidget(StopWatchRatingpoints);
    layout->addWidget(PanelRatingpoints);

    const auto action = [this](const char* Name, const char* Caption) {
        auto* a = new QAction(vbkTranslate(Caption), this);
        a->setObjectName(Name);
        addAction(a);
        return a;
    };
    CalculateRatingPointsCalc = action("CalculateRatingPointsCalc", "Calculate");
    CalculateRatingPointsCalc->setToolTip(vbkTranslate("Calculate"));
    AddRatingPoint = action("AddRatingPoint", "Add point");
    DeleteRatingPoint = action("DeleteRatingPoint", "Delete last point");
    const auto bind = [this](QAction* A, QPushButton* B, std::function<void()> Body) {
        connect(A, &QAction::triggered, this, vbkGuarded(this, [Body](auto&&...) { Body(); }));
        connect(B, &QPushButton::clicked, A, [A] { A->trigger(); });
    };
    bind(CalculateRatingPointsCalc, BtnCalculateRatingpoints, [this] { CalculateRatingPointsCalcExecute(); });
    bind(AddRatingPoint, BtnAddRatingPoint, [this] { AddRatingPointExecute(); });
    bind(DeleteRatingPoint, BtnDeleteLastRatingPoint, [this] { DeleteRatingPointExecute(); });
    connect(BtnCancelRatingpoints, &QPushButton::clicked, this,
            vbkGuarded(this, [this](auto&&...) { CancelCalculation(); }));
}

void TFQuelvor::PlaceRatingPointsFrame()
{
    // The frame needs the version handler (the folder of its pictures).
    FRatingPointsFrame = new TFrameRatingPoints(Sheet(TSRatingpoints), FProductVersionHandler.get());
    FRatingPointsFrame->setObjectName("FrameRatingPoints");
    static_cast<QVBoxLayout*>(Sheet(TSRatingpoints)->layout())->addWidget(FRatingPointsFrame, 1);
    TranslateComponent(FRatingPointsFrame);
}

void TFQuelvor::LinkRatingPoints()
{
    if (!FRatingPointsFrame || !FProject)
        return;
    FRatingPointsFrame->LinkRatingPointsInfoLists(&FProject->RatingPointsInfoList(),
                                                  &FProject->RatingPointsInfoListHP());
    FRatingPointsFrame->UpdateOptions(FProject->Systems());
    FRatingPointsFrame->SetValues();
}

// ---- the guard -------------------------------------------------------------------------------

bool TFQuelvor::RefuseWhileCalculating()
{
    if (!FCalcRunning)
        return false;
    vbkShowWarning(this, vbkTranslate("A calculation is running. Press Cancel to stop it first."));
    return true;
}

void TFQuelvor::CancelCalculation()
{
    if (FCalcRun)
        FCalcRun->Progress.Cancel.store(true, std::memory_order_release);
}

// ---- snapshot and views ----------------------------------------------------------------------

std::string TFQuelvor::CalcSnapshotFileName() const
{
    return (fs::path(FProductVersionHandler->AppDataDir()) / "QuelvorProject.qvrprj").string();
}

void TFQuelvor::SaveCalcSnapshot()
{
    std::error_code ec;
    fs::create_directories(fs::path(CalcSnapshotFileName()).parent_path(), ec);
    SaveProjectFile(CalcSnapshotFileName());
}

void TFQuelvor::ClearYearResults()
{
    FSummaryResultsGrid->Clear();
    FMonthResultsTable->Clear();
    FMonthResultsChart->Clear();
    if (FPlotResultsChart)
        FPlotResultsChart->Clear();
    FWarningResultsTree->Clear();
}

void TFQuelvor::ClearRatingPointResults()
{
    if (FRatingPointsFrame)
        FRatingPointsFrame->Clear();
}

void TFQuelvor::ClearAllResults()
{
    ClearYearResults();
    ClearRatingPointResults();
}

void TFQuelvor::RebuildReportPlotList()
{
    if (FPlotResultsChart)
        FProject->RepPlots().UpdateCurves(*FPlotResultsChart->ChartCurves);
    CBPlotsToInclude->clear();
    for (int i = 0; i < FProject->RepPlots().Count(); ++i) {
        auto* item = new QListWidgetItem(vbkTranslate("Plot") + " " + QString::number(i + 1), CBPlotsToInclude);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        item->setData(Qt::UserRole, i);
    }
}

// ---- the yearly calculation ------------------------------------------------------------------

void TFQuelvor::CalculateCalcCmdExecute()
{
    if (RefuseWhileCalculating() || !FProject)
        return;
    const auto trace = [this](const char* Step, int SysIdx) {
        if (CalcHooks.Trace)
            CalcHooks.Trace(Step, SysIdx);
    };
    // 1. The inputs into the project.
    if (!GetValues())
        return;
    // 2. The warning state is reset before the remaining checks.
    ImageWarning->clear();
    FResultIconIdx = 0;
    ImageWarning->setToolTip(vbkTranslate("No warnings"));
    // 3.-5. Refrigerants, system mix and input warnings, reference year.
    if (!CheckRefrigerants() || !CheckSystemMixAndInputWarnings() || !CBWeatherTreeValidSelection(false))
        return;
    // The calculation's own check of the values.
    if (!CheckSystemInputs())
        return;

    // 6. From here the clean-up is guaranteed.
    std::vector<TvbkPackSystem*> systems;
    FCalcRun.reset(new TCalcRun(*this, ProgressCalculating, StopWatch, BtnCancelCalculation, Sheet(TSCalculate)));
    FCalcRunning = true;
    TCalcRun& run = *FCalcRun;
    TSummaryRule<TvbkYearCalculator> rule;
    struct TCleanUp {
        TFQuelvor& W;
        TSummaryRule<TvbkYearCalculator>& Rule;
        ~TCleanUp()
        {
            Rule.Pending.clear();
            Rule.Reference.reset();
            W.FCalcRun.reset();
            W.FCalcRunning = false;
        }
    } cleanUp{*this, rule};
    const std::vector<TvbkPackSystem*> pages = SystemPageSystems();
    for (TvbkPackSystem* system : pages)
        run.Energies.push_back({system, {system->EYearly(), system->EYearlyBackup()}});

    // 7. The snapshot; 8. the compressors (the input warnings named them).
    SaveCalcSnapshot();
    if (!AllPacksHaveCompressors())
        return;

    // 9. The window: the month chart shown, the views cleared.
    AsTabs(PCResults)->setCurrentWidget(Sheet(TSMonthResult));
    ClearYearResults();
    FYearRunIncomplete = false;
    SetTabImage(Sheet(TSMEssages), TabImage(this, 3));
    ResetCurveColorIndex();
    run.Watch.reset();

    // 10. The systems of the types this version calculates.
    for (TvbkPackSystem* system : pages)
        if (IsSupportedSystem(*system))
            systems.push_back(system);
    // 11. 8760 steps per system.
    ProgressCalculating->setValue(0);
    ProgressCalculating->setMaximum(static_cast<int>(systems.size()) * 8760);
    if (systems.empty())
        return;

    // 12. The run.
    FSummaryResultsGrid->InitSimulation(systems);
    FMonthResultsChart->InitSimulation();
    FMonthResultsTable->InitSimulation();
    FWarningResultsTree->InitSimulation();
    bool hasWarnings = false;
    bool loadNotMet = false;
    FPlotStairs = false;
    const double dtAmb = FProject->AddToAmb().GetSIValue();
    if (FPlotResultsChart)
        FPlotResultsChart->AddWeatherCurves(dtAmb, FWeatherDataHolder);
    THopMonthBarChart chart(run.Hop, FMonthResultsChart->BarChart());
    try {
        for (int i = 0; i < static_cast<int>(systems.size()); ++i) {
            TvbkPackSystem& system = *systems[static_cast<std::size_t>(i)];
            FMonthResultsChart->SetLastRun(i == static_cast<int>(systems.size()) - 1);
            auto calc = std::make_unique<TvbkYearCalculator>(system, FProject->RunSchedule(), CalcHooks.FirstMonth,
                                                             CalcHooks.LastMonth);
            TvbkYearCalculator* calcPtr = calc.get();
            calc->SetOnMonthReady([this, &run, i](TvbkYearCalculator* Sender) {
                run.Hop.Synchronize([&] {
                    FMonthResultsChart->MonthResult(Sender);
                    if (CalcHooks.MonthReady)
                        CalcHooks.MonthReady(i);
                });
            });
            run.Run([&, calcPtr, i] {
                if (CalcHooks.BeforeSystem)
                    CalcHooks.BeforeSystem(system, i);
                calcPtr->CalcSystem(FWeatherDataHolder, dtAmb, &chart, &run.Watch, &run.Progress);
            });
            calc->SetOnMonthReady({});
            trace("CalcSystem", i);
            const bool isReference = system.ReferenceSystem();
            if (isReference) {
                trace("SetReferenceSystem", i);
                FSummaryResultsGrid->SetReferenceSystem(calcPtr, i);
            }
            trace("FillSysCurves", i);
            if (FPlotResultsChart)
                FPlotResultsChart->FillSysCurves(i, *calcPtr, FPlotStairs, FSettings.FIncludeScheduledOffHours);
            trace("FillTable", i);
            FMonthResultsTable->FillTable(*calcPtr, i);
            trace("AddWarnings", i);
            if (FWarningResultsTree->AddWarnings(*calcPtr, i, false))
                hasWarnings = true;
            if (calcPtr->SysResults().HYearDQ > 0)
                loadNotMet = true;
            rule.After(std::move(calc), isReference, i, [&](TvbkYearCalculator& C, int Idx) {
                trace("FillSummary", Idx);
                FSummaryResultsGrid->FillSummary(C, Idx, true);
            });
        }
    } catch (const ECalculationCancelled&) {
        // Like a failure, without an error box: the systems that finished
        // are no result of the project, so the views are cleared.
        for (const auto& [system, e] : run.Energies) {
            system->SetEYearly(e[0]);
            system->SetEYearlyBackup(e[1]);
        }
        ClearYearResults();
        FYearRunIncomplete = true;
        ImageWarning->setToolTip(vbkTranslate("Calculation cancelled: results incomplete"));
        return;
    } catch (...) {
        for (const auto& [system, e] : run.Energies) {
            system->SetEYearly(e[0]);
            system->SetEYearlyBackup(e[1]);
        }
        FYearRunIncomplete = true;
        throw;
    }
    if (hasWarnings) {
        SetTabImage(Sheet(TSMEssages), TabImage(this, 7));
        FResultIconIdx = 1;
        ImageWarning->setToolTip(vbkTranslate("Warnings"));
    }
    AddReferenceBSimCurves();
    trace("DoneSimulation", -1);
    FMonthResultsChart->DoneSimulation();
    FSummaryResultsGrid->DoneSimulation();
    FMonthResultsTable->DoneSimulation();
    FWarningResultsTree->DoneSimulation();
    std::string warnText;
    if (FSummaryResultsGrid->ProcessWarnings(hasWarnings, warnText)) {
        FMonthResultsChart->AddWarning(warnText);
        FResultIconIdx = 2;
        ImageWarning->setToolTip(vbkTranslate("Load not fulfilled"));
    } else if (loadNotMet) {
        // Hours without the load met are never shown as a clean run, also
        // where the summary had no reference to write its rows against.
        FResultIconIdx = 2;
        ImageWarning->setToolTip(vbkTranslate("Load not fulfilled"));
    }
    const bool hadReference = rule.Reference != nullptr;
    RebuildReportPlotList();
    for (const auto& rebuild : OnYearRunFinished)
        if (rebuild)
            rebuild();
    DeleteCalcSnapshot();
    ImageWarning->setPixmap(ResultIcon(this, FResultIconIdx).pixmap(32, 32));
    // Savings need a reference: without a supported one the summary has no
    // rows, which is said once.
    if (!hadReference)
        vbkShowInformation(this, vbkTranslate("The summary needs a reference system of a supported type."));
}

// ---- the rating points ---------------------------------------------------------------------

void TFQuelvor::AddRatingPointExecute()
{
    if (RefuseWhileCalculating() || !FRatingPointsFrame)
        return;
    FRatingPointsFrame->AddRatingPoint();
}

void TFQuelvor::DeleteRatingPointExecute()
{
    if (RefuseWhileCalculating() || !FRatingPointsFrame)
        return;
    FRatingPointsFrame->DeleteRatingPoint();
}

void TFQuelvor::CalculateRatingPointsCalcExecute()
{
    if (RefuseWhileCalculating() || !FProject || !FRatingPointsFrame)
        return;
    const auto trace = [this](const char* Step, int SysIdx) {
        if (CalcHooks.Trace)
            CalcHooks.Trace(Step, SysIdx);
    };
    if (!GetValues())
        return;
    ImageWarningRatingpoints->clear();
    FRatingPointsResultIconIdx = 0;
    ImageWarningRatingpoints->setToolTip(vbkTranslate("No warnings"));
    if (!CheckRefrigerants() || !CheckSystemMixAndInputWarnings() || !CheckRatingPointWarnings() ||
        !CheckSystemInputs())
        return;

    std::vector<TvbkPackSystem*> systems;
    FCalcRun.reset(new TCalcRun(*this, ProgressCalculatingRatingpoints, StopWatchRatingpoints,
                                BtnCancelRatingpoints, Sheet(TSRatingpoints)));
    FCalcRunning = true;
    TCalcRun& run = *FCalcRun;
    TSummaryRule<TRatingPointsCalculator> rule;
    struct TCleanUp {
        TFQuelvor& W;
        TSummaryRule<TRatingPointsCalculator>& Rule;
        ~TCleanUp()
        {
            Rule.Pending.clear();
            Rule.Reference.reset();
            W.FCalcRun.reset();
            W.FCalcRunning = false;
        }
    } cleanUp{*this, rule};

    SaveCalcSnapshot();
    if (!AllPacksHaveCompressors())
        return;
    ClearRatingPointResults();
    SetTabImage(FRatingPointsFrame->TSRPMessages, TabImage(this, 3));
    ResetCurveColorIndex();
    run.Watch.reset();

    bool hasTwoStage = false;
    for (TvbkPackSystem* system : SystemPageSystems()) {
        if (TwoPackSystemTypes.Contains(system->SystemType()))
            hasTwoStage = true;
        if (IsSupportedSystem(*system))
            systems.push_back(system);
    }
    ProgressCalculatingRatingpoints->setValue(0);
    if (systems.empty())
        return;
    const int points = IsHeatingSystemType(systems.front()->SystemType())
                           ? FProject->RatingPointsInfoListHP().Count()
                           : FProject->RatingPointsInfoList().Count();
    ProgressCalculatingRatingpoints->setMaximum(static_cast<int>(systems.size()) * points);

    FRatingPointsFrame->InitSimulation(systems);
    TFrameWarningResultsTree& warnings = FRatingPointsFrame->WarningRPResultsTree();
    warnings.InitSimulation();
    bool hasWarnings = false;
    try {
        for (int i = 0; i < static_cast<int>(systems.size()); ++i) {
            TvbkPackSystem& system = *systems[static_cast<std::size_t>(i)];
            auto calc = std::make_unique<TRatingPointsCalculator>(system);
            TRatingPointsCalculator* calcPtr = calc.get();
            run.Run([&, calcPtr, i] {
                if (CalcHooks.BeforeSystem)
                    CalcHooks.BeforeSystem(system, i);
                calcPtr->CalcSystem(&run.Watch, &run.Progress, FProject->RatingPointsInfoList(),
                                    FProject->RatingPointsInfoListHP(), hasTwoStage);
            });
            trace("CalcSystem", i);
            const bool isReference = system.ReferenceSystem();
            if (isReference) {
                trace("SetReferenceSystem", i);
                FRatingPointsFrame->SetReferenceSystem(*calcPtr, i);
            }
            trace("AddWarnings", i);
            if (warnings.AddWarnings(*calcPtr, i, true))
                hasWarnings = true;
            rule.After(std::move(calc), isReference, i, [&](TRatingPointsCalculator& C, int Idx) {
                trace("FillResults", Idx);
                FRatingPointsFrame->FillResults(C, Idx, true);
            });
        }
    } catch (const ECalculationCancelled&) {
        ImageWarningRatingpoints->setToolTip(vbkTranslate("Cancelled"));
        return;
    }
    if (hasWarnings) {
        SetTabImage(FRatingPointsFrame->TSRPMessages, TabImage(this, 7));
        FRatingPointsResultIconIdx = 1;
        ImageWarningRatingpoints->setToolTip(vbkTranslate("Warnings"));
    }
    trace("DoneSimulation", -1);
    FRatingPointsFrame->DoneSimulation();
    warnings.DoneSimulation();
    DeleteCalcSnapshot();
    ImageWarningRatingpoints->setPixmap(ResultIcon(this, FRatingPointsResultIconIdx).pixmap(32, 32));
}
