#include "CRefrigR21.h"

#include "CMartinHouFluidData.h"
#include "CMartinHouUKTransport.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The coefficients of the transport correlations below are not known yet
// (NotDefValue); each operation answers NotDefValue until they are given.
namespace {

constexpr double NG = NotDefValue;

// Liquid viscosity, Pa s: exp(a/T + b)/1000 below 390 K, exp(cubic in T)/1000 from 390 K.
constexpr std::array<double, 2> MuLiqLow{NG, NG};
constexpr std::array<double, 4> MuLiqHigh{NG, NG, NG, NG};
// Dilute-gas viscosity sqrt(T)/(a/T - b/T^2 + c) uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{NG, NG, NG};
constexpr std::array<double, 4> MuGasSat{NG, NG, NG, NG};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{NG, NG};
// Vapour conductivity: dilute gas and saturated vapour linear in T.
constexpr std::array<double, 2> CondGas0{NG, NG};
constexpr std::array<double, 2> CondGasSat{NG, NG};

// The range of the fitted constants (see the class comment), K.
constexpr double TLow = 200.0, THigh = 313.15;

}  // namespace

TRefrigR21::TRefrigR21()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR21);
    StoreCoefficients(MartinHouUKCoefficientsR21);
    StoreRange(TLow, THigh);
}

std::string TRefrigR21::ClassRNumber()
{
    return MartinHouDataR21.RNumber;
}
std::string TRefrigR21::ClassFormula()
{
    return MartinHouDataR21.Formula;
}
std::string TRefrigR21::ClassChemicalName()
{
    return MartinHouDataR21.ChemicalName;
}
TCategorySet TRefrigR21::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR21.Category);
}

double TRefrigR21::MuGasTP(double T, double P)
{
    return MartinHouUKTransport::VapourViscosity(*this, MuGas0, MuGasSat, T, P, true);
}

double TRefrigR21::CondGasTP(double T, double P)
{
    const double L0 = MartinHouPoly(CondGas0, T);
    if (T >= FTCK)
        return L0;
    return SaturatedVapourValue(L0, MartinHouPoly(CondGasSat, T), P, PDewT(T), false);
}

// Saturated-liquid density quadratic in the temperature in degR, lb/ft3.
double TRefrigR21::VBubT(double T)
{
    if (!InRange(T))
        return NotDefValue;
    return MartinHouUKTransport::QuadraticLiquidVolume(RF, DL, TPrime(T));
}

double TRefrigR21::MuBubT(double T)
{
    if (T < 390.0)
        return MartinHouUKTransport::LiquidViscosityArrhenius(MuLiqLow, T);
    return MartinHouUKTransport::LiquidViscosityExpPoly(MuLiqHigh, T);
}

double TRefrigR21::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}
