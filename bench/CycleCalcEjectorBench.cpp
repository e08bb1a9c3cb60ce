// One operating point of the transcritical ejector cycle, without and with
// parallel compressors, on generated R744 compressors with the ejector
// sized at -5 degC, 90 bar and 35 degC; consecutive calls alternate the
// gas-cooler outlet by 1 K, as consecutive hours start from the last
// receiver pressure.
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.TranscriticalEjector.h"
#include "Zav.Ejector.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TvbkCompressorModel> R744Compressor(const std::string& Name, double Qe, double TeK, bool Speed)
{
    auto m = std::make_unique<TvbkCompressorModel>();
    m->AutoCompressorModel(Name, ctReciprocating, Speed, "R744", true, TeK, 0.0, 9e6, Qe, false);
    return m;
}

struct TEjectorPack {
    explicit TEjectorPack(int NParallel, double QeIt)
    {
        InitUnitSystem();
        InitStandardDimValues();
        Pack.AddCompressor(R744Compressor("M1", 20000.0, 263.15, false));
        Pack.AddCompressor(R744Compressor("M2", 20000.0, 263.15, false));
        const char* names[] = {"P1", "P2"};
        for (int i = 0; i < NParallel && i < 2; ++i)
            Pack.AddParallelCompressor(R744Compressor(names[i], QeIt, 275.15, i == 0));
        Pack.Ejector().Ejector().SetRefrig(&Pack.Refrig());
        Pack.StandardEjector(-5.0, 5.0, 90.0, 2.0, 35.0, 0.0, true);
    }
    TvbkCompressorPackModel Pack;
};

// Consecutive points of one pack, the gas-cooler outlet alternating by 1 K.
void RunHours(benchmark::State& state, int NParallel, double QeIt, bool Parallel)
{
    TEjectorPack p(NParallel, QeIt);
    ZavCycleCalcTranscriticalEjector c(&p.Pack);
    const std::vector<double> cap{100.0, 100.0};
    int hour = 0;
    for (auto _ : state) {
        const double tgo = (hour++ % 2 == 0) ? 35.0 : 34.0;
        const TWarnings w =
            Parallel ? c.CalcCycleWithParallelComp(-5, 5, 0, 0, 0, 0, 0, -5, 90, tgo, 2, 0.3, 400, 0, 0, 0, 0.1, cap,
                                                   -273.15, TIntermediateLoad::Parallel, false, 1e5, 0.002, 460000.0)
                     : c.CalcCycle(-5, 5, 0, 0, 0, 0, 0, -5, 90, tgo, 2, 0.3, 400, 0, 0, 0, 0.1, cap, -273.15,
                                   TIntermediateLoad::None, false, 1e5, 0.002, 460000.0);
        benchmark::DoNotOptimize(w);
        benchmark::DoNotOptimize(c.Qe());
    }
}

void BM_CalcEjectorCycle(benchmark::State& state)
{
    RunHours(state, 0, 0.0, false);
}
BENCHMARK(BM_CalcEjectorCycle)->Unit(benchmark::kMicrosecond);

// Parallel compressors of which the first takes all the receiver vapour.
void BM_CalcEjectorCycleWithParallelComp(benchmark::State& state)
{
    RunHours(state, 2, 30000.0, true);
}
BENCHMARK(BM_CalcEjectorCycleWithParallelComp)->Unit(benchmark::kMicrosecond);

// Overloaded parallel compressors: the two-variable search.
void BM_CalcEjectorCycleWithOverloadedParallelComp(benchmark::State& state)
{
    RunHours(state, 2, 8000.0, true);
}
BENCHMARK(BM_CalcEjectorCycleWithOverloadedParallelComp)->Unit(benchmark::kMicrosecond);

}  // namespace
