// Chlorodifluoromethane on the UK form and R410A on the DuPont form of the
// Martin-Hou equations: the innermost equation-of-state calls and the
// saturation and state inversions a cycle calculation repeats every hour.
#include "CRefrigR22.h"
#include "CRefrigR410A.h"

#include <benchmark/benchmark.h>

namespace {

void BM_R22_PTV(benchmark::State& State)
{
    TRefrigR22 F;
    double V = 0.047;
    for (auto _ : State) {
        benchmark::DoNotOptimize(F.PTV(273.15, V, 1));
        V = V == 0.047 ? 0.0471 : 0.047;
    }
}
BENCHMARK(BM_R22_PTV);

void BM_R22_HTV(benchmark::State& State)
{
    TRefrigR22 F;
    double V = 0.047;
    for (auto _ : State) {
        benchmark::DoNotOptimize(F.HTV(273.15, V, 1));
        V = V == 0.047 ? 0.0471 : 0.047;
    }
}
BENCHMARK(BM_R22_HTV);

void BM_R22_TDewP(benchmark::State& State)
{
    TRefrigR22 F;
    for (auto _ : State)
        benchmark::DoNotOptimize(F.TDewP(5e5, -1));
}
BENCHMARK(BM_R22_TDewP);

void BM_R22_TVHP_Vapour(benchmark::State& State)
{
    TRefrigR22 F;
    const double H = F.HTP(300.0, 5e5, 1, -1);
    for (auto _ : State) {
        double T, V;
        F.TVHP(H, 5e5, T, V, 1, -1, -1);
        benchmark::DoNotOptimize(T);
    }
}
BENCHMARK(BM_R22_TVHP_Vapour);

void BM_R410A_TBubP(benchmark::State& State)
{
    TRefrigR410A F;
    for (auto _ : State)
        benchmark::DoNotOptimize(F.TBubP(8e5, -1));
}
BENCHMARK(BM_R410A_TBubP);

void BM_R410A_RT(benchmark::State& State)
{
    TRefrigR410A F;
    for (auto _ : State)
        benchmark::DoNotOptimize(F.RT(273.15));
}
BENCHMARK(BM_R410A_RT);

}  // namespace
