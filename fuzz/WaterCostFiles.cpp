// Fuzzes the water-cost dialog's files: the price file (a text ini) and an
// hourly precipitation file ("<location>.RainWater"). The first byte
// chooses which; the rest is the file. Any input reads or is refused with
// an error naming the file, never crashes, loops or allocates without
// bound; prices that load are finite with at most 1000 bands, and a file
// of at least 8760 lines gives a year of 8760 values.
#include "FuzzScratch.h"
#include "UvbkWaterCosts.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        const auto file = fuzzscratch::Write("WaterCostFiles", "prices.ini", input);
        TvbkWaterPrices prices;
        try {
            prices = LoadWaterPrices(file.string());
        } catch (const std::exception&) {
            return 0;
        }
        for (double v : {prices.WaterSupply, prices.Salt, prices.Chemicals, prices.Drainage})
            if (!std::isfinite(v))
                std::abort();
        if (prices.TankBands.size() > 1000)
            std::abort();
        for (const auto& band : prices.TankBands)
            if (!std::isfinite(band.UpToM3) || !std::isfinite(band.PricePerM3))
                std::abort();
        return 0;
    }
    const auto file = fuzzscratch::Write("WaterCostFiles", "Town.RainWater", input);
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(file.string());
    } catch (const std::exception&) {
        return 0;
    }
    std::vector<double> hourly;
    if (!ParsePrecipitation(lines, hourly))
        return 0;
    if (hourly.size() != static_cast<size_t>(PrecipitationHours))
        std::abort();
    return 0;
}
