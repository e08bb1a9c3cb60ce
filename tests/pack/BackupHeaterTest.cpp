// The backup boiler: enabled state, consumption, standard efficiencies and
// its stored keys.
#include "Zav.BackupHeater.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The standard values are shared by the whole test program, and one test below overwrites the gas
// efficiency there. They are therefore set up before each test and again after it; without the
// second call a changed value would reach later tests that expect 0.9.
class BackupHeaterTest : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }
    void TearDown() override { InitStdValues(); }
};

}  // namespace

TEST_F(BackupHeaterTest, CreatedWithTheStandardValues)
{
    TBackupHeaterInfo h;
    EXPECT_EQ(h.BoilerType(), TBackupBoilerType::None);
    EXPECT_EQ(h.BoilerQcCap().GetSIValue(), 0.0);
    EXPECT_EQ(h.BoilerEfficiencyElectric(), 0.97);
    EXPECT_EQ(h.BoilerEfficiencyGas(), 0.9);
    EXPECT_EQ(h.BoilerEfficiencyOil(), 0.85);
    EXPECT_EQ(h.BoilerEfficiencySolid(), 0.6);
    EXPECT_FALSE(h.NonStandardEfficiency());
    EXPECT_FALSE(h.Enabled());
    EXPECT_TRUE(h.ParallelMode());
    // 258.15 K is -15 °C.
    EXPECT_DOUBLE_EQ(h.TambSwitchBivalent().GetSIValue(), 258.15);
}

// Enabled() answers from two things, the stored switch and the boiler type. With the type None it
// reads false although the switch was set, but the switch is remembered: choosing Gas afterwards
// is enough to turn the boiler on.
TEST_F(BackupHeaterTest, EnabledNeedsABoilerType)
{
    TBackupHeaterInfo h;
    h.SetEnabled(true);
    EXPECT_FALSE(h.Enabled());
    h.SetBoilerType(TBackupBoilerType::Gas);
    EXPECT_TRUE(h.Enabled());
    h.SetEnabled(false);
    EXPECT_FALSE(h.Enabled());

    // A copy of an enabled boiler without type is disabled, also once it
    // gets a type.
    TBackupHeaterInfo src;
    src.SetEnabled(true);
    TBackupHeaterInfo copy;
    // Assign takes over what Enabled() reports, not the bare switch. The source reports false
    // because it has no type, so the copy stays off even after it becomes Electric, unlike the
    // object above.
    copy.Assign(src);
    copy.SetBoilerType(TBackupBoilerType::Electric);
    EXPECT_FALSE(copy.Enabled());
}

