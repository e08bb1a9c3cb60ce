// The years of a 20-system project in Frankfurt, as the headless year run
// calculates them: on one core and on every core of the machine (wall
// time). Fourteen R744 boosters with loads from 80 to 118 % of the example's
// and six R404A packs; the systems are built outside the timed part.
#include "BenchYearData.h"
#include "CvbkParallelRuns.h"
#include "CvbkRunSchedule.h"
#include "ExampleSystems.h"
#include "YearRunSystems.h"

#include "Zav.PackSystem.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kProjectSystems = 20;

void MakeProject(TvbkPackSystemList& Systems, TvbkManufacturerList& Compressors)
{
    for (int i = 0; i < kProjectSystems; ++i) {
        if (i % 10 == 2 || i % 10 == 5 || i % 10 == 8) {
            Systems.Add(MakeR404APack(Compressors));
        } else {
            const double f = 0.8 + 0.02 * i;
            Systems.Add(MakeR744Booster(Compressors, f * kBoosterLoadMT, f * kBoosterLoadLT));
        }
    }
}

// Jobs: State.range(0) (1, 4), 0 for every core.
void BM_Project20Years(benchmark::State& State)
{
    TYearRunData& data = BenchYearData();
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    const int jobs = static_cast<int>(State.range(0));
    for (auto _ : State) {
        State.PauseTiming();
        auto systems = std::make_unique<TvbkPackSystemList>();
        MakeProject(*systems, data.Compressors);
        auto run = std::make_unique<TYearRunSystems>();
        State.ResumeTiming();
        RunYearRunSystems(*systems, schedule, data.Weather, 0.0, jobs, *run);
        benchmark::DoNotOptimize(run->Reports.back().Year.Total);
        State.PauseTiming();
        run.reset();
        systems.reset();
        State.ResumeTiming();
    }
    State.counters["threads"] = jobs > 0 ? jobs : DefaultParallelJobs();
}

}  // namespace

BENCHMARK(BM_Project20Years)->ArgName("jobs")->Arg(1)->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
