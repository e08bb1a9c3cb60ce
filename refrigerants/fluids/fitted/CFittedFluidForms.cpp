#include "CFittedFluidForms.h"

#include "Zav.Base.CheckedMath.h"

#include <cmath>

namespace {

// X^n for a small integral n >= 0, by repeated multiplication.
double FittedIntPow(double X, int n)
{
    double r = 1.0;
    for (int i = 0; i < n; ++i)
        r *= X;
    return r;
}

// T^m for an integral m of either sign.
double FittedTPow(double T, int m)
{
    return m >= 0 ? FittedIntPow(T, m) : Divide(1.0, FittedIntPow(T, -m));
}

// One term c rho^n T^m of the pressure less the ideal-gas term; Exp marks a
// term with the density exponential (n = 3 or 5).
struct TFittedEosTerm {
    double c;
    int n;
    int m;
    bool Exp;
};

// The powers the terms share, each computed once per evaluation with the
// same operations as one term alone would use (so the sums keep every bit):
// rho^n for n = 0 .. 6 and T^m for m = MLo .. MHi (within -5 .. 1).
struct TFittedPowers {
    double Rho[7];
    double T[7];  // T^m at index m + 5

    TFittedPowers(double Temp, double Density, int MLo, int MHi)
    {
        for (int n = 0; n <= 6; ++n)
            Rho[n] = FittedIntPow(Density, n);
        for (int m = MLo; m <= MHi; ++m)
            T[m + 5] = FittedTPow(Temp, m);
    }
    double TPow(int m) const { return T[m + 5]; }
};

template <std::size_t K>
double FittedTermsP(const std::array<TFittedEosTerm, K>& terms, double Gamma, double T, double Rho)
{
    const double F = std::exp(-Gamma * Rho * Rho);
    const TFittedPowers w(T, Rho, -4, 1);
    double p = 0.0;
    for (const auto& t : terms)
        p += t.c * w.Rho[t.n] * w.TPow(t.m) * (t.Exp ? F : 1.0);
    return p;
}

template <std::size_t K>
double FittedTermsEnergy(const std::array<TFittedEosTerm, K>& terms, double Gamma, double T, double Rho)
{
    const TFittedPowers w(T, Rho, -4, 1);
    const double J3 = TFittedEos::DensityJ3(Gamma, Rho), J5 = TFittedEos::DensityJ5(Gamma, Rho);
    double u = 0.0;
    for (const auto& t : terms) {
        const double I = t.Exp ? (t.n == 3 ? J3 : J5) : w.Rho[t.n - 1] / (t.n - 1);
        u += t.c * (1 - t.m) * w.TPow(t.m) * I;
    }
    return u;
}

template <std::size_t K>
double FittedTermsEntropy(const std::array<TFittedEosTerm, K>& terms, double Gamma, double T, double Rho)
{
    const TFittedPowers w(T, Rho, -5, 0);
    const double J3 = TFittedEos::DensityJ3(Gamma, Rho), J5 = TFittedEos::DensityJ5(Gamma, Rho);
    double s = 0.0;
    for (const auto& t : terms) {
        if (t.m == 0)
            continue;
        const double I = t.Exp ? (t.n == 3 ? J3 : J5) : w.Rho[t.n - 1] / (t.n - 1);
        s -= t.c * t.m * w.TPow(t.m - 1) * I;
    }
    return s;
}

std::array<TFittedEosTerm, 19> PolyExp20Terms(const TPolyExp20Coeffs& k)
{
    const auto& n = k.n;
    return {{{n[0], 2, 1, false},
             {n[1], 2, 0, false},
             {n[2], 2, -1, false},
             {n[3], 2, -2, false},
             {n[4], 2, -3, false},
             {n[5], 3, 1, false},
             {n[6], 3, 0, false},
             {n[7], 3, -1, false},
             {n[8], 4, 1, false},
             {n[9], 4, 0, false},
             {n[10], 5, 1, false},
             {n[11], 5, 0, false},
             {n[12], 6, 0, false},
             {n[13], 3, -2, true},
             {n[14], 3, -3, true},
             {n[15], 3, -4, true},
             {n[16], 5, -2, true},
             {n[17], 5, -3, true},
             {n[18], 5, -4, true}}};
}

std::array<TFittedEosTerm, 12> BwrsTerms(const TBwrsCoeffs& k, double RGas)
{
    return {{{k.B0 * RGas, 2, 1, false},
             {-k.A0, 2, 0, false},
             {-k.C0, 2, -2, false},
             {k.D0, 2, -3, false},
             {-k.E0, 2, -4, false},
             {k.b * RGas, 3, 1, false},
             {-k.a, 3, 0, false},
             {-k.d, 3, -1, false},
             {k.Alpha * k.a, 6, 0, false},
             {k.Alpha * k.d, 6, -1, false},
             {k.c, 3, -2, true},
             {k.c * k.Gamma, 5, -2, true}}};
}


}  // namespace

