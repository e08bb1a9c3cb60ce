#include "CRefrigR113.h"

#include "CMartinHouFluidData.h"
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

}  // namespace

TRefrigR113::TRefrigR113()
{
    StoreFluidData(MartinHouDataR113);
    StoreCoefficients(MartinHouUKCoefficientsR113);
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
    if (!MartinHouGiven(MuGas0))
        return NotDefValue;
    const double Mu0 = Sqrt(T) / (MuGas0[0] / T - MuGas0[1] / (T * T) + MuGas0[2]) * 1e-6;
    if (T >= FTCK)
        return Mu0;
    const double MuS = MartinHouPoly(MuGasSat, T);
    if (IsNotDefValue(MuS))
        return NotDefValue;
    return SaturatedVapourValue(Mu0, MuS * 0.001, P, PDewT(T), true);
}

double TRefrigR113::CondGasTP(double T, double)
{
    if (!MartinHouGiven(CondGas))
        return NotDefValue;
    return Sqrt(T) / (CondGas[0] / T - CondGas[1] / (T * T) + CondGas[2] / (T * T * T) - CondGas[3]);
}

// Saturated-liquid density quadratic in the temperature in degR, lb/ft3.
double TRefrigR113::VBubT(double T)
{
    if (IsNotDefValue(RF) || !MartinHouGiven({DL[0], DL[1], DL[2]}))
        return NotDefValue;
    const double t = TPrime(T);
    const double rho = DL[0] + DL[1] * t + DL[2] * t * t;
    return Divide(1.0, rho * LbFt3ToKgM3);
}

double TRefrigR113::MuBubT(double T)
{
    if (T < 390.0) {
        if (!MartinHouGiven(MuLiqLow))
            return NotDefValue;
        return Exp(MuLiqLow[0] / T + MuLiqLow[1]) / 1000.0;
    }
    const double y = MartinHouPoly(MuLiqHigh, T);
    return IsNotDefValue(y) ? NotDefValue : Exp(y) / 1000.0;
}

double TRefrigR113::CondBubT(double T)
{
    if (!MartinHouGiven(CondLiq))
        return NotDefValue;
    return CondLiq[0] - CondLiq[1] * (T - 273.15);
}
