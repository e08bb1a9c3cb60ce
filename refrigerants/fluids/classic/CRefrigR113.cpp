#include "CRefrigR113.h"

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
// Vapour conductivity sqrt(T)/(a/T - b/T^2 + c/T^3 - d), at every pressure.
constexpr std::array<double, 4> CondGas{NG, NG, NG, NG};

// The range of the fitted constants (see the class comment), K.
constexpr double TLow = 238.15, THigh = 388.15;

}  // namespace

TRefrigR113::TRefrigR113()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR113);
    StoreCoefficients(MartinHouUKCoefficientsR113);
    StoreRange(TLow, THigh);
}

std::string TRefrigR113::ClassRNumber()
{
    return MartinHouDataR113.RNumber;
}
std::string TRefrigR113::ClassFormula()
{
    return MartinHouDataR113.Formula;
}
std::string TRefrigR113::ClassChemicalName()
{
    return MartinHouDataR113.ChemicalName;
}
TCategorySet TRefrigR113::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR113.Category);
}

double TRefrigR113::MuGasTP(double T, double P)
{
    return MartinHouUKTransport::VapourViscosity(*this, MuGas0, MuGasSat, T, P, true);
}

double TRefrigR113::CondGasTP(double T, double)
{
    return MartinHouUKTransport::VapourConductivityInverseCubic(CondGas, T);
}

// Saturated-liquid density quadratic in the temperature in degR, lb/ft3.
double TRefrigR113::VBubT(double T)
{
    if (!InRange(T))
        return NotDefValue;
    return MartinHouUKTransport::QuadraticLiquidVolume(RF, DL, TPrime(T));
}

double TRefrigR113::MuBubT(double T)
{
    if (T < 390.0)
        return MartinHouUKTransport::LiquidViscosityArrhenius(MuLiqLow, T);
    return MartinHouUKTransport::LiquidViscosityExpPoly(MuLiqHigh, T);
}

double TRefrigR113::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}
