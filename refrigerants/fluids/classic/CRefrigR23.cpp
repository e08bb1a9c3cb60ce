#include "CRefrigR23.h"

#include "CMartinHouFluidData.h"
#include "Zav.Base.CheckedMath.h"

#include <cmath>

TRefrigR23::TRefrigR23()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR23);
    StoreCoefficients(MartinHouUKCoefficientsR23);
}

std::string TRefrigR23::ClassRNumber()
{
    return MartinHouDataR23.RNumber;
}
std::string TRefrigR23::ClassFormula()
{
    return MartinHouDataR23.Formula;
}
std::string TRefrigR23::ClassChemicalName()
{
    return MartinHouDataR23.ChemicalName;
}
TCategorySet TRefrigR23::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR23.Category);
}

// Vapour pressure y = A + B/T' + C log10 T' + D T' + E T'^2 + F T'^3 (T' in degR, psia).
double TRefrigR23::PDewT(double T)
{
    if (IsNotDefValue(RF) || !MartinHouGiven(SP))
        return NotDefValue;
    const double t = TPrime(T);
    const double y = SP[0] + SP[1] / t + SP[2] * Log10(t) + SP[3] * t + SP[4] * t * t + SP[5] * t * t * t;
    return Exp(y * 2.302585093) * PsiaToPa;
}

double TRefrigR23::DPDewDT(double T)
{
    const double P = PDewT(T);
    if (IsNotDefValue(P))
        return NotDefValue;
    const double t = TPrime(T);
    const double L = std::log(10.0);
    return P * L * (-SP[1] / (t * t) + SP[2] / (t * L) + SP[3] + 2.0 * SP[4] * t + 3.0 * SP[5] * t * t) * 1.8;
}

// No transport properties for this fluid.
double TRefrigR23::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR23::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR23::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR23::CondBubT(double)
{
    return NotDefValue;
}

// Near the critical point the fluid's vapour-pressure form cannot follow the slope of the reference
// tables: from 296.3 K up the Clapeyron latent heat departs from them by more than 1 % (up to a few per
// cent), so the latent heat, and with it the saturated-liquid enthalpy and entropy, are not given
// above 296.0 K (tools/classicfit/fit_martinhou.py).
double TRefrigR23::RT(double T)
{
    if (T > 296.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
