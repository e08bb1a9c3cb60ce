/*
 * Checks a cooler that wets its air through pads while the ambient is warm enough and runs as a
 * dry air-cooled condenser below a minimum ambient temperature. Each test sizes a fresh cooler,
 * passes CalcCondenser a condensing temperature, a load and an ambient record, and then reads
 * capacity share, powers, air flow and water use from the cooler itself. CalcCondenser also
 * returns the ambient as the coil sees it, so the tests can check the pre-cooled air temperature
 * against the heat balance. The cooler keeps the results of its last calculation, so the getters
 * must be read before the next call.
 */
#include "Zav.Condenser.h"

#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class HybridCooler : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }

    static TvbkAmb Ambient(double Tdry, double Twb, double RH)
    {
        // The initialiser is positional and follows the field order of TvbkAmb, so a reordered
        // struct would silently mix up temperatures and humidity. Tdry fills two of the fields.
        TvbkAmb amb{0.0, Tdry, Twb, RH, Tdry, 4.0, 9.0};
        return amb;
    }
    static void Size(TvbkHybridCooler& h, bool Trans = false)
    {
        // The cycle flag goes in before the sizing because the nominal values depend on it: the
        // nominal temperature difference becomes 12 K without it and 8 K with it.
        h.SetIsTranscriticalCycle(Trans);
        h.StandardCondenser(100000.0, 40.0, 70.0, 38.0);
    }
};

}  // namespace

TEST_F(HybridCooler, StandardSizing)
{
    TvbkHybridCooler h;
    Size(h);
    EXPECT_EQ(h.DTNom(), 12.0);
    // Pump and fan add up to 3000 W, 3 % of the 100 kW sized for; the transcritical cooler below
    // gets 2000 W, or 2 %.
    EXPECT_DOUBLE_EQ(h.WPumpNom(), 450.0);
    EXPECT_DOUBLE_EQ(h.WFanNom(), 2550.0);
    EXPECT_NEAR(h.VairNom(), 6.073, 5e-4);
    EXPECT_NEAR(h.TambMin(), 10.0, 1e-12);
    EXPECT_EQ(h.SatEffNom(), 0.75);
    EXPECT_EQ(h.TcNom(), 40.0);
    EXPECT_GT(h.UA_100_water(), 0.0);

    TvbkHybridCooler g;
    Size(g, true);
    EXPECT_EQ(g.DTNom(), 8.0);
    EXPECT_NEAR(g.TambMin(), 17.0, 1e-12);
    EXPECT_DOUBLE_EQ(g.WFanNom() + g.WPumpNom(), 2000.0);
}

TEST_F(HybridCooler, BelowTheMinimumAmbientItIsAnAirCooledCondenser)
{
    for (bool speed : {false, true}) {
        TvbkHybridCooler h;
        Size(h);
        h.SetSpeedControlledFan(speed);
        TvbkAirCooledCondenser a;
        // The reference condenser takes over the hybrid cooler's own sized values, so a difference
        // in the results can only come from the calculation.
        a.SetCondenserDesignValues(h.DT_0(), h.Qc_0(), h.DTNom(), h.QNom(), h.WFanNom());
        a.SetSpeedControlledFan(speed);
        const TvbkAmb cold = Ambient(5.0, 3.0, 70.0);
        const TvbkAmb seen = h.CalcCondenser(25.0, 60000.0, cold, false);
        a.CalcCondenser(25.0, 60000.0, cold, false);
        EXPECT_NEAR(h.Capacity(), a.Capacity(), 1e-12);
        EXPECT_NEAR(h.WFan(), a.WFan(), 1e-9);
        EXPECT_EQ(h.WPump(), 0.0);
        EXPECT_EQ(h.mWater(), 0.0);
        EXPECT_EQ(h.SatEff(), 0.0);
        EXPECT_EQ(seen.TAmb, 5.0);
        // HasPump tells that the type owns a pump, not that it is running; it stays true although
        // the pump power is zero here.
        EXPECT_TRUE(h.HasPump());
    }
}

TEST_F(HybridCooler, WetPartLoadMeetsTheLoad)
{
    for (bool speed : {false, true}) {
        TvbkHybridCooler h;
        Size(h);
        h.SetSpeedControlledFan(speed);
        const TvbkAmb summer = Ambient(32.0, 21.0, 37.0);
        const double Tc = 42.0;
        const double full = h.QcCap100(Tc, summer);
        for (double share : {0.2, 0.5, 0.8}) {
            const double Qc = share * full;
            const TvbkAmb seen = h.CalcCondenser(Tc, Qc, summer, false);
            ASSERT_GT(h.Capacity(), 0.0);
            ASSERT_LT(h.Capacity(), 1.0);
            // The coil at the found air temperature carries the load.
            const double uaShare = speed ? std::pow(h.Capacity(), 0.76) : h.Capacity();
            const double UA = h.UA_0() + uaShare * (h.UA_100() - h.UA_0());
            EXPECT_NEAR(UA * (Tc - seen.TAmb), Qc, Qc * 1e-3) << share;
            EXPECT_LT(seen.TAmb, 32.0);
            // Evaporation can cool the air no further than its wet-bulb temperature, so 21 is the
            // lower bound.
            EXPECT_GT(seen.TAmb, 21.0);
            EXPECT_EQ(seen.TSupply, seen.TAmb);
            EXPECT_EQ(seen.TReturn, seen.TAmb);
            EXPECT_NEAR(h.SatEff(seen), h.SatEff(), 1e-12);
            EXPECT_GT(h.mWater(), 0.0);
            // The pump does not follow the load: it draws its full nominal power at each of these
            // shares.
            EXPECT_EQ(h.WPump(), 450.0);
            EXPECT_NEAR(h.Vair(), h.VairNom() * h.Capacity(), 1e-12);
        }
    }
}