// ---------------------------------------------------------------------------
// Equations of state

double TFittedEos::DensityJ3(double Gamma, double Rho)
{
    // (1 - exp(-u))/(2 Gamma), u = Gamma rho2
    const double u = Gamma * Rho * Rho;
    return -std::expm1(-u) / (2.0 * Gamma);
}

double TFittedEos::DensityJ5(double Gamma, double Rho)
{
    // 1 - exp(-u)(1 + u) = u2/2 - u3/3 + u4/8 - ... ; the series keeps the
    // digits the difference would lose at small u.
    const double u = Gamma * Rho * Rho;
    double w;
    if (u < 0.1) {
        // sum over k >= 2 of (-1)^k (k - 1) u^k / k!
        double term = u * u / 2.0;  // u^k/k! at k = 2
        w = 0.0;
        for (int k = 2; k < 20; ++k) {
            w += ((k % 2 == 0) ? 1.0 : -1.0) * (k - 1) * term;
            term *= u / (k + 1);
        }
    } else {
        w = -std::expm1(-u) - u * std::exp(-u);
    }
    return w / (2.0 * Gamma * Gamma);
}

double TFittedEos::PolyExp20P(const TPolyExp20Coeffs& c, double RGas, double T, double V)
{
    const double rho = Divide(1.0, V);
    return rho * RGas * T + FittedTermsP(PolyExp20Terms(c), c.Gamma, T, rho);
}

double TFittedEos::PolyExp20Energy(const TPolyExp20Coeffs& c, double T, double V)
{
    return FittedTermsEnergy(PolyExp20Terms(c), c.Gamma, T, Divide(1.0, V));
}

double TFittedEos::PolyExp20Entropy(const TPolyExp20Coeffs& c, double T, double V)
{
    return FittedTermsEntropy(PolyExp20Terms(c), c.Gamma, T, Divide(1.0, V));
}

double TFittedEos::BwrsP(const TBwrsCoeffs& c, double RGas, double T, double V)
{
    const double rho = Divide(1.0, V);
    const double F = std::exp(-c.Gamma * rho * rho);
    const double T2 = T * T;
    const double rho2 = rho * rho, rho3 = rho2 * rho;
    return rho * RGas * T +
           (c.B0 * RGas * T - c.A0 - Divide(c.C0, T2) + Divide(c.D0, T2 * T) - Divide(c.E0, T2 * T2)) * rho2 +
           (c.b * RGas * T - c.a - Divide(c.d, T)) * rho3 + c.Alpha * (c.a + Divide(c.d, T)) * rho3 * rho3 +
           Divide(c.c * rho3, T2) * (1.0 + c.Gamma * rho2) * F;
}

double TFittedEos::BwrsEnergy(const TBwrsCoeffs& c, double RGas, double T, double V)
{
    return FittedTermsEnergy(BwrsTerms(c, RGas), c.Gamma, T, Divide(1.0, V));
}

double TFittedEos::BwrsEntropy(const TBwrsCoeffs& c, double RGas, double T, double V)
{
    return FittedTermsEntropy(BwrsTerms(c, RGas), c.Gamma, T, Divide(1.0, V));
}

double TFittedEos::MartinHouFitI6(const TMartinHouFitCoeffs& c, double V)
{
    if (!(c.Alpha > 0.0 && c.Alpha * V < 40.0))
        return 0.0;
    const double e = std::exp(-c.Alpha * V);
    return (e - c.CPrime * Ln(1.0 + Divide(e, c.CPrime))) / c.Alpha;
}

double TFittedEos::MartinHouFitP(const TMartinHouFitCoeffs& c, double RGas, double TCK, double T, double V)
{
    const double x = Divide(1.0, V - c.b);
    const double theta = std::exp(-c.k * T / TCK);
    double p = RGas * T * x;
    double xi = x;
    for (int i = 0; i < 4; ++i) {  // terms 2 .. 5
        xi *= x;
        p += (c.A[i] + c.B[i] * T + c.C[i] * theta) * xi;
    }
    if (c.Alpha > 0.0 && c.Alpha * V < 40.0) {
        const double e = std::exp(c.Alpha * V);
        p += Divide(c.A[4] + c.B[4] * T + c.C[4] * theta, e * (1.0 + c.CPrime * e));
    }
    return p;
}

