#include "CRefrigR500.h"

#include "CMartinHouFluidData.h"
#include "CMartinHouUKTransport.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The coefficients of the transport correlations below are not known yet
// (NotDefValue); each operation answers NotDefValue until they are given.
namespace {

constexpr double NG = NotDefValue;

// Liquid viscosity, Pa s: a cubic in T (mPa s) in three ranges, below 250 K, from 250 K below 325 K
// and from 325 K.
constexpr std::array<double, 4> MuLiqLow{NG, NG, NG, NG};
constexpr std::array<double, 4> MuLiqMid{NG, NG, NG, NG};
constexpr std::array<double, 4> MuLiqHigh{NG, NG, NG, NG};
// Dilute-gas viscosity a quadratic in T, uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{NG, NG, NG};
constexpr std::array<double, 4> MuGasSat{NG, NG, NG, NG};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{NG, NG};

}  // namespace

TRefrigR500::TRefrigR500()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR500);
    StoreCoefficients(MartinHouUKCoefficientsR500);
}

std::string TRefrigR500::ClassRNumber()
{
    return MartinHouDataR500.RNumber;
}
std::string TRefrigR500::ClassFormula()
{
    return MartinHouDataR500.Formula;
}
std::string TRefrigR500::ClassChemicalName()
{
    return MartinHouDataR500.ChemicalName;
}
TCategorySet TRefrigR500::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR500.Category);
}

double TRefrigR500::MuGasTP(double T, double P)
{
    const double Mu0 = MartinHouPoly(MuGas0, T);
    if (IsNotDefValue(Mu0))
        return NotDefValue;
    if (T >= FTCK)
        return Mu0 * 1e-6;
    const double MuS = MartinHouPoly(MuGasSat, T);
    if (IsNotDefValue(MuS))
        return NotDefValue;
    return SaturatedVapourValue(Mu0 * 1e-6, MuS * 0.001, P, PDewT(T), true);
}

// No vapour conductivity for this fluid.
double TRefrigR500::CondGasTP(double, double)
{
    return NotDefValue;
}

double TRefrigR500::MuBubT(double T)
{
    const auto& C = T < 250.0 ? MuLiqLow : (T < 325.0 ? MuLiqMid : MuLiqHigh);
    const double Mu = MartinHouPoly(C, T);
    return IsNotDefValue(Mu) ? NotDefValue : Mu / 1000.0;
}

double TRefrigR500::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}

// Near the critical point the fluid's vapour-pressure form cannot follow the slope of the reference
// tables: from 367 K up the Clapeyron latent heat departs from them by more than 1 % (up to a few per
// cent), so the latent heat, and with it the saturated-liquid enthalpy and entropy, are not given
// above 366.0 K (tools/classicfit/fit_martinhou.py).
double TRefrigR500::RT(double T)
{
    if (T > 366.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
