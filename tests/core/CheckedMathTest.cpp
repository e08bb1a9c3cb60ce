#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>

namespace {

struct FaultCase {
    const char* name;
    std::function<double()> call;
    TMathErrorKind kind;
};

TEST(CheckedMath, FaultsRaiseTheirKind)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const FaultCase cases[] = {
        {"1/0", [] { return Divide(1.0, 0.0); }, TMathErrorKind::ZeroDivide},
        {"-1/0", [] { return Divide(-1.0, 0.0); }, TMathErrorKind::ZeroDivide},
        {"0/0", [] { return Divide(0.0, 0.0); }, TMathErrorKind::InvalidOp},
        {"1e308/1e-308", [] { return Divide(1e308, 1e-308); }, TMathErrorKind::Overflow},
        {"nan/1", [nan] { return Divide(nan, 1.0); }, TMathErrorKind::InvalidOp},
        {"ln 0", [] { return Ln(0.0); }, TMathErrorKind::ZeroDivide},
        {"ln -1", [] { return Ln(-1.0); }, TMathErrorKind::InvalidOp},
        {"ln inf", [inf] { return Ln(inf); }, TMathErrorKind::Overflow},
        {"sqrt -1e-300", [] { return Sqrt(-1e-300); }, TMathErrorKind::InvalidOp},
        {"exp 710", [] { return Exp(710.0); }, TMathErrorKind::Overflow},
        {"power 0^2", [] { return Power(0.0, 2.0); }, TMathErrorKind::ZeroDivide},
        {"power 0^0", [] { return Power(0.0, 0.0); }, TMathErrorKind::ZeroDivide},
        {"power (-2)^2", [] { return Power(-2.0, 2.0); }, TMathErrorKind::InvalidOp},
        {"power (-2)^0", [] { return Power(-2.0, 0.0); }, TMathErrorKind::InvalidOp},
        {"power 10^400", [] { return Power(10.0, 400.0); }, TMathErrorKind::Overflow},
        {"log10 0", [] { return Log10(0.0); }, TMathErrorKind::ZeroDivide},
        {"log10 -5", [] { return Log10(-5.0); }, TMathErrorKind::InvalidOp},
        {"finite nan", [nan] { return CheckFinite(nan); }, TMathErrorKind::InvalidOp},
        {"finite -inf", [inf] { return CheckFinite(-inf); }, TMathErrorKind::Overflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            double r = c.call();
            ADD_FAILURE() << "no error, result " << r;
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Kind(), c.kind);
            EXPECT_NE(std::string(e.what()), "");
        }
    }
}

TEST(CheckedMath, ValidOperandsGiveTheUsualResults)
{
    EXPECT_DOUBLE_EQ(Divide(1.0, 4.0), 0.25);
    EXPECT_DOUBLE_EQ(Divide(0.0, -3.0), 0.0);
    EXPECT_DOUBLE_EQ(Ln(std::exp(2.5)), 2.5);
    EXPECT_DOUBLE_EQ(Sqrt(0.0), 0.0);
    EXPECT_DOUBLE_EQ(Sqrt(2.25), 1.5);
    EXPECT_EQ(Exp(-1000.0), 0.0);  // underflow is not a fault
    EXPECT_NEAR(Power(2.0, 3.0), 8.0, 1e-14);
    EXPECT_DOUBLE_EQ(Power(5.0, 0.0), 1.0);
    EXPECT_NEAR(Power(0.25, 0.5), 0.5, 1e-15);
    // The twelve-digit factor, not the exact 1/ln 10.
    EXPECT_DOUBLE_EQ(Log10(1000.0), std::log(1000.0) * 0.434294481903);
    EXPECT_NEAR(Log10(1000.0), 3.0, 1e-11);
    EXPECT_NE(Log10(1000.0), 3.0);
    EXPECT_DOUBLE_EQ(CheckFinite(-1.1e38), -1.1e38);
}

// A fault that a caller catches and handles must not leave a status flag
// behind: the refrigerant wrapper would take such a flag for a fault of the
// whole call. The checks come before the operation, so a zero divisor, a
// logarithm of zero or of a negative number and a negative square root
// raise without a flag. An overflow is computed before it is seen.
TEST(CheckedMath, CaughtFaultsLeaveNoStatusFlag)
{
    const std::function<double()> calls[] = {
        [] { return Divide(1.0, 0.0); }, [] { return Divide(0.0, 0.0); },  [] { return Divide(-3.0, -0.0); },
        [] { return Ln(0.0); },          [] { return Ln(-2.0); },          [] { return Sqrt(-1.0); },
        [] { return Power(0.0, 1.5); },  [] { return Power(-1.0, 2.0); }, [] { return Log10(-1.0); },
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        SCOPED_TRACE(i);
        ClearFloatFaults();
        EXPECT_THROW(calls[i](), EMathError);
        EXPECT_FALSE(FloatFaultsRaised());
    }
    ClearFloatFaults();
    EXPECT_THROW(Divide(1e300, 1e-300), EMathError);
    EXPECT_TRUE(FloatFaultsRaised());
    ClearFloatFaults();
}

TEST(CheckedMath, FloatFlagsSeeUncheckedFaults)
{
    ClearFloatFaults();
    EXPECT_FALSE(FloatFaultsRaised());
    volatile double zero = 0.0;
    volatile double r = 1.0 / zero;
    (void)r;
    EXPECT_TRUE(FloatFaultsRaised());
    ClearFloatFaults();
    EXPECT_FALSE(FloatFaultsRaised());
}

}  // namespace
