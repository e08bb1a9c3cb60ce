/*
 * Evaluates closed-form fitted property equations from the coefficients handed to each call;
 * nothing is kept between calls. For each of three equations of state the pressure comes with the
 * energy and entropy in excess of an ideal gas at the same T and V, so the expressions of a set
 * must change together. The heat-capacity forms supply the ideal-gas part as integrals of Cv0 and
 * Cv0/T from T0. The correlations at the end depend on temperature alone, apart from one that
 * interpolates in pressure.
 */
#include "CFittedFluidForms.h"

#include "Zav.Base.CheckedMath.h"

#include <cmath>

namespace {

// X^n for a small integral n >= 0, by repeated multiplication.
double FittedIntPow(double X, int n)
{
    // n = 0 skips the loop and gives 1, which FittedTPow relies on for T^0.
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

// The inverse powers of the temperature the fitted equations of state use,
// each computed once per evaluation: t[k] = T^-k for k = 1 .. 5.
struct TInverseTPowers {
    double t[6];
    explicit TInverseTPowers(double T)
    {
        t[0] = 1.0;
        t[1] = Divide(1.0, T);
        for (int k = 2; k <= 5; ++k)
            t[k] = t[k - 1] * t[1];
    }
};

}  // namespace

// ---------------------------------------------------------------------------
// Equations of state

double TFittedEos::DensityJ3(double Gamma, double Rho)
{
    // (1 - exp(-u))/(2 Gamma), u = Gamma rho2
    const double u = Gamma * Rho * Rho;
    // This is the integral of r exp(-Gamma r^2) from 0 to Rho, what a rho^3 F pressure term leaves
    // after division by rho^2. expm1 keeps the digits at low density: at u = 1e-10 a plain 1 -
    // exp(-u) would hold only about six. Gamma must not be zero.
    return -std::expm1(-u) / (2.0 * Gamma);
}

// The integral of r^3 exp(-Gamma r^2) from 0 to Rho, for the rho^5 F pressure terms; substituting
// u = Gamma r^2 gives w / (2 Gamma^2).
double TFittedEos::DensityJ5(double Gamma, double Rho)
{
    // 1 - exp(-u)(1 + u) = u2/2 - u3/3 + u4/8 - ... ; the series keeps the
    // digits the difference would lose at small u.
    const double u = Gamma * Rho * Rho;
    double w;
    // At u = 0.05 the series gives 0.00125 - 0.00004167 + 0.00000078 = 0.00120911, which the
    // closed form would have to take as 0.04877 - 0.04756.
    if (u < 0.1) {
        // sum over k >= 2 of (-1)^k (k - 1) u^k / k!
        // The terms fall by u/(k + 1) each: the sum ends where they drop
        // below the last bit of the sum (which is near u^2/2).
        double term = u * u / 2.0;  // u^k/k! at k = 2
        double sign = 1.0;
        w = 0.0;
        for (int k = 2; k < 20; ++k) {
            const double t = (k - 1) * term;
            w += sign * t;
            // At u = 0 this test stays false (0 < 0), and the loop runs to its bound with w = 0.
            if (t < 1e-17 * w)
                break;
            sign = -sign;
            term *= u / (k + 1);
        }
    } else {
        w = -std::expm1(-u) - u * std::exp(-u);
    }
    return w / (2.0 * Gamma * Gamma);
}

// The 20-constant polynomial-exponential form (constants n0 .. n18, density
// exponential F = exp(-Gamma rho^2)):
//   p = rho R T + rho^2 (n0 T + n1 + n2/T + n3/T^2 + n4/T^3) + rho^3 (n5 T + n6 + n7/T)
//     + rho^4 (n8 T + n9) + rho^5 (n10 T + n11) + rho^6 n12
//     + F [rho^3 (n13/T^2 + n14/T^3 + n15/T^4) + rho^5 (n16/T^2 + n17/T^3 + n18/T^4)];
// its energy and entropy less the ideal gas's follow term by term, the
// density integrals of rho^n in closed form (rho^(n-1)/(n-1)) and of the
// exponential terms as J3 and J5.
double TFittedEos::PolyExp20P(const TPolyExp20Coeffs& c, double RGas, double T, double V)
{
    const auto& n = c.n;
    const double rho = Divide(1.0, V);
    const double rho2 = rho * rho, rho3 = rho2 * rho;
    const double F = std::exp(-c.Gamma * rho2);
    const TInverseTPowers w(T);
    const double* t = w.t;
    const double a2 = n[0] * T + n[1] + n[2] * t[1] + n[3] * t[2] + n[4] * t[3];
    const double a3 = n[5] * T + n[6] + n[7] * t[1];
    const double a4 = n[8] * T + n[9];
    const double a5 = n[10] * T + n[11];
    const double e3 = n[13] * t[2] + n[14] * t[3] + n[15] * t[4];
    const double e5 = n[16] * t[2] + n[17] * t[3] + n[18] * t[4];
    // The nesting raises each bracket by one power of rho, so n[12] ends on rho^6. As V grows, rho
    // R T outlasts the other terms: the ideal-gas limit.
    return rho * RGas * T + rho2 * (a2 + rho * (a3 + rho * (a4 + rho * (a5 + rho * n[12])))) +
           F * rho3 * (e3 + rho2 * e5);
}

// Integrates (p - T dp/dT)/rho^2 over density from 0 to rho at constant T. The ideal-gas term rho
// R T cancels in that difference, so no gas constant is needed.
double TFittedEos::PolyExp20Energy(const TPolyExp20Coeffs& c, double T, double V)
{
    const auto& n = c.n;
    const double rho = Divide(1.0, V);
    const TInverseTPowers w(T);
    const double* t = w.t;
    const double J3 = DensityJ3(c.Gamma, rho), J5 = DensityJ5(c.Gamma, rho);
    // c (1 - m) T^m for each term; the terms in T^1 have none.
    const double u2 = n[1] + 2.0 * n[2] * t[1] + 3.0 * n[3] * t[2] + 4.0 * n[4] * t[3];
    // n[7]/T has m = -1 and so the factor 1 - (-1) = 2.
    const double u3 = n[6] + 2.0 * n[7] * t[1];
    const double e3 = 3.0 * n[13] * t[2] + 4.0 * n[14] * t[3] + 5.0 * n[15] * t[4];
    const double e5 = 3.0 * n[16] * t[2] + 4.0 * n[17] * t[3] + 5.0 * n[18] * t[4];
    return rho * (u2 + rho * (u3 / 2.0 + rho * (n[9] / 3.0 + rho * (n[11] / 4.0 + rho * (n[12] / 5.0))))) +
           J3 * e3 + J5 * e5;
}

// Integrates -(dp/dT - rho R)/rho^2 over density at constant T. Subtracting rho R makes this the
// difference from an ideal gas at the same volume, not at the same pressure.
double TFittedEos::PolyExp20Entropy(const TPolyExp20Coeffs& c, double T, double V)
{
    const auto& n = c.n;
    const double rho = Divide(1.0, V);
    const TInverseTPowers w(T);
    const double* t = w.t;
    const double J3 = DensityJ3(c.Gamma, rho), J5 = DensityJ5(c.Gamma, rho);
    // -c m T^(m - 1) for each term; the terms in T^0 have none.
    const double s2 = -n[0] + n[2] * t[2] + 2.0 * n[3] * t[3] + 3.0 * n[4] * t[4];
    const double s3 = -n[5] + n[7] * t[2];
    const double e3 = 2.0 * n[13] * t[3] + 3.0 * n[14] * t[4] + 4.0 * n[15] * t[5];
    const double e5 = 2.0 * n[16] * t[3] + 3.0 * n[17] * t[4] + 4.0 * n[18] * t[5];
    return rho * (s2 + rho * (s3 / 2.0 + rho * (-n[8] / 3.0 + rho * (-n[10] / 4.0)))) + J3 * e3 + J5 * e5;
}

double TFittedEos::BwrsP(const TBwrsCoeffs& c, double RGas, double T, double V)
{
    const double rho = Divide(1.0, V);
    const double F = std::exp(-c.Gamma * rho * rho);
    const double T2 = T * T;
    const double rho2 = rho * rho, rho3 = rho2 * rho;
    // Alpha multiplies the same a + d/T that the rho^3 term subtracts, so a change to a or d moves
    // both terms.
    return rho * RGas * T +
           (c.B0 * RGas * T - c.A0 - Divide(c.C0, T2) + Divide(c.D0, T2 * T) - Divide(c.E0, T2 * T2)) * rho2 +
           (c.b * RGas * T - c.a - Divide(c.d, T)) * rho3 + c.Alpha * (c.a + Divide(c.d, T)) * rho3 * rho3 +
           Divide(c.c * rho3, T2) * (1.0 + c.Gamma * rho2) * F;
}

// The Benedict-Webb-Rubin-Starling form's energy and entropy less the ideal
// gas's, term by term as for the polynomial-exponential form.
double TFittedEos::BwrsEnergy(const TBwrsCoeffs& c, double /*RGas*/, double T, double V)
{
    const double rho = Divide(1.0, V);
    const TInverseTPowers w(T);
    const double* t = w.t;
    const double J3 = DensityJ3(c.Gamma, rho), J5 = DensityJ5(c.Gamma, rho);
    // The factors are 1 - m for T^m: C0/T^2 gets 3, D0/T^3 gets 4, E0/T^4 gets 5. B0 R T and b R T
    // are linear in T and vanish, which leaves RGas unused.
    const double u2 = -c.A0 - 3.0 * c.C0 * t[2] + 4.0 * c.D0 * t[3] - 5.0 * c.E0 * t[4];
    const double u3 = -c.a - 2.0 * c.d * t[1];
    const double u6 = c.Alpha * (c.a + 2.0 * c.d * t[1]);
    const double rho2 = rho * rho;
    // u6 comes from a rho^6 pressure term, hence rho^5/5. The factor 1 + Gamma rho^2 of the
    // exponential term splits into J3 and Gamma J5.
    return rho * (u2 + rho * (u3 / 2.0 + rho2 * rho * (u6 / 5.0))) + 3.0 * c.c * t[2] * (J3 + c.Gamma * J5);
}

double TFittedEos::BwrsEntropy(const TBwrsCoeffs& c, double RGas, double T, double V)
{
    const double rho = Divide(1.0, V);
    const TInverseTPowers w(T);
    const double* t = w.t;
    const double J3 = DensityJ3(c.Gamma, rho), J5 = DensityJ5(c.Gamma, rho);
    // The factors are now -m with one more power of 1/T, so D0/T^3 becomes 3 D0/T^4; A0, constant
    // in T, contributes nothing.
    const double s2 = -c.B0 * RGas - 2.0 * c.C0 * t[3] + 3.0 * c.D0 * t[4] - 4.0 * c.E0 * t[5];
    const double s3 = -c.b * RGas - c.d * t[2];
    const double s6 = c.Alpha * c.d * t[2];
    const double rho2 = rho * rho;
    return rho * (s2 + rho * (s3 / 2.0 + rho2 * rho * (s6 / 5.0))) + 2.0 * c.c * t[3] * (J3 + c.Gamma * J5);
}

// The integral from V to infinity of 1/(e^(Alpha V) (1 + CPrime e^(Alpha V))), the volume factor
// of the last pressure term, shared by energy and entropy.
double TFittedEos::MartinHouFitI6(const TMartinHouFitCoeffs& c, double V)
{
    // Must stay the same cutoff as in MartinHouFitP, or pressure and energy would disagree. At
    // Alpha V = 40 the factor exp(-40) is about 4e-18; Alpha <= 0 means the term is absent.
    if (!(c.Alpha > 0.0 && c.Alpha * V < 40.0))
        return 0.0;
    const double e = std::exp(-c.Alpha * V);
    return (e - c.CPrime * Ln(1.0 + Divide(e, c.CPrime))) / c.Alpha;
}

double TFittedEos::MartinHouFitP(const TMartinHouFitCoeffs& c, double RGas, double TCK, double T, double V)
{
    // V must exceed b; x grows without bound as V approaches it.
    const double x = Divide(1.0, V - c.b);
    const double theta = std::exp(-c.k * T / TCK);
    double p = RGas * T * x;
    double xi = x;
    for (int i = 0; i < 4; ++i) {  // terms 2 .. 5
        // Multiplying first makes i = 0 the x^2 term, with A[0], B[0] and C[0].
        xi *= x;
        p += (c.A[i] + c.B[i] * T + c.C[i] * theta) * xi;
    }
    // Besides dropping a negligible term, the cutoff keeps exp(Alpha V) from overflowing at large
    // volumes.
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
    // This is theta - T dtheta/dT, with dtheta/dT = -(k/TCK) theta. The B terms, linear in T, drop
    // out of the energy altogether.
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
    // The sums stay apart because dp/dT leaves B as it is but multiplies C by -(k/TCK) theta,
    // which also turns the sign of the C part in the result.
    double sB = 0.0, sC = 0.0;
    double xi = 1.0;
    for (int i = 0; i < 4; ++i) {
        xi *= x;
        sB += c.B[i] * xi / (i + 1);
        sC += c.C[i] * xi / (i + 1);
    }
    // ln((V - b)/V) = ln(1 - b/V), with log1p for the large volumes
    const double r = -Divide(c.b, V);
    // For V at or below b, r <= -1 and log1p would give minus infinity or NaN, so those volumes go
    // through Ln.
    const double covolume = RGas * (r <= -1.0 ? Ln(1.0 + r) : std::log1p(r));
    return covolume - sB - c.B[4] * I6 + (c.k / TCK) * theta * (sC + c.C[4] * I6);
}

// ---------------------------------------------------------------------------
// Ideal-gas heat capacities

namespace {

// Lower limit of the IntT and IntDivT integrals below, which therefore vanish at T = T0. Moving it
// shifts whatever is built on them by a constant.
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
    double Ti = 1.0, T0i = 1.0;  // T^(i + 1), T0^(i + 1)
    for (int i = 0; i < 5; ++i) {
        Ti *= T;
        T0i *= T0;
        r += q[i] * (Ti - T0i) / (i + 1);
    }
    return r;
}

double TCv0LogQuartic::IntDivT(double T) const
{
    // Dividing by T moves the logarithm from A to q[0], so the loop starts at 1 and its divisor i
    // is not zero.
    double r = A * (1.0 / T0 - Divide(1.0, T)) + q[0] * LnRatio(T);
    double Ti = 1.0, T0i = 1.0;  // T^i, T0^i
    for (int i = 1; i < 5; ++i) {
        Ti *= T;
        T0i *= T0;
        r += q[i] * (Ti - T0i) / i;
    }
    return r;
}

// The powers T^k and T^-k (k = 0 .. N + 1) that the symmetric form uses,
// each by repeated multiplication (the inverse ones as 1 / T^k).
template <std::size_t N>
struct TSymmetricPowers {
    // N + 2 entries hold the exponents 0 to N + 1; the largest serves T^(-N-1) in Cv0 and IntDivT.
    double Pos[N + 2], Neg[N + 2];
    explicit TSymmetricPowers(double T)
    {
        Pos[0] = Neg[0] = 1.0;
        for (std::size_t k = 1; k <= N + 1; ++k) {
            Pos[k] = Pos[k - 1] * T;
            Neg[k] = Divide(1.0, Pos[k]);
        }
    }
    // T^m for -N - 1 <= m <= N + 1
    double operator()(int m) const { return m >= 0 ? Pos[m] : Neg[-m]; }
};

template <std::size_t N>
double TCv0Symmetric<N>::Cv0(double T) const
{
    // d[N - k] is d(-k), d[N + k] is dk
    const TSymmetricPowers<N> Tp(T);
    // Cv0 is the derivative of d0 ln T plus the sum of dm T^m, so each power brings its exponent
    // down: for N = 2, d[4] gives 2 d[4] T and d[0] gives -2 d[0]/T^3.
    double r = Divide(d[N], T);
    for (std::size_t k = 1; k <= N; ++k) {
        const int ki = static_cast<int>(k);
        r += ki * (d[N + k] * Tp(ki - 1) - d[N - k] * Tp(-ki - 1));
    }
    return r;
}

template <std::size_t N>
double TCv0Symmetric<N>::IntT(double T) const
{
    const TSymmetricPowers<N> Tp(T), T0p(T0);
    double r = d[N] * LnRatio(T);
    for (std::size_t k = 1; k <= N; ++k) {
        const int ki = static_cast<int>(k);
        r += d[N - k] * (Tp(-ki) - T0p(-ki)) + d[N + k] * (Tp(ki) - T0p(ki));
    }
    return r;
}

template <std::size_t N>
double TCv0Symmetric<N>::IntDivT(double T) const
{
    const TSymmetricPowers<N> Tp(T), T0p(T0);
    // The d1 term of Cv0 is a constant and gives a logarithm here; in the loop its divisor k - 1
    // would be zero.
    double r = d[N] * (1.0 / T0 - Divide(1.0, T)) + d[N + 1] * LnRatio(T);
    for (std::size_t k = 2; k <= N; ++k) {
        const int ki = static_cast<int>(k);
        // Evaluated left to right in double; grouping ki / (ki - 1) first would truncate it, 3 / 2
        // to 1.
        r += d[N + k] * ki / (ki - 1) * (Tp(ki - 1) - T0p(ki - 1));
    }
    for (std::size_t k = 1; k <= N; ++k) {
        const int ki = static_cast<int>(k);
        r += d[N - k] * ki / (ki + 1) * (Tp(-ki - 1) - T0p(-ki - 1));
    }
    return r;
}

// The member templates are defined here, not in the header's reach, so a further N needs its own
// instantiation.
template struct TCv0Symmetric<2>;
template struct TCv0Symmetric<3>;
template struct TCv0Symmetric<4>;

namespace {

// y/(e^y - 1), 1 in the limit y -> 0.
double EinsteinRatio(double y)
{
    // Without the exact-zero case this would be 0/0, a NaN.
    return y == 0.0 ? 1.0 : y / std::expm1(y);
}

// g(y) = y (1/(e^y - 1) + 1) - ln(e^y - 1), written with expm1 so that the
// tiny characteristic temperatures of some blends keep their digits.
double EinsteinG(double y)
{
    // The derivative of g is -y e^y/(e^y - 1)^2, so with dT/T = -dy/y a difference of g integrates
    // the Einstein term over T.
    return EinsteinRatio(y) + y - Ln(std::expm1(y));
}

}  // namespace

double TCv0Einstein::Cv0(double T) const
{
    const double y = Divide(Theta, T);
    double r = 0.0;
    // a[k + 3] belongs to T^k: a[0] goes with T^-3 and a[3] is the constant.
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
    // Theta/(e^(Theta/T) - 1) is the antiderivative of the Einstein term.
    return r + aE * Theta * (Divide(1.0, std::expm1(Divide(Theta, T))) - Divide(1.0, std::expm1(Theta / T0)));
}

double TCv0Einstein::IntDivT(double T) const
{
    double r = a[0] * (1.0 / (T0 * T0 * T0) - Divide(1.0, T * T * T)) / 3.0 +
               a[1] * (1.0 / (T0 * T0) - Divide(1.0, T * T)) / 2.0 + a[2] * (1.0 / T0 - Divide(1.0, T)) +
               a[3] * LnRatio(T);
    // The constant a[3] has already given the logarithm, so the loop begins at k = 1.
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
    // a[4]/T^2 integrates to -a[4]/T, hence the reversed order of T0 and T.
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
    // Takes c[first] as the constant term and counts down without letting the unsigned index wrap.
    // A caller that sets first must also set count, or the loop reads past the array. For c = 1,
    // 2, 3 and z = 2 the steps are 3, 8, 17.
    for (std::size_t i = first + count; i-- > first;)
        r = r * z + c[i];
    return r;
}

double FittedTau(double Tc, double T)
{
    // T must stay below Tc where a form takes the logarithm of tau; above Tc the fractional powers
    // have no real value either.
    return 1.0 - T / Tc;
}

double FittedCubeRoot(double tau)
{
    return Power(tau, 1.0 / 3.0);
}

template <std::size_t K>
double FittedTanPoly(const std::array<double, K>& c, double TTriple, double Span, double T)
{
    // The angle is in radians and must stay between 0 and pi/2: at T = TTriple y is 0 and has no
    // logarithm for the higher powers.
    const double y = std::tan((T - TTriple) / Span);
    double r = c[0] + c[1] * y;
    if constexpr (K > 2) {
        const double lnY = Ln(y);
        for (std::size_t k = 2; k < K; ++k)
            r += c[k] * PowerOfLn(lnY, static_cast<double>(k));
    }
    return r;
}

}  // namespace

