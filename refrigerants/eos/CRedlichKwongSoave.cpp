/*
 * Evaluates the temperature-dependent parts of the Soave cubic and the blend's ideal-gas energy
 * and entropy. StoreFluidConstants has to fill the constants first; AlphaT and its derivative then
 * read them per component, and CalcMixParams leaves the mixture parameters in the object. Both
 * ideal-gas methods share PolyIntegral and differ in the shift and reference constant they give
 * it.
 */
#include "CRedlichKwongSoave.h"

#include "Zav.Base.CheckedMath.h"

#include <cmath>

namespace {

double SoaveM(double W) { return W * (1.55191 - 0.15613 * W) + 0.48508; }

// Sum of Cv0[k] / (k - shift) * (T^(k-shift) - T0^(k-shift)) over k, with
// Cv0[shift] * (ln T - ln T0) in place of the term k = shift: the integral of
// cv0 (shift 4) or of cv0 / T (shift 5) from T0 to T.
double PolyIntegral(const std::array<double, 11>& C, int Shift, double T, double T0)
{
    // The power rule would divide by zero at k = Shift, hence the logarithm. With C[5] = 30 alone
    // and T going from 300 to 350, Shift 4 gives 30 * 50 = 1500 and Shift 5 gives 30 * ln(350/300)
    // = 4.62.
    double sum = C[Shift] * (Ln(T) - Ln(T0));
    // negative powers by repeated division from 1/T, k = Shift - 1 first
    double tk = Divide(1.0, T), t0k = Divide(1.0, T0);
    for (int k = Shift - 1; k >= 0; --k) {
        sum += C[k] / (k - Shift) * (tk - t0k);
        tk /= T;
        t0k /= T0;
    }
    // positive powers by repeated multiplication from T, k = Shift + 1 first
    tk = T;
    t0k = T0;
    for (int k = Shift + 1; k <= 10; ++k) {
        sum += C[k] / (k - Shift) * (tk - t0k);
        tk *= T;
        t0k *= T0;
    }
    return CheckFinite(sum, "ideal-gas integral");
}

}  // namespace

double TRedlichKwongSoave::AlphaT(double T, int I)
{
    const double tr = Divide(T, Tc[I]);
    const double m = SoaveM(Acentric[I]);
    // At tr = 1 both corrections vanish, so alpha is 1 at the critical temperature; the polar one
    // also vanishes at tr = 0.7.
    const double s = 1.0 + m * (1.0 - Sqrt(tr)) - pi[I] * (1.0 - tr) * (0.7 - tr);
    return s * s;
}

double TRedlichKwongSoave::DAlphaDT(double T, int I)
{
    const double tr = Divide(T, Tc[I]);
    const double m = SoaveM(Acentric[I]);
    const double p = pi[I];
    const double sq = Sqrt(tr);
    const double s = 1.0 + m * (1.0 - sq) - p * (1.0 - tr) * (0.7 - tr);
    // Chain rule on s^2: the bracket is ds/dtr, and 1/Tc turns it into a derivative by T. It must
    // change together with AlphaT.
    return 2.0 * s * (-Divide(m, 2.0 * sq) + p * (0.7 - tr) + p * (1.0 - tr)) / Tc[I];
}

void TRedlichKwongSoave::CalcMixParams(double T, TConcentrationVector X, int N)
{
    AP = QuadraticMixA(T, X, N, APTV);
    const double b = LinearMixB(X, N);
    BP = b;
    CP = 0.0;
}

double TRedlichKwongSoave::AMixT(double T, TConcentrationVector X, int N)
{
    // A local matrix keeps this query from overwriting APTV, which CalcMixParams fills.
    TMatrix a;
    return QuadraticMixA(T, X, N, a);
}

double TRedlichKwongSoave::DAMixDT(double T, TConcentrationVector X, int N)
{
    return QuadraticMixDADT(T, X, N);
}

double TRedlichKwongSoave::IdealGasEnergy(double T, TConcentrationVector X, int N)
{
    const double integral = PolyIntegral(Cv0, 4, T, FTRef);
    double sum = 0.0;
    for (int k = 1; k <= N; ++k)
        sum += X[k] * (integral + FHRef);
    // The polynomial and FHRef are in kJ, the result in J.
    return 1000.0 * sum;
}

double TRedlichKwongSoave::IdealGasEntropy(double T, TConcentrationVector X, int N)
{
    const double integral = PolyIntegral(Cv0, 5, T, FTRef);
    double sum = 0.0;
    for (int k = 1; k <= N; ++k)
        sum += X[k] * (integral + FSRef);
    return 1000.0 * sum;
}

void TRedlichKwongSoave::StoreComponent(int I, const TRedlichKwongSoaveComponent& C)
{
    Tc[I] = C.Tc;
    Pc[I] = C.Pc;
    Vc[I] = C.Vc;
    RMolVek[I] = C.RMol;
    Acentric[I] = C.Acentric;
    pi[I] = C.Pi;
    AC[I] = ACOf(C.Tc, C.Pc);
    BC[I] = BCOf(C.Tc, C.Pc);
    CC[I] = 0.0;
}

void TRedlichKwongSoave::StoreFluidConstants(const double* X, int N, const double* Deltas,
                                             const double (&Cv0Coefficients)[11], const TRedlichKwongSoaveComponent* C)
{
    StoreComposition(X, N);
    StoreInteractions(N, Deltas);
    for (std::size_t i = 0; i < Cv0.size(); ++i)
        Cv0[i] = Cv0Coefficients[i];
    // The member vectors count components from 1, the array C from 0.
    for (int i = 1; i <= N; ++i)
        StoreComponent(i, C[i - 1]);
}