double TFittedEos::MartinHouFitEnergy(const TMartinHouFitCoeffs& c, double TCK, double T, double V)
{
    const double x = Divide(1.0, V - c.b);
    const double theta = std::exp(-c.k * T / TCK);
    const double f = (1.0 + c.k * T / TCK) * theta;
    double u = 0.0;
    double xi = 1.0;
    for (int i = 0; i < 4; ++i) {  // x^(i-1)/(i-1) for the terms 2 .. 5
        xi *= x;
        u += (c.A[i] + c.C[i] * f) * xi / (i + 1);
    }
    return u + (c.A[4] + c.C[4] * f) * MartinHouFitI6(c, V);
}

double TFittedEos::MartinHouFitEntropy(const TMartinHouFitCoeffs& c, double RGas, double TCK, double T,
                                       double V)
{
    const double x = Divide(1.0, V - c.b);
    const double theta = std::exp(-c.k * T / TCK);
    const double I6 = MartinHouFitI6(c, V);
    double sB = 0.0, sC = 0.0;
    double xi = 1.0;
    for (int i = 0; i < 4; ++i) {
        xi *= x;
        sB += c.B[i] * xi / (i + 1);
        sC += c.C[i] * xi / (i + 1);
    }
    // ln((V - b)/V) = ln(1 - b/V), with log1p for the large volumes
    const double r = -Divide(c.b, V);
    const double covolume = RGas * (r <= -1.0 ? Ln(1.0 + r) : std::log1p(r));
    return covolume - sB - c.B[4] * I6 + (c.k / TCK) * theta * (sC + c.C[4] * I6);
}

// ---------------------------------------------------------------------------
// Ideal-gas heat capacities

namespace {

constexpr double T0 = FittedIdealGasT0;

double LnRatio(double T)
{
    return Ln(Divide(T, T0));
}

}  // namespace

double TCv0LogQuartic::Cv0(double T) const
{
    return Divide(A, T) + q[0] + T * (q[1] + T * (q[2] + T * (q[3] + T * q[4])));
}

double TCv0LogQuartic::IntT(double T) const
{
    double r = A * LnRatio(T);
    for (int i = 0; i < 5; ++i)
        r += q[i] * (FittedIntPow(T, i + 1) - FittedIntPow(T0, i + 1)) / (i + 1);
    return r;
}

double TCv0LogQuartic::IntDivT(double T) const
{
    double r = A * (1.0 / T0 - Divide(1.0, T)) + q[0] * LnRatio(T);
    for (int i = 1; i < 5; ++i)
        r += q[i] * (FittedIntPow(T, i) - FittedIntPow(T0, i)) / i;
    return r;
}

template <std::size_t N>
double TCv0Symmetric<N>::Cv0(double T) const
{
    // d[N - k] is d(-k), d[N + k] is dk
    double r = Divide(d[N], T);
    for (std::size_t k = 1; k <= N; ++k) {
        const int ki = static_cast<int>(k);
        r += ki * (d[N + k] * FittedTPow(T, ki - 1) - d[N - k] * FittedTPow(T, -ki - 1));
    }
    return r;
}

template <std::size_t N>
double TCv0Symmetric<N>::IntT(double T) const
{
    double r = d[N] * LnRatio(T);
    for (std::size_t k = 1; k <= N; ++k) {
        const int ki = static_cast<int>(k);
        r += d[N - k] * (FittedTPow(T, -ki) - FittedTPow(T0, -ki)) +
             d[N + k] * (FittedTPow(T, ki) - FittedTPow(T0, ki));
    }
    return r;
}

template <std::size_t N>
double TCv0Symmetric<N>::IntDivT(double T) const
{
    double r = d[N] * (1.0 / T0 - Divide(1.0, T)) + d[N + 1] * LnRatio(T);
    for (std::size_t k = 2; k <= N; ++k) {
        const int ki = static_cast<int>(k);
        r += d[N + k] * ki / (ki - 1) * (FittedTPow(T, ki - 1) - FittedTPow(T0, ki - 1));
    }
    for (std::size_t k = 1; k <= N; ++k) {
        const int ki = static_cast<int>(k);
        r += d[N - k] * ki / (ki + 1) * (FittedTPow(T, -ki - 1) - FittedTPow(T0, -ki - 1));
    }
    return r;
}

