// One part-load calculation of a condenser model at a summer hour: the
// air-cooled condenser (closed form), the cooling tower (a Brent search for
// the water-to-air ratio) and the hybrid cooler (a Brent search for the
// capacity, the pads' air temperature in each step).
#include "Zav.Condenser.h"

#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <benchmark/benchmark.h>

namespace {

TvbkAmb SummerHour()
{
    TvbkAmb amb;
    amb.SetConstTemp(30.0);
    amb.Twb = 21.0;
    amb.RH = 45.0;
    return amb;
}

template <class TModel>
void BM_CalcCondenser(benchmark::State& state, double Tc, double Qc)
{
    InitStdValues();
    TModel model;
    model.StandardCondenser(100000.0, 40.0, 70.0, 38.0);
    const TvbkAmb amb = SummerHour();
    for (auto _ : state) {
        TvbkAmb seen = model.CalcCondenser(Tc, Qc, amb, false);
        benchmark::DoNotOptimize(seen);
        benchmark::DoNotOptimize(model.Capacity());
    }
}

void BM_AirCooledCondenser(benchmark::State& state)
{
    BM_CalcCondenser<TvbkAirCooledCondenser>(state, 40.0, 60000.0);
}
void BM_CoolingTower(benchmark::State& state)
{
    BM_CalcCondenser<TvbkCoolingTower>(state, 35.0, 60000.0);
}
void BM_HybridCooler(benchmark::State& state)
{
    BM_CalcCondenser<TvbkHybridCooler>(state, 40.0, 60000.0);
}

}  // namespace

BENCHMARK(BM_AirCooledCondenser);
BENCHMARK(BM_CoolingTower);
BENCHMARK(BM_HybridCooler);
