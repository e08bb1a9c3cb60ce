// Ground-water cooling: cold ground water is pumped through a heat
// exchanger and takes part of a system's cooling load; the heat so stored
// in the aquifer is balanced over the year by a balance cooler that heats
// the returned water further and pumps it back. It holds the option's
// settings and monthly switches, the pump power law and the yearly thermal
// balance, stored in the system's "_GroundWater" section.
//
// Units: temperatures in K, pressure differences in Pa, heat flows and
// powers in W, energies in J, volumes in m³. Water: 4180 J/(kg K), 1000
// kg/m³. A setting that makes a quantity incomputable (no temperature rise
// of the water, no pressure drop, no pump efficiency, ...) gives 0 for that
// quantity. Main thread only.
#pragma once

#include "Zav.Units.ValueWithUnit.h"

#include <array>
#include <memory>
#include <string>

class TvbkBinaryIniFile;
class TvbkSystemResultsStoreList;

class TvbkGroundWaterCooling {
public:
    TvbkGroundWaterCooling();
    ~TvbkGroundWaterCooling();
    TvbkGroundWaterCooling(const TvbkGroundWaterCooling&) = delete;
    TvbkGroundWaterCooling& operator=(const TvbkGroundWaterCooling&) = delete;

    // The eight settings from eta_storage to T_gw_reference, the monthly
    // switches, Enabled, UseCustomTGround and CustomTGround; no results.
    void Assign(const TvbkGroundWaterCooling& AGroundWaterCooling);

    // Start of a run with the ground-water temperature TGround (K):
    // CustomTGround when UseCustomTGround or when TGround is no absolute
    // temperature (the rating points pass -999). Clears the energies and
    // sets the water's temperature rise and the circuit's flow constant.
    void InitGw(double TGround);
    // The pump power (W) for the part QeGw (W) of the cooling load that
    // ground water covers; loads above QeDim count as QeDim.
    double PowerConsumptionSI(double QeGw) const;
    // End of a run (only when Enabled): the balance of the cooling energy
    // the results delivered from ground water, added to the results.
    void ThermalBalance(TvbkSystemResultsStoreList& SysResults);

    // "eta_storage", "T_gw_cool_out", "DT_gw_hot_out", "DP_gw_flow",
    // "eta_pump", "COP_balance_cooler", "QeDim", "T_gw_reference",
    // "GW_Month_1".."GW_Month_12" (default on), "Enabled",
    // "UseCustomTGround", "CustomTGround". A stored DT_gw_hot_out,
    // DP_gw_flow, eta_pump or COP_balance_cooler of 0 or below keeps its
    // default.
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    TvbkNoUnit& eta_storage() const { return *Feta_storage; }
    TvbkTemperature& T_gw_cool_out() const { return *FT_gw_cool_out; }
    TvbkTemperatureDiff& DT_gw_hot_out() const { return *FDT_gw_hot_out; }
    TvbkPressureDiff& DP_gw_flow() const { return *FDP_gw_flow; }
    TvbkNoUnit& eta_pump() const { return *Feta_pump; }
    TvbkNoUnit& COP_balance_cooler() const { return *FCOP_balance_cooler; }
    TvbkCoolingCapacity& QeDim() const { return *FQeDim; }
    TvbkTemperature& T_gw_reference() const { return *FT_gw_reference; }
    bool UseCustomTGround() const { return FUseCustomTGround; }
    void SetUseCustomTGround(bool Value) { FUseCustomTGround = Value; }
    TvbkTemperature& CustomTGround() const { return *FCustomTGround; }
    // Index 1..12; another index raises EListError.
    bool GW_Month(int Index) const;
    void SetGW_Month(int Index, bool Value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }

    double ECool() const { return FECool; }
    double EBalance() const { return FEBalance; }
    double EPumpBalance() const { return FEPumpBalance; }
    double EFanBalance() const { return FEFanBalance; }
    double VYearBalance() const { return FVYearBalance; }
    double VYearCool() const { return FVYearCool; }
    // kg/s per square root of Pa.
    double Kpipe() const { return FKpipe; }
    // K.
    double DT_cool() const { return FDT_cool; }

private:
    std::unique_ptr<TvbkNoUnit> Feta_storage;
    std::unique_ptr<TvbkTemperature> FT_gw_cool_out;
    std::unique_ptr<TvbkTemperatureDiff> FDT_gw_hot_out;
    std::unique_ptr<TvbkPressureDiff> FDP_gw_flow;
    std::unique_ptr<TvbkNoUnit> Feta_pump;
    std::unique_ptr<TvbkNoUnit> FCOP_balance_cooler;
    std::unique_ptr<TvbkCoolingCapacity> FQeDim;
    std::unique_ptr<TvbkTemperature> FT_gw_reference;
    bool FUseCustomTGround = false;
    std::unique_ptr<TvbkTemperature> FCustomTGround;
    std::array<bool, 12> FGW_Months{true, true, true, true, true, true, true, true, true, true, true, true};
    bool FEnabled = false;
    double FECool = 0.0;
    double FEBalance = 0.0;
    double FEPumpBalance = 0.0;
    double FEFanBalance = 0.0;
    double FVYearBalance = 0.0;
    double FVYearCool = 0.0;
    double FKpipe = 0.0;
    double FDT_cool = 0.0;
};
