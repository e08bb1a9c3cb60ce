// One operating point of the standard cycle and the capacity ladder of a
// pack of three R404A scrolls of the default master database.
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.Delegate.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

// Times one standard cycle calculation and one build of the capacity ladder, both on the same pack
// of three compressors. Each benchmark sets up its own pack and a delegate before the loop, so
// loading the database is not measured. The delegate is given the address of the pack, which is
// therefore declared first and destroyed last.
struct TScrollPack {
    TScrollPack()
    {
        InitUnitSystem();
        InitStandardDimValues();
        TvbkManufacturerList db;
        if (!db.LoadFromFile(QUELVOR_DEFAULT_COMPRESSORS_INI))
            throw std::runtime_error("default compressor database not found");
        for (const char* id : {"ZS26K4E-TF5, R404A, 60Hz", "ZS30K4E-TF5, R404A, 60Hz", "ZS38K4E-TF5, R404A, 60Hz"}) {
            auto m = std::make_unique<TvbkCompressorModel>();
            m->SetCompressorPoly(*db.FindCompPolyID("Copeland", id, false));
            // The pack takes over the model here; m is empty afterwards.
            Pack.AddCompressor(std::move(m));
        }
        Pack.SetDesignCondition(DefaultConditionMT());
        Pack.StandardCondenser(0.0);
        Pack.SetCheckEnvelope(false);
    }
    TvbkCompressorPackModel Pack;
};

void BM_CalcStandardCycle(benchmark::State& state)
{
    TScrollPack p;
    ZavCycleCalcDelegate d(&p.Pack);
    TvbkAmb amb;
    amb.SetConstTemp(25.0);
    // Read once outside the loop from the first compressor and passed as the voltage of the whole
    // calculation.
    const double volt = p.Pack.Compressor(0).CompressorPoly().Voltage();
    for (auto _ : state) {
        const TWarnings w = d.CalcStandardCycle(-10, 10, 0, -1, -10, 40, 40, 40, 2, 0, 0, 0, 0, 0, 0, volt, 0, 0,
                                                0, 0, amb, {100, 100, 0}, false, false, false, false, false,
                                                false, false, -273.15, true, 0);
        benchmark::DoNotOptimize(w);
        // The call returns only the warnings; the capacity is read back from the delegate.
        benchmark::DoNotOptimize(d.Qe());
    }
}
BENCHMARK(BM_CalcStandardCycle);

void BM_CreateCombination(benchmark::State& state)
{
    TScrollPack p;
    ZavCycleCalcDelegate d(&p.Pack);
    for (auto _ : state) {
        // A new list in each pass, so every measurement starts from an empty ladder and includes
        // creating and destroying it.
        TvbkPackCapCombinationList ladder;
        ladder.CreateCombination(p.Pack, d, ctSequential);
        benchmark::DoNotOptimize(ladder.Last()->Qe);
    }
}
BENCHMARK(BM_CreateCombination);

}  // namespace
