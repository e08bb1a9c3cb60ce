// The systems of a project. A system is one plant to be simulated and
// compared: its type, a medium-temperature pack (or the heat pump), a
// low-temperature pack and an air-conditioning pack, each with its sides,
// the data for life-cycle costs and refrigerant emissions, rain water,
// ground-water cooling and the backup heater of heat pumps. One system of
// a project is the reference for the others' savings.
//
// Project file, for the section S the project document hands in and
// S_i = S + "_" + i (i from 0): S holds "NumSystems"; S_i holds
// "SystemName", "SystemType" and "ReferenceSystem", with the subsections
// S_i + "_PackProps", "_LTPackProps", "_ACPackProps", "_LCC", "_Rain",
// "_GroundWater" and "_BackupHeater".
//
// Charges in kg. Main thread only.
#pragma once

#include "Zav.BackupHeater.h"
#include "Zav.Base.FontData.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.GroundWaterCooling.h"
#include "Zav.Rainwater.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TvbkBinaryIniFile;
class TvbkManufacturerList;

// The cost and refrigerant data of a system; everything 0 on creation.
class TvbkPackSystemLCCInfo {
public:
    void Assign(const TvbkPackSystemLCCInfo& ALCCInfo) { *this = ALCCInfo; }
    // "EquipmentCost", "InstallationCost", "MaintenanceCost", "Charge",
    // "LeakageRate", "RecycleRate" (the medium-temperature pack's),
    // "ChargeLT", "LeakageRateLT", "RecycleRateLT"; missing keys read 0.
    void Load(TvbkBinaryIniFile& AIni, const std::string& Section);
    void Save(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    double ChargeLT() const { return FChargeLT; }
    void SetChargeLT(double Value) { FChargeLT = Value; }
    double ChargeMT() const { return FChargeMT; }
    void SetChargeMT(double Value) { FChargeMT = Value; }
    double RecycleRateLT() const { return FRecycleRateLT; }
    void SetRecycleRateLT(double Value) { FRecycleRateLT = Value; }
    double RecycleRateMT() const { return FRecycleRateMT; }
    void SetRecycleRateMT(double Value) { FRecycleRateMT = Value; }
    double LeakageRateLT() const { return FLeakageRateLT; }
    void SetLeakageRateLT(double Value) { FLeakageRateLT = Value; }
    double LeakageRateMT() const { return FLeakageRateMT; }
    void SetLeakageRateMT(double Value) { FLeakageRateMT = Value; }
    double MaintenanceCost() const { return FMaintenanceCost; }
    void SetMaintenanceCost(double Value) { FMaintenanceCost = Value; }
    double EquipmentCost() const { return FEquipmentCost; }
    void SetEquipmentCost(double Value) { FEquipmentCost = Value; }
    double InstallationCost() const { return FInstallationCost; }
    void SetInstallationCost(double Value) { FInstallationCost = Value; }
    // The charges in the display unit of mass of the calling thread.
    double DispChargeMT() const;
    void SetDispChargeMT(double Value);
    double DispChargeLT() const;
    void SetDispChargeLT(double Value);

private:
    double FChargeLT = 0.0;
    double FChargeMT = 0.0;
    double FRecycleRateLT = 0.0;
    double FRecycleRateMT = 0.0;
    double FLeakageRateLT = 0.0;
    double FLeakageRateMT = 0.0;
    double FMaintenanceCost = 0.0;
    double FEquipmentCost = 0.0;
    double FInstallationCost = 0.0;
};

class TvbkPackSystem {
public:
    // A one-stage system: medium-temperature and air-conditioning pack
    // properties, low-temperature ones of a low stage.
    TvbkPackSystem();
    ~TvbkPackSystem();
    TvbkPackSystem(const TvbkPackSystem&) = delete;
    TvbkPackSystem& operator=(const TvbkPackSystem&) = delete;

    const std::string& SystemName() const { return FSystemName; }
    // Also the name of the medium- and low-temperature packs.
    void SetSystemName(const std::string& Value);
    // The packs' names: the system's name with the suffixes.
    void SetPackNameSuffix(const std::string& MTSuffix, const std::string& LTSuffix);

    TvbkSystemType SystemType() const { return FSystemType; }
    // Recomputes which packs' refrigerants are locked; a type other than
    // the current one also resets the refrigerants and design conditions
    // of the packs that are empty or generated hidden (DefaultDesignConditions).
    void SetSystemType(TvbkSystemType Value);
    // The standard refrigerants and design conditions of the system type.
    void DefaultDesignConditions();

