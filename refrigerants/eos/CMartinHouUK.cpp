/*
 * Evaluates the equation of state, vapour pressure and liquid volume by converting the SI
 * arguments, computing in the units of the coefficients and converting the result back.
 * StoreCoefficients has to come first; the Given methods then decide whether an operation can
 * answer. TPrime supplies the temperature, and Terms packs the coefficients for the pressure, the
 * volume integrals and the exponential that PTV, HTV and STV share.
 */
#include "CMartinHouUK.h"

#include "Zav.Base.CheckedMath.h"

#include <cmath>

void TMartinHouUK::StoreCoefficients(const TMartinHouUKCoefficients& C)
{
    AP = C.AP;
    BP = C.BP;
    CP = C.CP;
    R = C.R;
    b = C.b;
    K = C.K;
    Alpha = C.Alpha;
    CDot = C.CDot;
    CPg = C.CPg;
    RF = C.RF;
    TCKR = C.TCKR;
    DL = C.DL;
    SP = C.SP;
    FHRef = C.HRef;
    FSRef = C.SRef;
}

bool TMartinHouUK::PressureGiven() const
{
    // RF is tested on its own because it is not among the values Terms carries, yet TPrime adds it
    // to each temperature.
    return !IsNotDefValue(RF) && Terms().Given();
}

bool TMartinHouUK::CaloricGiven() const
{
    return PressureGiven() && MartinHouGiven(CPg) && MartinHouGiven({FHRef, FSRef});
}

bool TMartinHouUK::VapourPressureGiven() const
{
    if (IsNotDefValue(RF) || !MartinHouGiven({SP[0], SP[1], SP[2], SP[3], SP[5]}))
        return false;
    // SP[4] only enters PDewT and DPDewDT when SP[5] is positive, so a fluid with SP[5] = 0 may
    // leave SP[4] undefined.
    return SP[5] <= 0.0 || !IsNotDefValue(SP[4]);
}

double TMartinHouUK::PDewT(double T)
{
    if (!VapourPressureGiven())
        return NotDefValue;
    const double t = TPrime(T);
    const double A = SP[0], B = SP[1], C = SP[2], D = SP[3], E = SP[4], F = SP[5];
    double y = A + B / t + C * Log10(t) + D * t;
    if (F > 0.0)
        y += E * (F - t) / t * Log10(F - t);
    // y is the decimal logarithm of the pressure in psia and 2.302585093 is ln 10: y = 2 gives 100
    // psia, or 689476 Pa.
    return Exp(y * 2.302585093) * PsiaToPa;
}

double TMartinHouUK::DPDewDT(double T)
{
    if (!VapourPressureGiven())
        return NotDefValue;
    const double P = PDewT(T);
    if (IsNotDefValue(P))
        return NotDefValue;
    const double t = TPrime(T);
    const double L = std::log(10.0);
    const double B = SP[1], C = SP[2], D = SP[3], E = SP[4], F = SP[5];
    // g is dy/dt of the sum in PDewT, term by term; a change to that equation has to be made here
    // too.
    double g = -B / (t * t) + C / (t * L) + D;
    if (F > 0.0)
        g -= E * (1.0 / (L * t) + F * Log10(F - t) / (t * t));
    // P is already in Pa, so no pressure factor is needed; 1.8 turns a slope per degR into one per
    // K.
    return P * L * g * 1.8;
}

double TMartinHouUK::PTV(double T, double V, std::uint8_t)
{
    if (!PressureGiven())
        return NotDefValue;
    return Terms().Pressure(TPrime(T), V / FtLbPerM3Kg) * PsiaToPa;
}

