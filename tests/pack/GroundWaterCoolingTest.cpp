// Ground-water cooling: the circuit's pump power law, the ground-water
// temperature of a run and the stored settings.
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.PackSystem.GroundWaterCooling.h"
#include "Zav.PackSystem.ResultsStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

// The pump power follows from load to water flow, from flow to pressure drop, and from both to
// power. At half load the flow is halved and the pressure drop falls to a quarter, 50000 Pa, so
// the power falls to an eighth, about 71.4 W.
TEST(GroundWaterCoolingTest, DesignPumpPowerAtNineDegrees)
{
    TvbkGroundWaterCooling gw;
    gw.QeDim().SetSIValue(41800.0);
    // The design capacity has to be set before InitGw, which derives the temperature rise and the
    // pipe constant from the settings present at that moment.
    gw.InitGw(282.15);
    EXPECT_DOUBLE_EQ(gw.T_gw_reference().GetSIValue(), 282.15);
    // The default outlet temperature is 289.15 K, so ground water of 282.15 K (9 °C) can warm by 7
    // K.
    EXPECT_NEAR(gw.DT_cool(), 7.0, 1e-9);
    // Mass flow in kg/s is heat over temperature rise and the heat capacity of water, 4180 J/(kg
    // K).
    const double designFlow = 41800.0 / (7.0 * 4180.0);
    EXPECT_NEAR(designFlow, 1.4286, 1e-4);
    // Kpipe ties the flow to the square root of the pressure drop: 1.4286 / 447.2 = 0.00319.
    EXPECT_NEAR(gw.Kpipe(), designFlow / std::sqrt(200000.0), 1e-12);
    const double design = gw.PowerConsumptionSI(41800.0);
    EXPECT_NEAR(design, 571.4, 0.05);
    // The design pressure drop times the design volume flow over the pump
    // efficiency.
    EXPECT_NEAR(design, 200000.0 * designFlow / 1000.0 / 0.5, 1e-9);
    // A larger load is limited to the exchanger's design capacity.
    EXPECT_DOUBLE_EQ(gw.PowerConsumptionSI(100000.0), design);
    // The pressure drop grows with the square of the flow: the power with
    // its cube.
    EXPECT_NEAR(gw.PowerConsumptionSI(41800.0 / 2.0), design / 8.0, 1e-9);
    // Without a cooling load the pump stands still; a negative load must not turn into a negative
    // or cubed power.
    EXPECT_EQ(gw.PowerConsumptionSI(0.0), 0.0);
    EXPECT_EQ(gw.PowerConsumptionSI(-500.0), 0.0);
}

// Two sources compete for the temperature, the value passed to InitGw and the user's own. The
// user's value wins if its switch is on or if -999 is passed; otherwise the passed value is used.
TEST(GroundWaterCoolingTest, TheRunsGroundWaterTemperature)
{
    TvbkGroundWaterCooling gw;
    gw.CustomTGround().SetSIValue(284.15);
    gw.InitGw(280.0);
    EXPECT_DOUBLE_EQ(gw.T_gw_reference().GetSIValue(), 280.0);
    // The rating points pass -999: the user's temperature applies, whatever
    // the switch says.
    gw.InitGw(-999.0);
    EXPECT_DOUBLE_EQ(gw.T_gw_reference().GetSIValue(), 284.15);
    // InitGw also renews the temperature rise: 289.15 - 284.15 = 5 K.
    EXPECT_NEAR(gw.DT_cool(), 5.0, 1e-9);
    gw.SetUseCustomTGround(true);
    gw.InitGw(-999.0);
    EXPECT_DOUBLE_EQ(gw.T_gw_reference().GetSIValue(), 284.15);
    // The same call gave 280.0 at the start of the test; with the switch on, the user's
    // temperature replaces it.
    gw.InitGw(280.0);
    EXPECT_DOUBLE_EQ(gw.T_gw_reference().GetSIValue(), 284.15);
}

