// One hour of a heat pump through the hourly calculator: a one-stage R134a
// heat pump on an air source at 7 degC (two generated scrolls of 12 kW
// heating at 5/40 degC) heating water from 30 to 35 degC, and a cascade of
// a ground-source R134a low stage at -5 degC into an R134a heating stage
// heating water from 50 to 55 degC. The demand alternates between two
// values, so that every hour moves the solvers' bracket.
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.HeatPump.Pack.h"
#include "Zav.HeatPump.SuctionSide.h"
#include "Zav.Pack.Model.h"
#include "Zav.Pack.Properties.h"
#include "Zav.PackSystem.ResultsStore.h"
#include "Zav.PackSystem.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr double K0 = 273.15;

void MakeStage(TvbkPackProperties& Props, double Duty, TvbkEvaporatorType Evap, TvbkCondenserType Cond,
               double TeDim, double TcDim)
{
    for (int i = 0; i < 2; ++i) {
        auto c = std::make_unique<TvbkCompressorModel>();
        std::string Name = "H";
        Name.append(std::to_string(i));
        c->AutoCompressorModelHP(Name, ctScroll, false, "R134a", false, K0 + TeDim, K0 + TcDim,
                                 0.0, Duty, false);
        Props.Pack().AddCompressor(std::move(c));
    }
    TTestCondition design = DefaultConditionHP();
    design.Te = TeDim;
    design.Tc = TcDim;
    design.DTsc = 5.0;
    Props.Pack().SetDesignCondition(design);
    Props.DischargeSideHP().SetCondenserType(Cond);
    TvbkSuctionSideHP& suc = Props.SuctionSideHP();
    suc.EvaporatorType = Evap;
    suc.TeCtrl = cmCst;
    suc.TeConst.SetSIValue(K0 + TeDim);
    suc.TeMax.SetSIValue(K0 + 30.0);
    Props.StandardCondenserHP(true);
    Props.StandardEvaporatorHP(true);
}

struct THeatPumpHourBench {
    explicit THeatPumpHourBench(TvbkSystemType Type)
    {
        InitUnitSystem();
        InitStandardDimValues();
        System.SetSystemType(Type);
        Source.SetConstTemp(7.0);
        if (Type == stOneStageHP) {
            MakeStage(System.Properties(), 12000.0, etAirEvaporator, ctWaterCooledAdvanced, 2.0, 40.0);
        } else {
            MakeStage(System.LTProperties(), 8000.0, etGroundEvaporator, ctAirCooled, -5.0, 25.0);
            MakeStage(System.Properties(), 12000.0, etCascade, ctWaterCooledAdvanced, 15.0, 60.0);
            Source.TReturn = 5.0;
            TSupply = K0 + 55.0;
            TReturn = K0 + 50.0;
        }
        Calc = std::make_unique<TSystemTwoStageHeating>(&System);
    }

    void Hour(int I)
    {
        TvbkSystemResultsStore Store(0.0);
        Calc->Calculate(Source, TSupply, TReturn, -1.0, Demands[I % 2], ssOn, nullptr, Store);
        benchmark::DoNotOptimize(Store.WeightCalc().Qc);
    }

    TvbkPackSystem System;
    std::unique_ptr<TSystemTwoStageHeating> Calc;
    TvbkAmb Source;
    double TSupply = K0 + 35.0;
    double TReturn = K0 + 30.0;
    double Demands[2] = {9000.0, 17000.0};
};

void BM_HeatPumpHourAirSourceR134a(benchmark::State& State)
{
    THeatPumpHourBench B(stOneStageHP);
    int I = 0;
    for (auto _ : State)
        B.Hour(I++);
}
BENCHMARK(BM_HeatPumpHourAirSourceR134a);

void BM_HeatPumpHourCascadeR134a(benchmark::State& State)
{
    THeatPumpHourBench B(stTwoStageCascadeHP);
    int I = 0;
    for (auto _ : State)
        B.Hour(I++);
}
BENCHMARK(BM_HeatPumpHourCascadeR134a);

}  // namespace
