#include "CRefrigR12.h"

#include "CMartinHouFluidData.h"
#include "CMartinHouUKTransport.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The transport constants are fitted to the reference tables R12: saturation.csv, dilute_gas.csv
// (tools/classicfit/fit_martinhou.py transport; the vapour at 100000 Pa, or saturated where the
// dew pressure is lower, is the dilute gas).
namespace {

// Liquid viscosity, Pa s: exp(a/T + b)/1000 up to 340 K, a quadratic in T (mPa s) above.
constexpr std::array<double, 2> MuLiqLow{739.5395378, -4.147827664};
constexpr std::array<double, 3> MuLiqHigh{-0.6182001981, 0.005488728556, -9.763095301e-06};
// Dilute-gas viscosity sqrt(T)/(a/T - b/T^2 + c) uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{280.2500224, 8411.066966, 0.6170160262};
constexpr std::array<double, 4> MuGasSat{-0.06300662005, 0.0008080000319, -3.066274673e-06, 3.996218906e-09};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{0.076612817, 0.0003472808092};
// Vapour conductivity: dilute gas sqrt(T'')/(a/T'' + b/T''^2 + c) with T'' = 1.8 T; saturated
// vapour a quadratic in c = 1.8 T - 457.67.
constexpr std::array<double, 3> CondGas0{680802.4283, 139712363.3, 571.9411788};
constexpr std::array<double, 3> CondGasSat{0.007372361419, 3.288182657e-05, 1.361281178e-07};

}  // namespace

TRefrigR12::TRefrigR12()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR12);
    StoreCoefficients(MartinHouUKCoefficientsR12);
}

std::string TRefrigR12::ClassRNumber()
{
    return MartinHouDataR12.RNumber;
}
std::string TRefrigR12::ClassFormula()
{
    return MartinHouDataR12.Formula;
}
std::string TRefrigR12::ClassChemicalName()
{
    return MartinHouDataR12.ChemicalName;
}
TCategorySet TRefrigR12::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR12.Category);
}

double TRefrigR12::MuGasTP(double T, double P)
{
    return MartinHouUKTransport::VapourViscosity(*this, MuGas0, MuGasSat, T, P, false);
}

double TRefrigR12::CondGasTP(double T, double P)
{
    return MartinHouUKTransport::VapourConductivityRankine(*this, CondGas0, CondGasSat, T, P);
}

double TRefrigR12::MuBubT(double T)
{
    if (T <= 340.0)
        return MartinHouUKTransport::LiquidViscosityArrhenius(MuLiqLow, T);
    const double Mu = MartinHouPoly(MuLiqHigh, T);
    return IsNotDefValue(Mu) ? NotDefValue : Mu * 0.001;
}

double TRefrigR12::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}

// Near the critical point the fluid's vapour-pressure form cannot follow the slope of the reference
// tables: from 367 K up the Clapeyron latent heat departs from them by more than 1 % (up to a few per
// cent), so the latent heat, and with it the saturated-liquid enthalpy and entropy, are not given
// above 366.0 K (tools/classicfit/fit_martinhou.py).
double TRefrigR12::RT(double T)
{
    if (T > 366.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
