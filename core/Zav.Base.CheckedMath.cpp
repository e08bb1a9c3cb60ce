#include "Zav.Base.CheckedMath.h"

#include <cfenv>
#include <cmath>

EMathError::EMathError(TMathErrorKind kind, const std::string& message) : std::runtime_error(message), FKind(kind) {}

namespace {

[[noreturn]] void Raise(TMathErrorKind kind, const char* what)
{
    switch (kind) {
    case TMathErrorKind::InvalidOp:
        throw EMathError(kind, std::string("Invalid floating point operation in ") + what);
    case TMathErrorKind::ZeroDivide:
        throw EMathError(kind, std::string("Floating point division by zero in ") + what);
    case TMathErrorKind::Overflow:
        break;
    }
    throw EMathError(TMathErrorKind::Overflow, std::string("Floating point overflow in ") + what);
}

}  // namespace

double CheckFinite(double X, const char* context)
{
    if (std::isnan(X))
        Raise(TMathErrorKind::InvalidOp, context ? context : "calculation");
    if (std::isinf(X))
        Raise(TMathErrorKind::Overflow, context ? context : "calculation");
    return X;
}

double Divide(double A, double B)
{
    if (std::isnan(A) || std::isnan(B))
        Raise(TMathErrorKind::InvalidOp, "division");
    if (B == 0.0)
        Raise(A == 0.0 ? TMathErrorKind::InvalidOp : TMathErrorKind::ZeroDivide, "division");
    return CheckFinite(A / B, "division");
}

double Ln(double X)
{
    if (std::isnan(X) || X < 0.0)
        Raise(TMathErrorKind::InvalidOp, "logarithm");
    if (X == 0.0)
        Raise(TMathErrorKind::ZeroDivide, "logarithm");
    return CheckFinite(std::log(X), "logarithm");
}

double Sqrt(double X)
{
    if (std::isnan(X) || X < 0.0)
        Raise(TMathErrorKind::InvalidOp, "square root");
    return CheckFinite(std::sqrt(X), "square root");
}

double Exp(double X)
{
    if (std::isnan(X))
        Raise(TMathErrorKind::InvalidOp, "exponential");
    return CheckFinite(std::exp(X), "exponential");
}

double Power(double X, double Y)
{
    double lnX = Ln(X);
    return Exp(CheckFinite(Y * lnX, "power"));
}

double Log10(double X)
{
    return Ln(X) * 0.434294481903;
}

void ClearFloatFaults()
{
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

bool FloatFaultsRaised()
{
    return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
}
