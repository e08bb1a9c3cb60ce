#include "CRefrigR22.h"

#include "CMartinHouFluidData.h"
#include "Zav.Base.CheckedMath.h"

TRefrigR22::TRefrigR22()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR22);
    StoreCoefficients(MartinHouUKCoefficientsR22);
}

std::string TRefrigR22::ClassRNumber()
{
    return MartinHouDataR22.RNumber;
}
std::string TRefrigR22::ClassFormula()
{
    return MartinHouDataR22.Formula;
}
std::string TRefrigR22::ClassChemicalName()
{
    return MartinHouDataR22.ChemicalName;
}
TCategorySet TRefrigR22::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR22.Category);
}

// Vapour viscosity: dilute gas sqrt(T) / (239.551/T - 7605.74/T^2 + 0.61943)
// uPa s, saturated vapour a cubic in T; interpolated in ln P.
double TRefrigR22::MuGasTP(double T, double P)
{
    const double Mu0 = Sqrt(T) / (239.551 / T - 7605.74 / (T * T) + 0.61943) * 1e-6;
    if (T >= FTCK)
        return Mu0;
    const double Ps = PDewT(T);
    const double MuS = (0.000420115 * T - 1.5084e-06 * T * T + 2.02506e-09 * T * T * T - 0.031501) * 0.001;
    return SaturatedVapourValue(Mu0, MuS, P, Ps, true);
}

// Vapour conductivity: dilute gas and saturated vapour linear in T;
// interpolated linearly in P.
double TRefrigR22::CondGasTP(double T, double P)
{
    const double L0 = 6e-05 * T - 0.007;
    if (T >= FTCK)
        return L0;
    const double Ps = PDewT(T);
    const double LS = 6.2306e-05 * T - 0.007605;
    return SaturatedVapourValue(L0, LS, P, Ps, false);
}

// Liquid viscosity: exponential up to 310 K, a quadratic above.
double TRefrigR22::MuBubT(double T)
{
    if (T <= 310.0)
        return Exp(532.855 / T - 3.39554) / 1000.0;
    return (0.0124147 * T - 2.09286e-05 * T * T - 1.65108) / 1000.0;
}

double TRefrigR22::CondBubT(double T)
{
    return 0.1001 - 0.000495 * (T - 273.15);
}
