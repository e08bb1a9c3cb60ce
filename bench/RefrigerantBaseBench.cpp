#include "CRefrigerant.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The derived operations of the refrigerant base on a cheap analytic fluid
// (van der Waals with constant cv), so the figures show the cost of the
// iterations themselves: saturation temperature from pressure, vapour
// volume, and the state from pressure and enthalpy of every cycle point.
namespace {

class TBenchVdWFluid : public TRefrigerantClassIdentity<TBenchVdWFluid> {
public:
    static std::string ClassRNumber() { return "RBench"; }
    static std::string ClassFormula() { return "B"; }
    static std::string ClassChemicalName() { return "Benchmark fluid"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure}; }

    TBenchVdWFluid()
    {
        FTCK = 374.0;
        FTMIN = 200.0;
        FTMax = 450.0;
        FVCK = 0.002;
        FRMOL = 100.0;
        b = FVCK / 3.0;
        a = 27.0 * b * Rs() * FTCK / 8.0;
        FPCK = a / (27.0 * b * b);
        FPMax = 2.0 * FPCK;
    }
    double a, b;
    double PDewT(double T) override { return FPCK * Exp(3.8 * (1.0 - FTCK / T)); }
    double DPDewDT(double T) override { return PDewT(T) * 3.8 * FTCK / (T * T); }
    double PTV(double T, double V, std::uint8_t) override { return Divide(Rs() * T, V - b) - a / (V * V); }
    double HTV(double T, double V, std::uint8_t) override
    {
        return 900.0 * T - 2.0 * a / V + Rs() * T * V / (V - b) + FH0;
    }
    double STV(double T, double V, std::uint8_t) override
    {
        return 900.0 * Ln(T / 273.15) + Rs() * Ln((V - b) / 0.1) + FS0;
    }
    double MuGasTP(double, double) override { return 1.2e-5; }
    double CondGasTP(double, double) override { return 0.015; }
    double VBubT(double) override { return 1.4 * b; }
    double MuBubT(double) override { return 2e-4; }
    double CondBubT(double) override { return 0.08; }
};

}  // namespace

static void BM_RefrigTDewP(benchmark::State& state)
{
    TBenchVdWFluid f;
    const double P = f.PDewT(265.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(f.TDewP(P, -1));
}
BENCHMARK(BM_RefrigTDewP);

static void BM_RefrigVTPVapour(benchmark::State& state)
{
    TBenchVdWFluid f;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.VTP(330.0, 8e5, 1, -1));
}
BENCHMARK(BM_RefrigVTPVapour);

static void BM_RefrigTVHPVapour(benchmark::State& state)
{
    TBenchVdWFluid f;
    const double H = f.HTP(330.0, 8e5, 1, -1);
    double T, V;
    for (auto _ : state) {
        f.TVHP(H, 8e5, T, V, 1, -1, -1);
        benchmark::DoNotOptimize(T);
    }
}
BENCHMARK(BM_RefrigTVHPVapour);
