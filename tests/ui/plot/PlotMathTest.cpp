/*
 * Checks rounding, truncating and dividing to 32-bit integers, then the base-ten logarithm and
 * power, against tables of fixed values. The first test covers results that fit, the second the
 * inputs that must raise EMathError, and the third both kinds for the logarithm pair. The tests
 * share no state and can run in any order.
 */
#include "vbkMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(PlotMath, RoundHalfEvenTruncAndDivFollowThePixelRules)
{
    struct Case {
        double X;
        std::int32_t Round, Trunc;
    };
    const Case cases[] = {
        {2.5, 2, 2},   {3.5, 4, 3},     {-2.5, -2, -2}, {-3.5, -4, -3},  {10.5, 10, 10},
        {13.5, 14, 13}, {37.8, 38, 37}, {-0.4, 0, 0},   {2147483647.0, 2147483647, 2147483647},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.X), c.Round) << c.X;
        EXPECT_EQ(Trunc(c.X), c.Trunc) << c.X;
    }
    // Division drops the fraction toward zero: -7 / 2 is -3.5 and gives -3, where a floor would
    // give -4.
    EXPECT_EQ(Div(7, 2), 3);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Div(7, -2), -3);
    EXPECT_EQ(Div(-1, 2), 0);
}

TEST(PlotMath, RoundingNaNOrBeyond32BitsAndDividingByZeroRaise)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double x : {nan, inf, -inf, 2147483647.5 + 1.0, -2147483649.0, 1e300}) {
        EXPECT_THROW(RoundHalfEven(x), EMathError) << x;
        EXPECT_THROW(Trunc(x), EMathError) << x;
    }
    try {
        RoundHalfEven(nan);
    } catch (const EMathError& e) {
        EXPECT_EQ(e.Kind(), TMathErrorKind::InvalidOp);
    }
    // Trunc keeps a number that rounding would push past the limit.
    EXPECT_EQ(Trunc(2147483647.9), 2147483647);
    // Exactly halfway, so it goes to the even neighbour 2147483648, one more than 32 bits can
    // hold.
    EXPECT_THROW(RoundHalfEven(2147483647.5), EMathError);
    EXPECT_THROW(Div(1, 0), EMathError);
    EXPECT_THROW(Div(std::numeric_limits<std::int32_t>::min(), -1), EMathError);
}

TEST(PlotMath, Log10AndPower10AreTheNaturalLogarithmAndExponentialInBaseTen)
{
    for (double x : {1e-300, 0.001, 0.5, 1.0, 2.0, 10.0, 350.0, 1e16, 1e300}) {
        // Equality to the last bit pins the formula itself; std::log10 may differ in the last
        // digits, hence the tolerance below.
        EXPECT_EQ(vbkMath::Log10(x), std::log(x) / std::log(10.0)) << x;
        EXPECT_NEAR(vbkMath::Log10(x), std::log10(x), 1e-14 * std::max(1.0, std::fabs(std::log10(x))));
    }
    for (double x : {-300.0, -2.5, -1.0, 0.0, 0.30103, 1.0, 3.0, 300.0}) {
        EXPECT_EQ(vbkMath::Power10(x), std::exp(x * std::log(10.0))) << x;
        EXPECT_NEAR(vbkMath::Power10(x) / std::pow(10.0, x), 1.0, 1e-13) << x;
        EXPECT_NEAR(vbkMath::Log10(vbkMath::Power10(x)), x, 1e-12) << x;
    }
    EXPECT_THROW(vbkMath::Log10(0.0), EMathError);
    EXPECT_THROW(vbkMath::Log10(-1.0), EMathError);
    EXPECT_THROW(vbkMath::Power10(400.0), EMathError);
    EXPECT_EQ(vbkMath::IntMax(-3, 2), 2);
    EXPECT_EQ(vbkMath::IntMin(-3, 2), -3);
    EXPECT_EQ(vbkMath::FloatMin(-0.5, 0.25), -0.5);
}
