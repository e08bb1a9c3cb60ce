#include "Zav.Base.CheckedMath.h"

#include <benchmark/benchmark.h>

#include <cmath>

// What the checked power costs against the plain library call; the fluid
// equations call it in their innermost loops.
static void BM_CheckedPower(benchmark::State& state)
{
    double x = 1.2345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Power(x, 2.75));
        x += 1e-9;
    }
}
BENCHMARK(BM_CheckedPower);

static void BM_StdPow(benchmark::State& state)
{
    double x = 1.2345;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::pow(x, 2.75));
        x += 1e-9;
    }
}
BENCHMARK(BM_StdPow);
