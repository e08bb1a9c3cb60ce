/*
 * Converts between doubles and 32-bit integers for pixel arithmetic and supplies the base-10
 * helpers of the plot. Both roundings and the pixel sum and difference end in ToInt32, which
 * either returns the value unchanged in size or raises. Integer division has its own tests,
 * because it never passes through a double.
 */
#include "vbkMath.h"

#include <cmath>
#include <limits>

namespace {

// The integer of an already integral double, refused when it does not fit.
std::int32_t ToInt32(double Integral, double X, const char* What)
{
    if (std::isnan(X)) {
        throw EMathError(TMathErrorKind::InvalidOp, std::string(What) + " of NaN");
    }
    // Both limits are exact as doubles, so the comparison needs no tolerance: 2147483647 passes
    // and 2147483648 raises.
    if (!(Integral >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
          Integral <= static_cast<double>(std::numeric_limits<std::int32_t>::max()))) {
        throw EMathError(TMathErrorKind::Overflow, std::string(What) + " beyond the 32-bit integers");
    }
    return static_cast<std::int32_t>(Integral);
}

}  // namespace

std::int32_t RoundHalfEven(double X)
{
    // nearbyint rounds in the default rounding mode, to nearest with ties to
    // even; the project never changes the mode.
    return ToInt32(std::nearbyint(X), X, "Round");
}

std::int32_t Trunc(double X)
{
    return ToInt32(std::trunc(X), X, "Trunc");
}

std::int32_t PixAdd(std::int32_t A, std::int32_t B)
{
    // The sum of two 32-bit integers is exact in a double, so ToInt32 sees the true result and not
    // a wrapped one.
    const double sum = static_cast<double>(A) + B;
    return ToInt32(sum, sum, "A pixel sum");
}

std::int32_t PixSub(std::int32_t A, std::int32_t B)
{
    const double difference = static_cast<double>(A) - B;
    return ToInt32(difference, difference, "A pixel difference");
}

std::int32_t Div(std::int32_t A, std::int32_t B)
{
    if (B == 0) {
        throw EMathError(TMathErrorKind::ZeroDivide, "Integer division by zero");
    }
    // The one quotient that does not fit: the result would be 2147483648, and the plain C++
    // division is undefined there.
    if (A == std::numeric_limits<std::int32_t>::min() && B == -1) {
        throw EMathError(TMathErrorKind::Overflow, "Integer division beyond the 32-bit integers");
    }
    return A / B;
}

namespace vbkMath {

namespace {
const double Ln10 = std::log(10.0);
}

double Log10(double X)
{
    return Ln(X) / Ln10;
}

double Power10(double X)
{
    return Exp(X * Ln10);
}

std::int32_t IntMax(std::int32_t A, std::int32_t B)
{
    return A > B ? A : B;
}

std::int32_t IntMin(std::int32_t A, std::int32_t B)
{
    return A < B ? A : B;
}

double FloatMin(double A, double B)
{
    return A < B ? A : B;
}

}  // namespace vbkMath