    // Generates the compressors of the medium-temperature pack (IsLtPack:
    // the low-temperature pack) that has none or only hidden generated
    // ones, and of its parallel compressors for parallel-compression types,
    // from the pack's generation settings at its design conditions, then
    // sizes its heat exchangers. A dimensioning capacity below 1 W removes
    // the generated compressors instead.
    void AutoGeneratePack(bool IsLtPack, bool HidePack, int NComp, int NComp_it, TvbkManufacturerList& ManList);
    // The hidden generic pack a pack without compressors (or with hidden
    // generated ones) calculates with: one compressor and one parallel
    // compressor, hidden. The window's pack frames make it when they show a
    // system, the headless year run when it loads a project, so that both
    // calculate the same compressors.
    void GenerateHiddenPack(bool IsLtPack, TvbkManufacturerList& ManList)
    {
        AutoGeneratePack(IsLtPack, true, 1, 1, ManList);
    }

    // Name and type (without the type-change rules), the three pack
    // properties, the LCC data, rain water, ground water and backup heater.
    // Not the reference flag, the yearly energies or the colour.
    void Assign(const TvbkPackSystem& APackSystem);
    // A "SystemType" outside 0..28 loads as stOneStage.
    void Load(TvbkManufacturerList& ManList, TvbkBinaryIniFile& AProjFile, const std::string& Section);
    void Save(TvbkBinaryIniFile& AProjFile, const std::string& Section);

    TvbkPackProperties& LTProperties() const { return *FLTProperties; }
    TvbkPackProperties& Properties() const { return *FProperties; }
    TvbkPackProperties& ACProperties() const { return *FACProperties; }
    bool ReferenceSystem() const { return FReferenceSystem; }
    void SetReferenceSystem(bool Value) { FReferenceSystem = Value; }
    TvbkPackSystemLCCInfo& LCCInfo() const { return *FLCCInfo; }
    // Written by the yearly simulation (J); not stored.
    double EYearly() const { return FEYearly; }
    void SetEYearly(double Value) { FEYearly = Value; }
    double EYearlyBackup() const { return FEYearlyBackup; }
    void SetEYearlyBackup(double Value) { FEYearlyBackup = Value; }
    // The system's colour in charts; not stored.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    TvbkGroundWaterCooling& GWCooling() const { return *FGWCooling; }
    TBackupHeaterInfo& BackupHeaterInfo() const { return *FBackupHeaterInfo; }
    TvbkRainwaterInfo& RainwaterInfo() const { return *FRainwaterInfo; }

private:
    std::string FSystemName;
    TvbkSystemType FSystemType = stOneStage;
    std::unique_ptr<TvbkPackProperties> FLTProperties;
    std::unique_ptr<TvbkPackProperties> FProperties;
    std::unique_ptr<TvbkPackProperties> FACProperties;
    bool FReferenceSystem = false;
    std::unique_ptr<TvbkPackSystemLCCInfo> FLCCInfo;
    double FEYearly = 0.0;
    double FEYearlyBackup = 0.0;
    TColor FColor = 0;
    std::unique_ptr<TvbkGroundWaterCooling> FGWCooling;
    std::unique_ptr<TBackupHeaterInfo> FBackupHeaterInfo;
    std::unique_ptr<TvbkRainwaterInfo> FRainwaterInfo;
};

// The project's systems; the list owns them.
class TvbkPackSystemList {
public:
    TvbkPackSystemList();
    ~TvbkPackSystemList();
    TvbkPackSystemList(const TvbkPackSystemList&) = delete;
    TvbkPackSystemList& operator=(const TvbkPackSystemList&) = delete;

    // Takes ownership; returns the index.
    int Add(std::unique_ptr<TvbkPackSystem> APackSystem);
    // -1 when the system is not in the list.
    int IndexOf(const TvbkPackSystem* APackSystem) const;
    // An index outside the list raises EListError.
    TvbkPackSystem& GetItem(int Index) const;
    TvbkPackSystem& Items(int Index) const { return GetItem(Index); }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Frees the system at Index (EListError outside the list).
    void Delete(int Index);
    void Clear();

    // A new copy of every source system.
    void Assign(const TvbkPackSystemList& APackSystemList);
    // Clears the list and loads "NumSystems" systems (none for a negative
    // count), stopping at the first missing system section and after
    // 100000 systems.
    void Load(TvbkManufacturerList& ManList, TvbkBinaryIniFile& AProjFile, const std::string& Section);
    // Writes "NumSystems" and the systems of SysOrder, in its order, as
    // S_0, S_1, ...; a SysOrder that does not hold every system of the list
    // exactly once writes the list in its own order. WriteSystems, when
    // given, writes the systems (each with its section, in that order) in
    // place of writing them one after the other here.
    using TSystemsWriter = std::function<void(TvbkBinaryIniFile& AProjFile,
                                              const std::vector<std::pair<TvbkPackSystem*, std::string>>& Systems)>;
    void Save(TvbkBinaryIniFile& AProjFile, const std::string& Section,
              const std::vector<TvbkPackSystem*>& SysOrder, const TSystemsWriter& WriteSystems = {});

private:
    std::vector<std::unique_ptr<TvbkPackSystem>> FItems;
};
