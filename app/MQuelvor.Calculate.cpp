// The yearly calculation and the rating-point commands of the main window.
//
// A run checks the inputs, takes the calculation snapshot and locks the
// window. The yearly calculation calculates the systems side by side, one
// a worker thread (as many at a time as the machine has cores, or as the
// setting "CalculationThreads" allows), and locks the window, clears the
// views and writes the snapshot's file while its workers start; the
// rating points run one system after the other on one worker. Every worker
// starts with the main thread's units, standard dimensioning values and
// compressor standard values, so a system's figures are those of a run one
// after the other.
// A worker never waits for the main thread: it puts its month results and,
// at its end, its calculator and the hourly curves of the plots (numbers
// in the display units, made from its results on the worker) into the
// system's slot under a lock. Meanwhile
// the main loop turns: the progress bar and the stopwatch move, "Cancel"
// is served, and a turn takes the months over in the order of the systems
// (a system that finished before the ones ahead of it waits for them, then
// its months are drawn one after the other), so the month chart grows as
// in a run of one system after the other. Between two systems, on the main
// thread, the views copy what they need from the calculator of the system
// that has finished; summary rows wait until the reference system has run,
// so that savings are relative to it.
#include "MQuelvor.h"

#include "CvbkChart.h"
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
#include "UvbkSystemCurves.h"
#include "UvbkTranslate.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.ReplacingWriter.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Platform.MonthBarChart.h"
#include "Zav.Platform.ProgressStep.h"
#include "Zav.Units.BasicUnits.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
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
#include <deque>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Raised by the progress adapter's next step once Cancel was pressed.
class ECalculationCancelled : public std::runtime_error {
public:
    ECalculationCancelled() : std::runtime_error("Cancelled") {}
};

// The progress of the workers: counted atomically, shown by the main
// thread's turns; a cancelled run raises at its next step.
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

// The stopwatch label, set by the main thread's turns.
class TLabelTarget final : public TvbkStopWatchTextTarget {
public:
    explicit TLabelTarget(QLabel* Label) : FLabel(Label) {}
    void ShowText(const std::string& Text) override { FLabel->setText(QString::fromStdString(Text)); }

private:
    QLabel* FLabel;
};

// A progress bar moved without painting it there and then (the bar paints
// itself at once on a visible step, which would hold the main thread for a
// paint each turn); it is painted with the window's next paint.
void SetBarValue(QProgressBar* Bar, int Value)
{
    const bool updates = Bar->updatesEnabled();
    Bar->setUpdatesEnabled(false);
    Bar->setValue(Value);
    Bar->setUpdatesEnabled(updates);
    Bar->update();
}

// How often the main thread looks at the workers while a run goes on: the
// progress bar, the stopwatch and the month events handed over; and how
// long a turn takes over finished systems before the window paints.
constexpr int kTurnMs = 40;
constexpr int kTurnWorkMs = 30;

// A worker's call for a turn at once (a system has ended), where the next
// timer turn would come up to kTurnMs later. Wake() may be called from any
// thread; the turn runs on the main thread. A call that comes after the
// turning has ended does nothing.
class TTurnWaker final : public QObject {
public:
    void Wake()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (FTurn)
                    FTurn();
            },
            Qt::QueuedConnection);
    }

private:
    friend void TurnMainLoop(const std::function<bool()>&, const std::function<void(bool&)>&, TTurnWaker*);
    std::function<void()> FTurn;
};

