#include "CRefrigWrapper.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The property calls a year of hourly operating points makes, through the
// refrigerant wrapper in SI, each over a fixed list of states: saturation
// pressure and saturated-liquid density of a temperature, h(p, T) and
// T(p, h) of a superheated vapour, and for carbon dioxide h(p, T) and
// T(p, h) in the gas cooler. The fluid's own saturation calls (without the wrapper) show
// what the wrapper adds. The figures are per call (the time of one
// iteration divided by the number of states).
//
// The wrapper keeps its latest answers and gives them again when asked the
// very same inputs; a fluid keeps its latest saturation searches. These
// benchmarks time the calculation itself: each state of a list is asked in
// Variants copies a few micro-units apart, so that no input comes back
// before a few hundred others were asked and nothing is answered from what
// was kept.
namespace {

constexpr int Variants = 64;

// The k-th copy of a value: a relative shift of a few parts in 1e9.
double Variant(double X, int K) { return X * (1.0 + 3e-9 * K); }

// Saturation temperatures of the list, K: evaporating to condensing.
constexpr std::array<double, 8> SatTemperatures{238.15, 248.15, 258.15, 265.15, 273.15, 283.15, 293.15, 298.15};
constexpr double Superheat = 15.0;  // K above the dew temperature

struct TVapourState {
    double T, P, H;
};

TRefrigerantWrapper& Wrapper(const std::string& RNumber)
{
    static std::vector<std::unique_ptr<TRefrigerantWrapper>> Kept;
    Kept.push_back(std::make_unique<TRefrigerantWrapper>());
    TRefrigerantWrapper& W = *Kept.back();
    W.SetSI();
    W.SetRNumber(RNumber);
    return W;
}

// The superheated vapour states of the list of a fluid.
std::vector<TVapourState> VapourStates(TRefrigerantWrapper& W)
{
    std::vector<TVapourState> States;
    for (int K = 0; K < Variants; ++K)
        for (const double Ts : SatTemperatures) {
            if (Ts >= W.TCK() - 2.0)
                continue;
            const double P = Variant(W.PDewT(Ts), K), T = Variant(Ts + Superheat, K);
            States.push_back({T, P, W.HTP(T, P, 1, -1)});
        }
    return States;
}

// The saturation temperatures of the list in their copies.
const std::vector<double>& SatTemperatureList()
{
    static const std::vector<double> List = [] {
        std::vector<double> L;
        for (int K = 0; K < Variants; ++K)
            for (const double T : SatTemperatures)
                L.push_back(Variant(T, K));
        return L;
    }();
    return List;
}

// The gas-cooler states (T, P) of carbon dioxide in their copies.
std::vector<std::pair<double, double>> GasCoolerStates()
{
    std::vector<std::pair<double, double>> States;
    for (int K = 0; K < Variants; ++K)
        for (const double P : {8e6, 9e6, 10e6, 11e6})
            for (const double T : {300.0, 310.0, 320.0, 330.0})
                States.emplace_back(Variant(T, K), Variant(P, K));
    return States;
}

void Report(benchmark::State& State, std::size_t PerIteration)
{
    State.SetItemsProcessed(static_cast<std::int64_t>(State.iterations() * PerIteration));
    State.counters["ns_per_call"] = benchmark::Counter(
        static_cast<double>(State.iterations() * PerIteration), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_WrapperPDewT(benchmark::State& State, const char* R)
{
    TRefrigerantWrapper& W = Wrapper(R);
    const auto& Temperatures = SatTemperatureList();
    for (auto _ : State)
        for (const double T : Temperatures)
            benchmark::DoNotOptimize(W.PDewT(T));
    Report(State, Temperatures.size());
}

void BM_FluidPDewT(benchmark::State& State, const char* R)
{
    TRefrigerantWrapper& W = Wrapper(R);
    TRefrigerant& F = *W.Refrigerant;
    const auto& Temperatures = SatTemperatureList();
    for (auto _ : State)
        for (const double T : Temperatures)
            benchmark::DoNotOptimize(F.PDewT(T));
    Report(State, Temperatures.size());
}

void BM_WrapperLiquidDensity(benchmark::State& State, const char* R)
{
    TRefrigerantWrapper& W = Wrapper(R);
    const auto& Temperatures = SatTemperatureList();
    for (auto _ : State)
        for (const double T : Temperatures)
            benchmark::DoNotOptimize(1.0 / W.VBubT(T, -1));
    Report(State, Temperatures.size());
}

void BM_FluidLiquidDensity(benchmark::State& State, const char* R)
{
    TRefrigerantWrapper& W = Wrapper(R);
    TRefrigerant& F = *W.Refrigerant;
    const auto& Temperatures = SatTemperatureList();
    for (auto _ : State)
        for (const double T : Temperatures)
            benchmark::DoNotOptimize(1.0 / F.VBubT(T));
    Report(State, Temperatures.size());
}

// The same calls as a cycle makes them, each waiting for the answer of the
// one before (the next temperature takes 0 times the last answer): the
// calls cannot overlap, so the time is the whole latency of a call.
template <class TCall>
void Chained(benchmark::State& State, TCall Call)
{
    const auto& Temperatures = SatTemperatureList();
    double Last = 0.0;
    for (auto _ : State)
        for (const double T : Temperatures) {
            Last = Call(T + 0.0 * Last);
            benchmark::DoNotOptimize(Last);
        }
    Report(State, Temperatures.size());
}

void BM_WrapperPDewTChained(benchmark::State& State, const char* R)
{
    TRefrigerantWrapper& W = Wrapper(R);
    Chained(State, [&W](double T) { return W.PDewT(T); });
}

void BM_FluidPDewTChained(benchmark::State& State, const char* R)
{
    TRefrigerant& F = *Wrapper(R).Refrigerant;
    Chained(State, [&F](double T) { return F.PDewT(T); });
}

void BM_WrapperLiquidDensityChained(benchmark::State& State, const char* R)
{
    TRefrigerantWrapper& W = Wrapper(R);
    Chained(State, [&W](double T) { return 1.0 / W.VBubT(T, -1); });
}

void BM_FluidLiquidDensityChained(benchmark::State& State, const char* R)
{
    TRefrigerant& F = *Wrapper(R).Refrigerant;
    Chained(State, [&F](double T) { return 1.0 / F.VBubT(T); });
}

void BM_WrapperVapourHTP(benchmark::State& State, const char* R)
{
    TRefrigerantWrapper& W = Wrapper(R);
    const auto States = VapourStates(W);
    for (auto _ : State)
        for (const auto& S : States)
            benchmark::DoNotOptimize(W.HTP(S.T, S.P, 1, -1));
    Report(State, States.size());
}

void BM_WrapperVapourTPH(benchmark::State& State, const char* R)
{
    TRefrigerantWrapper& W = Wrapper(R);
    const auto States = VapourStates(W);
    for (auto _ : State)
        for (const auto& S : States) {
            double T = 0.0, V = 0.0;
            W.TVHP(S.H, S.P, T, V, 1, -1, -1);
            benchmark::DoNotOptimize(T);
        }
    Report(State, States.size());
}

void BM_WrapperR744GasCoolerHTP(benchmark::State& State)
{
    TRefrigerantWrapper& W = Wrapper("R744");
    const auto States = GasCoolerStates();
    for (auto _ : State)
        for (const auto& [T, P] : States)
            benchmark::DoNotOptimize(W.HTP(T, P, 1, -1));
    Report(State, States.size());
}

// T(p, h) of carbon dioxide in the gas cooler, asked with the liquid flag
// as the cycles ask for the gas cooler's outlet: above TCK the liquid
// search finds nothing and the state comes from the supercritical search.
void BM_WrapperR744GasCoolerTPH(benchmark::State& State)
{
    TRefrigerantWrapper& W = Wrapper("R744");
    std::vector<std::pair<double, double>> States;  // (H, P)
    for (const auto& [T, P] : GasCoolerStates())
        States.emplace_back(W.HTP(T, P, 0, -1), P);
    for (auto _ : State)
        for (const auto& [H, P] : States) {
            double T = 0.0, V = 0.0;
            W.TVHP(H, P, T, V, 0, -1, -1);
            benchmark::DoNotOptimize(T);
        }
    Report(State, States.size());
}

}  // namespace

#define WRAPPER_BENCH(Fn)                 \
    BENCHMARK_CAPTURE(Fn, R134a, "R134a"); \
    BENCHMARK_CAPTURE(Fn, R744, "R744");   \
    BENCHMARK_CAPTURE(Fn, R404A, "R404A"); \
    BENCHMARK_CAPTURE(Fn, R410A, "R410A"); \
    BENCHMARK_CAPTURE(Fn, R32, "R32");     \
    BENCHMARK_CAPTURE(Fn, R290, "R290");   \
    BENCHMARK_CAPTURE(Fn, R717, "R717")

WRAPPER_BENCH(BM_WrapperPDewT);
WRAPPER_BENCH(BM_FluidPDewT);
WRAPPER_BENCH(BM_WrapperLiquidDensity);
WRAPPER_BENCH(BM_FluidLiquidDensity);
WRAPPER_BENCH(BM_WrapperPDewTChained);
WRAPPER_BENCH(BM_FluidPDewTChained);
WRAPPER_BENCH(BM_WrapperLiquidDensityChained);
WRAPPER_BENCH(BM_FluidLiquidDensityChained);
WRAPPER_BENCH(BM_WrapperVapourHTP);
WRAPPER_BENCH(BM_WrapperVapourTPH);
BENCHMARK(BM_WrapperR744GasCoolerHTP);
BENCHMARK(BM_WrapperR744GasCoolerTPH);
