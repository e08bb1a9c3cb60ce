#include "Zav.Props.HumAirIdeal.h"

#include "TestSupport.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.PlatformExceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

const TvbkHumAirIdeal air;

TEST(HumAirIdeal, SaturationPressureAndItsFallback)
{
    EXPECT_NEAR(air.PgSatT(273.15), 610.878, 0.001);
    EXPECT_NEAR(air.PgSatT(373.15), 101350.0, 600.0);  // boils near the fixed total pressure
    // 37.58 K divides by zero, slightly below it the exponential overflows:
    // both give the 0 °C value.
    EXPECT_DOUBLE_EQ(air.PgSatT(37.58), air.PgSatT(273.15));
    EXPECT_DOUBLE_EQ(air.PgSatT(37.0), air.PgSatT(273.15));
    // WTDew uses the correlation without the fallback.
    EXPECT_THROW(air.WTDew(37.58), EMathError);
}

TEST(HumAirIdeal, HumidityRatioAndRelativeHumidity)
{
    EXPECT_NEAR(air.WSatT(293.15), 0.01470, 0.00002);
    for (double T : {250.0, 273.15, 293.15, 320.0}) {
        SCOPED_TRACE(T);
        EXPECT_NEAR(air.RHTW(T, air.WSatT(T)), 1.0, 1e-12);
        const double w = air.WTRH(T, 0.4);
        EXPECT_NEAR(air.RHTW(T, w), 0.4, 1e-12);
        EXPECT_NEAR(air.TRHW(0.4, w), T, 1e-9);
        EXPECT_NEAR(air.WTDew(air.TdewW(w)), w, 1e-12);
        EXPECT_NEAR(air.TdewW(w), air.TSatW(w), 1e-9);
        EXPECT_NEAR(air.TSatW(air.WSatT(T)), T, 1e-9);
    }
    EXPECT_NEAR(air.PgW(0.01), 0.01 * 101350.0 / 0.63198, 1e-9);
    EXPECT_NEAR(air.CpWetW(0.01), 1024.6, 1e-9);
    EXPECT_NEAR(air.RhoDryTW(293.15, 0.0), 101350.0 / (287.1 * 293.15), 1e-12);
    EXPECT_NEAR(air.RhoWetTW(293.15, 0.01), 1.01 / 0.63198 * 101350.0 / (461.5 * 293.15), 1e-12);
    // The saturated enthalpy fit agrees with the exact saturated enthalpy.
    for (double T : {273.15, 288.15, 303.15}) {
        const double ws = air.WSatT(T);
        EXPECT_NEAR(air.WSatI(air.ISatW(ws)), ws, 2e-4) << T;
    }
}

