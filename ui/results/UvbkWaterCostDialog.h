// What the life-cycle cost view asks of the program's one rain-water and
// water-cost dialog: the economic settings, one system's rain-water data in
// and out, and a modal showing. The program registers its dialog once after
// start-up (vbkSetWaterCostDialog) and takes it away before freeing it;
// tests register their own answer. Main thread only.
#pragma once

#include <string>

class TvbkRainwaterInfo;

class TvbkWaterCostDialogService {
public:
    virtual ~TvbkWaterCostDialogService() = default;

    virtual std::string CurrencyStr() const = 0;
    // Store the value, then bring the unit and currency captions up to date.
    virtual void SetCurrencyStr(const std::string& Value) = 0;
    virtual void SetLifeTime(double Value) = 0;
    // Percent.
    virtual void SetInterestRate(double Value) = 0;
    virtual void SetInflationRate(double Value) = 0;
    // Shows a copy of one system's data; the caller's data stays untouched.
    virtual void SetValues(const TvbkRainwaterInfo& RainwaterInfo) = 0;
    // Shows the dialog modally: true when it was closed with OK.
    virtual bool Execute() = 0;
    // Writes the inputs back and prices the selected tank (RWEquipmentCosts,
    // RWMaintenanceCosts, RWPVMaintenance).
    virtual void GetValues(TvbkRainwaterInfo& RainwaterInfo) = 0;
    // Converts the shown values after a change of the unit system.
    virtual void UpdateUnits() = 0;
};

// The registered dialog; nullptr before the program made one.
TvbkWaterCostDialogService* vbkWaterCostDialog();
// Registers the dialog (nullptr: none) and gives the one registered before.
TvbkWaterCostDialogService* vbkSetWaterCostDialog(TvbkWaterCostDialogService* Dialog);
