// The "Plots" tab after a yearly run: the hourly curves of a year of a
// two-stage transcritical system with parallel compressors put into the
// chart adapter (goal: under 1 s on one core, staircases inside the hours
// between two capacity states included), and a replot with ten of its
// curves ticked: both axes rescaled to them and the chart drawn at
// 1200 x 700 (goal: under 100 ms).
#ifdef QUELVOR_BENCH_RESULTS

#include "CvbkChart.h"
#include "CvbkChartTreeHandler.h"
#include "CvbkRunSchedule.h"
#include "CvbkYearCalculator.h"
#include "FvbkPlotResultsChart.h"
#include "UvbkSystemCurves.h"
#include "Zav.Pack.BasicCalculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include "BenchQtApplication.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double Jan1 = 39083.0;  // 1 January 2007
constexpr int HoursOfYear = 8760;

// A solver whose weights the benchmark sets hour by hour.
class TWeights : public TvbkBasicCompressorQuelvor {
public:
    using TvbkBasicCompressorQuelvor::TvbkBasicCompressorQuelvor;
    void Set(double Weight, double PropWeight, bool Continuous)
    {
        FWeight = Weight;
        FPropWeight = PropWeight;
        FContinuous = Continuous;
    }
};

// A year of results of a booster with parallel compressors: four main
// and two parallel compressors on the MT stage, three on the LT stage;
// loads following the seasons and the day, a no-load hour now and then,
// capacity states changing inside the hour in half of the hours.
class TBoosterYear {
public:
    TBoosterYear() : FSystem(std::make_unique<TvbkPackSystem>())
    {
        FSystem->SetSystemName("Booster");
        FSystem->SetSystemType(stTwoStageTransParallel);
        FSchedule.DefaultSchedule();
        FCalc = std::make_unique<TvbkYearCalculator>(*FSystem, FSchedule, 1, 12);
        TWeights mt(&FPack);
        TWeights lt(&FPackLT);
        for (int h = 0; h < HoursOfYear; ++h) {
            const double season = 0.5 - 0.5 * std::cos(2 * M_PI * (h / 24.0 - 15) / 365);
            const double day = 0.5 - 0.5 * std::cos(2 * M_PI * ((h % 24) - 4) / 24.0);
            const double load = 0.35 + 0.4 * season + 0.25 * day;
            const TvbkPackState state = h % 97 == 0 ? psNoLoad : psOn;
            Fill(mt.WeightCalc(), load, season, day, 4, 2);
            Fill(mt.MaxCalc(), load, season, day, 4, 2);
            Fill(mt.MinCalc(), load * 0.8, season, day, 4, 2);
            Fill(lt.WeightCalc(), load, season, day, 3, 0);
            Fill(lt.MaxCalc(), load, season, day, 3, 0);
            Fill(lt.MinCalc(), load * 0.8, season, day, 3, 0);
            const bool stairs = h % 2 == 0;
            mt.Set(stairs ? 0.6 : 1.0, stairs ? 0.4 : 1.0, false);
            lt.Set(stairs ? 0.3 : 1.0, stairs ? 0.3 : 1.0, false);
            auto store = std::make_unique<TvbkSystemResultsStore>(Jan1 + h / 24.0);
            store->AddResults(mt, nullptr, nullptr, 80000.0 * load, 78000.0 * load, 0.0, 0.0, 25000.0 * load, 0.0,
                              0.0, ssOn, state);
            store->AddResultsLT(lt, nullptr, nullptr, 25000.0 * load, 25000.0 * load, 0.0, 0.0, 0.0, 0.0, state);
            FCalc->SysResults().Add(std::move(store));
        }
    }

    const TvbkYearCalculator& Calc() const { return *FCalc; }

private:
    static void Fill(TvbkPackResults& R, double Load, double Season, double Day, int Comps, int Parallel)
    {
        const double tamb = -5 + 30 * Season + 8 * Day;
        R.Qe = 80000 * Load;
        R.WComp = R.Qe / (1.5 + 2.5 * (1 - Season));
        R.Qc = R.Qe + R.WComp;
        R.QComp = 0.05 * R.WComp;
        R.mDotComp = R.Qe / 250000;
        R.pSuc = 26e5;
        R.pDisc = 45e5 + 50e5 * Season;
        R.pRatio = R.pDisc / R.pSuc;
        R.TDisc = 60 + 40 * Season;
        R.TeCalc = -8;
        R.TsucCalc = 2;
        R.TcCalc = tamb + 3;
        R.TdSatCalc = tamb + 5;
        R.TAmbCalc = tamb;
        R.PgcCalc = R.pDisc;
        R.TgoCalc = tamb + 2;
        R.TLiquid = 5;
        R.pLiq = 35e5;
        R.EtaIs = 0.65;
        R.EtaVol = 0.8;
        R.COP = R.Qe / R.WComp;
        R.COSP = 0.9 * R.COP;
        R.PackCompCap = 100 * Load;
        R.CondCap = Load;
        R.EvapCap = Load;
        R.CompCap.assign(static_cast<std::size_t>(Comps), 0.0);
        for (int c = 0; c < Comps; ++c) {
            R.CompCap[static_cast<std::size_t>(c)] = std::clamp(100 * (Load * Comps - c), 0.0, 100.0);
        }
        R.CompCap_it.assign(static_cast<std::size_t>(Parallel), 30 + 60 * Season);
        R.PackCompCap_it = 30 + 60 * Season;
        R.WComp_it = 0.2 * R.WComp;
        R.QComp_it = 0.01 * R.WComp;
        R.mDotComp_it = 0.2 * R.mDotComp;
        R.EtaIs_it = 0.6;
        R.EtaVol_it = 0.75;
        R.COP_it = 3;
        R.x_int = 0.2 + 0.2 * Season;
    }

