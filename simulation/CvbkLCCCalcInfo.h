// One system's entry in the life-cycle cost comparison of a project, and the
// owning list of entries. After each yearly run the main window adds one
// entry per calculated system (its yearly energies, the price of its backup
// heater's fuel, a copy of its rain-water data and its name); the life-cycle
// cost view fills in the costs, calculates, and writes the payback and the
// internal rate of each system compared with the reference system.
#pragma once

#include "CvbkSimplePayback.h"
#include "Zav.Platform.ObjectList.h"
#include "Zav.Rainwater.h"

#include <string>

class TvbkLCCCalcInfo {
public:
    TvbkLCCCalcInfo() = default;
    TvbkLCCCalcInfo(const TvbkLCCCalcInfo&) = delete;
    TvbkLCCCalcInfo& operator=(const TvbkLCCCalcInfo&) = delete;

    // Copies ETotal into EnergyConsumption, EBackup into
    // BackupEnergyConsumption and EBackupFuelCost into BackupEnergyPrice of
    // LifeCycleCost, then calculates it.
    void CalcLifeCycle();

    // The system's yearly energy consumption from the simulation, in the
    // display unit of electric energy.
    double ETotal = 0;
    // The yearly energy of its backup heater, same unit.
    double EBackup = 0;
    // The price per unit of backup energy of the backup heater's fuel.
    double EBackupFuelCost = 0;
    // The system's name: its column and curve title.
    std::string CalcName;
    TvbkLifeCycleCost LifeCycleCost;
    // The internal rate of return against the reference system, percent;
    // -1000 until compared.
    double InternalRate = -1000;
    // The payback time against the reference system, years; -1000 until
    // compared.
    double PayBack = -1000;
    // A copy of the system's rain-water and water-use data.
    TvbkRainwaterInfo RainwaterInfo;
};

class TvbkLCCCalcInfoList : public TvbkObjectList<TvbkLCCCalcInfo> {
public:
    // The index of the reference system.
    int ReferenceIndex = 0;
};
