/*
 * Checks how the high pressure and the outlet temperature of a CO2 gas cooler follow from the
 * ambient temperature. Control parameters are stored first; the pressure then comes from one of
 * several ambient ranges, and the outlet temperature from formulas for subcritical, transition and
 * transcritical running. Heat recovery may afterwards override both through in-out arguments. The
 * last tests cover the outlet temperature of a rating condition, with and without a refrigerant
 * wrapper. Control pressures are in bar and ambient temperatures in °C, whereas the wrapper works
 * in Pa and K.
 */
#include "CRefrigWrapper.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.CondUnit.DischargeSide.h"
#include "Zav.Control.OptimumCopTrans.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Only entries 0, 1, 3 and 6 take part in the pressure. The others are set to 99 so that reading
// one by mistake throws the result far off. At 26 °C the sum is 2.5 + 67.6 + 6.76 - 1.7576 =
// 75.1024 bar.
const TTransPolyParams Poly = {2.5, 2.6, 99.0, 0.01, 99.0, 99.0, -0.0001};

double PolyAt(double t)
{
    return Poly[0] + Poly[1] * t + Poly[3] * t * t + Poly[6] * t * t * t;
}

// Each test gets a fresh fixture, so changes to HR in one test do not reach another. The
// calculators keep pointers to Refrig and HR, which therefore have to outlive them.
class HighPressureControl : public ::testing::Test {
protected:
    HighPressureControl() { Refrig.SetRNumber("R744"); }
    void Store(TOptimumCopCalc& c, double f1 = 0.0, double f2 = 0.0, double pMax = 0.0)
    {
        c.StoreControlParams(&HR, 26.0, 20.0, 10.0, 10.0, 2.0, 3.0, f1, f2, 0.0, pMax, Poly);
    }
    double PcBar() { return Refrig.PCK() / 1e5; }

    TRefrigerantWrapper Refrig;
    TvbkHeatRecovery HR;
};

TEST_F(HighPressureControl, GasCoolerPressureRegimes)
{
    TOptimumCopCalc c(&Refrig);
    Store(c);
    const TTransControlData& d = c.ControlData();
    EXPECT_NEAR_REL(d.PgcCst1, Refrig.PDewT(22.0 + 273.15) / 1e5, 1e-12);
    // The slope in bar per K that leads from the pressure at 20 °C ambient up to the critical
    // pressure at 26 °C, hence the division by 6.
    EXPECT_NEAR_REL(d.PgcCst2, (PcBar() - d.PgcCst1) / 6.0, 1e-12);
    EXPECT_DOUBLE_EQ(d.TAmbApproach, 8.0);
    EXPECT_FALSE(d.useTCFactors);

    EXPECT_NEAR_REL(c.CalcGasCoolerPressure(10.0), Refrig.PDewT(12.0 + 273.15) / 1e5, 1e-12);
    // Slightly above 20 °C the dew pressure at ambient plus 2 K still applies, not yet the
    // straight line.
    EXPECT_NEAR_REL(c.CalcGasCoolerPressure(20.005), Refrig.PDewT(22.005 + 273.15) / 1e5, 1e-12);
    // 23 °C is 3 K into the 6 K range, so the result lies midway between PgcCst1 and the critical
    // pressure.
    EXPECT_NEAR_REL(c.CalcGasCoolerPressure(23.0), d.PgcCst1 + 3.0 * d.PgcCst2, 1e-12);
    // The polynomial takes over at 26 °C itself. It gives about 75.1 bar there, where the line
    // would end at the critical 73.8 bar, so the pressure steps up at this limit.
    EXPECT_NEAR_REL(c.CalcGasCoolerPressure(26.0), PolyAt(26.0), 1e-12);
    EXPECT_NEAR_REL(c.CalcGasCoolerPressure(35.0), PolyAt(35.0), 1e-12);
}

TEST_F(HighPressureControl, TcFactorsAndPressureCap)
{
    TOptimumCopCalc c(&Refrig);
    Store(c, 0.005, 0.0);
    // A first factor as small as 0.005 does not switch the factors on, and the polynomial stays in
    // charge.
    EXPECT_FALSE(c.ControlData().useTCFactors);
    EXPECT_NEAR_REL(c.CalcGasCoolerPressure(30.0), PolyAt(30.0), 1e-12);
    Store(c, 0.0, 0.02);
    EXPECT_TRUE(c.ControlData().useTCFactors);
    EXPECT_NEAR_REL(c.CalcGasCoolerPressure(26.0), PcBar(), 1e-12);
    // The factors act on the distance from 26 °C, starting at the critical pressure: the first is
    // multiplied by the distance and the second, subtracted, by its square. At 31 °C that is 0.02
    // * 5 * 5 = 0.5 bar less.
    EXPECT_NEAR_REL(c.CalcGasCoolerPressure(31.0), PcBar() - 0.02 * 25.0, 1e-12);

    // A parabola that reaches 95 bar at 26 °C + 5 K: 90 bar caps it, 1 bar never does.
    const double f1 = (95.0 - PcBar()) / 5.0;
    Store(c, f1, 0.0, 1.0);
    EXPECT_NEAR(c.CalcGasCoolerPressure(31.0), 95.0, 1e-9);
    Store(c, f1, 0.0, 90.0);
    EXPECT_DOUBLE_EQ(c.CalcGasCoolerPressure(31.0), 90.0);
}

