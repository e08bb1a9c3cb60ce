#include "Zav.Condenser.QcFactor.h"
#include "Zav.Condenser.h"

#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.Props.HumAirIdeal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class WetCondenser : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }
};

TvbkAmb Ambient(double Tdry, double Twb, double RH)
{
    TvbkAmb amb{0.0, Tdry, Twb, RH, Tdry, 4.0, 9.0};
    return amb;
}

}  // namespace

TEST(CondenserQcFactor, FitValues)
{
    EXPECT_NEAR(1.0 / QcFactorFit(40.0, 32.0), 1.502676, 1e-6);
    EXPECT_NEAR(1.0 / QcFactorFit(35.0, 20.0), 1.015576, 1e-6);
    EXPECT_NEAR(QcFactor(40.0, 32.0, 40.0, 32.0), 1.0, 1e-15);
    EXPECT_NEAR(QcFactor(35.0, 20.0, 40.0, 32.0), 1.47963, 1e-5);
    EXPECT_NEAR(QcFactor(40.0, 20.0, 40.0, 32.0), 2.05435, 1e-5);
    EXPECT_NEAR(QcFactor(30.0, 15.0, 40.0, 32.0), 1.30527, 1e-5);
    // Held at the edges of the fit's range.
    EXPECT_NEAR(QcFactor(60.0, 20.0, 40.0, 32.0), QcFactor(54.0, 20.0, 40.0, 32.0), 1e-6);
    EXPECT_EQ(QcFactor(30.0, 40.0, 40.0, 32.0), QcFactor(30.0, 32.0, 40.0, 32.0));
    EXPECT_EQ(QcFactor(30.0, -5.0, 40.0, 32.0), QcFactor(30.0, 0.0, 40.0, 32.0));
    const double low = QcFactor(-5.0, 6.0, 40.0, 32.0);
    EXPECT_TRUE(std::isfinite(low));
    EXPECT_GT(low, 0.0);
    EXPECT_NEAR(low, QcFactor(7.0, 6.0, 40.0, 32.0), 1e-9);
    EXPECT_EQ(QcFactor(0.0, 6.0, 40.0, 32.0), low);
    // At or below the wet bulb there is no capacity.
    EXPECT_EQ(QcFactor(5.0, 10.0, 40.0, 32.0), 0.0);
    EXPECT_EQ(QcFactor(40.0, 32.0, 5.0, 10.0), 0.0);
    // More capacity the warmer the condenser and the drier the air.
    for (double Twb = 2.0; Twb <= 30.0; Twb += 4.0) {
        double last = 0.0;
        for (double Tc = Twb + 8.0; Tc <= 54.0; Tc += 2.0) {
            const double f = QcFactor(Tc, Twb, 40.0, 32.0);
            EXPECT_GT(f, last) << Tc << " " << Twb;
            EXPECT_LT(f, QcFactor(Tc, Twb - 1.0, 40.0, 32.0)) << Tc << " " << Twb;
            last = f;
        }
    }
}

TEST_F(WetCondenser, EvaporativeCondenser)
{
    TvbkEvaporativeCondenser c;
    c.StandardCondenser(100000.0, 40.0, 70.0, 38.0);
    EXPECT_EQ(c.DTNom, 8.0);
    EXPECT_EQ(c.TwbNom, 32.0);
    EXPECT_DOUBLE_EQ(c.WPumpNom(), 180.0);
    EXPECT_DOUBLE_EQ(c.WFanNom(), 1020.0);

    const TvbkAmb amb = Ambient(30.0, 20.0, 40.0);
    TvbkAmb seen = c.CalcCondenser(35.0, 0.0, amb, false);
    EXPECT_EQ(c.Capacity(), 0.0);
    EXPECT_EQ(c.mWater(), 0.0);
    EXPECT_EQ(c.WPump(), 180.0);
    EXPECT_EQ(seen.TAmb, 20.0);
    EXPECT_EQ(seen.TSupply, 20.0);
    EXPECT_EQ(seen.TReturn, 20.0);
    EXPECT_EQ(seen.Tdry, 30.0);
    EXPECT_EQ(seen.RH, 40.0);

    seen = c.CalcCondenser(35.0, 240600.0, amb, true);
    EXPECT_NEAR(c.mWater(), 0.1, 1e-15);
    EXPECT_NEAR(c.Capacity(), 240600.0 / (100000.0 * 1.47963), 1e-5);

    const double full = c.QcCap100(35.0, amb);
    EXPECT_NEAR(full, 147963.0, 1.0);
    c.CalcCondenser(35.0, full, amb, false);
    EXPECT_NEAR(c.Capacity(), 1.0, 1e-12);
    EXPECT_EQ(c.TcGuess(50000.0, amb, -1e100), 28.0);

    // Below the wet bulb it has no capacity, and says so without dividing by zero.
    c.CalcCondenser(5.0, 10000.0, Ambient(12.0, 10.0, 80.0), false);
    EXPECT_EQ(c.Capacity(), 0.0);
    EXPECT_EQ(c.QcCap100(5.0, Ambient(12.0, 10.0, 80.0)), 0.0);

    TvbkEvaporativeCondenser copy;
    copy.Assign(c);
    EXPECT_EQ(copy.DTNom, 8.0);
    EXPECT_EQ(copy.TcNom, 40.0);
    EXPECT_EQ(copy.TwbNom, 0.0);  // derived only when sized
}

