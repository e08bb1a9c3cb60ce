// Rain water for the make-up water of evaporative condensers, cooling
// towers and hybrid coolers: a tank collects the rain of a roof and
// supplies the cooler's make-up water; softened mains water covers what the
// tank cannot give. TvbkRainwaterInfo holds the site and tank data, the
// hourly evaporation of the year (filled by the yearly simulation) and the
// hourly rain of the year (from a rain file), and simulates the tank hour
// by hour; TvbkWaterUsageInfo sums the water of one tank size by year and
// month.
//
// Units: evaporation and circulation in kg/s, rain in mm per hour, water
// quantities in kg, tank sizes in m³, the roof in m². Hours are numbered
// 1..8760 (hour 1 is the first hour of January; element 0 holds hour 1).
//
// A rain file "<location>.RainWater" is plain text with one value per line
// (mm, "," or "." as decimal separator). The project stores the location
// as a name only; the caller gives the folder in which rain files live.
// Main thread only.
#pragma once

#include "Zav.Units.ValueWithUnit.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TvbkBinaryIniFile;

constexpr int RainwaterHours = 8760;
using TvbkRainwaterArray = std::array<double, RainwaterHours>;
using TvbkWaterMonthArray = std::array<double, 12>;  // element 0 is January

// The water quantities of one tank size over one year (kg).
class TvbkWaterUsageInfo {
public:
    // Adds one hour's flows (kg) to the yearly sums and to month Month
    // (1..12): Supply += mSupply, Recharge += mLoss, Rain += mRain, MakeUp
    // += mMakeUp, Drain += mBleed + mLoss, Bleed += mBleed, Evap += mEvap,
    // Wind += mWind, Used += mEvap + mWind. mSoft is not summed. A month
    // outside 1..12 raises EListError.
    void AddMassFlows(double mWind, double mEvap, double mMakeUp, double mBleed, double mRain, double mSoft,
                      double mSupply, double mLoss, int Month);
    // Every sum and monthly value to 0; TankVol stays.
    void Initialize();
    // Sums, TankVol and the monthly arrays.
    void Assign(const TvbkWaterUsageInfo& AUsageinfo);

    double SumSupply = 0.0;    // mains water drawn
    double SumRecharge = 0.0;  // water lost regenerating the softener
    double SumRain = 0.0;      // make-up water from the tank
    double SumMakeUp = 0.0;
    double SumDrain = 0.0;  // bleed-off and regeneration water
    double SumBleed = 0.0;
    double SumEvap = 0.0;
    double SumWind = 0.0;  // drift
    double SumUsed = 0.0;  // evaporated and drifted
    TvbkWaterMonthArray MonthSupply{};
    TvbkWaterMonthArray MonthRecharge{};
    TvbkWaterMonthArray MonthRain{};
    TvbkWaterMonthArray MonthMakeUp{};
    TvbkWaterMonthArray MonthDrain{};
    TvbkWaterMonthArray MonthBleed{};
    TvbkWaterMonthArray MonthEvap{};
    TvbkWaterMonthArray MonthWind{};
    TvbkWaterMonthArray MonthUsed{};
    double TankVol = 0.0;  // m³, the tank size of the record
};

class TvbkRainwaterInfo;

// Called after every simulated hour with the hour (1..8760) and the water
// in the tank (m³).
using TOnWaterStorageCalculated = std::function<void(TvbkRainwaterInfo& Sender, int Hour, double TankWater)>;

class TvbkRainwaterInfo {
public:
    TvbkRainwaterInfo();
    ~TvbkRainwaterInfo();
    TvbkRainwaterInfo(const TvbkRainwaterInfo&) = delete;
    TvbkRainwaterInfo& operator=(const TvbkRainwaterInfo&) = delete;

    // The tank sizes, roof, location, percentages, NumTanks, both hourly
    // arrays, mCirc, the six costs and the selected usage record; not the
    // usage list.
    void Assign(const TvbkRainwaterInfo& ARainwaterInfo);

    // The keys of the section in the order "RechargingLossPct",
    // "WindageLossPct", "BleedOffPct", "Location", "RoofArea", "NumTanks",
    // "MaxTankSize", "SelTankSize", "InstallationCosts", "EquipmentCosts",
    // "MaintenanceCosts". Load first sets mCirc to 0. A stored location
    // path keeps only its last component, a "NumTanks" outside 1..100
    // loads as 10 and a bleed-off outside 0 <= x < 100 % keeps its
    // default. The hourly arrays, the rain-water costs and the usage
    // records are not stored.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    // Reads Folder + ALocation + ".RainWater" into the rain array (first all
    // 0); Location := ALocation reduced to a name. Line k is hour k + 1;
    // at most 8760 lines are read, later ones are ignored; a line that
    // does not convert, and a negative value, gives 0. Returns false when
    // the name is not empty and its file cannot be read (the rain stays
    // 0); an empty name reads nothing and returns true.
    bool LoadRain(const std::string& Folder, const std::string& ALocation);

