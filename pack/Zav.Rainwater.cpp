/*
 * Simulates, hour by hour over a year, a tank that collects roof rain and feeds an evaporative
 * cooler's make-up water, and totals the flows by year and month. Before a run, LoadRain must fill
 * the hourly rain, and callers must supply the hourly evaporation and the circulation flow,
 * because Load restores neither array and clears the circulation. CalcTank then walks the year for
 * one tank size and passes each hour's flows to the usage record. CalcWaterConsumption repeats
 * that walk for a row of tank sizes, so the sizes can be compared on the same weather and load.
 */
#include "Zav.Rainwater.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Convert.StrToFloat.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Load falls back on these defaults, while a new object takes its values from the field
// initialisers in the header, so both places must change together.
constexpr double DefaultRechargingLossPct = 11.5;
constexpr double DefaultWindageLossPct = 0.005;
constexpr double DefaultBleedOffPct = 20.0;
constexpr int DefaultNumTanks = 10;
constexpr int MaxNumTanks = 100;

// The last hour of each month of a 365-day year.
constexpr std::array<int, 12> MonthEndHour{744, 1416, 2160, 2880, 3624, 4344, 5088, 5832, 6552, 7296, 8016, 8760};

// The upper end is excluded because CalcTank divides by 1 - Pct / 100. A NaN fails both
// comparisons and so counts as invalid.
bool ValidBleedOff(double Pct)
{
    return Pct >= 0.0 && Pct < 100.0;
}

size_t HourIndex(int Hour)
{
    if (Hour < 1 || Hour > RainwaterHours)
        throw EListError("Hour out of range (" + std::to_string(Hour) + ")");
    return static_cast<size_t>(Hour - 1);
}

}  // namespace

// ---- TvbkWaterUsageInfo -----------------------------------------------------------

void TvbkWaterUsageInfo::AddMassFlows(double mWind, double mEvap, double mMakeUp, double mBleed, double mRain,
                                      double /*mSoft*/, double mSupply, double mLoss, int Month)
{
    // Checked before anything is added, so a rejected call leaves the record unchanged.
    if (Month < 1 || Month > 12)
        throw EListError("Month out of range (" + std::to_string(Month) + ")");
    const size_t m = static_cast<size_t>(Month - 1);
    // mSupply already contains mLoss, so Supply and Recharge must not be added together.
    SumSupply += mSupply;
    MonthSupply[m] += mSupply;
    SumRecharge += mLoss;
    MonthRecharge[m] += mLoss;
    SumRain += mRain;
    MonthRain[m] += mRain;
    SumMakeUp += mMakeUp;
    MonthMakeUp[m] += mMakeUp;
    SumDrain += mBleed + mLoss;
    MonthDrain[m] += mBleed + mLoss;
    SumBleed += mBleed;
    MonthBleed[m] += mBleed;
    SumEvap += mEvap;
    MonthEvap[m] += mEvap;
    SumWind += mWind;
    MonthWind[m] += mWind;
    SumUsed += mEvap + mWind;
    MonthUsed[m] += mEvap + mWind;
}

void TvbkWaterUsageInfo::Initialize()
{
    // The reset below assigns a fresh record, which would also clear the tank size.
    const double tankVol = TankVol;
    *this = TvbkWaterUsageInfo();
    TankVol = tankVol;
}

void TvbkWaterUsageInfo::Assign(const TvbkWaterUsageInfo& AUsageinfo)
{
    *this = AUsageinfo;
}

// ---- TvbkRainwaterInfo ------------------------------------------------------------

TvbkRainwaterInfo::TvbkRainwaterInfo()
    : FMaxTankSize(std::make_unique<TvbkVolume>(200.0)),
      FSelTankSize(std::make_unique<TvbkVolume>(1.0)),
      FRoofArea(std::make_unique<TvbkArea>(0.0)),
      FEvaporationArray(std::make_unique<TvbkRainwaterArray>()),
      FRainArray(std::make_unique<TvbkRainwaterArray>()),
      FSelUsageInfo(std::make_unique<TvbkWaterUsageInfo>())
{
    FEvaporationArray->fill(0.0);
    FRainArray->fill(0.0);
}

TvbkRainwaterInfo::~TvbkRainwaterInfo() = default;