TEST(GroundWaterCoolingTest, SettingsThatCannotBeComputedGiveNoPower)
{
    struct Case {
        const char* name;
        double qeDim, tCoolOut, dp, etaPump;
    };
    // Each row spoils one setting of an otherwise working circuit. The temperature rise is 0 K in
    // the second row and -2.15 K in the third, which would give an infinite or a negative flow.
    const Case cases[] = {
        {"no design capacity", 0.0, 289.15, 200000.0, 0.5},
        {"outlet at the ground-water temperature", 41800.0, 282.15, 200000.0, 0.5},
        {"outlet below the ground-water temperature", 41800.0, 280.0, 200000.0, 0.5},
        {"no pressure drop", 41800.0, 289.15, 0.0, 0.5},
        {"no pump efficiency", 41800.0, 289.15, 200000.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TvbkGroundWaterCooling gw;
        gw.QeDim().SetSIValue(c.qeDim);
        gw.T_gw_cool_out().SetSIValue(c.tCoolOut);
        gw.DP_gw_flow().SetSIValue(c.dp);
        gw.eta_pump().SetSIValue(c.etaPump);
        // Called after the settings, since it computes Kpipe from them.
        gw.InitGw(282.15);
        EXPECT_TRUE(std::isfinite(gw.Kpipe()));
        // The load is positive, so the zero comes from the spoilt setting and not from a lack of
        // demand.
        EXPECT_EQ(gw.PowerConsumptionSI(20000.0), 0.0);
    }
}

TEST(GroundWaterCoolingTest, SaveLoadAndAssign)
{
    TvbkGroundWaterCooling a;
    a.eta_storage().SetSIValue(0.7);
    a.T_gw_cool_out().SetSIValue(290.15);
    a.DT_gw_hot_out().SetSIValue(2.0);
    a.DP_gw_flow().SetSIValue(150000.0);
    a.eta_pump().SetSIValue(0.6);
    a.COP_balance_cooler().SetSIValue(15.0);
    a.QeDim().SetSIValue(30000.0);
    a.T_gw_reference().SetSIValue(283.15);
    // Months count from 1. Switching off one in the middle and the last one reveals an index
    // shifted by one.
    a.SetGW_Month(5, false);
    a.SetGW_Month(12, false);
    a.SetEnabled(true);
    a.SetUseCustomTGround(true);
    a.CustomTGround().SetSIValue(285.15);
    // The custom temperature is switched on, so this call replaces the reference of 283.15 with
    // 285.15, which is the value expected after loading and copying.
    a.InitGw(283.15);

    TvbkBinaryIniFile ini(false);
    a.SaveToIni(ini, "G");
    std::stringstream stream;
    ini.SaveToStream(stream);
    TvbkBinaryIniFile reread(false);
    ASSERT_TRUE(reread.LoadFromStream(stream));
    TvbkGroundWaterCooling loaded;
    loaded.LoadFromIni(reread, "G");
    TvbkGroundWaterCooling copied;
    copied.Assign(a);
    for (const TvbkGroundWaterCooling* b : {&loaded, &copied}) {
        EXPECT_DOUBLE_EQ(b->eta_storage().GetSIValue(), 0.7);
        EXPECT_DOUBLE_EQ(b->T_gw_cool_out().GetSIValue(), 290.15);
        EXPECT_DOUBLE_EQ(b->DT_gw_hot_out().GetSIValue(), 2.0);
        EXPECT_DOUBLE_EQ(b->DP_gw_flow().GetSIValue(), 150000.0);
        EXPECT_DOUBLE_EQ(b->eta_pump().GetSIValue(), 0.6);
        EXPECT_DOUBLE_EQ(b->COP_balance_cooler().GetSIValue(), 15.0);
        EXPECT_DOUBLE_EQ(b->QeDim().GetSIValue(), 30000.0);
        EXPECT_DOUBLE_EQ(b->T_gw_reference().GetSIValue(), 285.15);
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(b->GW_Month(m), m != 5 && m != 12) << m;
        EXPECT_TRUE(b->Enabled());
        EXPECT_TRUE(b->UseCustomTGround());
        EXPECT_DOUBLE_EQ(b->CustomTGround().GetSIValue(), 285.15);
    }
    // The working values are no settings.
    EXPECT_EQ(copied.Kpipe(), 0.0);

    TvbkStringList keys;
    ini.ReadSection("G", keys);
    // Eight values, twelve months and three closing keys make 23; the indices below mark the
    // borders between these groups.
    ASSERT_EQ(keys.Count(), 23);
    EXPECT_EQ(keys[0], "eta_storage");
    EXPECT_EQ(keys[7], "T_gw_reference");
    EXPECT_EQ(keys[8], "GW_Month_1");
    EXPECT_EQ(keys[19], "GW_Month_12");
    EXPECT_EQ(keys[20], "Enabled");
    EXPECT_EQ(keys[22], "CustomTGround");
}

TEST(GroundWaterCoolingTest, OlderAndDamagedFiles)
{
    TvbkBinaryIniFile ini(false);
    // May is the one month without a key and must stay on, as by default, while the stored months
    // are switched off.
    for (int m = 1; m <= 12; ++m)
        if (m != 5)
            ini.WriteBool("G", "GW_Month_" + std::to_string(m), false);
    // Settings that would divide by zero keep their defaults.
    ini.WriteFloat("G", "DT_gw_hot_out", 0.0);
    ini.WriteFloat("G", "DP_gw_flow", -3.0);
    ini.WriteFloat("G", "eta_pump", 0.0);
    ini.WriteFloat("G", "COP_balance_cooler", -20.0);
    TvbkGroundWaterCooling gw;
    gw.LoadFromIni(ini, "G");
    EXPECT_TRUE(gw.GW_Month(5));
    EXPECT_FALSE(gw.GW_Month(4));
    EXPECT_DOUBLE_EQ(gw.DT_gw_hot_out().GetSIValue(), 1.0);
    EXPECT_DOUBLE_EQ(gw.DP_gw_flow().GetSIValue(), 200000.0);
    EXPECT_DOUBLE_EQ(gw.eta_pump().GetSIValue(), 0.5);
    EXPECT_DOUBLE_EQ(gw.COP_balance_cooler().GetSIValue(), 20.0);
    EXPECT_DOUBLE_EQ(gw.eta_storage().GetSIValue(), 0.8);
    EXPECT_DOUBLE_EQ(gw.T_gw_cool_out().GetSIValue(), 289.15);
    EXPECT_DOUBLE_EQ(gw.CustomTGround().GetSIValue(), 282.15);
    EXPECT_FALSE(gw.Enabled());
    EXPECT_FALSE(gw.UseCustomTGround());
    // Valid months are 1 to 12; reading and writing both reject the numbers just outside that
    // range.
    EXPECT_THROW(gw.GW_Month(0), EListError);
    EXPECT_THROW(gw.SetGW_Month(13, true), EListError);
}

TEST(GroundWaterCoolingTest, YearlyBalanceIsBookedIntoTheResults)
{
    TvbkGroundWaterCooling gw;
    gw.SetEnabled(true);
    gw.QeDim().SetSIValue(41800.0);
    gw.InitGw(282.15);  // the water warms by 7 K
    TvbkSystemResultsStoreList results;
    // 4180 * 7 * 1000 * 50 = 1.463e9 J, chosen so that the cooling volume comes out as 50 m³.
    const double ECool = 4180.0 * 7.0 * 1000.0 * 50.0;  // 50 m³ of water warmed by 7 K
    results.EYearQeDelGround = ECool;
    // A total that is not zero beforehand shows that the balance is added to it and does not
    // replace it.
    results.EYearTot = 1000.0;
    gw.ThermalBalance(results);
    EXPECT_DOUBLE_EQ(gw.ECool(), ECool);
    EXPECT_NEAR(gw.VYearCool(), 50.0, 1e-9);
    // The default storage efficiency of 0.8 leaves 1.1704e9 J to be balanced.
    EXPECT_DOUBLE_EQ(gw.EBalance(), 0.8 * ECool);
    // The balanced heat warms the returned water by 1 K.
    EXPECT_NEAR(gw.VYearBalance(), 0.8 * 50.0 * 7.0, 1e-9);
    // The balance volume is 280 m³, so the pump needs 280 * 200000 / 0.5 = 1.12e8 J.
    EXPECT_NEAR(gw.EPumpBalance(), gw.VYearBalance() * 200000.0 / 0.5, 1e-6);
    // The default COP of 20 gives 1.1704e9 / 20 = 5.852e7 J for the fan.
    EXPECT_DOUBLE_EQ(gw.EFanBalance(), 0.8 * ECool / 20.0);
    EXPECT_DOUBLE_EQ(results.EYearBalance, gw.EBalance());
    EXPECT_DOUBLE_EQ(results.EYearPumpBalance, gw.EPumpBalance());
    EXPECT_DOUBLE_EQ(results.EYearFanBalance, gw.EFanBalance());
    EXPECT_DOUBLE_EQ(results.VYearGround, gw.VYearCool());
    EXPECT_DOUBLE_EQ(results.VYearBalance, gw.VYearBalance());
    // Only the pump and fan energy enter the yearly total, not the balanced heat itself: 1000 +
    // 1.12e8 + 5.852e7 = 170521000 J.
    EXPECT_NEAR(results.EYearTot, 1000.0 + gw.EPumpBalance() + gw.EFanBalance(), 1e-6);

    // A disabled option books nothing and keeps its figures.
    TvbkGroundWaterCooling off;
    // Set up like the first object except for the switch, so the zeros below come from the option
    // being off.
    off.QeDim().SetSIValue(41800.0);
    off.InitGw(282.15);
    TvbkSystemResultsStoreList none;
    none.EYearQeDelGround = ECool;
    off.ThermalBalance(none);
    EXPECT_EQ(off.ECool(), 0.0);
    EXPECT_EQ(off.EBalance(), 0.0);
    EXPECT_EQ(none.EYearBalance, 0.0);
    EXPECT_EQ(none.EYearTot, 0.0);

    // No temperature rise of the cooling water: no volume instead of infinity.
    TvbkGroundWaterCooling flat;
    flat.SetEnabled(true);
    // The outlet equals the ground-water temperature, so the rise is 0 K and the volume would be a
    // division by zero.
    flat.T_gw_cool_out().SetSIValue(282.15);
    flat.InitGw(282.15);
    TvbkSystemResultsStoreList r;
    r.EYearQeDelGround = ECool;
    flat.ThermalBalance(r);
    EXPECT_EQ(flat.VYearCool(), 0.0);
    EXPECT_TRUE(std::isfinite(r.EYearTot));
}
