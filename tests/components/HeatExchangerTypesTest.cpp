/*
 * Checks what the heat exchanger models share: turning a UA fraction into fan and pump power, the
 * smooth step, the secondary-side flow, copying, and the design record with its stored keys. The
 * abstract base is reached through a small subclass that can plant a capacity or results directly,
 * so no real exchanger calculation is involved. CalcAuxPower reads the planted capacity and
 * replaces it, which is why the capacity is set just before each call.
 */
#include "Zav.HeatExchanger.Types.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The base with its abstract slots filled, and access to the internal state.
class TestExchanger : public TBaseExternalHeatExchanger {
public:
    void Load(TvbkBinaryIniFile&, const std::string&) override {}
    void Save(TvbkBinaryIniFile&, const std::string&) const override {}
    // Raises the flag and nothing else, which is enough to see whether a copy takes over the
    // initialised state.
    void InitExchanger() override { FInitialized = true; }

    // What goes in is a UA fraction. After CalcAuxPower the same field holds the speed fraction if
    // the fan or the pump is speed-controlled.
    void SetCapacity(double Value) { FCapacity = Value; }
    void SetCdotSecNom(double Value) { FCdotSec_Nom = Value; }
    void SetResults(double Cap, double Fan, double Pump)
    {
        FCapacity = Cap;
        FWFan = Fan;
        FWPump = Pump;
    }
    bool Initialized() const { return FInitialized; }
};

class HeatExchangerTypes : public ::testing::Test {
protected:
    // One test below changes the shared exponents, so they must be restored before each test or
    // the results would depend on the order of execution.
    void SetUp() override { InitStdValues(); }
};

}  // namespace

TEST_F(HeatExchangerTypes, CalcAuxPowerOverTheFanAndPumpCases)
{
    // Speed fraction and speed-controlled power share at a UA fraction of
    // 0.5 with u 0.76, n 2.8 and 3 % drive loss.
    const double speed = 0.40171;
    const double share = 0.08013;
    struct Case {
        const char* Name;
        bool HasPump, SpeedFan, SpeedPump;
        double Cap;
        bool Above;
        double Capacity, WFan, WPump;  // for WFanNom 800, WPumpNom 200
    };
    // One speed-controlled drive is enough to turn the capacity into a speed, while an on/off fan
    // still takes its power from the UA fraction, 0.5 * 800. A pump without speed control draws
    // its full 200 W even at a negative load. Powers stop at nominal, plus drive loss if
    // speed-controlled, even when a capacity above 1 is kept.
    const Case cases[] = {
        {"speed fan, no pump", false, true, false, 0.5, false, speed, share * 800.0, 0.0},
        {"on/off fan, no pump", false, false, false, 0.5, false, 0.5, 400.0, 0.0},
        {"speed fan and pump", true, true, true, 0.5, false, speed, share * 800.0, share * 200.0},
        {"speed fan, constant pump", true, true, false, 0.5, false, speed, share * 800.0, 200.0},
        {"on/off fan, speed pump", true, false, true, 0.5, false, speed, 400.0, share * 200.0},
        {"on/off fan, constant pump", true, false, false, 0.5, false, 0.5, 400.0, 200.0},
        {"negative, constant pump", true, false, false, -0.2, false, 0.0, 0.0, 200.0},
        {"negative, speed fan", false, true, false, -0.2, false, 0.0, 0.0, 0.0},
        {"above 100 kept, on/off", false, false, false, 1.3, true, 1.3, 800.0, 0.0},
        {"above 100 kept, speed", false, true, false, 1.3, true, std::pow(1.3, 1.0 / 0.76), 1.03 * 800.0, 0.0},
        {"above 100 cut", true, false, false, 1.3, false, 1.0, 800.0, 200.0},
        {"above 100 cut, speed", true, true, true, 1.3, false, 1.0, 1.03 * 800.0, 1.03 * 200.0},
    };
    for (const Case& c : cases) {
        // A new exchanger for each row, because the call overwrites the capacity it started from.
        TestExchanger x;
        x.SetHasPump(c.HasPump);
        x.SetSpeedControlledFan(c.SpeedFan);
        x.SetSpeedControlledPump(c.SpeedPump);
        x.SetDriveLossPct(3.0);
        x.SetWFanNom(800.0);
        x.SetWPumpNom(200.0);
        x.SetCapacity(c.Cap);
        x.CalcAuxPower(c.Above);
        // The expected speed and share are rounded to five decimals. The power tolerances scale
        // the same margin by the nominal powers.
        EXPECT_NEAR(x.Capacity(), c.Capacity, 1e-5) << c.Name;
        EXPECT_NEAR(x.WFan(), c.WFan, 800.0 * 1e-5) << c.Name;
        EXPECT_NEAR(x.WPump(), c.WPump, 200.0 * 1e-5) << c.Name;
        EXPECT_DOUBLE_EQ(x.WTot(), x.WFan() + x.WPump()) << c.Name;
    }
}

