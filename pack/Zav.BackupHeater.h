// The backup boiler of a heat-pump system: it covers the part of the
// heating load the heat pump cannot deliver, or takes over below a
// switch-over ambient temperature (bivalent operation). It holds the
// boiler's type, capacity, efficiencies, operating mode and costs, stores
// them in the system's "_BackupHeater" section and turns a heat flow into
// the boiler's energy input. Heat flows and powers in W, temperatures in K.
// Main thread only.
#pragma once

#include "Zav.Pack.Types.h"
#include "Zav.Units.ValueWithUnit.h"

#include <memory>
#include <string>

class TvbkBinaryIniFile;

class TBackupHeaterInfo {
public:
    // No boiler, 0 W, the efficiencies of the standard values, disabled,
    // parallel mode, switch-over at -15 degC.
    TBackupHeaterInfo();
    ~TBackupHeaterInfo();
    TBackupHeaterInfo(const TBackupHeaterInfo&) = delete;
    TBackupHeaterInfo& operator=(const TBackupHeaterInfo&) = delete;

    // Costs, type, capacity, switch-over temperature, mode, the enabled
    // state as the source's Enabled reads it, the non-standard flag and the
    // four efficiencies.
    void Assign(const TBackupHeaterInfo& ABackupHeaterInfo);
    // Save writes "InstallationCosts", "EquipmentCosts",
    // "MaintenanceCosts", "BoilerType", "BoilerQcCap", "BoilerEnabled",
    // "NonStandardEfficiency", "BivalentParallel", "TambSwitchBivalent" and
    // the four "BoilerEfficiency..." keys in this order. Without "BoilerEnabled" (older
    // files) a boiler of any type but None is enabled. A "BoilerType"
    // outside 0..4 loads as None; an efficiency of 0 or below keeps the
    // current standard value.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    // The boiler's power input (W) for the heat QRest (W) still needed:
    // it delivers at most its capacity and lowers QRest by what it
    // delivered (never less than nothing). A disabled boiler, a boiler without type and one whose
    // efficiency is 0 or below give 0 and leave QRest unchanged.
    double CalcConsumption(double& QRest) const;

    double InstallationCosts() const { return FInstallationCosts; }
    void SetInstallationCosts(double Value) { FInstallationCosts = Value; }
    double EquipmentCosts() const { return FEquipmentCosts; }
    void SetEquipmentCosts(double Value) { FEquipmentCosts = Value; }
    double MaintenanceCosts() const { return FMaintenanceCosts; }
    void SetMaintenanceCosts(double Value) { FMaintenanceCosts = Value; }
    TBackupBoilerType BoilerType() const { return FBoilerType; }
    void SetBoilerType(TBackupBoilerType Value) { FBoilerType = Value; }
    TvbkHeatingCapacity& BoilerQcCap() const { return *FBoilerQcCap; }
    double BoilerEfficiencyElectric() const { return FElectricBoilerEfficiency; }
    void SetBoilerEfficiencyElectric(double Value) { FElectricBoilerEfficiency = Value; }
    double BoilerEfficiencyGas() const { return FGasBoilerEfficiency; }
    void SetBoilerEfficiencyGas(double Value) { FGasBoilerEfficiency = Value; }
    double BoilerEfficiencyOil() const { return FOilBoilerEfficiency; }
    void SetBoilerEfficiencyOil(double Value) { FOilBoilerEfficiency = Value; }
    double BoilerEfficiencySolid() const { return FSolidBoilerEfficiency; }
    void SetBoilerEfficiencySolid(double Value) { FSolidBoilerEfficiency = Value; }
    bool NonStandardEfficiency() const { return FNonStandardEfficiency; }
    // False restores the four efficiencies to the current standard values.
    void SetNonStandardEfficiency(bool Value);
    // Switched on and of a type other than None.
    bool Enabled() const { return FEnabled && FBoilerType != TBackupBoilerType::None; }
    void SetEnabled(bool Value) { FEnabled = Value; }
    bool ParallelMode() const { return FParallelMode; }
    void SetParallelMode(bool Value) { FParallelMode = Value; }
    TvbkTemperature& TambSwitchBivalent() const { return *FTambSwitchoverBivalent; }

    // The efficiency of the boiler's type (0 for None).
    double Efficiency() const;

private:
    void SetStandardEfficiencies();

    double FInstallationCosts = 0.0;
    double FEquipmentCosts = 0.0;
    double FMaintenanceCosts = 0.0;
    TBackupBoilerType FBoilerType = TBackupBoilerType::None;
    std::unique_ptr<TvbkHeatingCapacity> FBoilerQcCap;
    double FElectricBoilerEfficiency = 0.0;
    double FGasBoilerEfficiency = 0.0;
    double FOilBoilerEfficiency = 0.0;
    double FSolidBoilerEfficiency = 0.0;
    bool FNonStandardEfficiency = false;
    bool FEnabled = false;
    bool FParallelMode = true;
    std::unique_ptr<TvbkTemperature> FTambSwitchoverBivalent;
};