double TFittedCorrelation::VpTriple(const std::array<double, 5>& a, double TTriple, double PTriple, double Tc,
                                    double T)
{
    // x runs from 0 at the triple point, where the exponent vanishes and PTriple comes back
    // exactly, to 1 at Tc.
    const double x = Divide(1.0 - Divide(TTriple, T), 1.0 - TTriple / Tc);
    return PTriple * Exp(x * (a[0] + a[1] * x + a[2] * x * x + a[3] * Power(1.0 - x, a[4])));
}

double TFittedCorrelation::VpCritRatio(const std::array<double, 8>& c, double T0, double Tc, double Pc,
                                       double T)
{
    // The parameter T0 hides the ideal-gas constant of that name. The factor Tc/T - 1 in the
    // result makes the pressure Pc at T = Tc, whatever the coefficients.
    const double d = T / T0 - 1.0;
    return Pc * Exp((Divide(Tc, T) - 1.0) * FittedHorner(c, d));
}

double TFittedCorrelation::VpCritScaled(const std::array<double, 8>& c, double T0, double s, double Tc,
                                        double Pc, double T)
{
    // With s = 1/T0 this is the same variable as in VpCritRatio.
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
    // T must lie below Tg, since the logarithm of the gap is taken.
    const double gap = Tg - T;
    return Exp(c[0] + Divide(c[1], T) + c[2] * Ln(T) + c[3] * T + c[4] * Divide(gap, T) * Ln(gap));
}