TEST_F(HeatExchangerTypes, PowerLawFollowsTheStandardValues)
{
    // With a UA exponent of 1 the speed equals the UA fraction, and with a fan exponent of 3 the
    // power is 0.5^3 * 1000 = 125 W. The law must therefore read these values at calculation time
    // and not hold fixed constants.
    StdValues().StdCondUAPowerSpeed = 1.0;
    StdValues().StdCondFanPowerSpeed = 3.0;
    TestExchanger x;
    x.SetSpeedControlledFan(true);
    x.SetWFanNom(1000.0);
    x.SetCapacity(0.5);
    x.CalcAuxPower(false);
    EXPECT_DOUBLE_EQ(x.Capacity(), 0.5);
    EXPECT_DOUBLE_EQ(x.WFan(), 125.0);
}

TEST_F(HeatExchangerTypes, FullCapacityAndClearResults)
{
    TestExchanger x;
    x.SetWFanNom(800.0);
    x.SetWPumpNom(200.0);
    x.SetDriveLossPct(3.0);
    x.SetSpeedControlledFan(true);
    // SetFullCapacity gives the plain nominal 800 W although speed control and a 3 % drive loss
    // are set; CalcAuxPower at full load would give 824 W. The pump stays at zero until HasPump is
    // set, whatever its nominal power.
    x.SetFullCapacity();
    EXPECT_EQ(x.Capacity(), 1.0);
    EXPECT_EQ(x.WFan(), 800.0);
    EXPECT_EQ(x.WPump(), 0.0);
    x.SetHasPump(true);
    x.SetFullCapacity();
    EXPECT_EQ(x.WPump(), 200.0);
    x.ClearResults();
    EXPECT_EQ(x.Capacity(), 0.0);
    EXPECT_EQ(x.WTot(), 0.0);
}

TEST_F(HeatExchangerTypes, SmoothStep)
{
    const double xa = 2.0, xb = 6.0;
    EXPECT_EQ(TBaseExternalHeatExchanger::Smooth(1.9, xa, xb), 0.0);
    // The limits themselves belong to the smooth branch and match 0 and 1 only within rounding,
    // whereas values outside are exact. Inside, the curve is symmetric about the middle: 0.1192 at
    // 3 and 0.8808 at 5 add up to 1.
    EXPECT_NEAR(TBaseExternalHeatExchanger::Smooth(xa, xa, xb), 0.0, 1e-12);
    EXPECT_NEAR(TBaseExternalHeatExchanger::Smooth(3.0, xa, xb), 0.1192, 1e-4);
    EXPECT_NEAR(TBaseExternalHeatExchanger::Smooth(4.0, xa, xb), 0.5, 1e-12);
    EXPECT_NEAR(TBaseExternalHeatExchanger::Smooth(5.0, xa, xb), 0.8808, 1e-4);
    EXPECT_NEAR(TBaseExternalHeatExchanger::Smooth(xb, xa, xb), 1.0, 1e-12);
    EXPECT_EQ(TBaseExternalHeatExchanger::Smooth(6.1, xa, xb), 1.0);
    double last = 0.0;
    // Walks the interval in steps of 0.05 to show that the curve never falls back.
    for (double x = xa; x <= xb; x += 0.05) {
        const double s = TBaseExternalHeatExchanger::Smooth(x, xa, xb);
        EXPECT_GE(s, last) << x;
        last = s;
    }
    // Equal limits leave an interval of zero width, which must not end in a division by zero.
    EXPECT_TRUE(std::isfinite(TBaseExternalHeatExchanger::Smooth(3.0, 3.0, 3.0)));
}

