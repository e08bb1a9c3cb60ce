#include "CRefrigR508B.h"

#include "CMartinHouFluidData.h"
#include "CRefrigVapourBisection.h"
#include "Zav.Base.CheckedMath.h"

#include <array>
#include <cmath>

namespace {

// Pc exp((C0 + C1 tau + ... + C5 tau^5) / Tr), tau = 0.7847554 - Tr.
double R508BSaturationPressure(double T, double Tc, double Pc, const std::array<double, 6>& C)
{
    const double Tr = T / Tc;
    const double tau = 0.7847554 - Tr;
    const double y = C[0] + tau * (C[1] + tau * (C[2] + tau * (C[3] + tau * (C[4] + tau * C[5]))));
    return Pc * Exp(y / Tr);
}

constexpr std::array<double, 6> DewLine{-1.418424, -6.591629, -0.61203, -4.21582, -11.27539, -21.9375};
constexpr std::array<double, 6> BubbleLine{-1.41801, -6.5762, -0.27991, -1.45324, -0.06623, -2.91797};

}  // namespace

TRefrigR508B::TRefrigR508B()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR508B);
    StoreCoefficients(MartinHouCoefficientsR508B);
}

std::string TRefrigR508B::ClassRNumber()
{
    return MartinHouDataR508B.RNumber;
}
std::string TRefrigR508B::ClassFormula()
{
    return MartinHouDataR508B.Formula;
}
std::string TRefrigR508B::ClassChemicalName()
{
    return MartinHouDataR508B.ChemicalName;
}
TCategorySet TRefrigR508B::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR508B.Category);
}

double TRefrigR508B::PDewT(double T)
{
    return R508BSaturationPressure(T, FTCK, FPCK, DewLine);
}

double TRefrigR508B::PBubT(double T)
{
    return R508BSaturationPressure(T, FTCK, FPCK, BubbleLine);
}

// Not provided for this fluid.
double TRefrigR508B::DPDewDT(double)
{
    return NotDefValue;
}

double TRefrigR508B::VBubT(double T)
{
    const double u = Power(1.0 - T / FTCK, 1.0 / 3.0);
    return Divide(FVCK, 1.0 + u * (-0.1670326 + u * (7.885847 + u * (-9.550139 + u * 4.713835))));
}

double TRefrigR508B::HBubT(double T, double)
{
    const double z = Power(1.0 - T / FTCK, 1.0 / 3.0) - 0.5735279;
    const double h = 141.0669 + z * (-356.2656 + z * (-349.375 + z * (404.8125 + z * (2480.0 + z * 2840.0))));
    return h * 1000.0 + FH0;
}

double TRefrigR508B::RT(double T)
{
    const double Hv = HDewT(T, -1);
    const double Hl = HBubT(T, -1);
    if (IsNotDefValue(Hv) || IsNotDefValue(Hl))
        return NotDefValue;
    return Hv - Hl;
}

// No transport properties for this fluid.
double TRefrigR508B::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR508B::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR508B::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR508B::CondBubT(double)
{
    return NotDefValue;
}

// The vapour volume of entropy S at T by bisection, within 150 halvings (xLiqGas and
// VGuess are not used).
double TRefrigR508B::VTS(double T, double S, std::uint8_t, double)
{
    return VapourVolumeOfEntropy(*this, T, S, 150);
}