TEST_F(WetCondenser, CoolingTowerSizingAndNominalPoint)
{
    TvbkCoolingTower t;
    t.StandardCondenser(100000.0, 37.0, 70.0, 35.0);
    EXPECT_NEAR(t.mwDesign(), 4.762, 5e-4);
    EXPECT_NEAR(t.maDesign(), 2.381, 5e-4);
    EXPECT_DOUBLE_EQ(t.WFanNom() + t.WPumpNom(), 1500.0);
    EXPECT_GT(t.CDesign(), 0.0);

    // The design point itself: the duty needs the nominal L/G, the whole air flow.
    const TvbkAmb nominal = Ambient(30.0, 37.0 - 15.0, 50.0);
    const TvbkAmb seen = t.CalcCondenser(37.0, 100000.0, nominal, false);
    EXPECT_NEAR(t.LG_new(), 2.0, 1e-4);
    EXPECT_NEAR(t.Capacity(), 1.0, 1e-4);
    EXPECT_NEAR(t.T_wi(), 35.0, 1e-12);
    EXPECT_NEAR(t.T_wo(), 30.0, 1e-9);
    EXPECT_EQ(seen.TAmb, 22.0);
    EXPECT_EQ(seen.TSupply, 22.0);
    EXPECT_EQ(seen.TReturn, 22.0);
    // The air takes up the heat: enthalpy balance and water taken up.
    const double ma = t.mwDesign() / t.LG_new();
    EXPECT_NEAR(ma * (t.I_out() - t.I_in()), 100000.0, 1e-6);
    EXPECT_GT(t.w_out(), t.w_in());
    EXPECT_NEAR(t.mWater(), ma * (t.w_out() - t.w_in()), 1e-12);
    EXPECT_GT(t.Ta_out(), 22.0);
    EXPECT_LT(t.Ta_out(), 35.0);
    TvbkHumAirIdeal air;
    EXPECT_NEAR(t.VAir(), ma / air.RhoWetTW(303.15, t.w_in()), 1e-12);

    // Less duty, less air.
    double last = 0.0;
    for (double q = 20000.0; q <= 100000.0; q += 20000.0) {
        t.CalcCondenser(37.0, q, nominal, false);
        EXPECT_GT(t.Capacity(), last) << q;
        last = t.Capacity();
    }
    EXPECT_EQ(t.TcGuess(1.0, nominal, -1e100), 37.0);
}

TEST_F(WetCondenser, CoolingTowerEdges)
{
    TvbkCoolingTower fresh;
    fresh.StandardCondenser(100000.0, 37.0, 70.0, 35.0);
    const TvbkAmb summer = Ambient(30.0, 21.0, 45.0);
    const double full = fresh.QcCap100(37.0, summer);
    EXPECT_TRUE(std::isfinite(full));
    EXPECT_GT(full, 0.0);
    EXPECT_EQ(fresh.Capacity(), 1.0);
    EXPECT_GE(fresh.LG_max(), 0.1);

    EXPECT_EQ(fresh.MerkelNumber(20.0, 30.0, 30.0, 2.0), 0.0);
    EXPECT_EQ(fresh.MerkelNumber(20.0, 30.0, 31.0, 2.0), 0.0);
    EXPECT_GT(fresh.MerkelNumber(20.0, 30.0, 25.0, 2.0), 0.0);
    // No water range: no root on [0.1, 100], the nominal ratio.
    fresh.LGNom = 1.9;
    EXPECT_EQ(fresh.LG_Merkel(20.0, 30.0, 30.0), 1.9);
    fresh.LGNom = 2.0;

    // Condensing below the wet bulb plus approach: the hot water is the wet bulb.
    fresh.CalcCondenser(22.0, 20000.0, summer, false);
    EXPECT_EQ(fresh.T_wi(), 21.0);
    EXPECT_TRUE(std::isfinite(fresh.Capacity()));
    EXPECT_GE(fresh.mWater(), 0.0);

    // A tower loaded from an empty section is sized by its defaults only.
    TvbkCoolingTower copy;
    copy.Assign(fresh);
    EXPECT_NEAR(copy.mwDesign(), fresh.mwDesign(), 1e-12);
    EXPECT_NEAR(copy.CDesign(), fresh.CDesign(), 1e-12);
}
