/*
 * Evaluates transport and liquid-density correlations from coefficients the caller hands in. The
 * two pressure-dependent vapour functions work out a dilute-gas value and return it alone from the
 * critical temperature up; below that they hand it, with a saturated value and the dew pressure,
 * to TMartinHouUK::SaturatedVapourValue.
 */
#include "CMartinHouUKTransport.h"

#include "CMartinHou.h"
#include "CMartinHouUK.h"
#include "Zav.Base.CheckedMath.h"

namespace MartinHouUKTransport {

double DiluteGasViscosity(const std::array<double, 3>& C, double T)
{
    if (!MartinHouGiven(C))
        return NotDefValue;
    return Sqrt(T) / (C[0] / T - C[1] / (T * T) + C[2]) * 1e-6;
}

double VapourViscosity(TRefrigerant& Fluid, const std::array<double, 3>& Dilute,
                       const std::array<double, 4>& Saturated, double T, double P, bool InLnP)
{
    if (!MartinHouGiven(Dilute))
        return NotDefValue;
    const double Mu0 = DiluteGasViscosity(Dilute, T);
    // Leaving here keeps PDewT from being asked for a dew pressure above the critical point, where
    // there is none.
    if (T >= Fluid.TCK())
        return Mu0;
    const double MuS = MartinHouPoly(Saturated, T);
    if (IsNotDefValue(MuS))
        return NotDefValue;
    return TMartinHouUK::SaturatedVapourValue(Mu0, MuS * 0.001, P, Fluid.PDewT(T), InLnP);
}

double VapourConductivityRankine(TRefrigerant& Fluid, const std::array<double, 3>& Dilute,
                                 std::span<const double> Saturated, double T, double P)
{
    if (!MartinHouGiven(Dilute))
        return NotDefValue;
    const double T2 = 1.8 * T;
    // The second term is added here but subtracted in DiluteGasViscosity, so the two coefficient
    // triples follow different sign conventions.
    const double L0 = Sqrt(T2) / (Dilute[0] / T2 + Dilute[1] / (T2 * T2) + Dilute[2]);
    if (T >= Fluid.TCK())
        return L0;
    const double LS = MartinHouPoly(Saturated, 1.8 * T - 457.67);
    return TMartinHouUK::SaturatedVapourValue(L0, LS, P, Fluid.PDewT(T), false);
}

double VapourConductivityInverseCubic(const std::array<double, 4>& C, double T)
{
    if (!MartinHouGiven(C))
        return NotDefValue;
    const double T2 = T * T, T3 = T2 * T;
    return Sqrt(T) / (C[0] / T - C[1] / T2 + C[2] / T3 - C[3]);
}

double LiquidViscosityArrhenius(const std::array<double, 2>& C, double T)
{
    if (!MartinHouGiven(C))
        return NotDefValue;
    return Exp(C[0] / T + C[1]) / 1000.0;
}

double LiquidViscosityInverseQuadratic(const std::array<double, 3>& C, double T)
{
    if (!MartinHouGiven(C))
        return NotDefValue;
    return Exp(C[0] / T - C[1] / (T * T) + C[2]) / 1000.0;
}

double LiquidViscosityExpPoly(std::span<const double> C, double T)
{
    const double y = MartinHouPoly(C, T);
    // The test comes before Exp so that the NotDefValue marker is passed on and not run through
    // the exponential.
    return IsNotDefValue(y) ? NotDefValue : Exp(y) / 1000.0;
}

double LiquidConductivity(const std::array<double, 2>& C, double T)
{
    if (!MartinHouGiven(C))
        return NotDefValue;
    // C[0] is the value at 273.15 K; C = {0.1, 0.0004} at 293.15 K gives 0.1 - 0.008 = 0.092.
    return C[0] - C[1] * (T - 273.15);
}

double QuadraticLiquidVolume(double RF, const std::array<double, 7>& DL, double TPrime)
{
    // Only the first three of the seven density coefficients enter the formula, so only these are
    // tested.
    if (IsNotDefValue(RF) || !MartinHouGiven({DL[0], DL[1], DL[2]}))
        return NotDefValue;
    const double t = TPrime;
    const double rho = DL[0] + DL[1] * t + DL[2] * t * t;
    return Divide(1.0, rho * TMartinHouUK::LbFt3ToKgM3);
}

}  // namespace MartinHouUKTransport
