#include "CRefrigR114.h"

#include "CMartinHouFluidData.h"
#include "CMartinHouUKTransport.h"
#include "Zav.Base.CheckedMath.h"

#include <array>

// The coefficients of the transport correlations below are not known yet
// (NotDefValue); each operation answers NotDefValue until they are given.
namespace {

constexpr double NG = NotDefValue;

// Liquid viscosity, Pa s: exp(a/T + b)/1000 below 360 K, exp(cubic in T)/1000 from 360 K.
constexpr std::array<double, 2> MuLiqLow{NG, NG};
constexpr std::array<double, 4> MuLiqHigh{NG, NG, NG, NG};
// Dilute-gas viscosity sqrt(T)/(a/T - b/T^2 + c) uPa s; saturated vapour a cubic in T, mPa s.
constexpr std::array<double, 3> MuGas0{NG, NG, NG};
constexpr std::array<double, 4> MuGasSat{NG, NG, NG, NG};
// Liquid conductivity a - b (T - 273.15), W/(m K).
constexpr std::array<double, 2> CondLiq{NG, NG};
// Vapour conductivity at every pressure, in three ranges: below 408 K
// sqrt(T)/(a/T - b/T^2 + c/T^3 - d); from 408 K below 473 K sqrt(T)/(a/T + b/T^2 - c); from 473 K
// sqrt(T)/(d - (a/T - b/T^2 + c/T^3)).
constexpr std::array<double, 4> CondGasLow{NG, NG, NG, NG};
constexpr std::array<double, 3> CondGasMid{NG, NG, NG};
constexpr std::array<double, 4> CondGasHigh{NG, NG, NG, NG};

}  // namespace

TRefrigR114::TRefrigR114()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR114);
    StoreCoefficients(MartinHouUKCoefficientsR114);
}

std::string TRefrigR114::ClassRNumber()
{
    return MartinHouDataR114.RNumber;
}
std::string TRefrigR114::ClassFormula()
{
    return MartinHouDataR114.Formula;
}
std::string TRefrigR114::ClassChemicalName()
{
    return MartinHouDataR114.ChemicalName;
}
TCategorySet TRefrigR114::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR114.Category);
}

double TRefrigR114::MuGasTP(double T, double P)
{
    return MartinHouUKTransport::VapourViscosity(*this, MuGas0, MuGasSat, T, P, true);
}

double TRefrigR114::CondGasTP(double T, double)
{
    const double T2 = T * T, T3 = T2 * T;
    if (T < 408.0)
        return MartinHouUKTransport::VapourConductivityInverseCubic(CondGasLow, T);
    if (T < 473.0) {
        if (!MartinHouGiven(CondGasMid))
            return NotDefValue;
        const auto& C = CondGasMid;
        return Sqrt(T) / (C[0] / T + C[1] / T2 - C[2]);
    }
    if (!MartinHouGiven(CondGasHigh))
        return NotDefValue;
    const auto& C = CondGasHigh;
    return Sqrt(T) / (C[3] - (C[0] / T - C[1] / T2 + C[2] / T3));
}

double TRefrigR114::MuBubT(double T)
{
    if (T < 360.0)
        return MartinHouUKTransport::LiquidViscosityArrhenius(MuLiqLow, T);
    return MartinHouUKTransport::LiquidViscosityExpPoly(MuLiqHigh, T);
}

double TRefrigR114::CondBubT(double T)
{
    return MartinHouUKTransport::LiquidConductivity(CondLiq, T);
}
