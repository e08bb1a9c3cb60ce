// The main window's Calculate, as a user starts it: the wall time from the
// click on the button to the last view filled (the command returns once the
// summary, the month table, the plots, the warnings, the life-cycle costs
// and the CO2 tables are filled), offscreen, the window shown at 1100 x 760
// on its Calculate page.
// The sample project (the R744 booster and the R404A packs) and a project
// of 20 systems (the sample's two systems ten times over, the booster the
// reference), and beside them the computation of the same project files
// without a window, as the headless year run calculates them. The window
// is started once a benchmark, in a home of its own
// below the temporary folder, on the build's shipped data.
#ifdef QUELVOR_BENCH_APP

#include "BenchQtApplication.h"
#include "BenchYearData.h"

#include "CvbkPackProject.h"
#include "CvbkPageControl.h"
#include "CvbkProductVersionHandler.h"
#include "CvbkParallelRuns.h"
#include "MQuelvor.h"
#include "UvbkQtMainThreadDispatcher.h"
#include "YearRunSystems.h"
#include "Zav.PackSystem.ReferenceCapacity.h"
#include "UvbkQuelvorFolders.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.PackSystem.h"
#include "Zav.Platform.VersionResource.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QInputDevice>
#include <QProgressBar>
#include <QPushButton>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// HOME, the XDG folders and the all-users folder in a temporary folder of
// the run, removed at its end.
class TBenchHome {
public:
    TBenchHome()
    {
        std::string pattern = (fs::temp_directory_path() / "quelvor-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("no temporary folder");
        FDir = pattern;
        setenv("HOME", FDir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (FDir / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (FDir / ".local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (FDir / ".cache").c_str(), 1);
        setenv("XDG_DOCUMENTS_DIR", (FDir / "Documents").c_str(), 1);
        setenv("QUELVOR_ALL_USERS_DIR", (FDir / "AllUsers").c_str(), 1);
    }
    ~TBenchHome()
    {
        std::error_code ec;
        fs::remove_all(FDir, ec);
    }
    const fs::path& Dir() const { return FDir; }

private:
    fs::path FDir;
};

TBenchHome& BenchHome()
{
    static TBenchHome home;
    return home;
}

std::string SampleProject()
{
    return (fs::path(QUELVOR_BUILD_DIR) / "UserData" / "Projects" / "Example.qvrprj").string();
}

// The sample's two systems ten times over, written once.
std::string TwentySystemProject()
{
    static const std::string file = [] {
        TYearRunData& data = BenchYearData();
        TvbkPackProject project;
        project.SetWeatherDataHolder(&data.Weather);
        if (!project.Load(SampleProject(), data.Compressors))
            throw std::runtime_error("the sample project does not read");
        for (int i = 2; i < 20; ++i) {
            auto system = std::make_unique<TvbkPackSystem>();
            system->Assign(project.Systems().Items(i % 2));
            system->SetSystemName("System " + std::to_string(i + 1));
            system->SetReferenceSystem(false);
            project.Systems().Add(std::move(system));
        }
        const std::string name = (BenchHome().Dir() / "Twenty.qvrprj").string();
        if (!project.Save(name, {}))
            throw std::runtime_error("the 20-system project cannot be written");
        return name;
    }();
    return file;
}

// A started main window with Project open, shown offscreen.
struct TBenchWindow {
    explicit TBenchWindow(const std::string& Project)
    {
        EnsureBenchApplication();
        BenchHome();
        vbkRegisterVersionResource(vbkRunningExecutable(), vbkProgramVersionResource("Quelvor"));
        InitUnitSystem();
        SetEuropeanUnits();
        InitStdValues();
        InitStandardDimValues();
        FinalizeQuelvorFolders();
        QuelvorStartupSettings() = TQuelvorSettings();
        QuelvorStartupSettings().AllowAutomaticUpdateCheck = 2;
        Dispatcher = std::make_unique<TvbkQtMainThreadDispatcher>();
        Window = std::make_unique<TFQuelvor>();
        Window->SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
        Window->SetInstallDir(QUELVOR_BUILD_DIR);
        Window->Init(std::make_unique<TvbkProductVersionHandler>(), {Project});
        QElapsedTimer clock;
        clock.start();
        while (!Window->Running() && Window->Splash() != nullptr && clock.elapsed() < 120000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!Window->Running())
            throw std::runtime_error("the window did not start");
        // The Calculate page shown, as where a user clicks its button.
        Window->PCMain->setCurrentWidget(Window->TSCalculate);
        Window->resize(1100, 760);
        Window->show();
        QCoreApplication::processEvents();
    }
    ~TBenchWindow()
    {
        Window.reset();
        Dispatcher.reset();
        FinalizeQuelvorFolders();
        // The input devices the shown window registered go now: the
        // application object of the run is a static that ends after Qt's
        // own list of devices, which their end would still reach.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QInputDevice* device : QInputDevice::devices())
            delete const_cast<QInputDevice*>(device);
    }
    std::unique_ptr<TvbkQtMainThreadDispatcher> Dispatcher;
    std::unique_ptr<TFQuelvor> Window;
};

void CalculateInWindow(benchmark::State& State, const std::string& Project, int Systems)
{
    TBenchWindow bench(Project);
    TFQuelvor& w = *bench.Window;
    w.Settings().FCalculationThreads = static_cast<int>(State.range(0));
    // The main thread's time in each view call, from one traced call to
    // the next (ms a run).
    std::map<std::string, double> inStep;
    QElapsedTimer stepClock;
    std::string step;
    qint64 doneAt = 0;
    QElapsedTimer runClock;
    w.CalcHooks.Trace = [&](const std::string& Step, int) {
        if (Step == "DoneSimulation")
            doneAt = runClock.nsecsElapsed();
        if (!step.empty())
            inStep[step] += static_cast<double>(stepClock.nsecsElapsed()) / 1e6;
        step = Step == "CalcSystem" || Step == "FillSummary" || Step == "DoneSimulation" ? std::string() : Step;
        stepClock.restart();
    };
    // From the click to the first worker's start (the checks, the
    // snapshot, the views cleared), and from the end of the last system's
    // views to the command's end (the views finished, the report plots,
    // the life-cycle costs and the CO2 tables).
    std::atomic<qint64> started{-1};
    w.CalcHooks.BeforeSystem = [&](TvbkPackSystem&, int) {
        qint64 expected = -1;
        started.compare_exchange_strong(expected, runClock.nsecsElapsed());
    };
    double before = 0.0, after = 0.0;
    for (auto _ : State) {
        started = -1;
        runClock.start();
        w.BtnCalculate->click();
        const qint64 end = runClock.nsecsElapsed();
        before += static_cast<double>(started.load()) / 1e6;
        after += static_cast<double>(end - doneAt) / 1e6;
        if (w.CalculationRunning() || w.ProgressCalculating->value() != Systems * 8760) {
            State.SkipWithError("the calculation did not end with every hour");
            break;
        }
    }
    w.CalcHooks.Trace = {};
    w.CalcHooks.BeforeSystem = {};
    State.counters["before_ms"] = before / static_cast<double>(State.iterations());
    State.counters["after_ms"] = after / static_cast<double>(State.iterations());
    for (const auto& [name, ms] : inStep)
        State.counters[name + "_ms"] = ms / static_cast<double>(State.iterations());
    State.counters["systems"] = Systems;
    State.counters["threads"] = State.range(0) > 0 ? static_cast<int>(State.range(0)) : DefaultParallelJobs();
}

// The computation alone, as the headless year run does it for the same
// project file: the systems (with the reference's loads taken over) on
// Jobs threads, without a window; the project is read outside the timed
// part.
void HeadlessYears(benchmark::State& State, const std::string& Project)
{
    TYearRunData& data = BenchYearData();
    const int jobs = static_cast<int>(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto project = std::make_unique<TYearRunProject>();
        LoadYearRunProject(Project, data.Compressors, data.Weather, *project);
        SelectYearRunWeather(data.Weather, project->Weather);
        AssignReferenceCapacities(project->Systems, TvbkEqualLoadSettings{true, true});
        auto run = std::make_unique<TYearRunSystems>();
        State.ResumeTiming();
        RunYearRunSystems(project->Systems, project->Schedule, data.Weather, project->Offset, jobs, *run);
        benchmark::DoNotOptimize(run->Reports.back().Year.Total);
        State.PauseTiming();
        run.reset();
        project.reset();
        State.ResumeTiming();
    }
    State.counters["threads"] = jobs > 0 ? jobs : DefaultParallelJobs();
}

void BM_HeadlessSample(benchmark::State& State)
{
    HeadlessYears(State, SampleProject());
}

void BM_Headless20Systems(benchmark::State& State)
{
    HeadlessYears(State, TwentySystemProject());
}

// Threads: State.range(0) (1), 0 for every core.
void BM_WindowCalculateSample(benchmark::State& State)
{
    CalculateInWindow(State, SampleProject(), 2);
}

void BM_WindowCalculate20Systems(benchmark::State& State)
{
    CalculateInWindow(State, TwentySystemProject(), 20);
}

}  // namespace

BENCHMARK(BM_HeadlessSample)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_Headless20Systems)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK(BM_WindowCalculateSample)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_WindowCalculate20Systems)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

#endif  // QUELVOR_BENCH_APP