// Copies values into the objects already owned, so references handed out by the accessors stay
// valid. Usage records computed earlier for this object also stay until the next
// CalcWaterConsumption.
void TvbkRainwaterInfo::Assign(const TvbkRainwaterInfo& ARainwaterInfo)
{
    if (&ARainwaterInfo == this)
        return;
    FMaxTankSize->Assign(*ARainwaterInfo.FMaxTankSize);
    FSelTankSize->Assign(*ARainwaterInfo.FSelTankSize);
    FRoofArea->Assign(*ARainwaterInfo.FRoofArea);
    FLocation = ARainwaterInfo.FLocation;
    FRechargingLossPct = ARainwaterInfo.FRechargingLossPct;
    FWindageLossPct = ARainwaterInfo.FWindageLossPct;
    FBleedOffPct = ARainwaterInfo.FBleedOffPct;
    FNumTanks = ARainwaterInfo.FNumTanks;
    *FEvaporationArray = *ARainwaterInfo.FEvaporationArray;
    *FRainArray = *ARainwaterInfo.FRainArray;
    FmCirc = ARainwaterInfo.FmCirc;
    FInstallationCosts = ARainwaterInfo.FInstallationCosts;
    FEquipmentCosts = ARainwaterInfo.FEquipmentCosts;
    FMaintenanceCosts = ARainwaterInfo.FMaintenanceCosts;
    FRWEquipmentCosts = ARainwaterInfo.FRWEquipmentCosts;
    FRWMaintenanceCosts = ARainwaterInfo.FRWMaintenanceCosts;
    FRWPVMaintenance = ARainwaterInfo.FRWPVMaintenance;
    FSelUsageInfo->Assign(*ARainwaterInfo.FSelUsageInfo);
}

std::string TvbkRainwaterInfo::LocationName(const std::string& AText)
{
    // Both separators count on every platform: "C:\rain\Oslo" and "rain/Oslo" give "Oslo", and a
    // text ending in a separator gives an empty name.
    const size_t sep = AText.find_last_of("\\/");
    std::string name = sep == std::string::npos ? AText : AText.substr(sep + 1);
    if (name == "." || name == "..")
        name.clear();
    return name;
}

void TvbkRainwaterInfo::SetLocation(const std::string& Value)
{
    FLocation = LocationName(Value);
}

void TvbkRainwaterInfo::SetNumTanks(int Value)
{
    // A value out of range is not clamped: 150 gives 10, not 100. A count of at least 1 also keeps
    // the step in CalcWaterConsumption finite.
    FNumTanks = Value >= 1 && Value <= MaxNumTanks ? Value : DefaultNumTanks;
}

void TvbkRainwaterInfo::Load(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    // The circulation is not stored, so a value from the previous data must not survive a load.
    FmCirc = 0.0;
    FRechargingLossPct = AIni.ReadFloat(Section, "RechargingLossPct", DefaultRechargingLossPct);
    FWindageLossPct = AIni.ReadFloat(Section, "WindageLossPct", DefaultWindageLossPct);
    const double bleedOff = AIni.ReadFloat(Section, "BleedOffPct", DefaultBleedOffPct);
    FBleedOffPct = ValidBleedOff(bleedOff) ? bleedOff : DefaultBleedOffPct;
    // Sets the name only; the rain array keeps its old content until LoadRain is called.
    SetLocation(AIni.ReadString(Section, "Location", ""));
    FRoofArea->LoadFromIni(AIni, Section, "RoofArea");
    SetNumTanks(AIni.ReadInteger(Section, "NumTanks", DefaultNumTanks));
    FMaxTankSize->LoadFromIni(AIni, Section, "MaxTankSize");
    FSelTankSize->LoadFromIni(AIni, Section, "SelTankSize");
    FInstallationCosts = AIni.ReadFloat(Section, "InstallationCosts", 0.0);
    FEquipmentCosts = AIni.ReadFloat(Section, "EquipmentCosts", 0.0);
    FMaintenanceCosts = AIni.ReadFloat(Section, "MaintenanceCosts", 0.0);
}

void TvbkRainwaterInfo::Save(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    AIni.WriteFloat(Section, "RechargingLossPct", FRechargingLossPct);
    AIni.WriteFloat(Section, "WindageLossPct", FWindageLossPct);
    AIni.WriteFloat(Section, "BleedOffPct", FBleedOffPct);
    AIni.WriteString(Section, "Location", FLocation);
    FRoofArea->SaveToIni(AIni, Section, "RoofArea");
    AIni.WriteInteger(Section, "NumTanks", FNumTanks);
    FMaxTankSize->SaveToIni(AIni, Section, "MaxTankSize");
    FSelTankSize->SaveToIni(AIni, Section, "SelTankSize");
    AIni.WriteFloat(Section, "InstallationCosts", FInstallationCosts);
    AIni.WriteFloat(Section, "EquipmentCosts", FEquipmentCosts);
    AIni.WriteFloat(Section, "MaintenanceCosts", FMaintenanceCosts);
}

bool TvbkRainwaterInfo::LoadRain(const std::string& Folder, const std::string& ALocation)
{
    // Cleared first, so that no early return leaves the rain of another location behind. The
    // location itself changes even when its file cannot be read.
    FRainArray->fill(0.0);
    SetLocation(ALocation);
    if (FLocation.empty())
        return true;
    const std::filesystem::path file = std::filesystem::path(Folder) / (FLocation + ".RainWater");
    std::istringstream in;
    try {
        in.str(vbkReadInputFile(file, TvbkInputFormat::TextTable));
    } catch (const EInputFileError&) {
        return false;
    }
    TvbkStrToFloatConverter converter;
    converter.SetDefaultValue(0.0);
    std::string line;
    // The hour is tested before a line is read; a file with fewer lines leaves the remaining hours
    // at 0.
    for (size_t hour = 0; hour < FRainArray->size() && std::getline(in, line); ++hour) {
        // getline splits at the line feed only, so files with Windows line ends keep a carriage
        // return.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const double rain = converter.Convert(line);
        (*FRainArray)[hour] = rain > 0.0 ? rain : 0.0;
    }
    return true;
}

