#include "CRefrigRC318.h"

#include "CMartinHouFluidData.h"
#include "CMartinHouUKTransport.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The transport constants are fitted to the reference tables RC318: saturation.csv, dilute_gas.csv
// (tools/classicfit/fit_martinhou.py transport; the vapour at 100000 Pa, or saturated where the
// dew pressure is lower, is the dilute gas).
namespace {

// Liquid viscosity, Pa s: exp(a/T + b)/1000 below 310 K, exp(c/T - d/T^2 + e)/1000 from 310 K.
constexpr std::array<double, 2> MuLiqLow{1161.835496, -4.904131782};
constexpr std::array<double, 3> MuLiqHigh{18427.54637, 2796193.441, -31.60674971};
// Dilute-gas viscosity sqrt(T)/(a/T + b/T^2 + c) uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{135.9917578, 22309.22739, 0.8145007591};
constexpr std::array<double, 4> MuGasSat{-1.626014349, 0.01503449357, -4.611927644e-05, 4.73019374e-08};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{0.07080912042, 0.0002588075153};

}  // namespace

TRefrigRC318::TRefrigRC318()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataRC318);
    StoreCoefficients(MartinHouUKCoefficientsRC318);
}

std::string TRefrigRC318::ClassRNumber()
{
    return MartinHouDataRC318.RNumber;
}
std::string TRefrigRC318::ClassFormula()
{
    return MartinHouDataRC318.Formula;
}
std::string TRefrigRC318::ClassChemicalName()
{
    return MartinHouDataRC318.ChemicalName;
}
TCategorySet TRefrigRC318::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataRC318.Category);
}

double TRefrigRC318::MuGasTP(double T, double P)
{
    if (!MartinHouGiven(MuGas0))
        return NotDefValue;
    const double Mu0 = Sqrt(T) / (MuGas0[0] / T + MuGas0[1] / (T * T) + MuGas0[2]) * 1e-6;
    if (T >= FTCK)
        return Mu0;
    const double MuS = MartinHouPoly(MuGasSat, T);
    if (IsNotDefValue(MuS))
        return NotDefValue;
    return SaturatedVapourValue(Mu0, MuS * 0.001, P, PDewT(T), true);
}

// Vapour conductivity, a cubic in T at every pressure, W/(m K) (about 0.0125 at 300 K).
double TRefrigRC318::CondGasTP(double T, double)
{
    return -0.01135114 + 1.158167e-4 * T - 1.780429e-07 * T * T + 1.883028e-10 * T * T * T;
}

double TRefrigRC318::MuBubT(double T)
{
    if (T < 310.0)
        return MartinHouUKTransport::LiquidViscosityArrhenius(MuLiqLow, T);
    return MartinHouUKTransport::LiquidViscosityInverseQuadratic(MuLiqHigh, T);
}

double TRefrigRC318::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}

// Near the critical point the fluid's vapour-pressure form cannot follow the slope of the reference
// tables: from 385.8 K up the Clapeyron latent heat departs from them by more than 1 % (up to a few per
// cent), so the latent heat, and with it the saturated-liquid enthalpy and entropy, are not given
// above 385.5 K (tools/classicfit/fit_martinhou.py).
double TRefrigRC318::RT(double T)
{
    if (T > 385.5)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
