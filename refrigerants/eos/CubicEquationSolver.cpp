/*
 * Solves a cubic with real coefficients by shifting out the square term and applying Cardano's
 * formulas. The sign of the discriminant picks the trigonometric, double-root or single-root form,
 * and a last pass orders the three results. The leading coefficient must be nonzero, since the
 * first steps divide by it.
 */
#include "CubicEquationSolver.h"

#include <cmath>
#include <numbers>

namespace {

// Real cube root with the sign of the argument kept; the cube root of 0 is 0.
double RealCubeRoot(double Y)
{
    if (Y == 0.0)
        return 0.0;
    const double third = 0.3333333333333333;
    return Y > 0.0 ? PowerPos(Y, third) : -PowerPos(-Y, third);
}

}  // namespace

double PowerPos(double X, double Y)
{
    return std::exp(Y * std::log(X));
}

void SolveCubic(double A, double B, double C, double D, double& X1, double& X2, double& X3)
{
    // With x = t - shift the cubic becomes t^3 + 3qt + 2r = 0. For x^3 - 6x^2 + 11x - 6, q = -1/3,
    // r = 0 and shift = -2, so delta = -1/27 and the roots come out as 3, 2 and 1 before sorting.
    const double ba = B / A;
    const double q = (C / A - ba * ba / 3.0) / 3.0;
    const double r = (2.0 * ba * ba * ba / 27.0 - (B * C / (A * A)) / 3.0 + D / A) / 2.0;
    const double delta = r * r + q * q * q;
    const double shift = B / (3.0 * A);

    double roots[3];
    if (delta < 0.0) {
        // Three distinct real roots (q < 0 here, so -q^3 > 0).
        const double theta = std::fabs(r) <= 1e-6 ? std::numbers::pi / 2.0 : std::acos(-r / std::sqrt(-q * q * q));
        const double s = std::sqrt(-q);
        roots[0] = 2.0 * s * std::cos(theta / 3.0) - shift;
        roots[1] = -2.0 * s * std::cos(theta / 3.0 + std::numbers::pi / 3.0) - shift;
        roots[2] = -2.0 * s * std::cos(theta / 3.0 - std::numbers::pi / 3.0) - shift;
    } else if (std::fabs(delta) < 1e-10) {
        // A double root.
        const double u = std::fabs(r) <= 1e-6 ? 0.0 : RealCubeRoot(-r);
        roots[0] = 2.0 * u - shift;
        roots[1] = -u - shift;
        roots[2] = -u - shift;
    } else {
        // One real root.
        const double sd = std::sqrt(delta);
        const double x = RealCubeRoot(-r + sd) + RealCubeRoot(-r - sd) - shift;
        roots[0] = roots[1] = roots[2] = x;
    }

    // Starting from different indices keeps iMin and iMax apart when all roots are equal; iMid is
    // then 1.
    int iMin = 0;
    int iMax = 2;
    double lo = roots[0];
    double hi = roots[2];
    for (int i = 0; i < 3; ++i) {
        if (roots[i] < lo) {
            lo = roots[i];
            iMin = i;
        } else if (roots[i] > hi) {
            hi = roots[i];
            iMax = i;
        }
    }
    int iMid = 0;
    while (iMid == iMin || iMid == iMax)
        ++iMid;
    X1 = roots[iMin];
    X2 = roots[iMid];
    X3 = roots[iMax];
}
