// Comparisons of doubles with a tolerance. The default tolerance of two
// values is max(1e-12 x the smaller absolute value, 1e-12), of one value
// 1e-12; an explicit tolerance of 0 means the default.
#pragma once

#include <algorithm>
#include <cmath>

inline double SameValueDefaultEpsilon(double A, double B)
{
    return std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
}

// Equality within the default tolerance.
inline bool SameValue(double A, double B)
{
    const double epsilon = SameValueDefaultEpsilon(A, B);
    if (A > B)
        return A - B <= epsilon;
    return B - A <= epsilon;
}

// Equality within an absolute tolerance: |A - B| <= Epsilon.
inline bool SameValue(double A, double B, double Epsilon)
{
    if (Epsilon == 0.0)
        return SameValue(A, B);
    return std::fabs(A - B) <= Epsilon;
}

// |A| <= Epsilon (1e-12 for an Epsilon of 0).
inline bool IsZero(double A, double Epsilon = 0.0)
{
    if (Epsilon == 0.0)
        Epsilon = 1e-12;
    return std::fabs(A) <= Epsilon;
}

// 0 when A and B are the same within Epsilon, -1 when A is smaller, 1 when
// it is larger.
inline int CompareValue(double A, double B, double Epsilon = 0.0)
{
    if (Epsilon == 0.0)
        Epsilon = SameValueDefaultEpsilon(A, B);
    if (std::fabs(A - B) <= Epsilon)
        return 0;
    return A < B ? -1 : 1;
}
