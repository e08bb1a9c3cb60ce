#include "CRefrigR508A.h"

#include "CMartinHouFluidData.h"
#include "Zav.Base.CheckedMath.h"

#include <array>
#include <cmath>

namespace {

// Saturation temperatures as cubics in L = ln(P / 100000 Pa), K.
constexpr std::array<double, 4> BubbleLine{187.2326, 17.31382, 1.522047, 0.289615};
constexpr std::array<double, 4> DewLine{187.245, 17.28334, 1.595542, 0.275846};

double R508ASaturationTemperature(double P, const std::array<double, 4>& A)
{
    const double L = Ln(P / 100000.0);
    return A[0] + L * (A[1] + L * (A[2] + L * A[3]));
}

// Pressure of a saturation cubic at temperature T by a third-order
// (Halley-type) iteration on x = P in bar, starting at 1 bar. Converged when a
// step is below 1e-5 bar; the result is the iterate at which that step was
// evaluated. NotDefValue when it has not converged after 51 steps or when it
// runs away (an iterate that is not a finite positive pressure).
double R508ASaturationPressure(double T, const std::array<double, 4>& A)
{
    double x = 1.0;
    for (int Step = 0; Step < 51; ++Step) {
        const double l = std::log(x);
        const double f = A[0] + l * (A[1] + l * (A[2] + l * A[3])) - T;
        const double f1 = (A[1] + l * (2.0 * A[2] + 3.0 * A[3] * l)) / x;
        const double f2 = (2.0 * A[2] * (1.0 - l) + 3.0 * A[3] * l * (2.0 - l) - A[1]) / (x * x);
        const double xNew = x - f / f1 - f * f * f2 / (2.0 * f1 * f1 * f1);
        if (std::fabs(x - xNew) < 1e-5)
            return x * 100000.0;
        if (!std::isfinite(xNew) || xNew <= 0.0)
            return NotDefValue;
        x = xNew;
    }
    return NotDefValue;
}

}  // namespace

TRefrigR508A::TRefrigR508A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    StoreFluidData(MartinHouDataR508A);
    StoreCoefficients(MartinHouCoefficientsR508A);
    // The source is in reduced form.
    double x = FVCK * FVCK;
    for (int i = 2; i <= 5; ++i) {
        ScaleGiven(AP[i - 2], FPCK * x);
        ScaleGiven(BP[i - 2], FPCK * x / FTCK);
        ScaleGiven(CP[i - 2], FPCK * x);
        x *= FVCK;
    }
    ScaleGiven(b, FVCK);
    ScaleGiven(R, FPCK * FVCK / FTCK);
    for (int i = 0; i < 5; ++i)
        ScaleGiven(CPg[i], 1000.0);  // CPg[5], the coefficient of 1/T, is stored as it stands
}

std::string TRefrigR508A::ClassRNumber()
{
    return MartinHouDataR508A.RNumber;
}
std::string TRefrigR508A::ClassFormula()
{
    return MartinHouDataR508A.Formula;
}
std::string TRefrigR508A::ClassChemicalName()
{
    return MartinHouDataR508A.ChemicalName;
}
TCategorySet TRefrigR508A::ClassCategory()
{
    return TCategorySet::FromBits(MartinHouDataR508A.Category);
}

double TRefrigR508A::TBubP(double P, double)
{
    return R508ASaturationTemperature(P, BubbleLine);
}

double TRefrigR508A::TDewP(double P, double)
{
    return R508ASaturationTemperature(P, DewLine);
}

double TRefrigR508A::PBubT(double T)
{
    return R508ASaturationPressure(T, BubbleLine);
}

double TRefrigR508A::PDewT(double T)
{
    return R508ASaturationPressure(T, DewLine);
}

// Not provided for this fluid.
double TRefrigR508A::DPDewDT(double)
{
    return NotDefValue;
}

double TRefrigR508A::VBubT(double T)
{
    const double u = Power(1.0 - T / FTCK, 1.0 / 3.0);
    return Divide(1.0, 198.9094 + u * (3052.538 + u * (-3288.66 + u * 2334.815)));
}

double TRefrigR508A::RT(double T)
{
    const double u = Power(1.0 - T / FTCK, 1.0 / 3.0);
    return (-249.986 + u * (1085.776 + u * (-946.618 + u * 329.5361))) * 1000.0;
}

double TRefrigR508A::MuBubT(double T)
{
    return (3.777924 - 0.0399992 * T + 0.000148327 * T * T - 1.885509e-07 * T * T * T) / 1000.0;
}

double TRefrigR508A::MuGasTP(double T, double)
{
    return (0.01077659 - 0.71422286 / T + 7.468496e-08 * T * T) / 1000.0;
}

double TRefrigR508A::CondBubT(double T)
{
    return 0.001076552 * T - 6.353104e-06 * T * T + 1.007624e-08 * T * T * T + 10.760998 / T;
}

double TRefrigR508A::CondGasTP(double T, double)
{
    return 0.006956163 - 0.664503 / T + 1.03923e-07 * T * T;
}
