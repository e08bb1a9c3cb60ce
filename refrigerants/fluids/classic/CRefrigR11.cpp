#include "CRefrigR11.h"

#include "CMartinHouFluidData.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The coefficients of the transport correlations below are not known yet
// (NotDefValue); each operation answers NotDefValue until they are given.
namespace {

constexpr double NG = NotDefValue;

// Liquid viscosity, Pa s: exp(a/T + b)/1000 below 440 K, exp(c/T - d/T^2 + e)/1000 from 440 K.
constexpr std::array<double, 2> MuLiqLow{NG, NG};       // a, b
constexpr std::array<double, 3> MuLiqHigh{NG, NG, NG};  // c, d, e
// Dilute-gas viscosity sqrt(T)/(a/T - b/T^2 + c) uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{NG, NG, NG};
constexpr std::array<double, 4> MuGasSat{NG, NG, NG, NG};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{NG, NG};
// Vapour conductivity: dilute gas linear in c = 1.8 T - 457.67; saturated vapour linear in T below
// 425 K and a cubic in c from 425 K.
constexpr std::array<double, 2> CondGas0{NG, NG};
constexpr std::array<double, 2> CondGasSatLow{NG, NG};
constexpr std::array<double, 4> CondGasSatHigh{NG, NG, NG, NG};

}  // namespace

TRefrigR11::TRefrigR11()
{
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
    if (!MartinHouGiven(MuGas0))
        return NotDefValue;
    const double Mu0 = Sqrt(T) / (MuGas0[0] / T - MuGas0[1] / (T * T) + MuGas0[2]) * 1e-6;
    if (T >= FTCK)
        return Mu0;
    const double MuS = MartinHouPoly(MuGasSat, T);
    if (IsNotDefValue(MuS))
        return NotDefValue;
    return SaturatedVapourValue(Mu0, MuS * 0.001, P, PDewT(T), false);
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
    if (T < 440.0) {
        if (!MartinHouGiven(MuLiqLow))
            return NotDefValue;
        return Exp(MuLiqLow[0] / T + MuLiqLow[1]) / 1000.0;
    }
    if (!MartinHouGiven(MuLiqHigh))
        return NotDefValue;
    return Exp(MuLiqHigh[0] / T - MuLiqHigh[1] / (T * T) + MuLiqHigh[2]) / 1000.0;
}

double TRefrigR11::CondBubT(double T)
{
    if (!MartinHouGiven(CondLiq))
        return NotDefValue;
    return CondLiq[0] - CondLiq[1] * (T - 273.15);
}
