// Saving and loading a document of the size of a compressor database
// (2000 sections of 60 keys) through the binary container.
#include "Zav.Base.BinaryIniFile.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

void FillDatabase(TvbkBinaryIniFile& ini)
{
    for (int s = 0; s < 2000; ++s) {
        const std::string section = "Compressor_" + std::to_string(s);
        ini.WriteString(section, "Name", "Model " + std::to_string(s));
        ini.WriteInteger(section, "Steps", 3);
        for (int k = 0; k < 58; ++k) {
            // Not "C" + std::to_string(k): GCC 12 at -O3 reports a false
            // overlapping copy (-Wrestrict) for that form.
            std::string key("C");
            key += std::to_string(k);
            ini.WriteDouble(section, key, 0.001 * k);
        }
    }
}

void BM_BinaryIniFileWrite(benchmark::State& state)
{
    for (auto _ : state) {
        TvbkBinaryIniFile ini(false);
        FillDatabase(ini);
        benchmark::DoNotOptimize(&ini);
    }
}
BENCHMARK(BM_BinaryIniFileWrite)->Unit(benchmark::kMillisecond);

void BM_BinaryIniFileLoadAndRead(benchmark::State& state)
{
    TvbkBinaryIniFile source(false);
    FillDatabase(source);
    std::ostringstream out;
    source.SaveToStream(out);
    const std::string bytes = out.str();
    for (auto _ : state) {
        std::istringstream in(bytes);
        TvbkBinaryIniFile ini(false);
        bool ok = ini.LoadFromStream(in);
        double sum = 0;
        for (int s = 0; s < 2000; ++s)
            sum += ini.ReadDouble("Compressor_" + std::to_string(s), "C57", 0);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_BinaryIniFileLoadAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
