/*
 * Feeds a system's yearly energies and backup price into its life-cycle cost calculation.
 */
#include "CvbkLCCCalcInfo.h"

void TvbkLCCCalcInfo::CalcLifeCycle()
{
    LifeCycleCost.SetEnergyConsumption(ETotal);
    LifeCycleCost.SetBackupEnergyConsumption(EBackup);
    LifeCycleCost.SetBackupEnergyPrice(EBackupFuelCost);
    LifeCycleCost.CalcLifeCycleCost();
}