void TvbkRainwaterInfo::SetEvaporation(int Hour, double Value)
{
    (*FEvaporationArray)[HourIndex(Hour)] = Value;
}

double TvbkRainwaterInfo::Evaporation(int Hour) const
{
    return (*FEvaporationArray)[HourIndex(Hour)];
}

double TvbkRainwaterInfo::YearlyEvaporation() const
{
    // Each element is a rate held for one hour: 0.01 kg/s during 1000 hours gives 10 x 3600 =
    // 36000 kg.
    double sum = 0.0;
    for (double e : *FEvaporationArray)
        sum += e;
    return sum * 3600.0;
}

void TvbkRainwaterInfo::CalcTank(TvbkWaterUsageInfo& UsageInfo,
                                 const TOnWaterStorageCalculated& OnWaterStorageCalculated)
{
    const double roofArea = FRoofArea->GetSIValue();
    const double tankCapacity = UsageInfo.TankVol * 1000.0;
    // A bleed-off of 100 % or more would need infinite make-up water: such
    // hours cannot be computed and book nothing.
    const bool computable = ValidBleedOff(FBleedOffPct);
    // The year starts with an empty tank.
    double S = 0.0;  // water in the tank, kg
    int month = 1;
    for (int i = 1; i <= RainwaterHours; ++i) {
        // Hour 744 still belongs to January and 745 moves on to February. One step per hour is
        // enough, and the last limit, 8760, keeps the month at 12 or below.
        if (i > MonthEndHour[static_cast<size_t>(month - 1)])
            ++month;
        // Millimetres to metres, times the roof area, times 1000 kg/m³: 5 mm on 200 m² brings 1000
        // kg. Rain beyond the capacity overflows before the cooler draws, so a tank of size 0
        // supplies nothing.
        S += (*FRainArray)[static_cast<size_t>(i - 1)] * 0.001 * roofArea * 1000.0;
        S = std::min(S, tankCapacity);

        double e = (*FEvaporationArray)[static_cast<size_t>(i - 1)];
        double mWind = 0.0, mMakeUp = 0.0, mBleed = 0.0, mRain = 0.0, mSoft = 0.0, mSupply = 0.0,
               mLoss = 0.0;
        // Without evaporation the cooler counts as idle, so no drift or bleed-off is booked
        // either, but rain still collects in the tank.
        if (std::fabs(e) <= 1e-12 || !computable) {
            e = 0.0;
        } else {
            e *= 3600.0;
            mWind = FmCirc * 3600.0 * FWindageLossPct / 100.0;
            // Bleed-off is a share of the make-up water, not of the evaporation. With 80 kg
            // evaporated and drifted and 20 % bleed-off, the make-up is 80 / 0.8 = 100 kg, of
            // which 20 kg is bled.
            mMakeUp = (e + mWind) / (1.0 - FBleedOffPct / 100.0);
            mBleed = FBleedOffPct / 100.0 * mMakeUp;
            if (S >= mMakeUp) {
                mRain = mMakeUp;
            } else {
                // The tank is emptied first and softened water covers the rest. With 100 kg needed
                // and 40 kg stored, 60 kg is softened; at 11.5 % loss another 6.9 kg goes to
                // regeneration, so the mains deliver 66.9 kg.
                mSoft = mMakeUp - S;
                mLoss = FRechargingLossPct / 100.0 * mSoft;
                mRain = S;
                mSupply = mSoft + mLoss;
            }
        }
        S = std::max(S - mRain, 0.0);
        // By now e is the hour's evaporation in kg, not the stored rate in kg/s.
        UsageInfo.AddMassFlows(mWind, e, mMakeUp, mBleed, mRain, mSoft, mSupply, mLoss, month);
        if (OnWaterStorageCalculated)
            OnWaterStorageCalculated(*this, i, S / 1000.0);
    }
}

void TvbkRainwaterInfo::CalcWaterConsumption()
{
    // Destroys the earlier records, so pointers to them must not be kept across a call.
    FUsageList.clear();
    if (FNumTanks < 1)
        return;
    const double maxTankSize = FMaxTankSize->GetSIValue();
    const double step = maxTankSize / FNumTanks;
    // The half step of slack keeps the largest size in the list despite rounding in the repeated
    // addition. With 200 m³ and 10 tanks the sizes are 0, 20, ... 200, which makes 11 records. A
    // maximum of 0 leaves the list empty.
    for (double V = 0.0; V < maxTankSize + step / 2.0; V += step) {
        auto usage = std::make_unique<TvbkWaterUsageInfo>();
        usage->TankVol = V;
        CalcTank(*usage);
        FUsageList.push_back(std::move(usage));
    }
}