TEST(HumAirIdeal, EnthalpyBranches)
{
    EXPECT_DOUBLE_EQ(air.ITW(273.15, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(air.ITW(293.15, 0.01), 45492.0);
    double I = 0.0;
    double w = 0.0;
    air.IWsatT(293.15, I, w);
    EXPECT_DOUBLE_EQ(w, air.WSatT(293.15));
    EXPECT_NEAR(air.ITW(293.15, w), I, 1e-6);
    EXPECT_NEAR(air.TIW(I, w), 293.15, 1e-9);  // direct branch
    air.IWTRH(293.15, 0.5, I, w);
    EXPECT_DOUBLE_EQ(I, air.ITRH(293.15, 0.5));
    EXPECT_NEAR(air.WTI(293.15, I), w, 1e-12);
    EXPECT_NEAR(air.RHTI(293.15, I), 0.5, 1e-12);
    EXPECT_NEAR(air.TIW(I, w), 293.15, 1e-9);

    // Water fog: the excess carries 4200 J/kg per unit humidity ratio.
    const double ws = air.WSatT(283.15);
    EXPECT_NEAR(air.ITW(283.15, ws + 0.002) - air.ITW(283.15, ws), 0.002 * 4200.0, 1e-6);
    for (double T : {275.15, 283.15, 300.15}) {
        SCOPED_TRACE(T);
        const double W = air.WSatT(T) + 0.003;
        const double If = air.ITW(T, W);
        EXPECT_NEAR(air.WTI(T, If), W, 1e-12);
        EXPECT_NEAR(air.TIW(If, W), T, 1e-4);
    }

    // Ice fog lowers the enthalpy below saturation: TIW still finds T, WTI
    // answers with the unsaturated humidity ratio of the same enthalpy.
    const double wsIce = air.WSatT(263.15);
    const double Iice = air.ITW(263.15, wsIce + 0.001);
    EXPECT_LT(Iice, air.ITW(263.15, wsIce));
    EXPECT_NEAR(air.ITW(263.15, wsIce + 0.001) - air.ITW(263.15, wsIce), 0.001 * (2100.0 * -10.0 - 333400.0),
                1e-6);
    EXPECT_NEAR(air.TIW(Iice, wsIce + 0.001), 263.15, 1e-4);
    EXPECT_NEAR(air.WTI(263.15, Iice), 0.00161, 0.00001);
    // Above the saturated enthalpy below 0 °C the ice-fog formula gives less than Ws.
    EXPECT_LT(air.WTI(263.15, air.ITW(263.15, wsIce) + 500.0), wsIce);
}

TEST(HumAirIdeal, SaturatedHumidityRatioOfColdAirFromItsEnthalpy)
{
    // Below the fit's range the enthalpy of saturated air is inverted exactly.
    for (double T = 268.0; T >= 213.0; T -= 5.0) {
        SCOPED_TRACE(T);
        const double ws = air.WSatT(T);
        EXPECT_NEAR(air.WSatI(air.ISatW(ws)), ws, 1e-9 * ws);
    }
    // Where the fit ends, both answers meet: no step in the humidity ratio.
    const double iJoin = 1948.859657;
    EXPECT_NEAR(air.WSatI(iJoin - 1e-6), air.WSatI(iJoin + 1e-6), 1e-9);
    // The humidity ratio rises with the enthalpy across the join and below.
    double last = 0.0;
    for (double I = -150000.0; I <= 20000.0; I += 500.0) {
        const double w = air.WSatI(I);
        EXPECT_GT(w, last) << I;
        last = w;
    }
}

TEST(HumAirIdeal, WaterEnthalpyEitherSideOfZero)
{
    EXPECT_NEAR(air.hWater(273.15), 182.0, 0.1);
    EXPECT_NEAR(air.hWater(273.14), -332980.0, 1.0);
    EXPECT_NEAR(air.hWater(293.15), 83900.0, 100.0);
}

TEST(HumAirIdeal, WetBulb)
{
    for (double T = 273.0; T <= 303.0; T += 2.5) {
        SCOPED_TRACE(T);
        EXPECT_NEAR(air.TwbTRH(T, 1.0), T, 0.06);
    }
    // Cold air: saturated air keeps its own temperature, and any wet bulb
    // lies between the dew point and the dry bulb.
    for (double T = 233.15; T <= 273.15; T += 5.0) {
        SCOPED_TRACE(T);
        EXPECT_NEAR(air.TwbTRH(T, 1.0), T, 0.06);
        for (double rh : {0.1, 0.5, 0.9}) {
            SCOPED_TRACE(rh);
            const double twb = air.TwbTRH(T, rh);
            EXPECT_LT(twb, T);
            EXPECT_GT(twb, air.TdewW(air.WTRH(T, rh)));
        }
    }
    // Dry air at 20 °C and 50 % has its wet bulb near 13.7 °C.
    const double twb = air.TwbTRH(293.15, 0.5);
    EXPECT_NEAR(twb, 286.9, 0.3);
    EXPECT_NEAR(air.RHTdryTwb(293.15, twb), 50.0, 2.0);
    for (double T : {263.15, 293.15, 313.15})
        EXPECT_DOUBLE_EQ(air.RHTdryTwb(T, T), 100.0);
}

TEST(HumAirIdeal, FaultsOutsideThePhysicalRange)
{
    EXPECT_THROW(air.TSatW(0.0), EMathError);
    EXPECT_THROW(air.TdewW(-0.001), EMathError);
    EXPECT_THROW(air.TRHW(0.0, 0.01), EMathError);
    EXPECT_THROW(air.ISatW(0.0), EMathError);
    EXPECT_THROW(air.PgW(-0.62198), EMathError);
    // A substitution that does not settle raises the general failure.
    try {
        air.TwbIW(50000.0, 0.5);
        ADD_FAILURE() << "no failure raised";
    } catch (const EMathError&) {
        ADD_FAILURE() << "a floating-point error instead of the general failure";
    } catch (const Exception& e) {
        // The platform's general failure, which the solvers' searches count
        // as "not found".
        EXPECT_EQ(std::string(e.what()), "Error Message");
    }
}

}  // namespace