TEST_F(HybridCooler, EdgesOfTheWetMode)
{
    const TvbkAmb summer = Ambient(32.0, 21.0, 37.0);
    TvbkHybridCooler h;
    Size(h);
    const double full = h.QcCap100(42.0, summer);
    // The pads close 75 % of the 11 K between dry and wet bulb, so the coil sees 32 - 8.25 = 23.75
    // and works with 18.25 K at a condensing temperature of 42.
    EXPECT_NEAR(full, h.UA_100() * (42.0 - (32.0 - 0.75 * 11.0)), 1e-6);

    // Beyond full capacity: the coil runs flat out.
    h.CalcCondenser(42.0, 1.5 * full, summer, false);
    EXPECT_EQ(h.Capacity(), 1.0);
    EXPECT_EQ(h.WFan(), h.WFanNom());
    EXPECT_EQ(h.WPump(), h.WPumpNom());
    EXPECT_NEAR(h.Vair(), h.VairNom(), 1e-12);
    // With the last argument true the capacity may pass 1 to show the shortfall, but the air flow
    // still stops at its nominal value.
    h.CalcCondenser(42.0, 3.0 * full, summer, true);
    EXPECT_GT(h.Capacity(), 1.0);
    EXPECT_LE(h.Vair(), h.VairNom());

    // Pads that saturate completely.
    TvbkHybridCooler s;
    Size(s);
    s.SetSatEffNom(1.0);
    // The water-side value is derived from the saturation effectiveness, so a change after sizing
    // needs a new InitExchanger. An effectiveness of 1 would need an infinite exchanger, and -1 is
    // stored instead.
    s.InitExchanger();
    EXPECT_EQ(s.UA_100_water(), -1.0);
    TvbkAmb seen = s.CalcCondenser(42.0, 0.5 * full, summer, false);
    EXPECT_NEAR(seen.TAmb, 21.0, 1e-12);
    EXPECT_EQ(s.SatEff(), 1.0);

    // No wet-bulb depression: nothing to gain.
    TvbkAmb humid = Ambient(25.0, 25.0, 100.0);
    humid.TAmb = 25.0;
    EXPECT_EQ(h.SatEff(humid), 0.0);

    // Before sizing there is no air flow: the pads saturate it, no water is counted.
    TvbkHybridCooler unsized;
    unsized.SetCondenserDesignValues(12.0, 4000.0, 12.0, 100000.0, 2550.0, 450.0, 0.75, 10.0, 0.0);
    seen = unsized.CalcCondenser(42.0, 50000.0, summer, false);
    EXPECT_EQ(unsized.SatEff(), 1.0);
    EXPECT_NEAR(seen.TAmb, 21.0, 1e-12);
    EXPECT_EQ(unsized.mWater(), 0.0);
    EXPECT_TRUE(std::isfinite(unsized.Capacity()));

    // Condensing at the pre-cooled air temperature needs the whole coil.
    TvbkHybridCooler hot;
    Size(hot);
    hot.SetSatEffNom(1.0);
    hot.InitExchanger();
    // Fully saturated air arrives at the wet-bulb temperature of 21, which leaves no temperature
    // difference to the condensing side. Even 1000 W cannot be carried, and the capacity ends at 1
    // instead of in a division by zero.
    hot.CalcCondenser(21.0, 1000.0, summer, false);
    EXPECT_EQ(hot.Capacity(), 1.0);
}

TEST_F(HybridCooler, AssignCopiesTheNominalValues)
{
    TvbkHybridCooler h;
    // The source is sized for the transcritical cycle and the copy is never sized, so the 8 K can
    // only have come through Assign.
    Size(h, true);
    TvbkHybridCooler copy;
    copy.Assign(h);
    EXPECT_EQ(copy.DTNom(), 8.0);
    EXPECT_EQ(copy.SatEffNom(), h.SatEffNom());
    EXPECT_EQ(copy.TambMin(), h.TambMin());
    EXPECT_EQ(copy.VairNom(), h.VairNom());
    EXPECT_EQ(copy.TcNom(), 40.0);
    EXPECT_EQ(copy.WPumpNom(), h.WPumpNom());
}