double TMartinHouUK::HTV(double T, double V, std::uint8_t)
{
    if (!CaloricGiven())
        return NotDefValue;
    const double Pa = PTV(T, V, 1);
    if (IsNotDefValue(Pa))
        return NotDefValue;
    const TMartinHouTerms M = Terms();
    const double t = TPrime(T);
    const double v = V / FtLbPerM3Kg;
    const double p = Pa / PsiaToPa;
    double SA, SB, SC;
    M.Integrals(v, SA, SB, SC);
    // The CPg terms integrate cv0 and are already in Btu, so J applies only to the integrals and
    // to p v. The CPg[4] / t^2 term integrates to -CPg[4] / t.
    const double h = J * SA + J * SC * M.E(t) * (1.0 + K * t / TCKR) + J * p * v + CPg[0] * t +
                     CPg[1] * t * t / 2.0 + CPg[2] * t * t * t / 3.0 + CPg[3] * t * t * t * t / 4.0 -
                     Divide(CPg[4], t) + FHRef;
    return CheckFinite(h * BtuLbToJKg + FH0 + HShift, "Martin-Hou enthalpy");
}

double TMartinHouUK::STV(double T, double V, std::uint8_t)
{
    if (!CaloricGiven())
        return NotDefValue;
    const TMartinHouTerms M = Terms();
    const double t = TPrime(T);
    const double v = V / FtLbPerM3Kg;
    double SA, SB, SC;
    M.Integrals(v, SA, SB, SC);
    // R is in psia ft3 units and so stands inside the bracket that J converts. Dividing cv0 by t
    // before integrating turns the last term into -CPg[4] / (2 t^2).
    const double s = J * (-SB + SC * (K / TCKR) * M.E(t) + R * Ln(v - b)) + CPg[0] * Ln(t) + CPg[1] * t +
                     CPg[2] * t * t / 2.0 + CPg[3] * t * t * t / 3.0 - Divide(CPg[4], 2.0 * t * t) + FSRef;
    return CheckFinite(s * BtuLbRToJKgK + FS0 + SShift, "Martin-Hou entropy");
}

double TMartinHouUK::VBubT(double T)
{
    // Only DL[0] is required here; the other terms are checked further down, where the series is
    // evaluated.
    if (IsNotDefValue(RF) || IsNotDefValue(TCKR) || IsNotDefValue(DL[0]))
        return NotDefValue;
    const double t = TPrime(T);
    const double x = 1.0 - t / TCKR;
    if (x < 0.0)
        return NotDefValue;  // above the critical temperature there is no liquid
    // The saturated liquid is never less dense than at the critical point: within a millionth of
    // the critical temperature, and wherever the series falls below it (fitted constants whose
    // first term is not the critical density can do so in the last kelvin), the critical density
    // 1/VCK holds. Without VCK the first term stands for it.
    const double RhoCritical = FVCK > 0.0 ? 1.0 / (FVCK * LbFt3ToKgM3) : DL[0];
    double rho;
    if (x < 1e-6) {
        rho = RhoCritical;
    } else {
        if (!MartinHouGiven(DL))
            return NotDefValue;
        const double u = Power(x, 1.0 / 3.0);
        // The powers of x are 1/3, 2/3, 1, 4/3, 1/2 and 2 for DL[1] to DL[6]. At x = 0.125 the
        // first four factors are 0.5, 0.25, 0.125 and 0.0625.
        rho = DL[0] + DL[1] * u + DL[2] * u * u + DL[3] * u * u * u + DL[4] * u * u * u * u +
              DL[5] * Sqrt(x) + DL[6] * x * x;
        if (rho < RhoCritical)
            rho = RhoCritical;
    }
    return Divide(1.0, rho * LbFt3ToKgM3);
}

double TMartinHouUK::SaturatedVapourValue(double Dilute, double Saturated, double P, double Ps, bool InLnP)
{
    constexpr double PDilute = 100000.0;
    if (IsNotDefValue(Dilute) || IsNotDefValue(Saturated) || IsNotDefValue(Ps))
        return NotDefValue;
    // This keeps the divisors below away from zero: Ps = 100500 differs by 500, less than 1005,
    // and returns Saturated, while Ps = 102000 is interpolated.
    if (std::fabs(Ps - PDilute) < 0.01 * Ps)
        return Saturated;
    if (InLnP)
        return Saturated + (Saturated - Dilute) * Ln(P / Ps) / Ln(Ps / PDilute);
    // With Dilute 10, Saturated 14, Ps 500000 and P 300000 the result is 14 + 4 * (-200000) /
    // 400000 = 12.
    return Saturated + (Saturated - Dilute) * (P - Ps) / (Ps - PDilute);
}
