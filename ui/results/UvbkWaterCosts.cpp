/*
 * Prices rain-water tanks and yearly water use, and reads and writes the price files and text
 * lines behind them. CalcTankEconomy joins the arithmetic: TankPrice gives the investment,
 * YearlyWaterCost the running cost, and a life-cycle calculation the present value, all stored
 * into the caller's rain-water data. Prices travel as a plain struct between LoadWaterPrices,
 * these functions and SaveWaterPrices, and no function keeps state between calls.
 */
#include "UvbkWaterCosts.h"

#include "CvbkSimplePayback.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Base.ReplacingWriter.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Convert.StrToFloat.h"
#include "Zav.Rainwater.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* PricesSection = "Prices";
constexpr const char* TankSection = "RainWaterTank";
constexpr int MinRows = 2;
constexpr int MaxRows = 1001;

}  // namespace

// With bands up to 5 m³ at 100 and up to 10 m³ at 80, a tank of 5 m³ costs 500, one of 6 m³ costs
// 480 and one of 12 m³ costs 960. The first match wins, so the bands must come in ascending order
// of their ends; nothing here sorts them.
double TankPrice(double VolumeM3, const std::vector<TvbkTankPriceBand>& Bands)
{
    if (Bands.empty()) {
        return 0.0;
    }
    for (const TvbkTankPriceBand& band : Bands) {
        if (!(band.UpToM3 < VolumeM3)) {
            return VolumeM3 * band.PricePerM3;
        }
    }
    return VolumeM3 * Bands.back().PricePerM3;
}

double YearlyWaterCost(const TvbkWaterUsageInfo& Usage, const TvbkWaterPrices& Prices)
{
    const double supply = Usage.SumSupply / 1000.0;
    const double makeUp = Usage.SumMakeUp / 1000.0;
    // With 50000 kg bought and 30000 kg of rain, the else branch charges drainage on 80 m³,
    // however much of it evaporated.
    const double drained =
        Prices.DrainWaterSupply ? Usage.SumDrain / 1000.0 : (Usage.SumSupply + Usage.SumRain) / 1000.0;
    return supply * Prices.WaterSupply + makeUp * Prices.Chemicals + drained * Prices.Drainage +
           supply * Prices.Salt;
}

void CalcTankEconomy(TvbkRainwaterInfo& Data, const TvbkWaterUsageInfo& Usage, const TvbkWaterPrices& Prices,
                     double InterestRate, double InflationRate, double LifeTime, const std::string& CurrencyStr)
{
    TvbkLifeCycleCost lcc;
    lcc.SetInterestRate(InterestRate);
    lcc.SetInflationRate(InflationRate);
    lcc.SetLifeTime(LifeTime);
    lcc.SetCurrencyStr(CurrencyStr);
    const double tank = TankPrice(Usage.TankVol, Prices.TankBands);
    Data.SetRWEquipmentCosts(tank);
    lcc.SetEquipmentCost(tank);
    lcc.SetInstallationCost(0.0);
    const double water = YearlyWaterCost(Usage, Prices);
    Data.SetRWMaintenanceCosts(water);
    // Energy is zero so that the operating cost read back below comes from the water alone.
    lcc.SetEnergyConsumption(0.0);
    lcc.SetMaintenanceCost(water);
    lcc.CalcLifeCycleCost();
    Data.SetRWPVMaintenance(lcc.PVOperatingCost());
}

