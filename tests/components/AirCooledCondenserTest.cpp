/*
 * Checks the sizing and part-load results of the air-cooled condenser, dry cooler and free cooler
 * models against numbers worked out by hand. A test gives a model its design values, which fix the
 * two conductances UA_0 and UA_100, then calls a calculation and reads capacity and powers back
 * from the model. Those results belong to the latest call, so the expectations must stay right
 * behind the call they check.
 */
#include "Zav.Condenser.h"

#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class AirCooledCondenser : public ::testing::Test {
protected:
    void SetUp() override { InitStdValues(); }

    static TvbkAmb Ambient(double Tdry)
    {
        // For the temperatures used here all seven values differ, so a mixed-up field shows. The
        // leading 1.0 is far from Tdry: a model that worked with it instead of the dry-bulb would
        // miss the expected numbers.
        TvbkAmb amb{1.0, Tdry, Tdry - 6.0, 55.0, Tdry - 3.0, 7.0, 12.0};
        return amb;
    }
};

}  // namespace

TEST_F(AirCooledCondenser, ThePartLoadExample)
{
    TvbkAirCooledCondenser c;
    c.SetCondenserDesignValues(12.0, 4000.0, 12.0, 100000.0, 3000.0);
    EXPECT_NEAR(c.UA_100(), 8333.33, 0.01);
    EXPECT_NEAR(c.UA_0(), 333.33, 0.01);
    const TvbkAmb amb = Ambient(30.0);
    // The load needs 50000 / (40 - 30) = 5000 W/K. UA_0 is 4000 / 12 = 333.33 and UA_100 is 100000
    // / 12 = 8333.33, so the capacity is (5000 - 333.33) / 8000 = 0.58333.
    const TvbkAmb seen = c.CalcCondenser(40.0, 50000.0, amb, false);
    EXPECT_NEAR(c.Capacity(), 0.58333, 1e-5);
    EXPECT_NEAR(c.WFan(), 0.58333 * 3000.0, 0.03);
    EXPECT_EQ(c.WPump(), 0.0);
    EXPECT_EQ(c.mWater(), 0.0);
    // The returned ambient carries the air temperature the model worked with, here the dry-bulb;
    // the other fields come back as given.
    EXPECT_EQ(seen.TAmb, 30.0);
    EXPECT_EQ(seen.Tdry, amb.Tdry);
    EXPECT_EQ(seen.Twb, amb.Twb);
    EXPECT_EQ(seen.RH, amb.RH);
    EXPECT_EQ(seen.TDayMean, amb.TDayMean);
    EXPECT_EQ(seen.TSupply, amb.TSupply);
    EXPECT_EQ(seen.TReturn, amb.TReturn);
}

TEST_F(AirCooledCondenser, NaturalConvectionAndNoTemperatureDifference)
{
    TvbkAirCooledCondenser air;
    air.SetCondenserDesignValues(12.0, 4000.0, 12.0, 100000.0, 3000.0);
    air.CalcCondenser(40.0, 3000.0, Ambient(30.0), false);  // 300 W/K < UA_0
    EXPECT_EQ(air.Capacity(), 0.0);
    EXPECT_EQ(air.WFan(), 0.0);
    // Condensing at air temperature leaves no difference to divide the load by; the answer is 0,
    // not full capacity.
    air.CalcCondenser(30.0, 50000.0, Ambient(30.0), false);
    EXPECT_EQ(air.Capacity(), 0.0);

    TvbkDryCooler dry;
    dry.SetCondenserDesignValues(17.0, 4000.0, 17.0, 100000.0, 2550.0, 450.0);
    dry.CalcCondenser(40.0, 2000.0, Ambient(30.0), false);  // 200 W/K < UA_0
    EXPECT_EQ(dry.Capacity(), 0.0);
    EXPECT_EQ(dry.WFan(), 0.0);
    // A pump without speed control draws its nominal power even while the fans stand still.
    EXPECT_EQ(dry.WPump(), 450.0);
    dry.SetSpeedControlledPump(true);
    dry.CalcCondenser(40.0, 2000.0, Ambient(30.0), false);  // 200 W/K < UA_0
    EXPECT_EQ(dry.WPump(), 0.0);
}

TEST_F(AirCooledCondenser, FullCapacityRoundTripAndMonotoneLoad)
{
    for (bool speed : {false, true}) {
        TvbkDryCooler c;
        c.SetCondenserDesignValues(17.0, 4000.0, 17.0, 100000.0, 2550.0, 450.0);
        c.SetSpeedControlledFan(speed);
        const TvbkAmb amb = Ambient(25.0);
        // The capacity at 39 - 25 = 14 K is 100000 / 17 * 14 = 82353 W. The call also leaves the
        // full-load results in the model, with 3 % drive loss on a speed-controlled fan.
        const double full = c.QcCap100(39.0, amb);
        EXPECT_NEAR(full, 100000.0 / 17.0 * 14.0, 1e-6);
        EXPECT_EQ(c.Capacity(), 1.0);
        EXPECT_NEAR(c.WFan(), speed ? 1.03 * 2550.0 : 2550.0, 1e-9);
        c.CalcCondenser(39.0, full, amb, false);
        EXPECT_NEAR(c.Capacity(), 1.0, 1e-12);
        // Starts below the range of capacities so that the first step, with no load, passes the
        // comparison.
        double last = -1.0;
        for (double q = 0.0; q <= full * 1.2; q += full / 10.0) {
            c.CalcCondenser(39.0, q, amb, false);
            EXPECT_GE(c.Capacity(), last);
            EXPECT_LE(c.Capacity(), 1.0);
            last = c.Capacity();
        }
        // The last argument lifts the limit of 1 that held for the same overload in the loop.
        c.CalcCondenser(39.0, full * 1.2, amb, true);
        EXPECT_GT(c.Capacity(), 1.0);
    }
}

