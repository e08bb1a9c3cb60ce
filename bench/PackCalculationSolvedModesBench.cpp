// One hour of the operating-point solver in two of its searching modes: a
// refrigeration pack of three generated R404A scrolls (6, 8 and 10 kW at
// -10/40 degC) whose Te follows from an evaporator of 1500 W/K fed with
// brine at 0 degC, Tc given at 40 degC; and a heat pump of two generated
// R134a scrolls (12 kW heating at 5/40 degC, the first on a speed drive as
// the lead) with the zone-model condenser heating water from 30 to 35 degC
// and the zone-model evaporator on a source entering at 12 degC, Te, Tc,
// the subcooled liquid and the lead's capacity solved together.
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::unique_ptr<TvbkCompressorModel> Generated(const char* Name, double Duty, bool Speed, const char* Refrig,
                                                bool HeatPump)
{
    auto m = std::make_unique<TvbkCompressorModel>();
    const std::string name = Name;
    if (HeatPump)
        m->AutoCompressorModelHP(name, ctScroll, Speed, Refrig, false, 278.15, 313.15, 0.0, Duty, false);
    else
        m->AutoCompressorModel(name, ctScroll, Speed, Refrig, false, 263.15, 313.15, 0.0, Duty, false);
    return m;
}

struct TTeFromUAPack {
    TTeFromUAPack()
    {
        InitUnitSystem();
        InitStandardDimValues();
        Pack.AddCompressor(Generated("G6", 6000.0, false, "R404A", false));
        Pack.AddCompressor(Generated("G8", 8000.0, false, "R404A", false));
        Pack.AddCompressor(Generated("G10", 10000.0, false, "R404A", false));
        Pack.SetDesignCondition(DefaultConditionMT());
        Pack.StandardCondenser(0.0);
        Solver = std::make_unique<TvbkCompressorQuelvor>(&Pack);
        Solver->InitCalc(ctSequential);
        Amb.SetConstTemp(25.0);
    }

    TWarnings Solve()
    {
        return Solver->Find_CompCap_Te_CondCap_Given_Qe_UAevap_Tc(&Pack, 1500.0, 0.0, 10.0, 0.0, -999.0, 40.0, 40.0,
                                                                  40.0, 2.0, 20.0, 0.0, 0.0, 0.0, 13000.0, 400.0,
                                                                  0.0, 0.0, 0.0, 0.0, Amb, -273.15, true, false);
    }

    TvbkCompressorPackModel Pack;
    std::unique_ptr<TvbkCompressorQuelvor> Solver;
    TvbkAmb Amb;
};

struct THeatPumpPack {
    THeatPumpPack() : Props(false)
    {
        InitUnitSystem();
        InitStdValues();
        InitStandardDimValues();
        TvbkCompressorPackModel& pack = Props.Pack();
        pack.AddCompressor(Generated("H1", 12000.0, true, "R134a", true));
        pack.AddCompressor(Generated("H2", 12000.0, false, "R134a", true));
        TTestCondition design = DefaultConditionHP();
        design.DTsc = 5.0;
        pack.SetDesignCondition(design);
        Props.DischargeSideHP().SetCondenserType(ctWaterCooledAdvanced);
        Props.SuctionSideHP().EvaporatorType = etAdvancedWaterEvaporator;
        Props.StandardCondenserHP(true);
        Props.StandardEvaporatorHP(true);
        Solver = std::make_unique<TvbkCompressorQuelvor>(&pack);
        Solver->InitCalc(ctSequential);
        EvapAmb.SetConstTemp(12.0);
        EvapAmb.TSupply = 9.0;
        CondAmb.SetConstTemp(30.0);
        CondAmb.TSupply = 35.0;
    }

    TWarnings Solve()
    {
        return Solver->Find_CompCap_Te_Tc_Given_Qc_UAevap_UAcond(&Props.Pack(), 0.0, 20.0, 5.0, 0.0, 5.0, 3.0, 0.0,
                                                                  0.0, 18000.0, 0.0, 400.0, TQdotLimitType::None,
                                                                  EvapAmb, CondAmb);
    }

    TvbkPackProperties Props;
    std::unique_ptr<TvbkCompressorQuelvor> Solver;
    TvbkAmb EvapAmb;
    TvbkAmb CondAmb;
};

void BM_SolveTeFromEvaporatorUA(benchmark::State& state)
{
    TTeFromUAPack p;
    if (p.Solve().Contains(wTeNotFound))
        throw std::runtime_error("Te not found");
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Solve());
        benchmark::DoNotOptimize(p.Solver->WeightCalc().Qe);
    }
}
BENCHMARK(BM_SolveTeFromEvaporatorUA)->Unit(benchmark::kMicrosecond);

void BM_SolveHeatPumpTeTcSpeedLead(benchmark::State& state)
{
    THeatPumpPack p;
    const TWarnings w = p.Solve();
    if (!p.Solver->Continuous() || w.Contains(wTeAndDriveNotFound))
        throw std::runtime_error("the speed-controlled lead was not solved");
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Solve());
        benchmark::DoNotOptimize(p.Solver->WeightCalc().Qc);
    }
}
BENCHMARK(BM_SolveHeatPumpTeTcSpeedLead)->Unit(benchmark::kMicrosecond);

}  // namespace
