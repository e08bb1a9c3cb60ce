// The calls the heat-pump solvers repeat in their Newton iterations: the
// zone condenser's residuals of the gas and two-phase zones and of the
// liquid zone, and the zone evaporator's UA residual (R134a).
#include "CRefrigWrapper.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Condenser.h"
#include "Zav.Evaporator.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ZoneCondenserResiduals(benchmark::State& state)
{
    InitStdValues();
    TRefrigerantWrapper r134a;
    r134a.SetRNumber("R134a");
    TAdvancedWaterCooledCondenser condenser;
    condenser.SetRefrig(&r134a);
    condenser.StandardCondenser(50000.0, 50.0, 80.0, 45.0);
    TvbkAmb amb;
    amb.SetConstTemp(11.0);
    amb.TSupply = 51.0;
    for (auto _ : state) {
        const double r2P = condenser.ResUA_2P_G(50.5, 50000.0, amb, 80.0, 50.5, 2000.0, 7600.0);
        const double rL = condenser.ResUA_L(50.5, 50000.0, 2000.0, 45.0, 0.265, amb);
        benchmark::DoNotOptimize(r2P);
        benchmark::DoNotOptimize(rL);
    }
}

void BM_ZoneEvaporatorResidual(benchmark::State& state)
{
    InitStdValues();
    InitStandardDimValues();
    TRefrigerantWrapper r134a;
    r134a.SetRNumber("R134a");
    TAdvancedWaterEvaporator evaporator;
    evaporator.SetRefrig(&r134a);
    evaporator.StandardEvaporator(10000.0, 0.0, 30.0, 5.0, 0.1);
    TvbkAmb amb;
    amb.SetConstTemp(10.0);
    amb.TSupply = 4.0;
    for (auto _ : state) {
        const double r = evaporator.ResUA(0.2, 5.0, 10000.0, 1000.0, 0.06, amb);
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

BENCHMARK(BM_ZoneCondenserResiduals);
BENCHMARK(BM_ZoneEvaporatorResidual);