TEST_F(BackupHeaterTest, ConsumptionByTypeAndLoad)
{
    // qRest is the heat still needed before the call, qRestAfter what the call must leave of it;
    // power is the expected return value.
    struct Case {
        TBackupBoilerType type;
        bool enabled;
        double cap, qRest;
        double power, qRestAfter;
    };
    // The heat delivered is the smaller of need and capacity, and the consumption is that heat
    // over the efficiency of the type; Liquid uses the oil efficiency. Gas with 8000 needed and
    // 5000 available burns 5000 / 0.9 = 5555.6 and leaves 3000. Solid with 1200 needed burns 1200
    // / 0.6 = 2000 and leaves 0.
    const Case cases[] = {
        // Above the capacity: capacity over efficiency, QRest lowered by the capacity.
        {TBackupBoilerType::Gas, true, 5000.0, 8000.0, 5000.0 / 0.9, 3000.0},
        {TBackupBoilerType::Electric, true, 5000.0, 8000.0, 5000.0 / 0.97, 3000.0},
        {TBackupBoilerType::Liquid, true, 5000.0, 8000.0, 5000.0 / 0.85, 3000.0},
        // Below it: the whole rest.
        {TBackupBoilerType::Solid, true, 5000.0, 1200.0, 1200.0 / 0.6, 0.0},
        // Nothing needed: nothing burnt.
        {TBackupBoilerType::Gas, true, 5000.0, -100.0, 0.0, -100.0},
        // Disabled or without type: 0, QRest unchanged.
        {TBackupBoilerType::Gas, false, 5000.0, 8000.0, 0.0, 8000.0},
        {TBackupBoilerType::None, true, 5000.0, 8000.0, 0.0, 8000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TBackupHeaterInfo h;
        h.SetBoilerType(c.type);
        h.SetEnabled(c.enabled);
        h.BoilerQcCap().SetSIValue(c.cap);
        // CalcConsumption lowers its argument by the heat delivered, so it gets a copy and the
        // case keeps the starting value for the comparison below.
        double qRest = c.qRest;
        const double power = h.CalcConsumption(qRest);
        EXPECT_DOUBLE_EQ(power, c.power);
        EXPECT_DOUBLE_EQ(qRest, c.qRestAfter);
        // The boiler's heat is what left QRest, and it burns at least that.
        EXPECT_GE(power, c.qRest - qRest);
    }
}

TEST_F(BackupHeaterTest, AnEfficiencyOfZeroOrBelowBurnsNothing)
{
    // The need of 3000 is below the capacity of 5000, so a plain division would give infinity for
    // 0.0 and -6000 for -0.5. The expected result is 0 with the need untouched, so the missing
    // heat stays visible to the caller.
    for (double eff : {0.0, -0.5}) {
        TBackupHeaterInfo h;
        h.SetBoilerType(TBackupBoilerType::Gas);
        h.SetEnabled(true);
        h.BoilerQcCap().SetSIValue(5000.0);
        h.SetNonStandardEfficiency(true);
        h.SetBoilerEfficiencyGas(eff);
        double qRest = 3000.0;
        EXPECT_EQ(h.CalcConsumption(qRest), 0.0) << eff;
        EXPECT_EQ(qRest, 3000.0) << eff;
    }
}

TEST_F(BackupHeaterTest, NonStandardEfficienciesAndTheirReset)
{
    TBackupHeaterInfo h;
    h.SetNonStandardEfficiency(true);
    h.SetBoilerEfficiencyElectric(0.5);
    h.SetBoilerEfficiencyGas(0.6);
    h.SetBoilerEfficiencyOil(0.7);
    h.SetBoilerEfficiencySolid(0.8);
    // Switching on what is already on must not reset the efficiencies entered before; the gas
    // value stays 0.6.
    h.SetNonStandardEfficiency(true);
    EXPECT_EQ(h.BoilerEfficiencyGas(), 0.6);
    // The standard values of now, not of the creation.
    StdValues().StdEfficiencyGasBoiler = 0.95;
    // Switching off replaces all four entered efficiencies with the current standard values. Gas
    // becomes the 0.95 just set, while the other three return to their unchanged standards.
    h.SetNonStandardEfficiency(false);
    EXPECT_FALSE(h.NonStandardEfficiency());
    EXPECT_EQ(h.BoilerEfficiencyElectric(), 0.97);
    EXPECT_EQ(h.BoilerEfficiencyGas(), 0.95);
    EXPECT_EQ(h.BoilerEfficiencyOil(), 0.85);
    EXPECT_EQ(h.BoilerEfficiencySolid(), 0.6);
}

// The values differ from the standard ones and, within the costs and the efficiencies, from each
// other, so a field that is skipped or swapped with its neighbour shows up.
TEST_F(BackupHeaterTest, SaveLoadAndAssignKeepEveryField)
{
    TBackupHeaterInfo a;
    a.SetInstallationCosts(1000.0);
    a.SetEquipmentCosts(2000.0);
    a.SetMaintenanceCosts(300.0);
    a.SetBoilerType(TBackupBoilerType::Liquid);
    a.BoilerQcCap().SetSIValue(12000.0);
    a.SetEnabled(true);
    a.SetNonStandardEfficiency(true);
    a.SetParallelMode(false);
    a.TambSwitchBivalent().SetSIValue(268.15);
    a.SetBoilerEfficiencyElectric(0.91);
    a.SetBoilerEfficiencyGas(0.92);
    a.SetBoilerEfficiencyOil(0.93);
    a.SetBoilerEfficiencySolid(0.94);

    TvbkBinaryIniFile ini(false);
    a.Save(ini, "B");
    TvbkStringList keys;
    // The key names and their order are pinned here. A renamed key would no longer be found in
    // files stored earlier, and the setting would fall back to its default without notice.
    ini.ReadSection("B", keys);
    const char* expected[] = {"InstallationCosts",    "EquipmentCosts",      "MaintenanceCosts",
                              "BoilerType",           "BoilerQcCap",         "BoilerEnabled",
                              "NonStandardEfficiency", "BivalentParallel",    "TambSwitchBivalent",
                              "BoilerEfficiencyElectric", "BoilerEfficiencyGas", "BoilerEfficiencyOil",
                              "BoilerEfficiencySolid"};
    // A wrong count ends the test here, before the loop indexes past the end of the list.
    ASSERT_EQ(keys.Count(), 13);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(keys[k], expected[k]);
    // The settings pass through the binary stream and back, so the file format is tested along
    // with the keys in memory.
    std::stringstream stream;
    ini.SaveToStream(stream);
    TvbkBinaryIniFile reread(false);
    ASSERT_TRUE(reread.LoadFromStream(stream));

    TBackupHeaterInfo loaded;
    loaded.Load(reread, "B");
    TBackupHeaterInfo copied;
    copied.Assign(a);
    // Loading and assigning are separate routes to the same result, so both objects must meet the
    // same expectations.
    for (const TBackupHeaterInfo* b : {&loaded, &copied}) {
        EXPECT_EQ(b->InstallationCosts(), 1000.0);
        EXPECT_EQ(b->EquipmentCosts(), 2000.0);
        EXPECT_EQ(b->MaintenanceCosts(), 300.0);
        EXPECT_EQ(b->BoilerType(), TBackupBoilerType::Liquid);
        EXPECT_EQ(b->BoilerQcCap().GetSIValue(), 12000.0);
        EXPECT_TRUE(b->Enabled());
        EXPECT_TRUE(b->NonStandardEfficiency());
        EXPECT_FALSE(b->ParallelMode());
        EXPECT_DOUBLE_EQ(b->TambSwitchBivalent().GetSIValue(), 268.15);
        EXPECT_EQ(b->BoilerEfficiencyElectric(), 0.91);
        EXPECT_EQ(b->BoilerEfficiencyGas(), 0.92);
        EXPECT_EQ(b->BoilerEfficiencyOil(), 0.93);
        EXPECT_EQ(b->BoilerEfficiencySolid(), 0.94);
    }
}

TEST_F(BackupHeaterTest, OlderAndDamagedFiles)
{
    // Files without "BoilerEnabled": a boiler with a type is on.
    for (int type : {0, 2}) {
        TvbkBinaryIniFile ini(false);
        ini.WriteInteger("B", "BoilerType", type);
        TBackupHeaterInfo h;
        // Only the type is stored here, so everything else must keep the value from construction,
        // such as parallel mode and the gas efficiency of 0.9.
        h.Load(ini, "B");
        EXPECT_EQ(h.Enabled(), type == 2) << type;
        EXPECT_TRUE(h.ParallelMode());
        EXPECT_EQ(h.BoilerEfficiencyGas(), 0.9);
    }
    // A type outside the enumeration is no boiler; efficiencies that
    // could not be divided by keep the standard values.
    TvbkBinaryIniFile ini(false);
    ini.WriteInteger("B", "BoilerType", 7);
    // The stored switch is on, yet the boiler must come out disabled, because the unknown type 7
    // is read as None.
    ini.WriteBool("B", "BoilerEnabled", true);
    ini.WriteFloat("B", "BoilerEfficiencyElectric", 0.0);
    ini.WriteFloat("B", "BoilerEfficiencyGas", -1.0);
    // A usable value beside two unusable ones: each efficiency is checked by itself, so 0.5 is
    // taken over while electric and gas keep 0.97 and 0.9.
    ini.WriteFloat("B", "BoilerEfficiencyOil", 0.5);
    TBackupHeaterInfo h;
    h.Load(ini, "B");
    EXPECT_EQ(h.BoilerType(), TBackupBoilerType::None);
    EXPECT_FALSE(h.Enabled());
    EXPECT_EQ(h.BoilerEfficiencyElectric(), 0.97);
    EXPECT_EQ(h.BoilerEfficiencyGas(), 0.9);
    EXPECT_EQ(h.BoilerEfficiencyOil(), 0.5);
}
