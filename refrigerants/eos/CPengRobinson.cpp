/*
 * Fills in the seven abstract operations of the mixture model for the Peng-Robinson form and loads
 * a blend's constants. StoreBlendConstants must run first, since everything else reads the
 * component arrays it sets. KappaT feeds AlphaT, and the two derivatives mirror them term by term,
 * so a change to one formula needs the same change in its derivative. Component arrays count from
 * 1, the rows of Cv0 from 0.
 */
#include "CPengRobinson.h"

#include "Zav.Base.CheckedMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double RIdealGasKJ = 8.3143;  // kJ/(kmol K)

void CheckIdealGasCount(int N)
{
    // Keeps the loops over Cv0 inside its rows; the exception becomes NotDefValue where the caller
    // runs under Guarded.
    if (N > TPengRobinson::MaxIdealGasComponents)
        throw std::out_of_range("more components than the ideal-gas parts cover");
}

}  // namespace

double TPengRobinson::KappaT(double T, int I)
{
    const double tr = Divide(T, Tc[I]);
    const double w = Acentric[I];
    const double k0 = 1.4897153 * w - 0.17131848 * w * w + 0.019655 * w * w * w + 0.378893;
    // The extra term vanishes at tr = 0.7, so kappa is continuous there, but its slope jumps to 0.
    if (tr < 0.7)
        return k0 + Kappa1[I] * (1.0 + Sqrt(tr)) * (0.7 - tr);
    return k0;
}

double TPengRobinson::DKappaDT(double T, int I)
{
    const double tr = Divide(T, Tc[I]);
    if (tr < 0.7) {
        const double sq = Sqrt(tr);
        return Kappa1[I] * (Divide(0.7 - tr, 2.0 * Tc[I] * sq) - (sq + 1.0) / Tc[I]);
    }
    return 0.0;
}

double TPengRobinson::AlphaT(double T, int I)
{
    const double s = 1.0 + KappaT(T, I) * (1.0 - Sqrt(Divide(T, Tc[I])));
    return s * s;
}

double TPengRobinson::DAlphaDT(double T, int I)
{
    const double sq = Sqrt(Divide(T, Tc[I]));
    const double k = KappaT(T, I);
    return 2.0 * (1.0 + k * (1.0 - sq)) * ((1.0 - sq) * DKappaDT(T, I) - Divide(k, 2.0 * Tc[I] * sq));
}

void TPengRobinson::CalcMixParams(double T, TConcentrationVector X, int N)
{
    AP = QuadraticMixA(T, X, N, APTV);
    const double b = LinearMixB(X, N);
    BP = b;
    CP = b;
}

double TPengRobinson::AMixT(double T, TConcentrationVector X, int N)
{
    // A local matrix, so APTV keeps the values of the last CalcMixParams.
    TMatrix a;
    return QuadraticMixA(T, X, N, a);
}

double TPengRobinson::DAMixDT(double T, TConcentrationVector X, int N)
{
    return QuadraticMixDADT(T, X, N);
}

double TPengRobinson::IdealGasEnergy(double T, TConcentrationVector X, int N)
{
    CheckIdealGasCount(N);
    double sum = 0.0;
    for (int i = 1; i <= N; ++i) {
        const auto& c = Cv0[i - 1];
        const double t0 = TRefi[i];
        // The polynomial is used as a cp: R is taken off its constant term for the energy, while
        // the entropy integrates it whole.
        double du = (c[0] - RIdealGasKJ) * (T - t0);
        double tj = T, t0j = t0;
        for (int j = 2; j <= 6; ++j) {
            tj *= T;
            t0j *= t0;
            // For j = 2 this adds c[1] / 2 (T^2 - t0^2); at T = t0 only HRefi remains.
            du += c[j - 1] / j * (tj - t0j);
        }
        sum += X[i] * (du + HRefi[i]);
    }
    return 1000.0 * sum;
}

double TPengRobinson::IdealGasEntropy(double T, TConcentrationVector X, int N)
{
    CheckIdealGasCount(N);
    double sum = 0.0;
    for (int i = 1; i <= N; ++i) {
        const auto& c = Cv0[i - 1];
        const double t0 = TRefi[i];
        double ds = c[0] * Ln(Divide(T, t0));
        double tj = 1.0, t0j = 1.0;
        for (int j = 2; j <= 6; ++j) {
            tj *= T;
            t0j *= t0;
            // Integral of cp / T, one power lower than in the energy: j = 2 gives c[1] (T - t0).
            ds += c[j - 1] / (j - 1) * (tj - t0j);
        }
        sum += X[i] * (ds + SRefi[i]);
    }
    return 1000.0 * sum;
}

void TPengRobinson::StoreComponent(int I, const TPengRobinsonComponent& C, double TRef)
{
    Tc[I] = C.Tc;
    Pc[I] = C.Pc;
    Vc[I] = C.Vc;
    RMolVek[I] = C.RMol;
    Acentric[I] = C.Acentric;
    Kappa1[I] = C.Kappa1;
    AC[I] = ACOf(C.Tc, C.Pc);
    BC[I] = BCOf(C.Tc, C.Pc);
    // c = b selects Peng-Robinson in the general cubic.
    CC[I] = BC[I];
    for (int j = 0; j < 6; ++j)
        Cv0.at(static_cast<std::size_t>(I - 1))[static_cast<std::size_t>(j)] = C.Cv0[j];
    HRefi[I] = C.HRef;
    SRefi[I] = C.SRef;
    TRefi[I] = TRef;
}

// Scales in place, so it must run exactly once after the components are stored; HRefi and SRefi
// are left as given.
void TPengRobinson::ConvertCv0ToKJ(int N)
{
    for (int i = 0; i < std::min(N, MaxIdealGasComponents); ++i)
        for (double& c : Cv0[static_cast<std::size_t>(i)])
            c *= 4.184;
}

// Deltas holds N (N - 1) / 2 values, 3 for N = 3.
void TPengRobinson::StoreBlendConstants(const double* X, int N, const double* Deltas, const TPengRobinsonComponent* C,
                                        double TRef)
{
    StoreComposition(X, N);
    StoreInteractions(N, Deltas);
    for (int i = 1; i <= N; ++i)
        StoreComponent(i, C[i - 1], TRef);
    ConvertCv0ToKJ(N);
}
