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

namespace CheckedMathFaults {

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

}  // namespace CheckedMathFaults

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

// On x86-64 the status flags live in the SSE control and status register
// (every double operation) and in the x87 status word (long double and a few
// library routines). Reading and clearing them directly costs a few
// nanoseconds; the library's fenv routines save and reload the whole x87
// environment and cost about a hundred. The flag bits are the same in both
// registers: invalid 0x01, division by zero 0x04, overflow 0x08.
namespace {

constexpr unsigned FaultBits = 0x01u | 0x04u | 0x08u;

unsigned short ReadX87Status()
{
    unsigned short Sw;
    __asm__ __volatile__("fnstsw %0" : "=m"(Sw) : : "memory");
    return Sw;
}

}  // namespace

void ClearFloatFaults()
{
    ClearDoubleFloatFaults();
    if (ReadX87Status() & FaultBits)
        __asm__ __volatile__("fnclex" : : : "memory");
}

bool FloatFaultsRaised()
{
    const bool X87 = (ReadX87Status() & FaultBits) != 0;
    return DoubleFloatFaultsRaised() || X87;
}

#else

void ClearFloatFaults()
{
    std::feclearexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
}

bool FloatFaultsRaised()
{
    return std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
}

#endif