// Turns the main loop until Done() holds, with OnTurn every kTurnMs (and at
// once whenever a turn asks for it through Again, or a worker through
// Waker). An error raised by a turn ends the turning and is raised again
// here, on the command's own stack, where the command's clean-up and its
// event boundary meet it.
void TurnMainLoop(const std::function<bool()>& Done, const std::function<void(bool& Again)>& OnTurn,
                  TTurnWaker* Waker = nullptr)
{
    std::exception_ptr error;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(kTurnMs);
    QTimer again;
    again.setSingleShot(true);
    again.setInterval(0);
    // A turn that lets the loop run inside it (a message box, a repaint
    // asked for at once) is not entered again from there.
    bool turning = false;
    const auto turn = [&] {
        if (turning)
            return;
        turning = true;
        bool more = false;
        try {
            OnTurn(more);
        } catch (...) {
            // Handed on to the command (below), not swallowed.
            error = std::current_exception();
        }
        turning = false;
        if (error || Done())
            loop.quit();
        else if (more)
            again.start();
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, turn);
    QObject::connect(&again, &QTimer::timeout, &loop, turn);
    struct TWakerTurn {
        TTurnWaker* Waker;
        ~TWakerTurn()
        {
            if (Waker)
                Waker->FTurn = {};
        }
    } wakerTurn{Waker};
    if (Waker)
        Waker->FTurn = turn;
    timer.start();
    while (!error && !Done()) {
        // Once the application has been told to end (a quit or exit, from
        // another window or the session), every event loop returns at once;
        // the main loop is then turned here, so the run still ends.
        if (loop.exec() < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (error)
        std::rethrow_exception(error);
}

// A month a worker has finished, as the month chart shows it.
struct TMonthEvent {
    int Month = 0;
    TvbkMonthEnergies Energies;
    double TAmb = 0.0;  // K
};

// What the worker of one system hands to the main thread, under the run's
// lock: its months as they end, then its calculator or its error.
struct TSystemSlot {
    std::vector<TMonthEvent> Months;
    std::unique_ptr<TvbkYearCalculator> Calc;
    // The hourly curves of the year, made on the worker from its results.
    std::unique_ptr<TvbkSysCurves> Curves;
    std::exception_ptr Error;
    // Its year has ended and a worker makes its curves.
    bool CurvesMaking = false;
    bool Ended = false;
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

// The state of one run: the worker threads, the progress and the
// stopwatch, what the workers hand over, and what the lock of the window
// changed (Lock, undone when the run goes).
class TFQuelvor::TCalcRun {
public:
    TCalcRun(TFQuelvor& AWindow, QProgressBar* ABar, QLabel* AWatch, QPushButton* ACancel, int Jobs)
        : Window(AWindow),
          Bar(ABar),
          CancelButton(ACancel),
          WatchTarget(AWatch),
          Watch(&WatchTarget),
          Runs(Jobs)
    {
    }
    ~TCalcRun()
    {
        StopAndWait();
        Unlock();
    }
    TCalcRun(const TCalcRun&) = delete;
    TCalcRun& operator=(const TCalcRun&) = delete;

    // Every worker ends at its next step; none starts after.
    void Stop()
    {
        Progress.Cancel.store(true, std::memory_order_release);
        Runs.Stop();
    }
    bool Cancelled() const { return Progress.Cancel.load(std::memory_order_acquire); }
    // Stop, then wait for the workers (each ends within one step).
    void StopAndWait()
    {
        Stop();
        Runs.Wait();
    }
    // The progress bar and the stopwatch brought up to date.
    void Show()
    {
        SetBarValue(Bar, std::min(Progress.Count.load(std::memory_order_relaxed), Bar->maximum()));
        Watch.update();
    }

    // Runs Job on a worker while the main loop turns; raises what it raised.
    void RunOne(const std::function<void()>& Job)
    {
        Runs.Start(1, [&Job](int) { Job(); });
        TurnMainLoop([this] { return Runs.Finished(); }, [this](bool&) { Show(); });
        const std::vector<std::exception_ptr> errors = Runs.Wait();
        Show();
        if (!errors.empty() && errors.front())
            std::rethrow_exception(errors.front());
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
        // The other main pages: the one shown is disabled; a hidden one
        // cannot be reached while the tab bar and its tab are disabled, and
        // is left alone (disabling it would walk every control of every
        // system page, and enabling them again would hold up the end of the
        // run). Should a page come up all the same, it is disabled then.
        QTabWidget* main = AsTabs(Window.PCMain);
        QTabBar* bar = main->tabBar();
        disable(bar);
        for (int i = 0; i < main->count(); ++i) {
            QWidget* page = main->widget(i);
            if (page == KeepPage)
                continue;
            if (page->isVisible())
                disable(page);
            // (The tab of the page shown stays: a disabled current tab
            // would make the bar show another page.)
            if (i != main->currentIndex() && bar->isTabEnabled(i)) {
                bar->setTabEnabled(i, false);
                DisabledTabs.push_back(page);
            }
        }
        PageShown = QObject::connect(main, &QTabWidget::currentChanged, main, [this, main, disable](int Index) {
            QWidget* page = main->widget(Index);
            if (page && page != LockKeepPage)
                disable(page);
        });
        LockKeepPage = KeepPage;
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
        QObject::disconnect(PageShown);
        QTabWidget* main = AsTabs(Window.PCMain);
        for (QWidget* page : DisabledTabs)
            if (page && main->indexOf(page) >= 0)
                main->tabBar()->setTabEnabled(main->indexOf(page), true);
        DisabledTabs.clear();
        for (QWidget* w : Disabled)
            if (w)
                w->setEnabled(true);
        for (QAction* a : DisabledActions)
            if (a)
                a->setEnabled(true);
        Disabled.clear();
        DisabledActions.clear();
        CancelButton->setEnabled(false);
    }

    TFQuelvor& Window;
    QProgressBar* Bar;
    QPushButton* CancelButton;
    TAtomicProgress Progress;
    TLabelTarget WatchTarget;
    TvbkStopWatchText Watch;
    // A worker whose system has ended calls for a turn.
    TTurnWaker Waker;
    std::vector<QPointer<QWidget>> Disabled;
    std::vector<QPointer<QAction>> DisabledActions;
    // The main pages whose tabs the lock disabled, and the watch on the
    // page shown.
    std::vector<QPointer<QWidget>> DisabledTabs;
    QMetaObject::Connection PageShown;
    QWidget* LockKeepPage = nullptr;
    // The yearly energies of the systems before the run: a run that does not
    // end leaves them as they were.
    std::vector<std::pair<TvbkPackSystem*, std::array<double, 2>>> Energies;
    // The yearly run's hand-over, one slot a system, under SlotsLock.
    std::mutex SlotsLock;
    std::vector<TSystemSlot> Slots;
    // Told when a slot has ended.
    std::condition_variable SlotEnded;
    // Last: its workers end before anything they use goes.
    TvbkParallelRuns Runs;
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
        FCalcRun->Stop();
}

// ---- snapshot and views ----------------------------------------------------------------------

std::string TFQuelvor::CalcSnapshotFileName() const
{
    return (fs::path(FProductVersionHandler->AppDataDir()) / "QuelvorProject.qvrprj").string();
}

std::unique_ptr<TvbkBinaryIniFile> TFQuelvor::CalcSnapshotContent(int Jobs)
{
    // The commands copied the inputs from the pages at their start.
    std::unique_ptr<TvbkBinaryIniFile> content;
    WithProjectToStore([&content, Jobs](TvbkPackProject& Project, const std::vector<TvbkPackSystem*>& Order) {
        content = Project.SaveToContainer(Order, Jobs);
        return true;
    });
    return content;
}

void TFQuelvor::WriteCalcSnapshot(const std::string& FileName, TvbkBinaryIniFile& Content)
{
    try {
        std::ostringstream bytes;
        Content.SaveToStream(bytes);
        std::error_code ec;
        fs::create_directories(fs::path(FileName).parent_path(), ec);
        vbkWriteReplacing(FileName, bytes.str());
    } catch (const std::exception&) {
        // A snapshot that cannot be written never stopped a run.
    }
}

void TFQuelvor::SaveCalcSnapshot()
{
    WriteCalcSnapshot(CalcSnapshotFileName(), *CalcSnapshotContent());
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

    // 6. From here the clean-up is guaranteed. The window is locked once
    // the workers are under way (below): nothing between here and there
    // lets the event loop run.
    std::vector<TvbkPackSystem*> systems;
    FCalcRun.reset(new TCalcRun(*this, ProgressCalculating, StopWatch, BtnCancelCalculation,
                                FSettings.FCalculationThreads));
    FCalcRunning = true;
    TCalcRun& run = *FCalcRun;
    TSummaryRule<TvbkYearCalculator> rule;
    std::unique_ptr<TvbkChartResults> bars;
    struct TCleanUp {
        TFQuelvor& W;
        TSummaryRule<TvbkYearCalculator>& Rule;
        std::unique_ptr<TvbkChartResults>& Bars;
        ~TCleanUp()
        {
            // The workers end first: they write into the systems and the
            // slots.
            if (W.FCalcRun)
                W.FCalcRun->StopAndWait();
            Bars.reset();
            Rule.Pending.clear();
            Rule.Reference.reset();
            W.FCalcRun.reset();
            W.FCalcRunning = false;
        }
    } cleanUp{*this, rule, bars};
    const std::vector<TvbkPackSystem*> pages = SystemPageSystems();
    for (TvbkPackSystem* system : pages)
        run.Energies.push_back({system, {system->EYearly(), system->EYearlyBackup()}});

    // 7. The snapshot, taken now (its systems written side by side); its
    // file is written while the systems calculate (or at once where the run
    // ends before). 8. The compressors (the input warnings named them).
    std::unique_ptr<TvbkBinaryIniFile> snapshot = CalcSnapshotContent(FSettings.FCalculationThreads);
    if (!AllPacksHaveCompressors()) {
        WriteCalcSnapshot(CalcSnapshotFileName(), *snapshot);
        return;
    }

    // 9. The window: the month chart shown, the views cleared (done while
    // the workers start on the systems, or at once where none calculates).
    const auto prepareWindow = [this, &run] {
        run.Lock(Sheet(TSCalculate));
        AsTabs(PCResults)->setCurrentWidget(Sheet(TSMonthResult));
        ClearYearResults();
        FYearRunIncomplete = false;
        SetTabImage(Sheet(TSMEssages), TabImage(this, 3));
        ResetCurveColorIndex();
    };
    run.Watch.reset();

    // 10. The systems of the types this version calculates.
    for (TvbkPackSystem* system : pages)
        if (IsSupportedSystem(*system))
            systems.push_back(system);
    // 11. 8760 steps per system.
    SetBarValue(ProgressCalculating, 0);
    ProgressCalculating->setMaximum(static_cast<int>(systems.size()) * 8760);
    if (systems.empty()) {
        prepareWindow();
        WriteCalcSnapshot(CalcSnapshotFileName(), *snapshot);
        return;
    }

    // 12. The run (the workers start first; the views are prepared while
    // they calculate, before a month is drawn).
    bool hasWarnings = false;
    bool loadNotMet = false;
    FPlotStairs = false;
    const double dtAmb = FProject->AddToAmb().GetSIValue();
    const int count = static_cast<int>(systems.size());
    run.Slots.resize(static_cast<std::size_t>(count));

    // A worker calculates a system and hands its months and its calculator
    // over without waiting for the main thread.
    const TvbkRunSchedule& schedule = FProject->RunSchedule();
    const int firstMonth = CalcHooks.FirstMonth, lastMonth = CalcHooks.LastMonth;
    const bool curves = FPlotResultsChart != nullptr;
    const bool plotStairs = FPlotStairs, withOffHours = FSettings.FIncludeScheduledOffHours;
    const auto calculate = [&](int i) {
        TvbkPackSystem& system = *systems[static_cast<std::size_t>(i)];
        TSystemSlot& slot = run.Slots[static_cast<std::size_t>(i)];
        auto calc = std::make_unique<TvbkYearCalculator>(system, schedule, firstMonth, lastMonth);
        calc->SetOnMonthReady([&run, &slot](TvbkYearCalculator* Sender) {
            const TvbkSystemResultsStoreList& r = Sender->SysResults();
            const int month = r.CurMonth();
            const TMonthEvent e{month, MonthEnergies(r.MonthResult(), r.MonthResultLT(), month),
                                r.MonthResult().TAmb[month]};
            std::lock_guard<std::mutex> lock(run.SlotsLock);
            slot.Months.push_back(e);
        });
        if (CalcHooks.BeforeSystem)
            CalcHooks.BeforeSystem(system, i);
        calc->CalcSystem(FWeatherDataHolder, dtAmb, nullptr, nullptr, &run.Progress);
        calc->SetOnMonthReady({});
        return calc;
    };
    // Workers calculating a system, and making curves, under the lock.
    int calculating = 0, making = 0;
    // The hourly plots' curves are numbers of the results alone: made on a
    // worker, so the main thread only hands them to the chart; in shares
    // side by side on the threads of the run no other worker uses (at most
    // four), as the curves of the last system hold up the end of the run.
    const auto makeCurves = [&](const TvbkYearCalculator& Calc) {
        std::unique_ptr<TvbkSysCurves> hourly;
        if (!curves || run.Cancelled())
            return hourly;
        int shares = 1;
        {
            std::lock_guard<std::mutex> lock(run.SlotsLock);
            shares = std::clamp(run.Runs.Threads() - calculating - making, 1, 4);
            making += shares;
        }
        try {
            hourly = std::make_unique<TvbkSysCurves>(SystemCurves(Calc, plotStairs, withOffHours, shares));
        } catch (...) {
            std::lock_guard<std::mutex> lock(run.SlotsLock);
            making -= shares;
            throw;
        }
        std::lock_guard<std::mutex> lock(run.SlotsLock);
        making -= shares;
        return hourly;
    };
    const auto end = [&run](int i, std::unique_ptr<TvbkSysCurves> Hourly, std::exception_ptr Error) {
        {
            std::lock_guard<std::mutex> lock(run.SlotsLock);
            TSystemSlot& slot = run.Slots[static_cast<std::size_t>(i)];
            slot.Curves = std::move(Hourly);
            slot.Error = std::move(Error);
            slot.Ended = true;
        }
        run.SlotEnded.notify_all();
        run.Waker.Wake();
    };
    // Each worker takes the next system to calculate, in their order. While
    // systems wait for a worker, one that has calculated a system leaves its
    // curves to a worker that finds none left to calculate, so that every
    // system starts as early as it can; on one thread (or with no system
    // waiting) they are made at once, so that the views fill between the
    // systems. After a failure or Cancel no system starts; the curves of the
    // systems calculated are still made (none after Cancel), so that every
    // system taken ends.
    int nextCalc = 0;
    std::deque<int> curvesLeft;
    const bool leaveCurves = std::min(count, run.Runs.Threads()) > 1;
    const auto worker = [&](int) {
        for (;;) {
            int calcIdx = -1, curvesIdx = -1;
            const TvbkYearCalculator* leftCalc = nullptr;
            {
                std::lock_guard<std::mutex> lock(run.SlotsLock);
                if (nextCalc < count && !run.Runs.Stopped()) {
                    calcIdx = nextCalc++;
                    ++calculating;
                } else if (!curvesLeft.empty()) {
                    curvesIdx = curvesLeft.front();
                    curvesLeft.pop_front();
                    run.Slots[static_cast<std::size_t>(curvesIdx)].CurvesMaking = true;
                    leftCalc = run.Slots[static_cast<std::size_t>(curvesIdx)].Calc.get();
                } else {
                    return;
                }
            }
            const int i = calcIdx >= 0 ? calcIdx : curvesIdx;
            try {
                if (calcIdx >= 0) {
                    std::unique_ptr<TvbkYearCalculator> calc;
                    try {
                        calc = calculate(i);
                    } catch (...) {
                        std::lock_guard<std::mutex> lock(run.SlotsLock);
                        --calculating;
                        throw;
                    }
                    const TvbkYearCalculator& done = *calc;
                    {
                        std::lock_guard<std::mutex> lock(run.SlotsLock);
                        --calculating;
                        run.Slots[static_cast<std::size_t>(i)].Calc = std::move(calc);
                        if (leaveCurves && nextCalc < count && !run.Runs.Stopped()) {
                            curvesLeft.push_back(i);
                            continue;
                        }
                        run.Slots[static_cast<std::size_t>(i)].CurvesMaking = true;
                    }
                    end(i, makeCurves(done), nullptr);
                } else {
                    end(i, makeCurves(*leftCalc), nullptr);
                }
            } catch (...) {
                end(i, nullptr, std::current_exception());
                run.Runs.Stop();
            }
        }
    };

    // Between two systems, in the order of the systems: the views copy what
    // they need from the calculator that has finished.
    const auto takeOver = [&](int i, std::unique_ptr<TvbkYearCalculator> calc,
                              std::unique_ptr<TvbkSysCurves> hourly) {
        TvbkPackSystem& system = *systems[static_cast<std::size_t>(i)];
        TvbkYearCalculator* calcPtr = calc.get();
        trace("CalcSystem", i);
        const bool isReference = system.ReferenceSystem();
        if (isReference) {
            trace("SetReferenceSystem", i);
            FSummaryResultsGrid->SetReferenceSystem(calcPtr, i);
        }
        trace("FillSysCurves", i);
        if (FPlotResultsChart && hourly)
            FPlotResultsChart->FillSysCurves(i, system.SystemName(), std::move(*hourly));
        hourly.reset();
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
    };

    // The main thread's turn: the months handed over so far, in the order
    // of the systems (the months of a system that finished before the
    // systems ahead of it wait for them), and the views of each system that
    // finished, as many as fit into kTurnWorkMs (within which a turn waits
    // for the curves of a system whose year has ended), so that the window
    // paints between turns.
    int next = 0;
    const auto drain = [&](bool& Again) {
        run.Show();
        // Systems that have finished are taken over one after the other in
        // one turn, up to kTurnWorkMs of it; then the window paints.
        QElapsedTimer turn;
        turn.start();
        while (next < count && !run.Cancelled()) {
            TSystemSlot& slot = run.Slots[static_cast<std::size_t>(next)];
            std::vector<TMonthEvent> months;
            bool done = false;
            std::exception_ptr error;
            std::unique_ptr<TvbkYearCalculator> calc;
            std::unique_ptr<TvbkSysCurves> hourly;
            {
                std::lock_guard<std::mutex> lock(run.SlotsLock);
                months.swap(slot.Months);
                done = slot.Ended;
                if (done) {
                    error = slot.Error;
                    calc = std::move(slot.Calc);
                    hourly = std::move(slot.Curves);
                }
            }
            TvbkPackSystem& system = *systems[static_cast<std::size_t>(next)];
            if (!bars) {
                FMonthResultsChart->SetLastRun(next == count - 1);
                bars = std::make_unique<TvbkChartResults>(FMonthResultsChart->BarChart(), system);
            }
            for (const TMonthEvent& e : months) {
                bars->AddMonth(e.Month, e.Energies);
                FMonthResultsChart->MonthResult(e.Month, e.TAmb);
                if (CalcHooks.MonthReady)
                    CalcHooks.MonthReady(next);
                if (run.Cancelled())
                    return;
            }
            if (!done) {
                // A system whose year has ended waits only for its curves:
                // while a worker makes them, the turn waits for them within
                // its time, so that the views do not wait for a paint
                // between.
                std::unique_lock<std::mutex> lock(run.SlotsLock);
                const std::chrono::milliseconds left(kTurnWorkMs - turn.elapsed());
                if (slot.CurvesMaking && left.count() > 0 &&
                    run.SlotEnded.wait_for(lock, left, [&] { return slot.Ended || run.Runs.Stopped(); }) &&
                    slot.Ended)
                    continue;
                return;
            }
            bars.reset();
            if (error)
                std::rethrow_exception(error);
            takeOver(next, std::move(calc), std::move(hourly));
            ++next;
            if (turn.elapsed() >= kTurnWorkMs) {
                Again = next < count;
                return;
            }
        }
    };

    // The last run's curves, cleared below, leave their memory to this
    // run's curves, made on the workers (what is left is given back at the
    // end).
    const TvbkChartPointStoreOpen pointStore;
    // The snapshot's file is written beside the workers (its sync to the
    // disk holds up neither them nor the window); joined before the command
    // returns, on every way out.
    std::jthread snapshotWriter(
        [file = CalcSnapshotFileName(), content = std::move(snapshot)] { WriteCalcSnapshot(file, *content); });
    try {
        run.Runs.Start(std::min(count, run.Runs.Threads()), worker);
        prepareWindow();
        FSummaryResultsGrid->InitSimulation(systems);
        FMonthResultsChart->InitSimulation();
        FMonthResultsTable->InitSimulation();
        FWarningResultsTree->InitSimulation();
        if (FPlotResultsChart)
            FPlotResultsChart->AddWeatherCurves(dtAmb, FWeatherDataHolder);
        TurnMainLoop([&] { return run.Cancelled() ? run.Runs.Finished() : next >= count; }, drain, &run.Waker);
        if (run.Cancelled())
            throw ECalculationCancelled();
        run.Runs.Wait();
        run.Show();
    } catch (const ECalculationCancelled&) {
        // Like a failure, without an error box: the systems that finished
        // are no result of the project, so the views are cleared.
        run.StopAndWait();
        bars.reset();
        for (const auto& [system, e] : run.Energies) {
            system->SetEYearly(e[0]);
            system->SetEYearlyBackup(e[1]);
        }
        ClearYearResults();
        FYearRunIncomplete = true;
        ImageWarning->setToolTip(vbkTranslate("Calculation cancelled: results incomplete"));
        return;
    } catch (...) {
        run.StopAndWait();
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
    snapshotWriter.join();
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
                                BtnCancelRatingpoints, 1));
    FCalcRunning = true;
    TCalcRun& run = *FCalcRun;
    run.Lock(Sheet(TSRatingpoints));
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
    SetBarValue(ProgressCalculatingRatingpoints, 0);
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
            run.RunOne([&, calcPtr, i] {
                if (CalcHooks.BeforeSystem)
                    CalcHooks.BeforeSystem(system, i);
                calcPtr->CalcSystem(nullptr, &run.Progress, FProject->RatingPointsInfoList(),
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