TEST_F(HeatExchangerTypes, SecondarySide)
{
    TestExchanger x;
    x.SetCdotSecNom(5000.0);
    x.SetDTsecNom(4.0);
    // Without a secondary difference no flow can be derived from the duty, so the nominal 5000 W/K
    // is returned. The next line gives the same number by calculation, 10000 / 2, and 10000 / 4 =
    // 2500 shows that the duty really is used.
    EXPECT_EQ(x.CdotSec(10000.0, 0.0), 5000.0);
    EXPECT_EQ(x.CdotSec(10000.0, 2.0), 5000.0);
    EXPECT_EQ(x.CdotSec(10000.0, 4.0), 2500.0);
    TvbkAmb amb;
    amb.SetConstTemp(12.0);
    EXPECT_EQ(x.CdotSec(10000.0, amb), 5000.0);
    amb.TSupply = 7.0;
    amb.TReturn = 12.0;
    // The difference is taken as supply minus return, 7 - 12 = -5, so the flow comes out negative
    // when the secondary side is cooled. Callers have to expect that sign.
    EXPECT_EQ(x.CdotSec(10000.0, amb), -2000.0);
    EXPECT_EQ(x.DTsecCap100(0.0), 4.0);
    // At nominal flow the difference is duty / flow = 10000 / 5000 = 2 K. Zero duty falls back to
    // the nominal 4 K.
    EXPECT_EQ(x.DTsecCap100(10000.0), 2.0);
    // Before the nominal secondary flow is known the nominal difference holds.
    x.SetCdotSecNom(0.0);
    EXPECT_EQ(x.DTsecCap100(10000.0), 4.0);
}

TEST(HeatExchangerAmb, SetConstTemp)
{
    // Seven different start values make a field that SetConstTemp misses stand out. The humidity
    // is reset to 50 too.
    TvbkAmb amb{1, 2, 3, 4, 5, 6, 7};
    amb.SetConstTemp(12.0);
    EXPECT_EQ(amb.TAmb, 12.0);
    EXPECT_EQ(amb.Tdry, 12.0);
    EXPECT_EQ(amb.Twb, 12.0);
    EXPECT_EQ(amb.TDayMean, 12.0);
    EXPECT_EQ(amb.TSupply, 12.0);
    EXPECT_EQ(amb.TReturn, 12.0);
    EXPECT_EQ(amb.RH, 50.0);
}

