#include "CRefrigR32.h"
#include "CRefrigR744.h"

#include <benchmark/benchmark.h>

// The saturation and state operations that every cycle point asks, for R32 on
// its fitted equations and for carbon dioxide: dew pressure from temperature,
// dew temperature from pressure, enthalpy from temperature and pressure, and
// temperature from pressure and enthalpy (superheated vapour).
namespace {

struct TFittedBenchPoint {
    double T;     // K, below Tc of both fluids
    double TSup;  // K, superheated vapour
};
constexpr TFittedBenchPoint BenchPoint{268.15, 300.0};

template <class TFluid>
void BM_FittedPDewT(benchmark::State& state)
{
    TFluid f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.PDewT(BenchPoint.T));
}

template <class TFluid>
void BM_FittedTDewP(benchmark::State& state)
{
    TFluid f;
    const double P = f.PDewT(BenchPoint.T);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.TDewP(P, -1));
}

template <class TFluid>
void BM_FittedHTP(benchmark::State& state)
{
    TFluid f;
    const double P = f.PDewT(BenchPoint.T);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.HTP(BenchPoint.TSup, P, 1, -1));
}

template <class TFluid>
void BM_FittedTPH(benchmark::State& state)
{
    TFluid f;
    const double P = f.PDewT(BenchPoint.T);
    const double H = f.HTP(BenchPoint.TSup, P, 1, -1);
    for (auto _ : state) {
        double T = 0.0, V = 0.0;
        f.TVHP(H, P, T, V, 1, -1, -1);
        benchmark::DoNotOptimize(T);
    }
}

}  // namespace

BENCHMARK_TEMPLATE(BM_FittedPDewT, TRefrigR32);
BENCHMARK_TEMPLATE(BM_FittedPDewT, TRefrigR744);
BENCHMARK_TEMPLATE(BM_FittedTDewP, TRefrigR32);
BENCHMARK_TEMPLATE(BM_FittedTDewP, TRefrigR744);
BENCHMARK_TEMPLATE(BM_FittedHTP, TRefrigR32);
BENCHMARK_TEMPLATE(BM_FittedHTP, TRefrigR744);
BENCHMARK_TEMPLATE(BM_FittedTPH, TRefrigR32);
BENCHMARK_TEMPLATE(BM_FittedTPH, TRefrigR744);
