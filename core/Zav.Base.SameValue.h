// Equality of two doubles within the default tolerance: the difference is
// at most max(1e-12 x the smaller absolute value, 1e-12).
#pragma once

#include <algorithm>
#include <cmath>

inline bool SameValue(double A, double B)
{
    const double epsilon = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
    if (A > B)
        return A - B <= epsilon;
    return B - A <= epsilon;
}

// Equality within an explicit absolute tolerance.
inline bool SameValue(double A, double B, double Epsilon)
{
    return std::fabs(A - B) <= Epsilon;
}
