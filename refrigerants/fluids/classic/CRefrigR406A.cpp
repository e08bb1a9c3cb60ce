#include "CRefrigR406A.h"

#include "CMartinHouFluidData.h"
#include "Zav.Base.CheckedMath.h"

TRefrigR406A::TRefrigR406A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR406A);
    StoreCoefficients(MartinHouCoefficientsR406A);
    // The source is in bar and kJ. The equation-of-state constants are fitted to the reference
    // tables R406A (single_phase.csv, saturation.csv, ideal_gas.csv), whose blend model rests on
    // estimated interaction parameters (see the class comment).
    for (int i = 0; i < 5; ++i)
        ScaleGiven(CPg[i], 1000.0);
    for (int i = 0; i < 4; ++i) {
        ScaleGiven(AP[i], 100000.0);
        ScaleGiven(BP[i], 100000.0);
        ScaleGiven(CP[i], 100000.0);
    }
    ScaleGiven(R, 100000.0);
}

std::string TRefrigR406A::ClassRNumber()
{
    return MartinHouDataR406A.RNumber;
}
std::string TRefrigR406A::ClassFormula()
{
    return MartinHouDataR406A.Formula;
}
std::string TRefrigR406A::ClassChemicalName()
{
    return MartinHouDataR406A.ChemicalName;
}
TCategorySet TRefrigR406A::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR406A.Category);
}

// Bubble and dew lines: Antoine equations in bar, inverted in closed form.
double TRefrigR406A::PBubT(double T)
{
    return Exp(9.559264 - 2096.669 / (T - 21.3515)) * 100000.0;
}

double TRefrigR406A::TBubP(double P, double)
{
    return 2096.669 / (9.559264 - Ln(P / 100000.0)) + 21.3515;
}

double TRefrigR406A::PDewT(double T)
{
    return Exp(9.931376 - 2261.115 / (T - 22.0412)) * 100000.0;
}

double TRefrigR406A::TDewP(double P, double)
{
    return 2261.115 / (9.931376 - Ln(P / 100000.0)) + 22.0412;
}

// Not provided for this fluid.
double TRefrigR406A::DPDewDT(double)
{
    return NotDefValue;
}

double TRefrigR406A::VBubT(double T)
{
    const double u = Power(1.0 - T / FTCK, 1.0 / 3.0);
    const double rhor =
        1.0 + u * (-0.2879257 + u * (6.979558 + u * (-4.247804 + u * (-2.08e-06 + u * 0.1151038))));
    return Divide(FVCK, rhor);
}

double TRefrigR406A::HBubT(double T, double)
{
    return Exp(10.38185 - 4008.492 / (T + 515.0599)) * 1000.0 + FH0;
}

double TRefrigR406A::SBubT(double T, double)
{
    return Exp(1.818092 - 702.0696 / (T + 113.0783)) * 1000.0 + FS0;
}

// Latent heat at constant pressure: the vapour at T and its dew pressure less
// the saturated liquid at the bubble temperature of that pressure.
double TRefrigR406A::RT(double T)
{
    const double Pd = PDewT(T);
    const double Hv = HTP(T, Pd, 1, -1);
    const double Hl = HBubT(TBubP(Pd, -1), -1);
    if (IsNotDefValue(Hv) || IsNotDefValue(Hl))
        return NotDefValue;
    return Hv - Hl;
}

// No transport properties for this fluid.
double TRefrigR406A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR406A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR406A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR406A::CondBubT(double)
{
    return NotDefValue;
}
