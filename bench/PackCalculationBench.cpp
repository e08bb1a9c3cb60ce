// One operating-point solve of a pack of three R404A scrolls of the default
// master database at -10/40 degC against a 25 degC condenser ambient: a
// demand inside last hour's bracket, demands that move the bracket one rung
// up and down in turn, and the same pack with the middle scroll on a
// 30-70 Hz drive as the lead.
#include "Zav.Compressor.Model.h"
#include "Zav.Compressor.Polynomial.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.CapComb.h"
#include "Zav.Pack.Calculation.h"
#include "Zav.Pack.Model.h"
#include "Zav.Units.BasicUnits.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace {

struct TSolverPack {
    explicit TSolverPack(bool SpeedLead)
    {
        InitUnitSystem();
        InitStandardDimValues();
        TvbkManufacturerList db;
        if (!db.LoadFromFile(QUELVOR_DEFAULT_COMPRESSORS_INI))
            throw std::runtime_error("default compressor database not found");
        for (const char* id : {"ZS26K4E-TF5, R404A, 60Hz", "ZS30K4E-TF5, R404A, 60Hz", "ZS38K4E-TF5, R404A, 60Hz"}) {
            auto m = std::make_unique<TvbkCompressorModel>();
            m->SetCompressorPoly(*db.FindCompPolyID("Copeland", id, false));
            Pack.AddCompressor(std::move(m));
        }
        if (SpeedLead) {
            Pack.Compressor(1).SetExternalDrive(true);
            Pack.Compressor(1).SetExternalDriveMinFreq(30.0);
            Pack.Compressor(1).SetExternalDriveMaxFreq(70.0);
        }
        Pack.SetDesignCondition(DefaultConditionMT());
        Pack.StandardCondenser(0.0);
        Solver = std::make_unique<TvbkCompressorQuelvor>(&Pack);
        Solver->InitCalc(ctSequential);
        Volt = Pack.Compressor(0).CompressorPoly().Voltage();
        Amb.SetConstTemp(25.0);
    }

    // The demand between rungs K and K + 1.
    double Between(int K) const
    {
        return (Solver->PackComb()[K]->Qe + Solver->PackComb()[K + 1]->Qe) / 2.0;
    }

    TWarnings Solve(double QeCst)
    {
        return Solver->Find_CompCap_CondCap_Given_Qe_Te_Tc(&Pack, -10.0, 10.0, 0.0, -999.0, 40.0, 40.0, 40.0, 2.0,
                                                           20.0, 0.0, 0.0, 0.0, QeCst, Volt, 0.0, 0.0, 0.0, 0.0,
                                                           Amb, -273.15, true, false);
    }

    TvbkCompressorPackModel Pack;
    std::unique_ptr<TvbkCompressorQuelvor> Solver;
    double Volt = 400.0;
    TvbkAmb Amb;
};

void BM_SolveInsideLastBracket(benchmark::State& state)
{
    TSolverPack p(false);
    const double demand = p.Between(1);
    p.Solve(demand);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Solve(demand));
        benchmark::DoNotOptimize(p.Solver->WeightCalc().Qe);
    }
}
BENCHMARK(BM_SolveInsideLastBracket);

void BM_SolveMovingTheBracketOneRung(benchmark::State& state)
{
    TSolverPack p(false);
    const double demands[2] = {p.Between(1), p.Between(2)};
    int i = 0;
    p.Solve(demands[0]);
    for (auto _ : state) {
        i = 1 - i;
        benchmark::DoNotOptimize(p.Solve(demands[i]));
        benchmark::DoNotOptimize(p.Solver->WeightCalc().Qe);
    }
}
BENCHMARK(BM_SolveMovingTheBracketOneRung);

void BM_SolveSpeedLead(benchmark::State& state)
{
    TSolverPack p(true);
    const double demand = p.Between(1);
    p.Solve(demand);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Solve(demand));
        benchmark::DoNotOptimize(p.Solver->WeightCalc().Qe);
    }
}
BENCHMARK(BM_SolveSpeedLead);

}  // namespace