TEST_F(HeatExchangerTypes, AssignCopiesTheNominalValuesOnly)
{
    TestExchanger src;
    src.SetSpeedControlledFan(true);
    src.SetWFanNom(800.0);
    src.SetHasFan(true);
    src.SetHasPump(true);
    src.SetPumpPowerFraction(0.2);
    src.SetSpeedControlledPump(true);
    src.SetWPumpNom(200.0);
    src.SetDriveLossPct(4.0);
    src.SetQNom(50000.0);
    src.SetWTotNom(123.0);
    src.SetIsTranscriticalCycle(true);
    src.SetIsDesignedTranscritical(true);
    src.SetDTsecNom(6.0);
    // Results, the initialised flag and the transcritical flags are planted in the source as well,
    // to prove that they stay behind.
    src.SetResults(0.7, 300.0, 100.0);
    src.InitExchanger();

    TestExchanger dst;
    dst.Assign(src);
    EXPECT_TRUE(dst.SpeedControlledFan());
    EXPECT_EQ(dst.WFanNom(), 800.0);
    EXPECT_TRUE(dst.HasFan());
    EXPECT_TRUE(dst.HasPump());
    EXPECT_EQ(dst.PumpPowerFraction(), 0.2);
    EXPECT_TRUE(dst.SpeedControlledPump());
    EXPECT_EQ(dst.WPumpNom(), 200.0);
    EXPECT_EQ(dst.DriveLossPct(), 4.0);
    EXPECT_EQ(dst.QNom(), 50000.0);
    // The total is not copied as the 123 that was set; it is 800 + 200 from the copied fan and
    // pump powers.
    EXPECT_EQ(dst.StoredWTotNom(), 1000.0);
    EXPECT_EQ(dst.WTotNom(), 1000.0);
    // A copy counts as not initialised and has to be prepared again before use. The secondary
    // difference is not carried over at this level either.
    EXPECT_FALSE(dst.Initialized());
    EXPECT_FALSE(dst.IsTranscriticalCycle());
    EXPECT_FALSE(dst.IsDesignedTranscritical());
    EXPECT_FALSE(dst.IsAdvanced());
    EXPECT_EQ(dst.DTsecNom(), 0.0);
    EXPECT_EQ(dst.Capacity(), 0.0);
    EXPECT_EQ(dst.WTot(), 0.0);
}

TEST(BasicExchangerDesign, StoresOnlyItsThreeKeys)
{
    TvbkBinaryIniFile ini(false);
    TBasicExchangerDesign design;
    design.NonStandard = true;
    design.QNom().SetSIValue(100000.0);
    design.DTNom().SetSIValue(12.0);
    design.WFanNom().SetSIValue(3000.0);
    design.SaveToIni(ini, "Cond");
    // The pump power was never entered, yet its key is written. Loading it must bring back the
    // unset state and not an entered zero.
    EXPECT_TRUE(ini.ValueExists("Cond", "DTNom"));
    EXPECT_TRUE(ini.ValueExists("Cond", "WFanNom"));
    EXPECT_TRUE(ini.ValueExists("Cond", "WPumpNom"));
    EXPECT_FALSE(ini.ValueExists("Cond", "QNom"));
    EXPECT_FALSE(ini.ValueExists("Cond", "NonStandard"));

    TBasicExchangerDesign loaded;
    loaded.LoadFromIni(ini, "Cond");
    EXPECT_EQ(loaded.DTNom().GetSIValue(), 12.0);
    EXPECT_EQ(loaded.WFanNom().GetSIValue(), 3000.0);
    EXPECT_TRUE(loaded.WPumpNom().IsDefault());  // saved unset, loaded unset
    EXPECT_TRUE(loaded.QNom().IsDefault());
    EXPECT_FALSE(loaded.NonStandard);

    TBasicExchangerDesign empty;
    // The value set beforehand shows that loading a missing section resets a field to its default
    // instead of leaving it alone.
    empty.DTNom().SetSIValue(5.0);
    empty.LoadFromIni(ini, "Missing");
    EXPECT_TRUE(empty.DTNom().IsDefault());

    TBasicExchangerDesign copy;
    // Assign carries more than the file does: QNom and NonStandard are copied although they are
    // not stored, and an unset value stays unset.
    copy.Assign(design);
    EXPECT_TRUE(copy.NonStandard);
    EXPECT_EQ(copy.QNom().GetSIValue(), 100000.0);
    EXPECT_EQ(copy.DTNom().GetSIValue(), 12.0);
    EXPECT_EQ(copy.WFanNom().GetSIValue(), 3000.0);
    EXPECT_TRUE(copy.WPumpNom().IsDefault());
}
