// One operating point of the transcritical booster cycle: three transcritical
// compressors of the default master database at -8 degC, the gas cooler at
// the optimum-COP pressure of 30 degC ambient (32 degC outlet), receiver at
// 2 degC, with the flash gas bypassed, taken by a parallel compressor that
// cannot take all of it, and in the closed-form heat-pump cycle.
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.TranscriticalGbp.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct TBoosterPack {
    TBoosterPack()
    {
        InitUnitSystem();
        InitStandardDimValues();
        TvbkManufacturerList db;
        if (!db.LoadFromFile(QUELVOR_DEFAULT_COMPRESSORS_INI))
            throw std::runtime_error("default compressor database not found");
        for (const char* id : {"4MTC-7K (transcritical), R744", "4KTC-10K (transcritical), R744",
                               "4JTC-10K (transcritical), R744"}) {
            auto m = std::make_unique<TvbkCompressorModel>();
            m->SetCompressorPoly(*db.FindCompPolyID("Bitzer", id, false));
            Pack.AddCompressor(std::move(m));
        }
        // A parallel compressor too small for the flash gas.
        auto p = std::make_unique<TvbkCompressorModel>();
        p->AutoCompressorModel("P", ctReciprocating, false, "R744", true, 263.15, 0.0, 9e6, 2000.0, false);
        Pack.AddParallelCompressor(std::move(p));
        Pack.SetMinFlashBypassCap(0.0);
    }
    TvbkCompressorPackModel Pack;
};

// The gas-cooler pressure the optimum-COP control gives at 32 degC.
constexpr double Pgc = 73.773 + 7.8;
const std::vector<double> Full{100.0, 100.0, 100.0};

void Point(benchmark::State& state, TIntermediateLoad Load)
{
    TBoosterPack p;
    ZavCycleCalcTranscriticalGbp cycle(&p.Pack);
    for (auto _ : state) {
        const TWarnings w = cycle.CalcCycle(-8.0, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, Pgc, 32.0, 2.0, 0.3, 400.0,
                                            0.0, 0.0, 480000.0, 0.35, Full, -273.15, Load, true, false, 0.0);
        benchmark::DoNotOptimize(w);
        benchmark::DoNotOptimize(cycle.Qc());
    }
}

void BM_TranscriticalGbpBypass(benchmark::State& state)
{
    Point(state, TIntermediateLoad::None);
}
BENCHMARK(BM_TranscriticalGbpBypass);

void BM_TranscriticalGbpSaturatedParallel(benchmark::State& state)
{
    Point(state, TIntermediateLoad::Parallel);
}
BENCHMARK(BM_TranscriticalGbpSaturatedParallel);

void BM_TranscriticalGbpExplicit(benchmark::State& state)
{
    TBoosterPack p;
    ZavCycleCalcTranscriticalGbp cycle(&p.Pack);
    for (auto _ : state) {
        const TWarnings w = cycle.CalcCycleExplicit(-8.0, 10.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, Pgc, 32.0, 2.0, 0.3,
                                                    400.0, 0.0, 0.0, 0.0, 0.0, Full, -273.15,
                                                    TIntermediateLoad::None, true, false, 0.0, 0.0, 0.0);
        benchmark::DoNotOptimize(w);
        benchmark::DoNotOptimize(cycle.Qc());
    }
}
BENCHMARK(BM_TranscriticalGbpExplicit);

}  // namespace
