// Checked floating-point arithmetic.
//
// The calculation engine relies on floating-point faults (invalid operation,
// division by zero, overflow) being reported instead of silently turning into
// NaN or infinity. Every place that must fail on such a fault goes through
// these helpers; they throw EMathError and nothing else. Signals (SIGFPE) are
// never used for this.
#pragma once

#include <cmath>
#include <stdexcept>
#include <string>

enum class TMathErrorKind { InvalidOp, ZeroDivide, Overflow };

class EMathError : public std::runtime_error {
public:
    EMathError(TMathErrorKind kind, const std::string& message);
    TMathErrorKind Kind() const { return FKind; }

private:
    TMathErrorKind FKind;
};

// The fault paths of the helpers below: they check their operands in full
// and raise, or answer the value when there is no fault after all.
namespace CheckedMathFaults {
double CheckFinite(double X, const char* context);
double Divide(double A, double B);
double Ln(double X);
double Sqrt(double X);
double Exp(double X);
}  // namespace CheckedMathFaults

// The helpers are inline: the common case (a finite result of operands
// that need no check) costs one comparison beside the operation itself.
// Where there is a fault the operation raises no status flag that the
// fault path would not raise: a zero divisor, a non-positive logarithm or a
// negative square root is never evaluated, so a fault that a caller
// catches leaves the flags as they were.

// Returns X when it is finite; NaN raises an invalid operation, an infinity an
// overflow. The optional context names the operation in the message.
inline double CheckFinite(double X, const char* context = nullptr)
{
    if (std::isfinite(X)) [[likely]]
        return X;
    return CheckedMathFaults::CheckFinite(X, context);
}

// A / B. B = 0 raises division by zero (0 / 0 an invalid operation); a
// quotient that overflows raises an overflow.
inline double Divide(double A, double B)
{
    if (B != 0.0) [[likely]] {
        const double Q = A / B;
        if (std::isfinite(Q)) [[likely]]
            return Q;
    }
    return CheckedMathFaults::Divide(A, B);
}

// Natural logarithm: X = 0 raises division by zero, X < 0 (or NaN) an
// invalid operation.
inline double Ln(double X)
{
    if (X > 0.0) [[likely]] {
        const double R = std::log(X);
        if (std::isfinite(R)) [[likely]]
            return R;
    }
    return CheckedMathFaults::Ln(X);
}

// Square root: X < 0 (or NaN) raises an invalid operation.
inline double Sqrt(double X)
{
    if (X >= 0.0) [[likely]] {
        const double R = std::sqrt(X);
        if (std::isfinite(R)) [[likely]]
            return R;
    }
    return CheckedMathFaults::Sqrt(X);
}

// e^X: a result that overflows raises an overflow; underflow gives 0.
inline double Exp(double X)
{
    const double R = std::exp(X);
    if (std::isfinite(R)) [[likely]]
        return R;
    return CheckedMathFaults::Exp(X);
}

// X^Y from LnX = ln X, as Power computes it: several powers of one base
// share the one logarithm.
inline double PowerOfLn(double LnX, double Y)
{
    return Exp(CheckFinite(Y * LnX, "power"));
}

// X^Y computed as exp(Y * ln X), with no special case: defined for X > 0
// only. X = 0 raises division by zero and X < 0 an invalid operation,
// whatever Y is (also for integral Y and for Y = 0).
inline double Power(double X, double Y)
{
    return PowerOfLn(Ln(X), Y);
}

// ln X * 0.434294481903 (this twelve-digit factor); X <= 0 fails as in Power.
inline double Log10(double X)
{
    return Ln(X) * 0.434294481903;
}

// The floating-point status flags, as a safety net around foreign code: true
// when invalid operation, division by zero or overflow was flagged since the
// last ClearFloatFaults.
void ClearFloatFaults();
bool FloatFaultsRaised();

// The same for the arithmetic of double values alone. On x86-64 that is the
// SSE control and status register, read and cleared inline: the x87 status
// word that ClearFloatFaults and FloatFaultsRaised also read changes only
// with long double arithmetic, which code compiled for double (this
// program's and the C library's double functions) never does. Elsewhere
// these are ClearFloatFaults and FloatFaultsRaised.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
inline void ClearDoubleFloatFaults()
{
    constexpr unsigned FaultBits = 0x01u | 0x04u | 0x08u;  // invalid, division by zero, overflow
    unsigned Csr;
    __asm__ __volatile__("stmxcsr %0" : "=m"(Csr) : : "memory");
    if (Csr & FaultBits) {
        Csr &= ~FaultBits;
        __asm__ __volatile__("ldmxcsr %0" : : "m"(Csr) : "memory");
    }
}
inline bool DoubleFloatFaultsRaised()
{
    constexpr unsigned FaultBits = 0x01u | 0x04u | 0x08u;
    unsigned Csr;
    __asm__ __volatile__("stmxcsr %0" : "=m"(Csr) : : "memory");
    return (Csr & FaultBits) != 0;
}
#else
inline void ClearDoubleFloatFaults()
{
    ClearFloatFaults();
}
inline bool DoubleFloatFaultsRaised()
{
    return FloatFaultsRaised();
}
#endif