template struct TCv0Symmetric<2>;
template struct TCv0Symmetric<3>;
template struct TCv0Symmetric<4>;

namespace {

// y/(e^y - 1), 1 in the limit y -> 0.
double EinsteinRatio(double y)
{
    return y == 0.0 ? 1.0 : y / std::expm1(y);
}

// g(y) = y (1/(e^y - 1) + 1) - ln(e^y - 1), written with expm1 so that the
// tiny characteristic temperatures of some blends keep their digits.
double EinsteinG(double y)
{
    return EinsteinRatio(y) + y - Ln(std::expm1(y));
}

}  // namespace

double TCv0Einstein::Cv0(double T) const
{
    const double y = Divide(Theta, T);
    double r = 0.0;
    for (int k = -3; k <= 3; ++k)
        r += a[k + 3] * FittedTPow(T, k);
    const double q = EinsteinRatio(y);
    return r + aE * q * q * std::exp(y);
}

double TCv0Einstein::IntT(double T) const
{
    double r = a[0] * (1.0 / (T0 * T0) - Divide(1.0, T * T)) / 2.0 + a[1] * (1.0 / T0 - Divide(1.0, T)) +
               a[2] * LnRatio(T);
    for (int k = 0; k <= 3; ++k)
        r += a[k + 3] * (FittedIntPow(T, k + 1) - FittedIntPow(T0, k + 1)) / (k + 1);
    return r + aE * Theta * (Divide(1.0, std::expm1(Divide(Theta, T))) - Divide(1.0, std::expm1(Theta / T0)));
}

double TCv0Einstein::IntDivT(double T) const
{
    double r = a[0] * (1.0 / (T0 * T0 * T0) - Divide(1.0, T * T * T)) / 3.0 +
               a[1] * (1.0 / (T0 * T0) - Divide(1.0, T * T)) / 2.0 + a[2] * (1.0 / T0 - Divide(1.0, T)) +
               a[3] * LnRatio(T);
    for (int k = 1; k <= 3; ++k)
        r += a[k + 3] * (FittedIntPow(T, k) - FittedIntPow(T0, k)) / k;
    return r + aE * (EinsteinG(Divide(Theta, T)) - EinsteinG(Theta / T0));
}

double TCv0Quintic::Cv0(double T) const
{
    return a[0] + T * (a[1] + T * (a[2] + T * (a[3] + T * (a[4] + T * a[5]))));
}

double TCv0Quintic::IntT(double T) const
{
    double r = 0.0;
    for (int i = 0; i < 6; ++i)
        r += a[i] * (FittedIntPow(T, i + 1) - FittedIntPow(T0, i + 1)) / (i + 1);
    return r;
}

double TCv0Quintic::IntDivT(double T) const
{
    double r = a[0] * LnRatio(T);
    for (int i = 1; i < 6; ++i)
        r += a[i] * (FittedIntPow(T, i) - FittedIntPow(T0, i)) / i;
    return r;
}

double TCv0CubicInvSquare::Cv0(double T) const
{
    return a[0] + T * (a[1] + T * (a[2] + T * a[3])) + Divide(a[4], T * T);
}

double TCv0CubicInvSquare::IntT(double T) const
{
    double r = 0.0;
    for (int i = 0; i < 4; ++i)
        r += a[i] * (FittedIntPow(T, i + 1) - FittedIntPow(T0, i + 1)) / (i + 1);
    return r + a[4] * (1.0 / T0 - Divide(1.0, T));
}

double TCv0CubicInvSquare::IntDivT(double T) const
{
    double r = a[0] * LnRatio(T);
    for (int i = 1; i < 4; ++i)
        r += a[i] * (FittedIntPow(T, i) - FittedIntPow(T0, i)) / i;
    return r + a[4] * (1.0 / (T0 * T0) - Divide(1.0, T * T)) / 2.0;
}

// ---------------------------------------------------------------------------
// Correlations in temperature