TEST_F(HighPressureControl, OutletTemperatureOfTheGasCooler)
{
    TOptimumCopCalc c(&Refrig);
    Store(c);  // T_sc_min 10, DT_cond_sc 10, DT_sc 2, DTgco_trans 3
    // The result is 12 at half load, 18 at full load and 10 at the lower end. As 14 would be
    // midway, it must not be taken as linear in the load.
    EXPECT_DOUBLE_EQ(c.TgoFromGasCooler(15.0, 10.0, 0.7, 0.5), 12.0);
    EXPECT_DOUBLE_EQ(c.TgoFromGasCooler(15.0, 10.0, 0.7, 2.0), 18.0);  // load above 1 counts as 1
    EXPECT_DOUBLE_EQ(c.TgoFromGasCooler(15.0, 10.0, 0.7, -1.0), 10.0);
    // Transcritical: the ambient temperature plus the third argument times DTgco_trans, 28 + 0.5 *
    // 3 = 29.5.
    EXPECT_DOUBLE_EQ(c.TgoFromGasCooler(30.0, 28.0, 0.5), 29.5);
    EXPECT_DOUBLE_EQ(c.TgoFromGasCooler(30.0, 10.0, 0.5), 20.0);  // not below T_sc_max
    // Transition: linear between (x1, y1) = (12, 20) and (x0, y0) = (23, 26).
    EXPECT_DOUBLE_EQ(c.TgoFromGasCooler(23.0, 23.0, 1.0, 1.0), 26.0);
    // 17.5 is halfway from 12 to 23, which gives 20 + 0.5 * 6 = 23.
    EXPECT_NEAR(c.TgoFromGasCooler(23.0, 17.5, 1.0, 1.0), 23.0, 1e-12);

    TFixedHighPressureControlNonSI f(&Refrig);
    f.StoreControlParams(&HR, 26.0, 20.0, 10.0, 10.0, 2.0, 3.0, 90.0);
    EXPECT_DOUBLE_EQ(f.CalcGasCoolerPressure(5.0), 90.0);
    EXPECT_DOUBLE_EQ(f.TgoFromGasCooler(0.0, 25.0, 0.5), 26.5);
    // A fixed pressure of 60 bar is below the critical one, so the result may now fall under 20,
    // the lower bound of the transcritical formula, but not under T_sc_min, 10.
    f.StoreControlParams(&HR, 26.0, 20.0, 10.0, 10.0, 2.0, 3.0, 60.0);
    EXPECT_DOUBLE_EQ(f.TgoFromGasCooler(0.0, 15.0, 1.0, 0.5), 18.0);
    EXPECT_DOUBLE_EQ(f.TgoFromGasCooler(0.0, 0.0, 1.0, 0.5), 10.0);
    EXPECT_DOUBLE_EQ(f.ControlData().PgcCst1, 0.0);
}

