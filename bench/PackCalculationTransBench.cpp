// One operating point of a two-pack R744 booster as the refrigeration hour
// solves it: the LT stage (two LT records of the default master database at
// -30 degC) by the subcritical solver, then the MT stage (three
// transcritical records at -8 degC, receiver 2 degC, flash-gas bypass,
// air-cooled gas cooler, optimum-COP control) by the transcritical solver
// with its own load plus the heat the LT stage rejects. Once warm at 30 degC
// ambient, and 8760 times over a synthetic year of ambients from -10 to
// 35 degC.
#include "CRefrigWrapper.h"
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.Control.OptimumCopTrans.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.CalculationTrans.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr double K = 273.15;
const TTransPolyParams Poly{29.0, -1.5115, 0.0, 0.1528, 0.0, 0.0, -0.0017};

struct TBoosterSystem {
    TBoosterSystem()
    {
        InitUnitSystem();
        InitStandardDimValues();
        TvbkManufacturerList db;
        if (!db.LoadFromFile(QUELVOR_DEFAULT_COMPRESSORS_INI))
            throw std::runtime_error("default compressor database not found");
        const auto add = [&db](TvbkCompressorPackModel& Pack, const char* Id) {
            auto m = std::make_unique<TvbkCompressorModel>();
            m->SetCompressorPoly(*db.FindCompPolyID("Bitzer", Id, false));
            Pack.AddCompressor(std::move(m));
        };
        add(LT, "2DSL-5K-4SU, R744");
        add(LT, "2DSL-5K-4SU, R744");
        LT.SetBooster(true);
        LT.SetDesignCondition(DefaultConditionLT());
        for (const char* id : {"4MTC-7K (transcritical), R744", "4KTC-10K (transcritical), R744",
                               "4JTC-10K (transcritical), R744"})
            add(MT, id);
        MT.SetDesignCondition(DefaultConditionMTTrans());
        MT.StandardCondenser(0.0);
        LTSolver = std::make_unique<TvbkCompressorQuelvor>(&LT);
        LTSolver->InitCalc(ctSequential);
        MTSolver = std::make_unique<TvbkCompressorQuelvorTrans>(&MT);
        MTSolver->InitCalc(ctSequential);
        Volt = LT.Compressor(0).CompressorPoly().Voltage();
        TRefrigerantWrapper& co2 = MT.Refrig();
        HOut = co2.HTP(-8.0 + 10.0 + K, co2.PDewT(-8.0 + K), 1, -1.0);
        HBub = co2.HBubT(2.0 + K, -1.0);
    }

    // One hour: the LT stage, then the MT stage carrying the LT heat.
    TWarnings Hour(double TAmb, double QeLT, double QeMT)
    {
        TvbkAmb amb;
        amb.SetConstTemp(TAmb);
        TWarnings w = LTSolver->Find_CompCap_CondCap_Given_Qe_Te_Tc(
            &LT, -30.0, 10.0, 0.0, -999.0, -8.0, -8.0, 2.0, 0.0, -50.0, 0.0, 0.0, 0.0, QeLT, Volt, 0.0, 0.0,
            0.0, 0.0, amb, -273.15, false, false);
        const TvbkPackResults& l = LTSolver->WeightCalc();
        const double mLT = l.mDotComp;
        const double share = mLT > 0.0 ? mLT / (mLT + QeMT / (HOut - HBub)) : 0.0;
        w += MTSolver->Find_CompCap_CondCap_Given_Qe_Te_Tc(
            &MT, &HR, false, -8.0, 10.0, 0.0, -8.0, 0.0, 0.0, 2.0, 0.0, QeMT + l.Qc, 0.0, 0.0, 0.0, l.H[3],
            share, 0.0, amb, 29.0, 26.0, 10.0, 7.0, 2.0, 2.0, 2.6, 0.0, 0.0, 0.0, true, false, true, true,
            Poly, TIntermediateLoad::None, 0.0, false, 0.0, 0.0);
        return w;
    }

    TvbkCompressorPackModel LT;
    TvbkCompressorPackModel MT;
    TvbkHeatRecovery HR;
    std::unique_ptr<TvbkCompressorQuelvor> LTSolver;
    std::unique_ptr<TvbkCompressorQuelvorTrans> MTSolver;
    double Volt = 400.0;
    double HOut = 0.0;
    double HBub = 0.0;
};

void BM_TwoPackCO2PointWarm(benchmark::State& state)
{
    TBoosterSystem s;
    s.Hour(30.0, 15000.0, 15000.0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.Hour(30.0, 15000.0, 15000.0));
        benchmark::DoNotOptimize(s.MTSolver->WeightCalc().Qe);
    }
}
BENCHMARK(BM_TwoPackCO2PointWarm)->Unit(benchmark::kMicrosecond);

// A year of ambients: a seasonal swing of 17.5 K and a daily one of 5 K
// around 12.5 degC; the loads follow the ambient a little.
void BM_TwoPackCO2Year(benchmark::State& state)
{
    TBoosterSystem s;
    std::vector<double> tAmb(8760);
    for (int h = 0; h < 8760; ++h) {
        const double season = std::sin(2.0 * M_PI * (h / 8760.0) - M_PI / 2.0);
        const double day = std::sin(2.0 * M_PI * ((h % 24) / 24.0) - M_PI / 2.0);
        tAmb[static_cast<std::size_t>(h)] = 12.5 + 17.5 * season + 5.0 * day;
    }
    for (auto _ : state) {
        for (double t : tAmb) {
            const double f = 0.8 + 0.2 * (t + 10.0) / 45.0;
            benchmark::DoNotOptimize(s.Hour(t, 12000.0 * f, 15000.0 * f));
        }
        benchmark::DoNotOptimize(s.MTSolver->WeightCalc().Qe);
    }
}
BENCHMARK(BM_TwoPackCO2Year)->Unit(benchmark::kMillisecond);

}  // namespace