namespace {

// c[0] + c[1] z + ... + c[K-1] z^(K-1) by Horner's rule.
template <std::size_t K>
double FittedHorner(const std::array<double, K>& c, double z, std::size_t first = 0, std::size_t count = K)
{
    double r = 0.0;
    for (std::size_t i = first + count; i-- > first;)
        r = r * z + c[i];
    return r;
}

double FittedTau(double Tc, double T)
{
    return 1.0 - T / Tc;
}

double FittedCubeRoot(double tau)
{
    return Power(tau, 1.0 / 3.0);
}

template <std::size_t K>
double FittedTanPoly(const std::array<double, K>& c, double TTriple, double Span, double T)
{
    const double y = std::tan((T - TTriple) / Span);
    double r = c[0] + c[1] * y;
    for (std::size_t k = 2; k < K; ++k)
        r += c[k] * Power(y, static_cast<double>(k));
    return r;
}

}  // namespace

double TFittedCorrelation::VpTriple(const std::array<double, 5>& a, double TTriple, double PTriple, double Tc,
                                    double T)
{
    const double x = Divide(1.0 - Divide(TTriple, T), 1.0 - TTriple / Tc);
    return PTriple * Exp(x * (a[0] + a[1] * x + a[2] * x * x + a[3] * Power(1.0 - x, a[4])));
}

double TFittedCorrelation::VpCritRatio(const std::array<double, 8>& c, double T0, double Tc, double Pc,
                                       double T)
{
    const double d = T / T0 - 1.0;
    return Pc * Exp((Divide(Tc, T) - 1.0) * FittedHorner(c, d));
}

double TFittedCorrelation::VpCritScaled(const std::array<double, 8>& c, double T0, double s, double Tc,
                                        double Pc, double T)
{
    const double d = s * (T - T0);
    return Pc * Exp((Divide(Tc, T) - 1.0) * FittedHorner(c, d));
}

double TFittedCorrelation::ExpPoly6(const std::array<double, 6>& c, double T)
{
    return Exp(c[0] + Divide(c[1], T) + c[2] * Ln(T) + T * (c[3] + T * (c[4] + T * c[5])));
}

double TFittedCorrelation::ExpPoly4(const std::array<double, 4>& c, double T)
{
    return Exp(c[0] + Divide(c[1], T) + T * (c[2] + T * c[3]));
}

double TFittedCorrelation::ExpLogGap(const std::array<double, 5>& c, double Tg, double T)
{
    const double gap = Tg - T;
    return Exp(c[0] + Divide(c[1], T) + c[2] * Ln(T) + c[3] * T + c[4] * Divide(gap, T) * Ln(gap));
}

double TFittedCorrelation::RecipDensity(const std::array<double, 8>& c, double Tc, double Vc, double T)
{
    const double tau = FittedTau(Tc, T);
    const double t = FittedCubeRoot(tau);
    return Divide(1.0, 1.0 / Vc + c[0] * Power(tau, c[1]) + tau * FittedHorner(c, t, 2, 6));
}

double TFittedCorrelation::CritRatioRoot(const std::array<double, 8>& c, double Tc, double Vc, double T)
{
    const double t = FittedCubeRoot(FittedTau(Tc, T));
    return Divide(Vc, 1.0 + t * FittedHorner(c, t));
}

double TFittedCorrelation::RecipRootSqrt(const std::array<double, 7>& c, double Tc, double T)
{
    const double tau = FittedTau(Tc, T);
    const double t = FittedCubeRoot(tau);
    return Divide(1.0, FittedHorner(c, t, 0, 5) + c[5] * Sqrt(tau) + c[6] * tau * tau);
}

double TFittedCorrelation::RecipRoot(const std::array<double, 6>& c, double Tc, double T)
{
    const double t = FittedCubeRoot(FittedTau(Tc, T));
    return Divide(1.0, FittedHorner(c, t));
}

double TFittedCorrelation::RecipPower(const std::array<double, 5>& c, double Tc, double T)
{
    const double tau = FittedTau(Tc, T);
    return Divide(1.0, c[0] + tau * (c[1] + tau * c[2]) + c[3] * Power(tau, c[4]));
}

double TFittedCorrelation::TanPoly8(const std::array<double, 9>& c, double TTriple, double Span, double T)
{
    return FittedTanPoly(c, TTriple, Span, T);
}

double TFittedCorrelation::TanPoly6(const std::array<double, 7>& c, double TTriple, double Span, double T)
{
    return FittedTanPoly(c, TTriple, Span, T);
}

double TFittedCorrelation::LinearInPressure(double LowPressure, double Dew, double PDew, double P)
{
    const double span = PDew - LowPressureEnd;
    if (std::fabs(span) <= 1.0)
        return Dew;
    return Dew + (Dew - LowPressure) / span * (P - PDew);
}
