#include "CRefrigR410A.h"

#include "CMartinHouFluidData.h"
#include "Zav.Base.CheckedMath.h"

namespace {

// Viscosity of liquid and vapour from one polynomial in T and density, Pa s.
double R410AViscosity(double T, double rho)
{
    return (-2.695 + 0.0585 * T - 2.129e-05 * T * T +
            rho * (0.009047 +
                   rho * (5.784e-05 +
                          rho * (1.309e-07 + rho * (-2.422e-10 + rho * (9.424e-14 + rho * 3.933e-17)))))) *
           1e-6;
}

// Thermal conductivity of liquid and vapour, W/(m K); delta = rho / 551.9.
double R410AConductivity(double T, double v)
{
    const double delta = 0.001811922449719152 / v;
    return (-8.872 + 0.0741 * T + delta * (19.74 + delta * (-2.755 + delta * (7.3 - 0.3437 * delta)))) *
           0.001;
}

}  // namespace

TRefrigR410A::TRefrigR410A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR410A);
    StoreCoefficients(MartinHouDuPontCoefficientsR410A);
}

std::string TRefrigR410A::ClassRNumber()
{
    return MartinHouDataR410A.RNumber;
}
std::string TRefrigR410A::ClassFormula()
{
    return MartinHouDataR410A.Formula;
}
std::string TRefrigR410A::ClassChemicalName()
{
    return MartinHouDataR410A.ChemicalName;
}
TCategorySet TRefrigR410A::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR410A.Category);
}

double TRefrigR410A::MuGasTP(double T, double P)
{
    const double v = VTP(T, P, 1, -1);
    return IsNotDefValue(v) ? NotDefValue : R410AViscosity(T, Divide(1.0, v));
}

double TRefrigR410A::CondGasTP(double T, double P)
{
    const double v = VTP(T, P, 1, -1);
    return IsNotDefValue(v) ? NotDefValue : R410AConductivity(T, v);
}

double TRefrigR410A::MuBubT(double T)
{
    const double v = VBubT(T);
    return IsNotDefValue(v) ? NotDefValue : R410AViscosity(T, Divide(1.0, v));
}

double TRefrigR410A::CondBubT(double T)
{
    const double v = VBubT(T);
    return IsNotDefValue(v) ? NotDefValue : R410AConductivity(T, v);
}
