/*
 * Evaluates the Martin-Hou equation for pressure, enthalpy and entropy from temperature and
 * volume. PTV, HTV and STV first check that their coefficients are given, then work through a
 * TMartinHouTerms that refers to the object's own arrays. Enthalpy and entropy add the volume
 * integrals of the pressure terms to the integrated ideal-gas heat capacity and the reference
 * offsets, so a change to a pressure term must be carried into Integrals too.
 */
#include "CMartinHou.h"

#include "Zav.Base.CheckedMath.h"

#include <cmath>

double TMartinHouTerms::E(double T) const
{
    return Exp(-K * T / Tc);
}

double TMartinHouTerms::Pressure(double T, double v) const
{
    const double vb = v - b;
    const double e = E(T);
    double P = Divide(R * T, vb);
    double den = vb;
    for (int i = 2; i <= 5; ++i) {
        den *= vb;
        P += Divide(AP[i - 2] + BP[i - 2] * T + CP[i - 2] * e, den);
    }
    // Integrals applies the same cutoff, so pressure and departures drop this term at the same
    // volume; below it ea stays under e^40, about 2.4e17.
    if (ExponentialOn(v)) {
        const double ea = Exp(Alpha * v);
        P += Divide(AP[4] + BP[4] * T + CP[4] * e, ea * (1.0 + CDot * ea));
    }
    return CheckFinite(P, "Martin-Hou pressure");
}

double TMartinHouTerms::ExponentialIntegral(double v) const
{
    const double G = Exp(-Alpha * v);
    // The general form divides by CDot, so zero needs its own limit.
    if (CDot == 0.0)
        return G / Alpha;
    return (G - CDot * Ln(1.0 + Divide(G, CDot))) / Alpha;
}

void TMartinHouTerms::Integrals(double v, double& SA, double& SB, double& SC) const
{
    const double vb = v - b;
    SA = SB = SC = 0.0;
    double pw = 1.0;
    for (int i = 2; i <= 5; ++i) {
        pw *= vb;  // (v - b)^(i - 1)
        const double den = (i - 1) * pw;
        SA += Divide(AP[i - 2], den);
        SB += Divide(BP[i - 2], den);
        SC += Divide(CP[i - 2], den);
    }
    if (ExponentialOn(v)) {
        const double W = ExponentialIntegral(v);
        SA += AP[4] * W;
        SB += BP[4] * W;
        SC += CP[4] * W;
    }
}

bool TMartinHouTerms::Given() const
{
    if (!MartinHouGiven({R, b, K, Alpha, CDot, Tc, AP[0], AP[1], AP[2], AP[3], BP[0], BP[1], BP[2], BP[3],
                         CP[0], CP[1], CP[2], CP[3]}))
        return false;
    // With Alpha = 0 the exponential term is never evaluated, so its coefficients may stay
    // NotDefValue.
    return Alpha == 0.0 || MartinHouGiven({AP[4], BP[4], CP[4]});
}

double MartinHouPoly(std::span<const double> C, double x)
{
    if (!MartinHouGiven(C))
        return NotDefValue;
    double y = 0.0;
    // Horner's scheme from the highest coefficient down: C = {1, 2, 3} at x = 2 runs 3, 8, 17. An
    // empty C gives 0.
    for (std::size_t i = C.size(); i-- > 0;)
        y = y * x + C[i];
    return y;
}

// Tc is not among the coefficients: Terms takes it from FTCK, which must be set before any
// evaluation.
void TMartinHou::StoreCoefficients(const TMartinHouCoefficients& C)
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
    FHRef = C.HRef;
    FSRef = C.SRef;
}

void TMartinHou::ScaleGiven(double& X, double Factor)
{
    // A factor below 1 would otherwise lift NotDefValue above the threshold and make it pass as
    // given.
    if (!IsNotDefValue(X))
        X *= Factor;
}

bool TMartinHou::PressureGiven() const
{
    return Terms().Given();
}

bool TMartinHou::CaloricGiven() const
{
    return PressureGiven() && MartinHouGiven(CPg) && MartinHouGiven({FHRef, FSRef});
}

double TMartinHou::PTV(double T, double V, std::uint8_t)
{
    if (!PressureGiven())
        return NotDefValue;
    return Terms().Pressure(T, V);
}

double TMartinHou::HTV(double T, double V, std::uint8_t)
{
    if (!CaloricGiven())
        return NotDefValue;
    const TMartinHouTerms M = Terms();
    const double P = PTV(T, V, 1);
    if (IsNotDefValue(P))
        return NotDefValue;
    double SA, SB, SC;
    M.Integrals(V, SA, SB, SC);
    const double Tc = FTCK;
    // SB is absent because terms linear in T cancel in T dP/dT - P.
    double h = SA + SC * M.E(T) * (1.0 + K * T / Tc);
    double Tj = 1.0;
    for (int j = 1; j <= 5; ++j) {
        Tj *= T;
        h += CPg[j - 1] * Tj / j;
    }
    // Integrals of the inverse powers in cp0: CPg[5]/T gives the logarithm, CPg[6]/T^2 gives
    // -CPg[6]/T.
    h += CPg[5] * Ln(T) - Divide(CPg[6], T) - Divide(CPg[7], 2.0 * T * T) - Divide(CPg[8], 3.0 * T * T * T);
    h += P * V - R * T;
    return CheckFinite(h + FHRef + FH0, "Martin-Hou enthalpy");
}

double TMartinHou::STV(double T, double V, std::uint8_t)
{
    if (!CaloricGiven())
        return NotDefValue;
    const TMartinHouTerms M = Terms();
    double SA, SB, SC;
    M.Integrals(V, SA, SB, SC);
    const double Tc = FTCK;
    double s = -SB + SC * (K / Tc) * M.E(T) + CPg[0] * Ln(T);
    double Tj = 1.0;
    for (int j = 2; j <= 5; ++j) {
        Tj *= T;  // T^(j-1)
        s += CPg[j - 1] * Tj / (j - 1);
    }
    const double T2 = T * T;
    s += -Divide(CPg[5], T) - Divide(CPg[6], 2.0 * T2) - Divide(CPg[7], 3.0 * T2 * T) -
         Divide(CPg[8], 4.0 * T2 * T2);
    // Ideal-gas volume part; dividing by T subtracts R ln T, which turns the cp0 integral into one
    // of cv0. V must exceed b.
    s += R * Ln(Divide(V - b, T));
    return CheckFinite(s + FSRef + FS0, "Martin-Hou entropy");
}
