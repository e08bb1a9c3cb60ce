/*
 * Rates an evaporative condenser's capacity relative to its nominal point. QcFactor evaluates
 * QcFactorFit at both points and divides. QcFactorFit maps each temperature to -1..1, expands it
 * with Chebyshev, weighs the terms with P into a numerator and a denominator, and returns the
 * reciprocal of the scaled quotient. The functions keep no state, so calls may come in any order.
 */
#include "Zav.Condenser.QcFactor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr std::array<double, 27> P = {
    -0.4174483878137443,    2.4325463347507683,     -1.192616561962302,     -2.699430780345565,
    1.352814611786671,      0.9594612921110238,     -0.1398271618461617,    -1.0758549326849236,
    0.15848991687833872,    0.31375826214618757,    -0.013192011939260168,  -0.35084411007990646,
    0.01505027465287004,    0.0846302697716522,     -0.00027201947979187753, -0.09952337936461542,
    0.0002510574355169759,  0.019741842006993072,   0.00013944696566554237, -0.021878944074207825,
    -0.00010419905241805182, 0.002848034555732169,  -4.360720919847102e-05, -0.004008869780778841,
    9.434797613500971e-06,  6.169606062653533e-05,  6.124494152344543e-05,
};

constexpr double LnTcMid = 2.967447097809794;
constexpr double LnTcHalfSpan = 1.0215369487544805;

// Chebyshev polynomials of the first kind T0..T7 at v.
std::array<double, 8> Chebyshev(double v)
{
    std::array<double, 8> t{};
    t[0] = 1.0;
    t[1] = v;
    for (size_t i = 2; i < t.size(); ++i)
        t[i] = 2.0 * v * t[i - 1] - t[i - 2];
    return t;
}

}  // namespace

double QcFactorFit(double Tc, double Twb)
{
    // Below the fit's range the logarithm is taken of its lowest Tc (x = -1,
    // about 7 degC), so that Tc at or below 0 degC stays defined.
    const double TcMin = std::exp(LnTcMid - LnTcHalfSpan);
    const double x = std::clamp((std::log(std::max(Tc, TcMin)) - LnTcMid) / LnTcHalfSpan, -1.0, 1.0);
    // 0 to 32 degC maps to -1..1, so 24 gives 0.5.
    const double y = std::clamp((Twb - 16.0) / 16.0, -1.0, 1.0);
    const std::array<double, 8> X = Chebyshev(x);
    const std::array<double, 8> Y = Chebyshev(y);

    double N = P[0];
    double D = 1.0 + P[1] * X[1] + P[2] * Y[1];
    // Each pass uses four coefficients, P[3] to P[6] for k = 1 and P[23] to P[26] for k = 6. The
    // denominator runs one order ahead of the numerator, which is why Chebyshev supplies orders up
    // to 7.
    for (size_t k = 1; k <= 6; ++k) {
        N += P[4 * k - 1] * X[k] + P[4 * k] * Y[k];
        D += P[4 * k + 1] * X[k + 1] + P[4 * k + 2] * Y[k + 1];
    }
    if (D == 0.0)
        return 0.0;
    const double Z = N / D * 2.014 + 2.33;
    // Written as a negation so that a NaN gives 0 too.
    if (!(Z > 0.0))
        return 0.0;
    return 1.0 / Z;
}

double QcFactor(double Tc, double Twb, double TcNom, double TwbNom)
{
    const double nominal = QcFactorFit(TcNom, TwbNom);
    if (nominal == 0.0)
        return 0.0;
    return QcFactorFit(Tc, Twb) / nominal;
}
