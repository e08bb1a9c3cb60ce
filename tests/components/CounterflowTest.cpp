#include "Zav.HeatExchanger.Counterflow.h"

#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Counterflow, EffectivenessGuard)
{
    EXPECT_EQ(GuardedEffectiveness(0.5), 0.5);
    EXPECT_EQ(GuardedEffectiveness(0.99998), 0.99998);
    EXPECT_DOUBLE_EQ(GuardedEffectiveness(1.0), 0.99);
    EXPECT_DOUBLE_EQ(GuardedEffectiveness(1.0 - 5e-6), 1.0 - 0.1 / std::pow(10.0, 1.0 - 5e-6));
    EXPECT_DOUBLE_EQ(GuardedEffectiveness(2.0), 0.999);
    EXPECT_DOUBLE_EQ(GuardedEffectiveness(1e300), 1.0 - 1e-15);
    // Above 1 the guarded value keeps growing with the effectiveness.
    EXPECT_LT(GuardedEffectiveness(1.5), GuardedEffectiveness(3.0));
}

TEST(Counterflow, UAOfOneZone)
{
    // Cr = 0: -Cmin ln(1 - eps).
    EXPECT_NEAR(CounterflowUA(500.0, 100.0, 0.0, 10.0), -100.0 * std::log(0.5), 1e-12);
    // General Cr, and the NTU relation it inverts.
    const double UA = CounterflowUA(600.0, 100.0, 0.4, 10.0);
    const double ntu = UA / 100.0;
    const double eps = (1.0 - std::exp(-ntu * 0.6)) / (1.0 - 0.4 * std::exp(-ntu * 0.6));
    EXPECT_NEAR(eps, 0.6, 1e-12);
    // Cr = 1: the finite limit Cmin eps / (1 - eps), approached from both sides.
    EXPECT_DOUBLE_EQ(CounterflowUA(600.0, 100.0, 1.0, 10.0), 100.0 * 0.6 / 0.4);
    EXPECT_NEAR(CounterflowUA(600.0, 100.0, 1.0 - 1e-9, 10.0), 150.0, 1e-6);
    EXPECT_NEAR(CounterflowUA(600.0, 100.0, 1.0 + 1e-9, 10.0), 150.0, 1e-6);
    // An effectiveness of 1 is 0.99.
    EXPECT_NEAR(CounterflowUA(1000.0, 100.0, 0.0, 10.0), -100.0 * std::log(0.01), 1e-9);
    // No divisor: infeasible with a duty, no UA without one.
    EXPECT_NEAR(CounterflowUA(1000.0, 100.0, 0.0, 0.0), -100.0 * std::log1p(-GuardedEffectiveness(1e300)), 1e-9);
    EXPECT_EQ(CounterflowUA(0.0, 100.0, 0.5, 0.0), 0.0);
    EXPECT_EQ(CounterflowUA(1000.0, 0.0, 0.5, 10.0), 0.0);
    // Cr > 1 with an effectiveness the rates cannot reach.
    EXPECT_THROW(CounterflowUA(800.0, 100.0, 2.0, 10.0), EMathError);
}

TEST(Counterflow, CapacityFraction)
{
    EXPECT_EQ(CapacityFraction(50.0, 200.0), 0.25);
    EXPECT_EQ(CapacityFraction(50.0, 0.0), 1.0);
    EXPECT_EQ(CapacityFraction(0.0, 0.0), 0.0);
    EXPECT_EQ(CapacityFraction(-3.0, 0.0), 0.0);
}