TvbkWaterPrices LoadWaterPrices(const std::string& FileName)
{
    const TvbkSafeIniFile ini(FileName);
    TvbkWaterPrices prices;
    prices.WaterSupply = ini.ReadFloat(PricesSection, "WaterSupply", 0.0);
    prices.Salt = ini.ReadFloat(PricesSection, "Salt", 0.0);
    prices.Chemicals = ini.ReadFloat(PricesSection, "Chemicals", 0.0);
    prices.Drainage = ini.ReadFloat(PricesSection, "Drainage", 0.0);
    prices.DrainWaterSupply = ini.ReadBool(PricesSection, "DrainWaterSupply", true);
    // A count from elsewhere: at most 1000 bands.
    const double rows = ini.ReadFloat(TankSection, "NumRows", MinRows);
    // The clamp works on the double, since casting a huge value to int would be undefined. NumRows
    // 4 gives three bands, read from the keys numbered 1 to 3.
    const int count = static_cast<int>(std::clamp(std::floor(rows), double(MinRows), double(MaxRows)));
    prices.TankBands.assign(static_cast<std::size_t>(count - 1), TvbkTankPriceBand{});
    for (int n = 1; n < count; ++n) {
        TvbkTankPriceBand& band = prices.TankBands[static_cast<std::size_t>(n - 1)];
        band.UpToM3 = ini.ReadFloat(PricesSection, "VFrom_" + std::to_string(n), 0.0);
        band.PricePerM3 = ini.ReadFloat(PricesSection, "Price_" + std::to_string(n), 0.0);
    }
    return prices;
}

void SaveWaterPrices(const std::string& FileName, const TvbkWaterPrices& Prices)
{
    TvbkSafeIniFile ini(FileName);
    ini.WriteFloat(PricesSection, "WaterSupply", Prices.WaterSupply);
    ini.WriteFloat(PricesSection, "Salt", Prices.Salt);
    ini.WriteFloat(PricesSection, "Chemicals", Prices.Chemicals);
    ini.WriteFloat(PricesSection, "Drainage", Prices.Drainage);
    ini.WriteBool(PricesSection, "DrainWaterSupply", Prices.DrainWaterSupply);
    // LoadWaterPrices takes the one off again. Keys of a formerly longer table can stay in the
    // file; with at least one band, this count keeps them from being read.
    ini.WriteInteger(TankSection, "NumRows", static_cast<std::int32_t>(Prices.TankBands.size() + 1));
    for (std::size_t i = 0; i < Prices.TankBands.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        ini.WriteFloat(PricesSection, "VFrom_" + n, Prices.TankBands[i].UpToM3);
        ini.WriteFloat(PricesSection, "Price_" + n, Prices.TankBands[i].PricePerM3);
    }
    ini.UpdateFile();
}

std::vector<std::string> ReadTextLines(const std::string& FileName)
{
    std::string bytes;
    try {
        bytes = vbkReadInputFile(FileName, TvbkInputFormat::TextTable);
    } catch (const EInputFileError& e) {
        throw EInOutError("The file \"" + FileName + "\" cannot be read: " + e.what());
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line break adds no empty line, while empty lines in between are kept: "a\r\n\nb\n"
    // gives "a", "" and "b".
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool ParsePrecipitation(const std::vector<std::string>& Lines, std::vector<double>& Hourly)
{
    Hourly.clear();
    TvbkStrToFloatConverter converter;
    converter.SetDefaultValue(0.0);
    // Lines past the year are ignored, so 8784 lines give 8760 values and true. A short file still
    // leaves its values in Hourly, though the result is false.
    const std::size_t count = std::min<std::size_t>(Lines.size(), PrecipitationHours);
    Hourly.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Hourly.push_back(converter.Convert(Lines[i]));
    }
    return Lines.size() >= static_cast<std::size_t>(PrecipitationHours);
}

bool ValidLocationName(const std::string& Name)
{
    if (Name.empty() || Name == "." || Name == "..") {
        return false;
    }
    return std::none_of(Name.begin(), Name.end(), [](char C) {
        // Where char is signed, the bytes of UTF-8 letters above 0x7F are negative and would pass
        // for control characters without this cast.
        const auto u = static_cast<unsigned char>(C);
        return C == '/' || C == '\\' || u < 0x20 || u == 0x7F;
    });
}

void WriteTextLines(const std::string& FileName, const std::vector<std::string>& Lines)
{
    std::string text;
    for (const std::string& line : Lines) {
        text += line;
        text += '\n';
    }
    vbkWriteReplacing(FileName, text);
}