    // The evaporation of Hour (1..8760; another hour raises EListError).
    void SetEvaporation(int Hour, double Value);
    double Evaporation(int Hour) const;
    // Sum of the hourly evaporation x 3600 (kg).
    double YearlyEvaporation() const;

    // Simulates the year for the tank size UsageInfo.TankVol and adds the
    // quantities to UsageInfo (callers start from a zeroed record).
    void CalcTank(TvbkWaterUsageInfo& UsageInfo, const TOnWaterStorageCalculated& OnWaterStorageCalculated = {});
    // Fills UsageList with NumTanks + 1 records from 0 to MaxTankSize.
    void CalcWaterConsumption();

    const std::vector<std::unique_ptr<TvbkWaterUsageInfo>>& UsageList() const { return FUsageList; }
    // A name without folder or extension; any path given is cut to its last
    // component, and "." and ".." become empty.
    const std::string& Location() const { return FLocation; }
    void SetLocation(const std::string& Value);
    TvbkVolume& MaxTankSize() const { return *FMaxTankSize; }
    TvbkVolume& SelTankSize() const { return *FSelTankSize; }
    TvbkArea& RoofArea() const { return *FRoofArea; }
    double RechargingLossPct() const { return FRechargingLossPct; }
    void SetRechargingLossPct(double Value) { FRechargingLossPct = Value; }
    int NumTanks() const { return FNumTanks; }
    // Values outside 1..100 are taken as 10.
    void SetNumTanks(int Value);
    double WindageLossPct() const { return FWindageLossPct; }
    void SetWindageLossPct(double Value) { FWindageLossPct = Value; }
    double BleedOffPct() const { return FBleedOffPct; }
    void SetBleedOffPct(double Value) { FBleedOffPct = Value; }
    const TvbkRainwaterArray& EvaporationArray() const { return *FEvaporationArray; }
    const TvbkRainwaterArray& RainArray() const { return *FRainArray; }
    double mCirc() const { return FmCirc; }
    void SetmCirc(double Value) { FmCirc = Value; }
    double InstallationCosts() const { return FInstallationCosts; }
    void SetInstallationCosts(double Value) { FInstallationCosts = Value; }
    double EquipmentCosts() const { return FEquipmentCosts; }
    void SetEquipmentCosts(double Value) { FEquipmentCosts = Value; }
    double MaintenanceCosts() const { return FMaintenanceCosts; }
    void SetMaintenanceCosts(double Value) { FMaintenanceCosts = Value; }
    double RWEquipmentCosts() const { return FRWEquipmentCosts; }
    void SetRWEquipmentCosts(double Value) { FRWEquipmentCosts = Value; }
    double RWMaintenanceCosts() const { return FRWMaintenanceCosts; }
    void SetRWMaintenanceCosts(double Value) { FRWMaintenanceCosts = Value; }
    double RWPVMaintenance() const { return FRWPVMaintenance; }
    void SetRWPVMaintenance(double Value) { FRWPVMaintenance = Value; }
    TvbkWaterUsageInfo& SelUsageInfo() const { return *FSelUsageInfo; }

    // The location name of a stored or entered text: the part after the
    // last "\" or "/"; "." and ".." give "".
    static std::string LocationName(const std::string& AText);

private:
    std::vector<std::unique_ptr<TvbkWaterUsageInfo>> FUsageList;
    std::string FLocation;
    std::unique_ptr<TvbkVolume> FMaxTankSize;
    std::unique_ptr<TvbkVolume> FSelTankSize;
    std::unique_ptr<TvbkArea> FRoofArea;
    double FRechargingLossPct = 11.5;
    int FNumTanks = 10;
    double FWindageLossPct = 0.005;
    double FBleedOffPct = 20.0;
    std::unique_ptr<TvbkRainwaterArray> FEvaporationArray;
    std::unique_ptr<TvbkRainwaterArray> FRainArray;
    double FmCirc = 0.0;
    double FInstallationCosts = 0.0;
    double FEquipmentCosts = 0.0;
    double FMaintenanceCosts = 0.0;
    double FRWEquipmentCosts = 0.0;
    double FRWMaintenanceCosts = 0.0;
    double FRWPVMaintenance = 0.0;
    std::unique_ptr<TvbkWaterUsageInfo> FSelUsageInfo;
};
