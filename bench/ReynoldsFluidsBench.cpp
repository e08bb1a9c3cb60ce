// Carbon dioxide on the P-3 equations and air on the P-4 equations: the
// innermost equation-of-state calls and the inversions a transcritical cycle
// repeats for every hour of a yearly simulation.
#include "CRefrigR729.h"
#include "CRefrigR744.h"

#include <benchmark/benchmark.h>

namespace {

void BM_R744_HTV(benchmark::State& State)
{
    TRefrigR744 F;
    double V = 0.0016;
    for (auto _ : State) {
        benchmark::DoNotOptimize(F.HTV(313.15, V, 1));
        V = V == 0.0016 ? 0.00161 : 0.0016;
    }
}
BENCHMARK(BM_R744_HTV);

void BM_R744_TVHP_Supercritical(benchmark::State& State)
{
    TRefrigR744 F;
    const double H = F.HTP(313.15, 1e7, 1, -1);
    for (auto _ : State) {
        double T, V;
        F.TVHP(H, 1e7, T, V, 1, -1, -1);
        benchmark::DoNotOptimize(T);
    }
}
BENCHMARK(BM_R744_TVHP_Supercritical);

void BM_R744_TDewP(benchmark::State& State)
{
    TRefrigR744 F;
    for (auto _ : State)
        benchmark::DoNotOptimize(F.TDewP(3.0e6, -1));
}
BENCHMARK(BM_R744_TDewP);

void BM_R744_GasCoolerPinch(benchmark::State& State)
{
    TRefrigR744 F;
    for (auto _ : State)
        benchmark::DoNotOptimize(F.GetGasCoolerPinch_DTDH_P(0.0004, 1e7));
}
BENCHMARK(BM_R744_GasCoolerPinch);

void BM_R729_HTV_Liquid(benchmark::State& State)
{
    TRefrigR729 F;
    for (auto _ : State)
        benchmark::DoNotOptimize(F.HTV(90.0, 0.00125, 1));
}
BENCHMARK(BM_R729_HTV_Liquid);

}  // namespace
