// Checked floating-point arithmetic.
//
// The calculation engine relies on floating-point faults (invalid operation,
// division by zero, overflow) being reported instead of silently turning into
// NaN or infinity. Every place that must fail on such a fault goes through
// these helpers; they throw EMathError and nothing else. Signals (SIGFPE) are
// never used for this.
#pragma once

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

// Returns X when it is finite; NaN raises an invalid operation, an infinity an
// overflow. The optional context names the operation in the message.
double CheckFinite(double X, const char* context = nullptr);

// A / B. B = 0 raises division by zero (0 / 0 an invalid operation); a
// quotient that overflows raises an overflow.
double Divide(double A, double B);

// Natural logarithm: X = 0 raises division by zero, X < 0 (or NaN) an
// invalid operation.
double Ln(double X);

// Square root: X < 0 (or NaN) raises an invalid operation.
double Sqrt(double X);

// e^X: a result that overflows raises an overflow; underflow gives 0.
double Exp(double X);

// X^Y computed as exp(Y * ln X), with no special case: defined for X > 0
// only. X = 0 raises division by zero and X < 0 an invalid operation,
// whatever Y is (also for integral Y and for Y = 0).
double Power(double X, double Y);

// ln X * 0.434294481903 (this twelve-digit factor); X <= 0 fails as in Power.
double Log10(double X);

// The floating-point status flags, as a safety net around foreign code: true
// when invalid operation, division by zero or overflow was flagged since the
// last ClearFloatFaults.
void ClearFloatFaults();
bool FloatFaultsRaised();
