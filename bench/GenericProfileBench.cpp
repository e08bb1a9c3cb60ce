// The yearly run reads a profile hour by hour from its start: one step per
// lookup.
#include "Zav.Base.GenericProfile.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenericProfileYearWalk(benchmark::State& state)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuHour, 1, 1);
    p.DimValue().SetSIValue(25000.0);
    for (std::int32_t i = 0; i < p.ItemCount(); ++i)
        p.SetSIProfileValueIdx(i, 50.0 + (i % 24));
    for (auto _ : state) {
        p.InitProfile(0, 4);
        double sum = 0;
        for (std::int32_t i = 0; i < 8760; ++i)
            sum += p.GetSIValueTambIdx(i, 290.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 8760);
}
BENCHMARK(BM_GenericProfileYearWalk);

}  // namespace
