// The arithmetic and the files of the condenser water economy: the price of
// a rain-water tank from a table of size bands, the yearly cost of the
// water an evaporative cooler uses (bought water, softening salt,
// chemicals, drainage), the investment and present value of one tank size,
// the water-price files ("*.wpc") and the hourly precipitation files.
// Money is per m³ and volumes in m³ throughout; the dialog converts to and
// from the display units. Plain C++, main thread.
#pragma once

#include <string>
#include <vector>

class TvbkRainwaterInfo;
class TvbkWaterUsageInfo;

// A band of the tank price table: a tank up to UpToM3 costs PricePerM3 for
// its whole volume.
struct TvbkTankPriceBand {
    double UpToM3 = 0;
    double PricePerM3 = 0;
    bool operator==(const TvbkTankPriceBand&) const = default;
};

// The water-treatment prices per m³ and the tank price table.
struct TvbkWaterPrices {
    double WaterSupply = 0;  // bought water
    double Salt = 0;         // per m³ of softened water
    double Chemicals = 0;    // per m³ of make-up water
    double Drainage = 0;
    // The drainage fee applies only to bleed-off and recharging loss (not
    // to evaporated and drifted water); else to bought and rain water.
    bool DrainWaterSupply = true;
    std::vector<TvbkTankPriceBand> TankBands{TvbkTankPriceBand{}};
};

// The price of a tank of VolumeM3: the whole volume at the rate of the
// first band that reaches it (a volume equal to a band's end belongs to
// it), beyond the last band at the last band's rate; 0 without bands.
double TankPrice(double VolumeM3, const std::vector<TvbkTankPriceBand>& Bands);

// The yearly cost of the water of one tank size (its sums in kg):
// bought water x (water + salt) + make-up water x chemicals + drainage, the
// drainage fee on bleed-off and recharging loss (DrainWaterSupply) or on
// bought and rain water.
double YearlyWaterCost(const TvbkWaterUsageInfo& Usage, const TvbkWaterPrices& Prices);

// The economy of one tank size into Data: RWEquipmentCosts the tank's
// price, RWMaintenanceCosts the yearly water cost, RWPVMaintenance the
// present value of that cost over LifeTime years at the interest rate net
// of inflation (both in percent).
void CalcTankEconomy(TvbkRainwaterInfo& Data, const TvbkWaterUsageInfo& Usage, const TvbkWaterPrices& Prices,
                     double InterestRate, double InflationRate, double LifeTime, const std::string& CurrencyStr);

// Water-price files: a settings ini file with the section "Prices"
// ("WaterSupply", "Salt", "Chemicals", "Drainage", "DrainWaterSupply" as "1"
// or "0", then per band "VFrom_"n, its upper end in m³, and "Price_"n) and
// "RainWaterTank" ("NumRows": the bands + 1). A missing file gives the
// defaults; a value that does not read (or is not finite) its key's
// default; "NumRows" counts 2 to 1001 (at most 1000 bands).
TvbkWaterPrices LoadWaterPrices(const std::string& FileName);
// Writes the keys in that order into the file's present content (other
// keys stay) and replaces the file; a failed write raises.
void SaveWaterPrices(const std::string& FileName, const TvbkWaterPrices& Prices);

// Hourly precipitation files "<location>.RainWater": one value in mm per
// line, 8760 lines for the year.
inline constexpr const char* RainWaterExtension = ".RainWater";
inline constexpr int PrecipitationHours = 8760;
// The lines of a text file ("\n" or "\r\n", a last line without its end
// too); raises EInOutError naming the file when it cannot be read.
std::vector<std::string> ReadTextLines(const std::string& FileName);
// The values of the first 8760 lines (either decimal separator; a text that
// is no number counts 0); false when there are fewer lines.
bool ParsePrecipitation(const std::vector<std::string>& Lines, std::vector<double>& Hourly);
// A location name that can become a file name of its own in the profile
// folder: not empty, not "." or "..", without "/", "\" and control
// characters.
bool ValidLocationName(const std::string& Name);
// Writes the lines, each ended by "\n", in place of the file.
void WriteTextLines(const std::string& FileName, const std::vector<std::string>& Lines);