TEST_F(HighPressureControl, HeatRecoveryOverride)
{
    TOptimumCopCalc c(&Refrig);
    Store(c);
    double tend = 5.0, pgc = 70.0, tgo = 25.0;
    // With heat recovery off, the pressure and outlet temperature pass through unchanged, while
    // tend is overwritten with absolute zero in °C.
    c.ApplyHrControl(0.0, 0.0, false, tend, pgc, tgo);
    EXPECT_DOUBLE_EQ(tend, -273.15);
    EXPECT_DOUBLE_EQ(pgc, 70.0);
    EXPECT_DOUBLE_EQ(tgo, 25.0);

    // The calculator sees this change without storing the parameters again, because it was given
    // the address of HR.
    HR.HeatRecovery = true;
    c.ApplyHrControl(15.0, 15.0, true, tend, pgc, tgo);  // above HR_TAmbStart (12 °C)
    EXPECT_DOUBLE_EQ(tend, -273.15);
    EXPECT_DOUBLE_EQ(pgc, 70.0);
    EXPECT_DOUBLE_EQ(tgo, 25.0);

    // Halfway between -5 °C (90 bar) and 12 °C (60 bar).
    c.ApplyHrControl(3.5, 3.5, true, tend, pgc, tgo);
    // 3.5 °C is 8.5 K along a range of 17 K, so the pressure is 90 - 0.5 * 30 = 75 bar.
    EXPECT_NEAR(pgc, 75.0, 1e-9);
    EXPECT_DOUBLE_EQ(tgo, 11.5);  // min(25, 3.5 + 8)
    EXPECT_DOUBLE_EQ(tend, 24.0);
    // The previous call changed both values in place. They are reset because the outlet
    // temperature is the smaller of the old and the new one.
    pgc = 70.0;
    tgo = 25.0;
    c.ApplyHrControl(-10.0, -10.0, true, tend, pgc, tgo);
    // Below -5 °C the pressure stays at 90 bar; continuing the line to -10 °C would give almost
    // 99.
    EXPECT_NEAR(pgc, 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(tgo, 8.0);  // T_sc_min - DT_sc

    HR.HeatRecoveryType = hrConstant;
    HR.HR_PHighConst.SetSIValue(8e6);
    pgc = 70.0;
    // The constant type ignores the ambient limits: 30 °C is far above the start temperature, yet
    // the stored 8e6 Pa is applied as 80 bar.
    c.ApplyHrControl(30.0, 30.0, true, tend, pgc, tgo);
    EXPECT_NEAR(pgc, 80.0, 1e-9);
}

TEST(TgoFromTestCondition, SubcriticalAndTranscritical)
{
    TTestCondition c;
    c.DTsc = 0.0;
    EXPECT_NEAR(TgoFromTestCondition(nullptr, c, 45e5), 282.606, 1e-3);
    EXPECT_NEAR(TgoFromTestCondition(nullptr, c, 70e5) - 273.15, 27.649, 1e-3);
    EXPECT_NEAR(TgoFromTestCondition(nullptr, c, 73.77e5), 302.15, 1e-9);
    EXPECT_NEAR(TgoFromTestCondition(nullptr, c, 90e5) - 273.15, 35.242, 1e-3);
    c.Transcritical = true;
    c.DTsc = 35.0;
    // In a transcritical condition DTsc is the outlet temperature itself in °C, not a subcooling:
    // 35 becomes 308.15 K. Without a wrapper the pressure has no influence on it.
    EXPECT_DOUBLE_EQ(TgoFromTestCondition(nullptr, c, 45e5), 308.15);
    EXPECT_DOUBLE_EQ(TgoFromTestCondition(nullptr, c, 120e5), 308.15);
}

TEST_F(HighPressureControl, TgoFromTestConditionIsNeverAboveTheBubblePointBelowTheCriticalPressure)
{
    TTestCondition trans;
    trans.Transcritical = true;
    trans.DTsc = 25.0;
    TTestCondition sub;
    sub.DTsc = 0.0;
    const double tBub45 = Refrig.TBubP(45e5, -1.0), tBub64 = Refrig.TBubP(64e5, -1.0);
    // Confirms that saturation at 45 bar is near 10 °C, so the 25 °C of the first case really
    // would lie in the vapour and has to be lowered.
    ASSERT_NEAR(tBub45 - 273.15, 10.0, 0.5);
    struct Case {
        const TTestCondition* Condition;
        double Pgc, Expected;
    } cases[] = {
        {&trans, 45e5, tBub45},    // condensing: the saturated liquid
        {&trans, 70e5, 298.15},    // 25 C is liquid at 70 bar
        {&trans, 90e5, 298.15},    // above the critical pressure
        {&sub, 45e5, 282.606},     // the fit lies below the saturation
        {&sub, 64e5, tBub64},      // the fit lies above it here
        {&sub, 90e5, 308.392},     // above the critical pressure
    };
    for (const Case& c : cases) {
        const double t = TgoFromTestCondition(&Refrig, *c.Condition, c.Pgc);
        EXPECT_NEAR(t, c.Expected, 1e-3) << c.Pgc << " " << c.Condition->Transcritical;
        // The outlet then has a liquid enthalpy below that of the vapour.
        if (c.Pgc < Refrig.PCK()) {
            // Checked only below the critical pressure, since no bubble point exists above it.
            EXPECT_LE(t, Refrig.TBubP(c.Pgc, -1.0)) << c.Pgc;
            EXPECT_LT(Refrig.HTP(t, c.Pgc, 0, -1.0), Refrig.HDewP(c.Pgc, -1.0, -1.0)) << c.Pgc;
        }
    }
    // Without a wrapper the rating's own value stands.
    EXPECT_DOUBLE_EQ(TgoFromTestCondition(nullptr, trans, 45e5), 298.15);
}

}  // namespace