TEST_F(AirCooledCondenser, TcGuessAndUninitialisedModels)
{
    TvbkAirCooledCondenser c;
    c.SetCondenserDesignValues(12.0, 4000.0, 12.0, 100000.0, 3000.0);
    // Without a load the guess is air plus nominal difference, 20 + 12 = 32. Half the nominal load
    // gives 20 + 50000 / 8333.33 = 26.
    EXPECT_EQ(c.TcGuess(0.0, Ambient(20.0), -1e100), 32.0);
    EXPECT_NEAR(c.TcGuess(50000.0, Ambient(20.0), -10.0), 26.0, 1e-12);

    // A DT_0 of zero or less leaves both conductances at 0, and the model then answers full
    // capacity and full fan power.
    for (double DT_0 : {0.0, -1.0}) {
        TvbkAirCooledCondenser u;
        u.SetCondenserDesignValues(DT_0, 4000.0, 12.0, 100000.0, 3000.0);
        EXPECT_EQ(u.UA_0(), 0.0);
        EXPECT_EQ(u.UA_100(), 0.0);
        u.CalcCondenser(40.0, 50000.0, Ambient(30.0), false);
        EXPECT_EQ(u.Capacity(), 1.0);
        EXPECT_EQ(u.WFan(), 3000.0);
        EXPECT_EQ(u.TcGuess(50000.0, Ambient(20.0), -1e100), 32.0);
    }
    // An initialised model keeps its constants when given a bad difference.
    c.SetCondenserDesignValues(12.0, 4000.0, -5.0, 50000.0, 3000.0);
    EXPECT_NEAR(c.UA_100(), 8333.33, 0.01);
}

// At 100000 W, Qc_0 is 4 % of the load. Total power is 3 %, or 2 % for the gas cooler; the dry
// cooler splits its 3 % into 2550 W for fans and 450 W for the pump.
TEST_F(AirCooledCondenser, StandardSizing)
{
    struct Case {
        const char* Name;
        TvbkCondenserType Type;
        bool Trans;
        double DT, Qc_0, WFan, WPump;
    };
    const Case cases[] = {
        {"air-cooled", ctAirCooled, false, 12.0, 4000.0, 3000.0, 0.0},
        {"air-cooled gas cooler", ctAirCooled, true, 8.0, 4000.0, 2000.0, 0.0},
        {"dry cooler", ctDryCooler, false, 17.0, 4000.0, 2550.0, 450.0},
    };
    for (const Case& c : cases) {
        TvbkCondenser facade;
        facade.SetCondenserType(c.Type);
        facade.StandardCondenser(100000.0, 40.0, 70.0, 38.0, c.Trans, c.Trans);
        // A dry cooler is also an air-cooled condenser, so one cast serves all cases; a model of
        // another family would throw here.
        const auto& m = dynamic_cast<const TvbkAirCooledCondenser&>(facade.Condenser());
        EXPECT_EQ(m.DT_0(), c.DT) << c.Name;
        EXPECT_EQ(m.DTNom(), c.DT) << c.Name;
        EXPECT_DOUBLE_EQ(m.Qc_0(), c.Qc_0) << c.Name;
        EXPECT_DOUBLE_EQ(m.WFanNom(), c.WFan) << c.Name;
        EXPECT_DOUBLE_EQ(m.WPumpNom(), c.WPump) << c.Name;
        EXPECT_EQ(m.QNom(), 100000.0) << c.Name;
        EXPECT_NEAR(m.UA_100(), 100000.0 / c.DT, 1e-9) << c.Name;
    }
    TvbkFreeCooler free;
    free.StandardCondenser(100000.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(free.DTNom(), 10.0);
    EXPECT_EQ(free.DT_0(), 10.0);
    EXPECT_DOUBLE_EQ(free.Qc_0(), 4000.0);
    EXPECT_DOUBLE_EQ(free.WPumpNom(), 450.0);
    EXPECT_DOUBLE_EQ(free.WFanNom(), 2550.0);
    EXPECT_TRUE(free.HasPump());

    // The air-cooled sizing leaves a pump power alone.
    TvbkAirCooledCondenser air;
    air.SetWPumpNom(77.0);
    air.StandardCondenser(100000.0, 40.0, 70.0, 38.0);
    EXPECT_EQ(air.WPumpNom(), 77.0);
}
