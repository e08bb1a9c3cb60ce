#include "CRefrigR11.h"

#include "CMartinHouFluidData.h"
#include "CMartinHouUKTransport.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The transport constants are fitted to the reference tables R11: saturation.csv, dilute_gas.csv
// (tools/classicfit/fit_martinhou.py transport; the vapour at 100000 Pa, or saturated where the
// dew pressure is lower, is the dilute gas).
namespace {

// Liquid viscosity, Pa s: exp(a/T + b)/1000 below 440 K, exp(c/T - d/T^2 + e)/1000 from 440 K.
constexpr std::array<double, 2> MuLiqLow{970.6777621, -4.163556006};       // a, b
constexpr std::array<double, 3> MuLiqHigh{99465.59796, 21587177.41, -116.7863792};  // c, d, e
// Dilute-gas viscosity sqrt(T)/(a/T - b/T^2 + c) uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{406.0476794, 21228.16149, 0.5677848804};
constexpr std::array<double, 4> MuGasSat{-0.06356821693, 0.0006852917199, -2.172434571e-06, 2.358963147e-09};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{0.0942249017, 0.0002759851272};
// Vapour conductivity: dilute gas linear in c = 1.8 T - 457.67; saturated vapour linear in T below
// 425 K and a cubic in c from 425 K.
constexpr std::array<double, 2> CondGas0{0.006686200028, 2.281357167e-05};
constexpr std::array<double, 2> CondGasSatLow{-0.005034205754, 4.607179707e-05};
constexpr std::array<double, 4> CondGasSatHigh{-2.846628513, 0.02587526515, -7.812965568e-05, 7.888671685e-08};

}  // namespace

TRefrigR11::TRefrigR11()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR11);
    StoreCoefficients(MartinHouUKCoefficientsR11);
}

std::string TRefrigR11::ClassRNumber()
{
    return MartinHouDataR11.RNumber;
}
std::string TRefrigR11::ClassFormula()
{
    return MartinHouDataR11.Formula;
}
std::string TRefrigR11::ClassChemicalName()
{
    return MartinHouDataR11.ChemicalName;
}
TCategorySet TRefrigR11::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR11.Category);
}

double TRefrigR11::MuGasTP(double T, double P)
{
    return MartinHouUKTransport::VapourViscosity(*this, MuGas0, MuGasSat, T, P, false);
}

double TRefrigR11::CondGasTP(double T, double P)
{
    const double c = 1.8 * T - 457.67;
    const double L0 = MartinHouPoly(CondGas0, c);
    if (T >= FTCK)
        return L0;
    const double LS = T < 425.0 ? MartinHouPoly(CondGasSatLow, T) : MartinHouPoly(CondGasSatHigh, c);
    return SaturatedVapourValue(L0, LS, P, PDewT(T), false);
}

double TRefrigR11::MuBubT(double T)
{
    if (T < 440.0)
        return MartinHouUKTransport::LiquidViscosityArrhenius(MuLiqLow, T);
    return MartinHouUKTransport::LiquidViscosityInverseQuadratic(MuLiqHigh, T);
}

double TRefrigR11::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}

// Near the critical point the fluid's vapour-pressure form cannot follow the slope of the reference
// tables: from 466 K up the Clapeyron latent heat departs from them by more than 1 % (up to a few per
// cent), so the latent heat, and with it the saturated-liquid enthalpy and entropy, are not given
// above 465.0 K (tools/classicfit/fit_martinhou.py).
double TRefrigR11::RT(double T)
{
    if (T > 465.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
