/*
 * Checks a pump power that is either constant or proportional to the load, together with the way
 * it is stored and copied. The nominal power, the control and the dimensioning load combine in
 * WPumpSI, but only the first two go into the ini container. A loaded pump therefore needs its
 * dimensioning load set before it can give a power.
 */
#include "Zav.Pump.Power.h"

#include "Zav.Base.BinaryIniFile.h"

#include <gtest/gtest.h>

namespace {

TvbkPumpPower Pump(double WNom, double DimLoad, TvbkPumpControl Ctrl)
{
    TvbkPumpPower p(0.0);
    p.SetSIValue(WNom);
    p.DimLoad().SetSIValue(DimLoad);
    p.PumpCtrl = Ctrl;
    return p;
}

}  // namespace

TEST(PumpPower, ScalesWithTheLoad)
{
    const TvbkPumpPower prop = Pump(2000.0, 100000.0, pcProp);
    // Proportional control scales by load over dimensioning load: 2000 * 50000 / 100000 = 1000 W.
    // Nothing caps it above the dimensioning load.
    EXPECT_DOUBLE_EQ(prop.WPumpSI(50000.0), 1000.0);
    EXPECT_DOUBLE_EQ(prop.WPumpSI(150000.0), 3000.0);
    EXPECT_DOUBLE_EQ(prop.WPumpSI(0.0), 0.0);
    // A load of -1 asks for the nominal power, while a tiny negative load such as -1e-6 is still
    // scaled like any other.
    EXPECT_DOUBLE_EQ(prop.WPumpSI(-1.0), 2000.0);
    EXPECT_DOUBLE_EQ(prop.WPumpSI(-1e-6), -2000.0 * 1e-6 / 100000.0);

    const TvbkPumpPower cst = Pump(2000.0, 100000.0, pcCst);
    for (double load : {-1.0, 0.0, 50000.0, 150000.0})
        EXPECT_DOUBLE_EQ(cst.WPumpSI(load), 2000.0) << load;

    // Without a dimensioning load the result is zero under both controls, so constant control also
    // depends on it being set.
    for (TvbkPumpControl ctrl : {pcProp, pcCst})
        for (double load : {-1.0, 0.0, 50000.0})
            EXPECT_EQ(Pump(2000.0, 0.0, ctrl).WPumpSI(load), 0.0);
}

TEST(PumpPower, StoresTheControlBesideTheValue)
{
    TvbkBinaryIniFile ini(false);
    const TvbkPumpPower saved = Pump(2000.0, 100000.0, pcCst);
    saved.SaveToIni(ini, "Suction", "SecPumpPower");
    EXPECT_EQ(ini.ReadFloat("Suction", "SecPumpPower", 0.0), 2000.0);
    // The control is stored as its ordinal under the value's key with "_Ctrl" appended.
    EXPECT_EQ(ini.ReadInteger("Suction", "SecPumpPower_Ctrl", -1), 1);

    TvbkPumpPower loaded(0.0);
    loaded.LoadFromIni(ini, "Suction", "SecPumpPower");
    EXPECT_EQ(loaded.GetSIValue(), 2000.0);
    EXPECT_EQ(loaded.PumpCtrl, pcCst);
    EXPECT_TRUE(loaded.DimLoad().IsDefault());

    // A missing or unknown control reads as proportional.
    for (int stored : {2, -1, 255}) {
        ini.WriteInteger("Suction", "SecPumpPower_Ctrl", stored);
        // Set to constant before each load, so that a control left untouched by the loading would
        // show up.
        loaded.PumpCtrl = pcCst;
        loaded.LoadFromIni(ini, "Suction", "SecPumpPower");
        EXPECT_EQ(loaded.PumpCtrl, pcProp) << stored;
    }
    loaded.PumpCtrl = pcCst;
    loaded.LoadFromIni(ini, "Other", "SecPumpPower");
    EXPECT_EQ(loaded.PumpCtrl, pcProp);
    EXPECT_TRUE(loaded.IsDefault());
}

TEST(PumpPower, AssignCopiesControlAndDimensioningLoad)
{
    const TvbkPumpPower src = Pump(2000.0, 100000.0, pcCst);
    TvbkPumpPower dst(500.0);
    dst.Assign(src);
    EXPECT_EQ(dst.GetSIValue(), 2000.0);
    EXPECT_EQ(dst.PumpCtrl, pcCst);
    EXPECT_EQ(dst.DimLoad().GetSIValue(), 100000.0);

    TvbkPower plain(700.0);
    plain.SetSIValue(900.0);
    // A plain power carries no control, so only the value changes and the constant control from
    // the first Assign remains.
    dst.Assign(plain);
    EXPECT_EQ(dst.GetSIValue(), 900.0);
    EXPECT_EQ(dst.PumpCtrl, pcCst);
}
