#include "CRefrigR13.h"

#include "CMartinHouFluidData.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The coefficients of the transport correlations below are not known yet
// (NotDefValue); each operation answers NotDefValue until they are given.
namespace {

constexpr double NG = NotDefValue;

// Liquid viscosity, Pa s: exp(a/T + b)/1000 below 270 K, exp(quadratic in T)/1000 from 270 K.
constexpr std::array<double, 2> MuLiqLow{NG, NG};
constexpr std::array<double, 3> MuLiqHigh{NG, NG, NG};
// Dilute-gas viscosity sqrt(T)/(a/T - b/T^2 + c) uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{NG, NG, NG};
constexpr std::array<double, 4> MuGasSat{NG, NG, NG, NG};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{NG, NG};
// Vapour conductivity: dilute gas sqrt(T'')/(a/T'' + b/T''^2 + c) with T'' = 1.8 T; saturated
// vapour linear in c = 1.8 T - 457.67.
constexpr std::array<double, 3> CondGas0{NG, NG, NG};
constexpr std::array<double, 2> CondGasSat{NG, NG};

}  // namespace

TRefrigR13::TRefrigR13()
{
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

double TRefrigR13::CondGasTP(double T, double P)
{
    if (!MartinHouGiven(CondGas0))
        return NotDefValue;
    const double T2 = 1.8 * T;
    const double L0 = Sqrt(T2) / (CondGas0[0] / T2 + CondGas0[1] / (T2 * T2) + CondGas0[2]);
    if (T >= FTCK)
        return L0;
    const double LS = MartinHouPoly(CondGasSat, 1.8 * T - 457.67);
    return SaturatedVapourValue(L0, LS, P, PDewT(T), false);
}

double TRefrigR13::MuBubT(double T)
{
    if (T < 270.0) {
        if (!MartinHouGiven(MuLiqLow))
            return NotDefValue;
        return Exp(MuLiqLow[0] / T + MuLiqLow[1]) / 1000.0;
    }
    const double y = MartinHouPoly(MuLiqHigh, T);
    return IsNotDefValue(y) ? NotDefValue : Exp(y) / 1000.0;
}

double TRefrigR13::CondBubT(double T)
{
    if (!MartinHouGiven(CondLiq))
        return NotDefValue;
    return CondLiq[0] - CondLiq[1] * (T - 273.15);
}
