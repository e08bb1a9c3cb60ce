// One system's entry in the life-cycle cost comparison and the list of
// entries.
#include "CvbkLCCCalcInfo.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// CalcLifeCycle copies ETotal, EBackup and EBackupFuelCost into LifeCycleCost and then calculates,
// so the 1, 2 and 3 set on LifeCycleCost here are lost. The energy price and the equipment cost
// are kept as set.
TEST(LCCCalcInfo, CalcLifeCycleTakesTheSystemsEnergiesFirst)
{
    TvbkLCCCalcInfo info;
    EXPECT_EQ(info.InternalRate, -1000.0);
    EXPECT_EQ(info.PayBack, -1000.0);
    EXPECT_EQ(info.LifeCycleCost.LifeTime(), 10.0);

    info.ETotal = 20000;
    info.EBackup = 1000;
    info.EBackupFuelCost = 0.3;
    info.LifeCycleCost.SetEnergyConsumption(1);  // overwritten by ETotal
    info.LifeCycleCost.SetBackupEnergyConsumption(2);
    info.LifeCycleCost.SetBackupEnergyPrice(3);
    info.LifeCycleCost.SetEnergyPrice(0.25);
    info.LifeCycleCost.SetEquipmentCost(10000);
    info.CalcLifeCycle();
    EXPECT_EQ(info.LifeCycleCost.EnergyConsumption(), 20000.0);
    EXPECT_EQ(info.LifeCycleCost.BackupEnergyConsumption(), 1000.0);
    EXPECT_EQ(info.LifeCycleCost.BackupEnergyPrice(), 0.3);
    EXPECT_DOUBLE_EQ(info.LifeCycleCost.YearlyEnergyCost(), 20000 * 0.25 + 1000 * 0.3);
    // With 5300 a year (5000 + 300) and a factor of about 9.001 this is roughly 57706.
    // EffInterestRate is in percent, while PresentValueFactor takes a fraction.
    EXPECT_DOUBLE_EQ(info.LifeCycleCost.LifeCycleCost(),
                     10000 + info.LifeCycleCost.YearlyEnergyCost() *
                                 PresentValueFactor(info.LifeCycleCost.EffInterestRate() / 100, 10));
}

TEST(LCCCalcInfo, KeepsACopyOfTheRainWaterData)
{
    // The source changes after Assign, so an entry that merely referred to it would show 4.
    TvbkRainwaterInfo system;
    system.SetmCirc(2.5);
    TvbkLCCCalcInfo info;
    info.RainwaterInfo.Assign(system);
    system.SetmCirc(4);
    EXPECT_EQ(info.RainwaterInfo.mCirc(), 2.5);
}

TEST(LCCCalcInfoList, OwnsItsEntries)
{
    TvbkLCCCalcInfoList list;
    EXPECT_EQ(list.ReferenceIndex, 0);
    for (const char* name : {"Reference", "Transcritical"}) {
        // Add takes over the unique_ptr, so the list then owns the entry.
        auto info = std::make_unique<TvbkLCCCalcInfo>();
        info->CalcName = name;
        list.Add(std::move(info));
    }
    list.ReferenceIndex = 1;
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1)->CalcName, "Transcritical");
    EXPECT_EQ(list.First()->CalcName, "Reference");
    // Extract hands ownership back: the entry stays usable while the list shrinks to one.
    std::unique_ptr<TvbkLCCCalcInfo> taken = list.Extract(list.Last());
    EXPECT_EQ(taken->CalcName, "Transcritical");
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
