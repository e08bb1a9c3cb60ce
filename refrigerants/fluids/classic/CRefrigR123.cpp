#include "CRefrigR123.h"

#include "CMartinHouFluidData.h"
#include "CRefrigVapourBisection.h"
#include "Zav.Base.CheckedMath.h"

#include <cmath>

TRefrigR123::TRefrigR123()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR123);
    StoreCoefficients(MartinHouCoefficientsR123);
    // The source is in kPa and kJ, and its ideal-gas heat capacity is the
    // isochoric one.
    for (int i = 0; i < 4; ++i) {
        ScaleGiven(AP[i], 1000.0);
        ScaleGiven(BP[i], 1000.0);
        ScaleGiven(CP[i], 1000.0);
    }
    ScaleGiven(R, 1000.0);
    for (int i = 0; i < 7; ++i)
        ScaleGiven(CPg[i], 1000.0);
    if (!IsNotDefValue(CPg[0]))
        CPg[0] += RefrigGasConstant / FRMOL;
}

std::string TRefrigR123::ClassRNumber()
{
    return MartinHouDataR123.RNumber;
}
std::string TRefrigR123::ClassFormula()
{
    return MartinHouDataR123.Formula;
}
std::string TRefrigR123::ClassChemicalName()
{
    return MartinHouDataR123.ChemicalName;
}
TCategorySet TRefrigR123::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR123.Category);
}

double TRefrigR123::PDewT(double T)
{
    return Exp(-5711753.437734449 / T + 17.92522 * Ln(T) - 0.20420199587006535 * T +
               461.7861 * (1666.667 - T) / T * Ln(1666.667 - T) + 3820.7554301130895);
}

double TRefrigR123::DPDewDT(double T)
{
    return (PDewT(T + 1e-5) - PDewT(T - 1e-5)) / 2e-5;
}

double TRefrigR123::VBubT(double T)
{
    const double u = Power(1.0 - T / FTCK, 1.0 / 3.0);
    const double rho = 464.3358 + u * (1625.985 + u * (-1333.543 + u * (1986.142 + u * -717.243)));
    return Divide(1.0, rho);
}

// No transport properties for this fluid.
double TRefrigR123::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR123::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR123::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR123::CondBubT(double)
{
    return NotDefValue;
}

// The vapour volume of entropy S at T by bisection, within 50 halvings (xLiqGas and
// VGuess are not used).
double TRefrigR123::VTS(double T, double S, std::uint8_t, double)
{
    return VapourVolumeOfEntropy(*this, T, S, 50);
}
