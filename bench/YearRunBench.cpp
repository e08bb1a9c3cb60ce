// A whole year of the example systems of the headless year run in
// Frankfurt: the two-pack R744 booster and the one-stage R404A pack. The
// shipped data is loaded and each system built outside the timed part.
//
// A year stores four result records an hour for each stage, some hundred
// megabytes. The plain runs take that memory fresh from the system each
// time, as the first calculation of a program does; the "Again" runs are a
// calculation repeated in the same session, whose records reuse the memory
// the previous results gave back.
#include "CvbkRunSchedule.h"
#include "CvbkYearCalculator.h"
#include "ExampleSystems.h"
#include "YearRun.h"

#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

namespace {

TYearRunData& ShippedData()
{
    static TYearRunData* data = [] {
        InitUnitSystem();
        InitStandardDimValues();
        auto* d = new TYearRunData;
        LoadYearRunData(QUELVOR_DEFAULT_DATA_FOLDER, *d);
        SelectYearRunWeather(d->Weather, DefaultYearRunWeather);
        return d;
    }();
    return *data;
}

void RunYear(benchmark::State& State, const char* SystemName, bool Again = false)
{
    TYearRunData& data = ShippedData();
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    // A record that outlives the years keeps the results' memory with the
    // program between them; one untimed year has touched it.
    std::unique_ptr<TvbkPackResults> keep;
    if (Again) {
        keep = std::make_unique<TvbkPackResults>();
        auto system = MakeExampleSystem(SystemName, data.Compressors);
        TvbkYearCalculator(*system, schedule, 1, 12).CalcSystem(data.Weather, 0.0, nullptr, nullptr, nullptr);
    }
    for (auto _ : State) {
        State.PauseTiming();
        auto system = MakeExampleSystem(SystemName, data.Compressors);
        auto calc = std::make_unique<TvbkYearCalculator>(*system, schedule, 1, 12);
        State.ResumeTiming();
        calc->CalcSystem(data.Weather, 0.0, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(calc->SysResults().EYearTot);
        State.PauseTiming();
        calc.reset();
        system.reset();
        State.ResumeTiming();
    }
}

void BM_YearR744Booster(benchmark::State& State) { RunYear(State, "r744-booster"); }
void BM_YearR404APack(benchmark::State& State) { RunYear(State, "r404a-mt"); }
void BM_YearR744BoosterAgain(benchmark::State& State) { RunYear(State, "r744-booster", true); }
void BM_YearR404APackAgain(benchmark::State& State) { RunYear(State, "r404a-mt", true); }

}  // namespace

BENCHMARK(BM_YearR744Booster)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR404APack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR744BoosterAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR404APackAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