    std::unique_ptr<TvbkPackSystem> FSystem;
    TvbkRunSchedule FSchedule;
    std::unique_ptr<TvbkYearCalculator> FCalc;
    TvbkCompressorPackModel FPack, FPackLT;
};

const TBoosterYear& BoosterYear()
{
    static const TBoosterYear year;
    return year;
}

void SetUpUnits()
{
    EnsureBenchApplication();
    InitUnitSystem();
    SetEuropeanUnits();
}

void BM_PlotsFillSysCurvesYear(benchmark::State& state)
{
    SetUpUnits();
    const TBoosterYear& year = BoosterYear();
    TFramePlotResultsChart frame;
    frame.resize(1400, 800);
    int series = 0;
    for (auto _ : state) {
        frame.Clear();
        frame.FillSysCurves(0, year.Calc(), true, false);
        series = frame.ChartCurves->SeriesCount();
        benchmark::DoNotOptimize(series);
    }
    double points = 0;
    for (int i = 0; i < series; ++i) {
        points += frame.ChartCurves->Series(i)->Count();
    }
    state.counters["curves"] = series;
    state.counters["hours"] = frame.NumHourResults();
    state.counters["points"] = points;
}
BENCHMARK(BM_PlotsFillSysCurvesYear)->Unit(benchmark::kMillisecond);

// The curves alone, as a worker of the yearly run makes them: without and
// with the staircases, on one thread, in the memory of the last run's
// curves (handed to a chart and cleared outside the timed part, as the
// window's run does).
void BM_SystemCurvesYear(benchmark::State& state)
{
    SetUpUnits();
    const TBoosterYear& year = BoosterYear();
    const bool stairs = state.range(0) != 0;
    const TvbkChartPointStoreOpen store;
    TvbkChart chart;
    double points = 0;
    for (auto _ : state) {
        TvbkSysCurves curves = SystemCurves(year.Calc(), stairs, false);
        state.PauseTiming();
        points = 0;
        for (auto* stage : {&curves.LT, &curves.MT})
            for (TvbkSysCurve& c : *stage) {
                points += static_cast<double>(c.Points.size());
                chart.AddSeries(cskLine, c.Title)->SetPoints(std::move(c.Points));
            }
        chart.ClearSeries();
        state.ResumeTiming();
    }
    state.counters["points"] = points;
}
BENCHMARK(BM_SystemCurvesYear)->ArgName("stairs")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlotsReplotTenCurves(benchmark::State& state)
{
    SetUpUnits();
    TFramePlotResultsChart frame;
    frame.resize(1400, 800);
    frame.FillSysCurves(0, BoosterYear().Calc(), true, false);
    const QStringList ten = {"Booster.WComp_MT", "Booster.Qe_del_tot_MT", "Booster.PSuc_MT", "Booster.PDisc_MT",
                             "Booster.TDisc_MT", "Booster.COP_MT",        "Booster.WComp_LT", "Booster.Te_LT",
                             "Booster.CompCap_1_MT", "Booster.CompCap_it_1_MT"};
    int drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        frame.ChartTreeHandler().DeSelectAll();
        state.ResumeTiming();
        frame.ChartTreeHandler().SelectNodesEqual(ten);
        const QImage image = frame.ChartCurves->ToImage(QSize(1200, 700));
        benchmark::DoNotOptimize(image.constBits());
        drawn = 0;
        for (int i = 0; i < frame.ChartCurves->SeriesCount(); ++i) {
            drawn += frame.ChartCurves->Series(i)->Active() ? 1 : 0;
        }
    }
    state.counters["ticked"] = drawn;
}
BENCHMARK(BM_PlotsReplotTenCurves)->Unit(benchmark::kMillisecond);

}  // namespace

#endif
