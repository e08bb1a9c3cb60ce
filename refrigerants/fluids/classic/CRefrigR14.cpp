#include "CRefrigR14.h"

#include "CMartinHouFluidData.h"
#include "CMartinHouUKTransport.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The transport constants are fitted to the reference tables R14: saturation.csv, dilute_gas.csv
// (tools/classicfit/fit_martinhou.py transport; the vapour at 100000 Pa, or saturated where the
// dew pressure is lower, is the dilute gas).
namespace {

// Vapour viscosity: the dilute gas alone, sqrt(T)/(a/T - b/T^2 + c) uPa s, at every pressure.
constexpr std::array<double, 3> MuGas0{110.435197, 157.1042857, 0.6330211676};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{0.001601604549, 0.000730893176};
// Vapour conductivity: dilute gas linear and saturated vapour quadratic in c = 1.8 T - 457.67.
constexpr std::array<double, 2> CondGas0{0.01308437768, 4.017166222e-05};
constexpr std::array<double, 3> CondGasSat{0.02819500172, 0.0002126550096, 4.795739446e-07};

}  // namespace

TRefrigR14::TRefrigR14()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR14);
    StoreCoefficients(MartinHouUKCoefficientsR14);
}

std::string TRefrigR14::ClassRNumber()
{
    return MartinHouDataR14.RNumber;
}
std::string TRefrigR14::ClassFormula()
{
    return MartinHouDataR14.Formula;
}
std::string TRefrigR14::ClassChemicalName()
{
    return MartinHouDataR14.ChemicalName;
}
TCategorySet TRefrigR14::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR14.Category);
}

double TRefrigR14::MuGasTP(double T, double)
{
    return MartinHouUKTransport::DiluteGasViscosity(MuGas0, T);
}

double TRefrigR14::CondGasTP(double T, double P)
{
    const double c = 1.8 * T - 457.67;
    const double L0 = MartinHouPoly(CondGas0, c);
    if (T >= FTCK)
        return L0;
    return SaturatedVapourValue(L0, MartinHouPoly(CondGasSat, c), P, PDewT(T), false);
}

// No liquid viscosity for this fluid.
double TRefrigR14::MuBubT(double)
{
    return NotDefValue;
}

double TRefrigR14::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}

// Near the critical point the fluid's vapour-pressure form cannot follow the slope of the reference
// tables: from 224.8 K up the Clapeyron latent heat departs from them by more than 1 % (up to a few per
// cent), so the latent heat, and with it the saturated-liquid enthalpy and entropy, are not given
// above 224.5 K (tools/classicfit/fit_martinhou.py).
double TRefrigR14::RT(double T)
{
    if (T > 224.5)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
