#include "CRefrigR13.h"

#include "CMartinHouFluidData.h"
#include "CMartinHouUKTransport.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The transport constants are fitted to the reference tables R13: saturation.csv, dilute_gas.csv
// (tools/classicfit/fit_martinhou.py transport; the vapour at 100000 Pa, or saturated where the
// dew pressure is lower, is the dilute gas).
namespace {

// Liquid viscosity, Pa s: exp(a/T + b)/1000 below 270 K, exp(quadratic in T)/1000 from 270 K.
constexpr std::array<double, 2> MuLiqLow{609.8479148, -4.39668043};
constexpr std::array<double, 3> MuLiqHigh{-33.1812841, 0.2385452501, -0.000459879692};
// Dilute-gas viscosity sqrt(T)/(a/T - b/T^2 + c) uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{152.6215895, -524.3216948, 0.6864011804};
constexpr std::array<double, 4> MuGasSat{-0.08276645251, 0.00127335314, -5.983416182e-06, 9.643593985e-09};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{0.0520016098, 0.0004619842273};
// Vapour conductivity: dilute gas sqrt(T'')/(a/T'' + b/T''^2 + c) with T'' = 1.8 T; saturated
// vapour linear in c = 1.8 T - 457.67.
constexpr std::array<double, 3> CondGas0{732739.4579, 86004816.54, 217.2760701};
constexpr std::array<double, 2> CondGasSat{0.01172292896, 4.851671671e-05};

}  // namespace

TRefrigR13::TRefrigR13()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR13);
    StoreCoefficients(MartinHouUKCoefficientsR13);
}

std::string TRefrigR13::ClassRNumber()
{
    return MartinHouDataR13.RNumber;
}
std::string TRefrigR13::ClassFormula()
{
    return MartinHouDataR13.Formula;
}
std::string TRefrigR13::ClassChemicalName()
{
    return MartinHouDataR13.ChemicalName;
}
TCategorySet TRefrigR13::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR13.Category);
}

double TRefrigR13::MuGasTP(double T, double P)
{
    return MartinHouUKTransport::VapourViscosity(*this, MuGas0, MuGasSat, T, P, true);
}

double TRefrigR13::CondGasTP(double T, double P)
{
    return MartinHouUKTransport::VapourConductivityRankine(*this, CondGas0, CondGasSat, T, P);
}

double TRefrigR13::MuBubT(double T)
{
    if (T < 270.0)
        return MartinHouUKTransport::LiquidViscosityArrhenius(MuLiqLow, T);
    return MartinHouUKTransport::LiquidViscosityExpPoly(MuLiqHigh, T);
}

double TRefrigR13::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}