double TFittedCorrelation::RecipDensity(const std::array<double, 8>& c, double Tc, double Vc, double T)
{
    const double tau = FittedTau(Tc, T);
    // The cube root and the power of tau share the one logarithm.
    const double lnTau = Ln(tau);
    const double t = PowerOfLn(lnTau, 1.0 / 3.0);
    // c[2] .. c[7] go with tau^(3/3) .. tau^(8/3); c[0] and c[1] are a separate power term.
    return Divide(1.0, 1.0 / Vc + c[0] * PowerOfLn(lnTau, c[1]) + tau * FittedHorner(c, t, 2, 6));
}

double TFittedCorrelation::CritRatioRoot(const std::array<double, 8>& c, double Tc, double Vc, double T)
{
    const double t = FittedCubeRoot(FittedTau(Tc, T));
    // The extra factor t gives powers 1 to 8, so T = Tc returns Vc. For tau = 0.125, t is 0.5.
    return Divide(Vc, 1.0 + t * FittedHorner(c, t));
}

double TFittedCorrelation::RecipRootSqrt(const std::array<double, 7>& c, double Tc, double T)
{
    const double tau = FittedTau(Tc, T);
    const double t = FittedCubeRoot(tau);
    // c[0] is the reciprocal of the value at Tc, as no critical volume is passed in.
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
    // LowPressure is the property's value at LowPressureEnd, not a pressure. The line returns it
    // there and Dew at PDew; within 1 of LowPressureEnd the slope is ill-conditioned, so Dew is
    // the answer.
    const double span = PDew - LowPressureEnd;
    if (std::fabs(span) <= 1.0)
        return Dew;
    return Dew + (Dew - LowPressure) / span * (P - PDew);
}
