// A whole year of the example systems of the headless year run in
// Frankfurt: the two-pack R744 booster and the one-stage R404A pack, and
// the booster with loads that change every hour (a day of 24 different MT
// and LT loads on weekdays, other ones at weekends), whose hours seldom
// repeat. The shipped data is loaded and each system built outside the
// timed part.
//
// A year stores four result records an hour for each stage; the hours
// share the records that come out the same, some thousand distinct ones.
// The plain runs take that memory fresh from the system each time, as the
// first calculation of a program does; the "Again" runs are a calculation
// repeated in the same session, whose records reuse the memory the
// previous results gave back.
//
// The booster in a climate 8 K and 30 K warmer runs short of capacity and
// outside its compressors' envelopes in hundreds or thousands of hours: its
// runs measure what the year's warnings cost (their number is the counter
// "warnings").
//
// The memory runs count the heap in use (MiB): "kept_MB" what a booster
// year keeps after the run (the mean of four years kept side by side, the
// calculators with their results, as the window keeps the systems before
// the reference), "peak_MB" the most the heap held above its start while a
// year ran (read at every month end and after the run), with standard
// profiles and with loads that change every hour.
#include "BenchYearData.h"
#include "CvbkRunSchedule.h"
#include "CvbkYearCalculator.h"
#include "ExampleSystems.h"
#include "YearRun.h"

#include "Zav.Base.GenericProfile.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CondUnit.SuctionSide.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A week of hourly loads relative to the design load (%): 24 different
// ones on each weekday, others at the weekend.
void WeekProfile(TvbkGenericProfile& Profile, double Phase)
{
    Profile.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuHour, 1, 1);
    for (int i = 0; i < 168; ++i) {
        const int day = i / 24, hour = i % 24;
        const double s = std::sin(0.26 * hour + Phase);
        Profile.SetSIProfileValueIdx(i, day < 5 ? 60.0 + 40.0 * s * s + 0.37 * hour : 45.0 + 1.3 * hour);
    }
    Profile.SetDefaultProfile(false);
    Profile.SetConstantProfile(false);
}

std::unique_ptr<TvbkPackSystem> MakeSystem(const char* SystemName, TvbkManufacturerList& Compressors,
                                           bool Profiles)
{
    auto system = MakeExampleSystem(SystemName, Compressors);
    if (Profiles) {
        WeekProfile(system->Properties().SuctionSide().QeProfile(), 0.0);
        WeekProfile(system->LTProperties().SuctionSide().QeProfile(), 1.0);
    }
    return system;
}

void RunYear(benchmark::State& State, const char* SystemName, bool Again = false, bool Profiles = false,
             double AmbientOffset = 0.0)
{
    TYearRunData& data = BenchYearData();
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    // A record that outlives the years keeps the results' memory with the
    // program between them; one untimed year has touched it.
    std::unique_ptr<TvbkPackResults> keep;
    if (Again) {
        keep = std::make_unique<TvbkPackResults>();
        auto system = MakeSystem(SystemName, data.Compressors, Profiles);
        TvbkYearCalculator(*system, schedule, 1, 12).CalcSystem(data.Weather, 0.0, nullptr, nullptr, nullptr);
    }
    for (auto _ : State) {
        State.PauseTiming();
        auto system = MakeSystem(SystemName, data.Compressors, Profiles);
        auto calc = std::make_unique<TvbkYearCalculator>(*system, schedule, 1, 12);
        State.ResumeTiming();
        calc->CalcSystem(data.Weather, AmbientOffset, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(calc->SysResults().EYearTot);
        State.PauseTiming();
        State.counters["warnings"] = calc->CalcWarnings().Count();
        calc.reset();
        system.reset();
        State.ResumeTiming();
    }
}

// The bytes of the heap in use: the main arena's and the mapped blocks
// (the pools' chunks among them).
double HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

constexpr double MiB = 1024.0 * 1024.0;

// Kept: four booster years whose calculators stay; one year before them
// has warmed what a process keeps once (caches, pools).
void KeptMemory(benchmark::State& State, bool Profiles)
{
    TYearRunData& data = BenchYearData();
    TvbkRunSchedule schedule;
    schedule.DefaultSchedule();
    {
        auto system = MakeSystem("r744-booster", data.Compressors, Profiles);
        TvbkYearCalculator(*system, schedule, 1, 12).CalcSystem(data.Weather, 0.0, nullptr, nullptr, nullptr);
    }
    constexpr int years = 4;
    for (auto _ : State) {
        std::vector<std::unique_ptr<TvbkPackSystem>> systems;
        for (int i = 0; i < years; ++i)
            systems.push_back(MakeSystem("r744-booster", data.Compressors, Profiles));
        std::vector<std::unique_ptr<TvbkYearCalculator>> calcs;
        const double before = HeapInUse();
        double peak = 0.0;
        for (int i = 0; i < years; ++i) {
            calcs.push_back(std::make_unique<TvbkYearCalculator>(*systems[static_cast<std::size_t>(i)], schedule, 1, 12));
            TvbkYearCalculator& calc = *calcs.back();
            const double start = HeapInUse();
            double yearPeak = start;
            calc.SetOnMonthReady([&yearPeak](TvbkYearCalculator*) { yearPeak = std::max(yearPeak, HeapInUse()); });
            calc.CalcSystem(data.Weather, 0.0, nullptr, nullptr, nullptr);
            calc.SetOnMonthReady({});
            yearPeak = std::max(yearPeak, HeapInUse());
            peak = std::max(peak, yearPeak - start);
        }
        const double after = HeapInUse();
        State.counters["kept_MB"] = (after - before) / years / MiB;
        State.counters["peak_MB"] = peak / MiB;
        State.counters["hours"] = calcs.front()->SysResults().HourCount();
        State.counters["records"] = calcs.front()->SysResults().Count();
        benchmark::DoNotOptimize(calcs.front()->SysResults().EYearTot);
    }
}

void BM_YearR744Booster(benchmark::State& State) { RunYear(State, "r744-booster"); }
void BM_YearR744BoosterMemory(benchmark::State& State) { KeptMemory(State, false); }
void BM_YearR744BoosterProfilesMemory(benchmark::State& State) { KeptMemory(State, true); }
void BM_YearR404APack(benchmark::State& State) { RunYear(State, "r404a-mt"); }
void BM_YearR744BoosterAgain(benchmark::State& State) { RunYear(State, "r744-booster", true); }
void BM_YearR404APackAgain(benchmark::State& State) { RunYear(State, "r404a-mt", true); }
void BM_YearR744BoosterProfiles(benchmark::State& State) { RunYear(State, "r744-booster", false, true); }
void BM_YearR744BoosterWarnings8K(benchmark::State& State) { RunYear(State, "r744-booster", false, false, 8.0); }
void BM_YearR744BoosterWarnings30K(benchmark::State& State)
{
    RunYear(State, "r744-booster", false, false, 30.0);
}

}  // namespace

BENCHMARK(BM_YearR744Booster)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR404APack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR744BoosterAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR404APackAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR744BoosterProfiles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR744BoosterWarnings8K)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR744BoosterWarnings30K)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YearR744BoosterMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_YearR744BoosterProfilesMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
