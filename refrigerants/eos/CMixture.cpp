/*
 * Computes thermodynamic properties, saturation points and flashes of refrigerant blends from a
 * three-parameter cubic equation of state whose a, b and c depend on composition. The per-kilogram
 * methods multiply by FRMOL, run molar routines such as PressureTVX and EnthalpyTVX, and divide
 * again, with FH0 and FS0 as offsets. Phase equilibria come from Newton iterations on equal
 * fugacities; trouble inside travels as an exception and leaves as NotDefValue. CalculateConsts
 * has to follow a change of feed, since FRMOL links both scales. Molar routines overwrite shared
 * members such as AP, BP and CP, and saturation and flash methods overwrite the phase
 * compositions, so calls on one object must not overlap.
 */
#include "CMixture.h"

#include "CubicEquationSolver.h"
#include "LinearEquationsSolver.h"
#include "Zav.Base.CheckedMath.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double RGas = RefrigGasConstant;  // J/(kmol K)

// Selects the extra property EvalPhase computes beside the fugacities. PropNone spares that work
// in iterations that need only equal fugacities.
constexpr int PropNone = 0;
constexpr int PropEnthalpy = 1;
constexpr int PropEntropy = 2;

// Raised inside an operation when a value it builds on is not defined; the
// operation's guard turns it into NotDefValue.
class EMixtureNotDefined : public std::runtime_error {
public:
    EMixtureNotDefined() : std::runtime_error("not defined") {}
};

// Lets a usable number through and throws on NotDefValue, NaN or infinity, so a chain of calls
// stops at the first missing value instead of calculating on with the marker as if it were a
// number.
double Defined(double X)
{
    if (IsNotDefValue(X) || !std::isfinite(X))
        throw EMixtureNotDefined();
    return X;
}

// Element N := 1 - sum of elements 1 .. N-1.
void CloseComposition(TConcentrationVector& X, int N)
{
    double s = 0.0;
    for (int j = 1; j < N; ++j)
        s += X[j];
    // The remainder is not clipped: 0.7 and 0.4 in the first two of three elements give -0.1 in
    // the third. Newton iterates may pass through such values on their way to a solution.
    X[N] = 1.0 - s;
}

// One fraction strictly between 1e-6 and 0.999999 is enough. A feed of 0.5 and 0.5 is a blend,
// while 1.0 and 0.0 counts as a single fluid even though N is 2, and the flashes then take their
// one-component branches.
bool IsBlend(const TConcentrationVector& Z, int N)
{
    for (int i = 1; i <= N; ++i)
        if (Z[i] > 1e-6 && Z[i] < 0.999999)
            return true;
    return false;
}

// Component arrays are indexed from 1 to N, so a count of zero or one above MaxRefrigComponents
// has to be refused before a loop or matrix uses it.
bool ValidCount(int N) { return N >= 1 && N <= MaxRefrigComponents; }

}  // namespace

// ---------------------------------------------------------------------------
// construction and constants

TMixture::TMixture() : TRefrigerant()
{
    FSupportLiq = true;
}

void TMixture::CalculateConsts()
{
    double rmol = 0.0, tck = 0.0, pck = 0.0, vck = 0.0;
    for (int i = 1; i <= std::min(FNumComponents, MaxRefrigComponents); ++i) {
        const double x = FConcentrations[i];
        rmol += x * RMolVek[i];
        tck += x * Tc[i];
        pck += x * Pc[i];
        vck += x * Vc[i];
    }
    FRMOL = rmol;
    FTCK = tck;
    FPCK = pck;
    FVCK = vck;
}

void TMixture::StoreComposition(const double* X, int N)
{
    // Clearing first removes fractions left over from an earlier feed with more components. The
    // input counts from 0 and the member from 1. The averages of CalculateConsts are not refreshed
    // here.
    FConcentrations = TConcentrationVector{};
    for (int i = 1; i <= N; ++i)
        FConcentrations[i] = X[i - 1];
    // Until a saturation or flash calculation runs, both phases are taken to have the feed's
    // composition.
    FVapourComposition = FConcentrations;
    FLiquidComposition = FConcentrations;
}

void TMixture::ClearInteractionDiagonal(int N)
{
    for (int i = 1; i <= N; ++i)
        Delta[i][i] = 0.0;
}

// Both halves are written because QuadraticMixDADT reads Delta for i, j and for j, i. A one-sided
// entry would make the derivative of a disagree with a itself.
void TMixture::StoreInteraction(int I, int J, double D)
{
    Delta[I][J] = D;
    Delta[J][I] = D;
}

// Deltas holds the upper triangle row by row, N(N - 1)/2 values in all. For N = 3 the order is
// (1,2), (1,3), (2,3).
void TMixture::StoreInteractions(int N, const double* Deltas)
{
    ClearInteractionDiagonal(N);
    int k = 0;
    for (int i = 1; i < N; ++i)
        for (int j = i + 1; j <= N; ++j)
            StoreInteraction(i, j, Deltas[k++]);
}

// Applies the quadratic mixing rule and leaves the pair terms in A for the caller. With pure
// values 4 and 9, an interaction of 0.1 and equal fractions, the pair term is 6 * 0.9 = 5.4 and
// the result 0.25 * (4 + 9 + 2 * 5.4) = 5.95.
double TMixture::QuadraticMixA(double T, const TConcentrationVector& X, int N, TMatrix& A)
{
    // The diagonal must be complete before the pair terms, which take the geometric mean of two
    // diagonal entries.
    for (int i = 1; i <= N; ++i)
        A[i][i] = AC[i] * AlphaT(T, i);
    for (int i = 1; i < N; ++i)
        for (int j = i + 1; j <= N; ++j) {
            A[i][j] = Sqrt(A[i][i] * A[j][j]) * (1.0 - Delta[i][j]);
            A[j][i] = A[i][j];
        }
    double a = 0.0;
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j)
            a += A[i][j] * X[i] * X[j];
    return a;
}

// Analytic temperature derivative of the sum in QuadraticMixA, found by applying the product rule
// to the square root of alpha[i] * alpha[j]. Both methods must keep the same mixing rule, or
// enthalpy and entropy no longer fit the pressure equation.
double TMixture::QuadraticMixDADT(double T, const TConcentrationVector& X, int N)
{
    // Thirteen elements leave index 0 unused and make room for components 1 to 12.
    double alpha[13], dAlpha[13];
    for (int i = 1; i <= N; ++i) {
        alpha[i] = AlphaT(T, i);
        dAlpha[i] = DAlphaDT(T, i);
    }
    double sum = 0.0;
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j)
            sum += X[i] * X[j] * 0.5 * (1.0 - Delta[i][j]) *
                   Sqrt(Divide(AC[i] * AC[j], alpha[i] * alpha[j])) *
                   (alpha[i] * dAlpha[j] + alpha[j] * dAlpha[i]);
    return sum;
}

double TMixture::LinearMixB(const TConcentrationVector& X, int N) const
{
    double b = 0.0;
    for (int i = 1; i <= N; ++i)
        b += BC[i] * X[i];
    return b;
}

TConcentrationVector TMixture::ConcentrationsWeight()
{
    TConcentrationVector w{};
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    // The result is then all zeros rather than a division by a meaningless molar mass.
    if (!(FRMOL > 0.0))
        return w;
    // Fractions of 0.5 and 0.5 with molar masses 52 and 120 give 26/86 = 0.302 and 60/86 = 0.698
    // by weight.
    for (int i = 1; i <= std::min(FNumComponents, MaxRefrigComponents); ++i)
        w[i] = FConcentrations[i] * RMolVek[i] / FRMOL;
    return w;
}

// ---------------------------------------------------------------------------
// molar internals

double TMixture::PressureTVX(double T, double v, TConcentrationVector X, int N)
{
    // AP, BP and CP are members holding whatever the last call left, so they are refreshed for
    // this T and X before the equation reads them. The first term has no value at v = BP, and
    // physical volumes lie above it.
    CalcMixParams(T, X, N);
    return CheckFinite(Divide(RGas * T, v - BP) - Divide(AP, v * (v + BP) + CP * (v - BP)), "pressure");
}

// Rewrites the pressure equation as Z^3 + AZ Z^2 + BZ Z + CZ = 0 with Z = P v / (R T). With A = a
// P / (R T)^2, B = b P / (R T) and C = c P / (R T), the coefficients are C - 1, A - B^2 - B - C -
// 2 B C, and C B^2 + C B - A B. They stay in members, so SolveCubic has to follow directly.
void TMixture::CalcZCoefficients(double T, double P, TConcentrationVector X, int N)
{
    CalcMixParams(T, X, N);
    const double rt = RGas * T;
    const double e = Divide(P, rt);
    AZ = CP * e - 1.0;
    BZ = -(BP * BP + Divide(rt * (BP + CP) - AP, P) + 2.0 * CP * BP) * e * e;
    CZ = (CP * BP * BP + CP * BP * Divide(rt, P) - Divide(AP * BP, P)) * e * e * e;
}

double TMixture::VapourVolumeTPX(double T, double P, TConcentrationVector X, int N)
{
    CalcZCoefficients(T, P, X, N);
    double z1 = 0.0, z2 = 0.0, z3 = 0.0;
    SolveCubic(1.0, AZ, BZ, CZ, z1, z2, z3);
    // The third root is read as the vapour. Multiplying Z by R T / P turns it back into a molar
    // volume.
    return CheckFinite(z3 * Divide(RGas * T, P), "vapour volume");
}

double TMixture::LiquidVolumeTPX(double T, double P, TConcentrationVector X, int N)
{
    CalcZCoefficients(T, P, X, N);
    double z1 = 0.0, z2 = 0.0, z3 = 0.0;
    SolveCubic(1.0, AZ, BZ, CZ, z1, z2, z3);
    // Same cubic as for the vapour, but the first root is read as the liquid. EvalPhase and the
    // flashes choose the phase solely by calling one method or the other.
    return CheckFinite(z1 * Divide(RGas * T, P), "liquid volume");
}

// Returns x_I P exp(ln phi) for component I, counted from 1. The state is given by T and v, and
// the pressure is recomputed from them, so it belongs to this very composition.
double TMixture::Fugacity(double T, double v, TConcentrationVector X, int I, int N)
{
    // PressureTVX leaves APTV, AP, BP, CP of (T, X) behind.
    const double P = PressureTVX(T, v, X, N);
    const double rt = RGas * T;
    const double Z = P * v / rt;
    const double a = AP, b = BP, c = CP;
    const double B = b * P / rt;
    double Si = 0.0;
    for (int j = 1; j <= N; ++j)
        Si += X[j] * APTV[I][j];
    const double bi = BC[I], ci = CC[I];
    // With h = v + (b + c)/2, the attraction denominator v(v + b) + c(v - b) equals h^2 - g^2,
    // which is t. For b = c = 1 and v = 10, g^2 is 2 and h is 11, so t = 119, the same as 110 + 9.
    // EnthalpyTVX and EntropyTVX use the same g.
    const double g = Sqrt(b * c + (b + c) * (b + c) / 4.0);
    const double h = v + (b + c) / 2.0;
    const double t = h * h - g * g;
    const double L = Ln(Divide(h + g, h - g));
    // The terms in brackets are molar energies, hence the division by rt at the end. Z - B equals
    // P (v - b) / (R T), so its logarithm needs v above b.
    const double lnPhi = (-rt * Ln(Z - B) + rt * Divide(bi, v - b) - Divide(Si, g) * L + Divide(a * (bi + ci), 2.0 * t) +
                          Divide(a, 8.0 * g * g * g) * (ci * (3.0 * b + c) + bi * (3.0 * c + b)) *
                              (L - Divide(2.0 * h * g, t))) /
                         rt;
    return CheckFinite(X[I] * P * Exp(lnPhi), "fugacity");
}

// Adds three parts: the departure from the attraction term, the ideal gas energy, and P v. The
// result is molar and does not contain FH0, which HTV adds.
double TMixture::EnthalpyTVX(double T, double v, TConcentrationVector X, int N)
{
    // The pressure of the phase itself (composition X), so that the P v term
    // belongs to the phase whose enthalpy is asked for.
    const double P = PressureTVX(T, v, X, N);
    const double rt = RGas * T;
    const double Z = P * v / rt;
    // Taken before the calls below so that b and c stay those that produced P.
    const double b = BP, c = CP;
    const double aT = DAMixDT(T, X, N);
    const double a = AMixT(T, X, N);
    const double g = Sqrt(b * c + (b + c) * (b + c) / 4.0);
    // Equals ln((h - g)/(h + g)) in the terms of Fugacity, the negative of L there, because P/rt
    // cancels between numerator and denominator. That explains the plus sign of the departure
    // term.
    const double lambda = Ln(Divide(Z + ((b + c) / 2.0 - g) * P / rt, Z + ((b + c) / 2.0 + g) * P / rt));
    return CheckFinite(Divide(a - T * aT, 2.0 * g) * lambda + IdealGasEnergy(T, X, N) + P * v, "enthalpy");
}

// Molar entropy without FS0, which STV adds. The volume term, the attraction term, the ideal gas
// part and the entropy of mixing are summed separately.
double TMixture::EntropyTVX(double T, double v, TConcentrationVector X, int N)
{
    const double P = PressureTVX(T, v, X, N);
    const double rt = RGas * T;
    const double Z = P * v / rt;
    const double b = BP, c = CP;
    const double B = b * P / rt;
    const double aT = DAMixDT(T, X, N);
    const double g = Sqrt(b * c + (b + c) * (b + c) / 4.0);
    const double lambda = Ln(Divide(Z + ((b + c) / 2.0 - g) * P / rt, Z + ((b + c) / 2.0 + g) * P / rt));
    double mixing = 0.0;
    for (int i = 1; i <= N; ++i)
        if (X[i] > 1e-5)
            mixing += X[i] * Ln(X[i]);
    // Divide(Z - B, P) is (v - b)/(R T), so the pressure cancels out of the volume term.
    return CheckFinite(RGas * Ln(Divide(Z - B, P)) - Divide(aT, 2.0 * g) * lambda + IdealGasEntropy(T, X, N) -
                           RGas * mixing,
                       "entropy");
}

// Forward difference of enthalpy over 0.05 K at constant pressure, so the volume is solved again
// at the higher temperature. The composition argument is unnamed and unused: the per-kilogram
// methods work with FConcentrations. FH0 cancels in the difference.
double TMixture::CpGasTPX(double T, double P, TConcentrationVector)
{
    const double M = FRMOL;
    const double v1 = Defined(VTP(T, P, 1, -1.0));
    const double v2 = Defined(VTP(T + 0.05, P, 1, -1.0));
    return (Defined(HTV(T + 0.05, v2, 1)) * M - Defined(HTV(T, v1, 1)) * M) / 0.05;
}

// Uses (dU/dT) at constant v as dH/dT - v dP/dT, since U = H - P v. The same V goes into both
// temperatures; solving it again at a fixed pressure would give a different heat capacity.
double TMixture::CvTVX(double T, double v, TConcentrationVector)
{
    const double M = FRMOL;
    const double V = Divide(v, M);
    return (Defined(HTV(T + 0.05, V, 1)) - Defined(HTV(T, V, 1))) * M / 0.05 -
           v * (Defined(PTV(T + 0.05, V, 1)) - Defined(PTV(T, V, 1))) / 0.05;
}

// Uses w^2 = -v^2 (cp/cv) (dP/dv) / M at constant temperature. The slope is a forward difference
// over one percent of v and is negative for a stable gas, which makes the root real. Molar mass in
// kg/kmol with energies in J/kmol gives m/s.
double TMixture::SoundVelocityTPX(double T, double P, TConcentrationVector X, int N)
{
    const double M = FRMOL;
    const double v = Defined(VTP(T, P, 1, -1.0)) * M;
    const double cp = CpGasTPX(T, P, X);
    const double cv = CvTVX(T, v, X);
    const double dv = 0.01 * v;
    const double dPdv = Divide(Defined(PTV(T, (v + dv) / M, 1)) - Defined(PTV(T, v / M, 1)), dv);
    double mMol = 0.0;
    for (int i = 1; i <= N; ++i)
        mMol += X[i] * RMolVek[i];
    return Sqrt(Divide(-v * v * Divide(cp, cv) * dPdv, mMol));
}

void TMixture::TVFromSP(double S, double P, TConcentrationVector X, int N, double& T, double& v)
{
    TVFromPropertyP(true, S, P, X, N, T, v);
}

void TMixture::TVFromHP(double H, double P, TConcentrationVector X, int N, double& T, double& v)
{
    TVFromPropertyP(false, H, P, X, N, T, v);
}

void TMixture::TVFromPropertyP(bool Entropy, double Y, double P, const TConcentrationVector& X, int N,
                               double& T, double& v)
{
    // Newton iteration in T and v together, with the entropy or enthalpy and the pressure as the
    // two equations. Y is molar but includes the FS0 or FH0 offset, because it is compared with
    // STV or HTV times M.
    const double M = FRMOL;
    T = 0.0;
    // The start is the averaged critical temperature, cut to 80 percent for an enthalpy, together
    // with the ideal gas volume. This start lies on the gas side.
    for (int i = 1; i <= N; ++i)
        T += X[i] * Tc[i];
    if (!Entropy)
        T *= 0.8;
    v = Divide(RGas * T, P);
    const double v0 = v;
    for (int k = 0; k <= 50; ++k) {
        const double V = v / M;
        // Derivatives come per kilogram and are brought to the molar scale. The temperature
        // derivative gains a factor M and pV loses one, while in yV the property and the volume
        // both scale by M, so nothing remains to convert.
        const double yT = Defined(Entropy ? DSDT(T, V) : DHDT(T, V)) * M;
        const double yV = Defined(Entropy ? DSDV(T, V) : DHDV(T, V));
        const double pT = Defined(DPDT(T, V));
        const double pV = Defined(DPDV(T, V)) / M;
        const double y = Defined(Entropy ? STV(T, V, 1) : HTV(T, V, 1)) * M;
        const double p = Defined(PTV(T, V, 1));
        // Determinant of the two by two system; the next two lines are Cramer's rule for the steps
        // in T and v.
        const double J = yT * pV - yV * pT;
        const double dT = -Divide((y - Y) * pV - (p - P) * yV, J);
        const double dv = -Divide((p - P) * yT - (y - Y) * pT, J);
        // The first 11 steps for entropy, or 10 for enthalpy, move only a fifth of the way, as the
        // start can be far from the solution. Full steps follow.
        const double w = k <= (Entropy ? 10 : 9) ? 0.2 : 1.0;
        const double Tn = T + w * dT;
        const double vn = v + w * dv;
        // Step sizes and residuals must all be small, so a short damped step alone cannot end the
        // search. The residuals belong to the point before the step just computed.
        const bool done = std::fabs(Tn - T) < 0.01 && std::fabs(vn - v) < 1e-4 * v0 &&
                          (Entropy ? std::fabs(p - P) / P < 1e-4 && std::fabs(y - Y) < 1.0
                                   : std::fabs(y - Y) < 100.0 && std::fabs(p - P) / P < 1e-4);
        T = Tn;
        v = vn;
        if (done)
            return;
    }
    // Reached after 51 steps without agreement. When a value is undefined on the way, Defined
    // throws instead and T and v keep an iterate, so callers reset both in their handlers.
    T = NotDefValue;
    v = NotDefValue;
}

// ---------------------------------------------------------------------------
// single phase, per kilogram

double TMixture::PTV(double T, double V, std::uint8_t)
{
    return Guarded([&] { return PressureTVX(T, V * FRMOL, FConcentrations, FNumComponents); });
}

// V is per kilogram and EnthalpyTVX wants a molar volume, hence the product with FRMOL. FH0 is a
// per-kilogram offset and is therefore added after the division.
double TMixture::HTV(double T, double V, std::uint8_t)
{
    return Guarded([&] { return EnthalpyTVX(T, V * FRMOL, FConcentrations, FNumComponents) / FRMOL + FH0; });
}

double TMixture::STV(double T, double V, std::uint8_t)
{
    return Guarded([&] { return EntropyTVX(T, V * FRMOL, FConcentrations, FNumComponents) / FRMOL + FS0; });
}

double TMixture::VTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    // Zero asks for the liquid; other values take the vapour root of the cubic.
    if (xLiqGas == 0)
        return VLiqTP(T, P, VGuess);
    return Guarded([&] { return VapourRoot(T, P, VapourVolumeTPX(T, P, FConcentrations, FNumComponents) / FRMOL); });
}

double TMixture::VLiqTP(double T, double P, double)
{
    return Guarded([&] { return LiquidRoot(T, LiquidVolumeTPX(T, P, FConcentrations, FNumComponents) / FRMOL); });
}

double TMixture::CpGasTP(double T, double P, double)
{
    return Guarded([&] { return CpGasTPX(T, P, FConcentrations) / FRMOL; });
}

double TMixture::CvGasTV(double T, double V)
{
    return Guarded([&] { return CvTVX(T, V * FRMOL, FConcentrations) / FRMOL; });
}

// The volume argument is ignored and found again from T and P, so the result follows the pressure
// if the two do not agree.
double TMixture::SoundVelocityTVP(double T, double, double P)
{
    return Guarded([&] { return SoundVelocityTPX(T, P, FConcentrations, FNumComponents); });
}

void TMixture::TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double)
{
    double t = NotDefValue, v = NotDefValue;
    // The liquid solution is tried first and returns at once when it succeeds. If it fails, the
    // call goes on to the general iteration, which starts from a gas volume.
    if (xLiqGas == 0 && GuardedLiquidTV(true, S, P, T, V, TGuess))
        return;
    try {
        // S is only scaled, with FS0 left in, because the iteration compares it with STV, which
        // includes that offset. The flashes in TXPS need it removed.
        TVFromSP(S * FRMOL, P, FConcentrations, FNumComponents, t, v);
    } catch (const std::exception&) {
        t = v = NotDefValue;
    }
    // T and V are released together or not at all, so a caller never gets one valid value beside
    // an undefined one.
    const bool ok = std::isfinite(t) && std::isfinite(v) && !IsNotDefValue(t) && !IsNotDefValue(v);
    T = ok ? t : NotDefValue;
    V = ok ? v / FRMOL : NotDefValue;
}

void TMixture::TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double)
{
    double t = NotDefValue, v = NotDefValue;
    if (xLiqGas == 0 && GuardedLiquidTV(false, H, P, T, V, TGuess))
        return;
    try {
        TVFromHP(H * FRMOL, P, FConcentrations, FNumComponents, t, v);
    } catch (const std::exception&) {
        t = v = NotDefValue;
    }
    const bool ok = std::isfinite(t) && std::isfinite(v) && !IsNotDefValue(t) && !IsNotDefValue(v);
    T = ok ? t : NotDefValue;
    V = ok ? v / FRMOL : NotDefValue;
}

// These four report NotDefValue for whatever state is asked, so callers have to test the result
// before calculating with it.
double TMixture::MuGasTP(double, double) { return NotDefValue; }
double TMixture::CondGasTP(double, double) { return NotDefValue; }
double TMixture::MuBubT(double) { return NotDefValue; }
double TMixture::CondBubT(double) { return NotDefValue; }

// ---------------------------------------------------------------------------
// bubble and dew points

TMixture::TPhaseEval TMixture::EvalPhase(double T, double P, const TConcentrationVector& X, int N, bool Liquid,
                                         int PropKind)
{
    // Fixes the phase by its root of the cubic, then evaluates fugacities and, on request, the
    // property at that one volume. F counts from 0 while components count from 1, hence the shift.
    TPhaseEval e;
    e.V = Liquid ? LiquidVolumeTPX(T, P, X, N) : VapourVolumeTPX(T, P, X, N);
    for (int i = 1; i <= N; ++i)
        e.F[i - 1] = Fugacity(T, e.V, X, i, N);
    if (PropKind != PropNone)
        e.Prop = PropertyTVX(PropKind == PropEntropy, T, e.V, X, N);
    return e;
}

double TMixture::PropertyTVX(bool Entropy, double T, double v, TConcentrationVector X, int N)
{
    return Entropy ? EntropyTVX(T, v, X, N) : EnthalpyTVX(T, v, X, N);
}

void TMixture::SaturationPoint(TSatKind Kind, double Given, TConcentrationVector Known, int N, double& Result,
                               TConcentrationVector& Incipient)
{
    // Finds the temperature or pressure at which a phase of Known composition is in equilibrium
    // with a first trace of the other phase. The N unknowns are T or P and N - 1 fractions of
    // Incipient; the N equations are equal fugacities. Result stays NotDefValue on failure, while
    // Incipient may hold an unfinished iterate.
    Result = NotDefValue;
    if (!ValidCount(N))
        return;
    const bool pressureGiven = Kind == TSatKind::TBubP || Kind == TSatKind::TDewP;
    const bool liquidKnown = Kind == TSatKind::TBubP || Kind == TSatKind::PBubT;
    double step = 0.0, compStep = 0.0, damp = 0.0, tol = 0.0;
    // The difference step and tolerance of the main unknown are in kelvin when the pressure is
    // given and in pascal when the temperature is given.
    switch (Kind) {
    case TSatKind::TBubP: step = 0.001; compStep = 1e-5; damp = 0.9; tol = 0.1; break;
    case TSatKind::TDewP: step = 0.001; compStep = 1e-5; damp = 0.8; tol = 0.1; break;
    case TSatKind::PBubT: step = 100.0; compStep = 0.001; damp = 0.9; tol = 1000.0; break;
    case TSatKind::PDewT: step = 10.0; compStep = 1e-5; damp = 0.9; tol = 100.0; break;
    }
    try {
        CloseComposition(Known, N);
        // Rough vapour pressure line through the critical point, with a slope of 2500 K for each
        // component; tsat is its inverse. For Tc = 370 K, Pc = 40 bar and P = 10 bar, 1/T =
        // 0.0027027 + 0.0005545, so T is about 307 K. It only supplies the start.
        auto psat = [&](int i, double T) { return Pc[i] * Exp(2500.0 * (1.0 / Tc[i] - Divide(1.0, T))); };
        auto tsat = [&](int i, double P) { return Divide(1.0, 1.0 / Tc[i] - Ln(Divide(P, Pc[i])) / 2500.0); };

        double T = pressureGiven ? 0.0 : Given;
        double P = pressureGiven ? Given : 0.0;
        Incipient = Known;
        if (pressureGiven) {
            for (int i = 1; i <= N; ++i)
                T += Known[i] * tsat(i, P);
        } else {
            for (int i = 1; i <= N; ++i)
                P += Known[i] * psat(i, T);
        }
        // Ideal-solution guess for the new phase: volatile components are enriched in the vapour
        // and depleted in the liquid. For PBubT the guessed fractions already add up to one,
        // because P is the sum of the same products.
        switch (Kind) {
        case TSatKind::TBubP:
        case TSatKind::PBubT:
            for (int i = 1; i < N; ++i)
                Incipient[i] = Known[i] * psat(i, T) / P;
            break;
        case TSatKind::TDewP:
            for (int i = 1; i < N; ++i)
                Incipient[i] = Known[i] * P / psat(i, T);
            break;
        case TSatKind::PDewT:
            break;  // x := y
        }
        CloseComposition(Incipient, N);

        // Residuals liquid minus vapour fugacity, from the two phases' values.
        auto residuals = [&](const TPhaseEval& known, const TPhaseEval& inc, double (&r)[12]) {
            // Keeps the sign liquid minus vapour whichever phase has the known composition, so one
            // Newton routine serves the four kinds of point.
            for (int i = 0; i < N; ++i)
                r[i] = liquidKnown ? known.F[i] - inc.F[i] : inc.F[i] - known.F[i];
        };
        for (int k = 1; k <= 24; ++k) {
            const TPhaseEval known = EvalPhase(T, P, Known, N, liquidKnown, PropNone);
            const TPhaseEval inc = EvalPhase(T, P, Incipient, N, !liquidKnown, PropNone);
            double r[12];
            residuals(known, inc, r);

            TMatrix J;
            {
                // Column 1 of the matrix is the effect of T or P, which changes both phases, so
                // both are evaluated again.
                const double T1 = pressureGiven ? T + step : T;
                const double P1 = pressureGiven ? P : P + step;
                const TPhaseEval known1 = EvalPhase(T1, P1, Known, N, liquidKnown, PropNone);
                const TPhaseEval inc1 = EvalPhase(T1, P1, Incipient, N, !liquidKnown, PropNone);
                double r1[12];
                residuals(known1, inc1, r1);
                for (int i = 0; i < N; ++i)
                    J[i + 1][1] = (r1[i] - r[i]) / step;
            }
            for (int j = 1; j < N; ++j) {
                // Columns 2 to N come from the fractions 1 to N - 1. Component N gives up what
                // component j gains, so the sum stays one. The known phase is unaffected and its
                // values are reused.
                TConcentrationVector changed = Incipient;
                changed[j] += compStep;
                changed[N] -= compStep;
                const TPhaseEval inc1 = EvalPhase(T, P, changed, N, !liquidKnown, PropNone);
                double r1[12];
                residuals(known, inc1, r1);
                for (int i = 0; i < N; ++i)
                    J[i + 1][j + 1] = (r1[i] - r[i]) / compStep;
            }
            TConcentrationVector delta;
            for (int i = 0; i < N; ++i)
                delta[i + 1] = -r[i];
            TLUPermutation indx;
            double parity = 0.0;
            bool singular = false;
            LUDecompose(J, N, indx, parity, singular);
            if (singular)
                return;
            // The solver works in place: delta goes in as the negative residuals and comes out as
            // the Newton step, and J has been overwritten by its factors.
            LUBackSubstitute(J, N, indx, delta);

            // The damping fades as the iteration proceeds. With damp = 0.9 the share of the step
            // taken is 0.1 at k = 1, 0.55 at k = 2 and 0.91 at k = 10.
            const double D = 1.0 - damp / k;
            if (pressureGiven)
                T += D * delta[1];
            else
                P += D * delta[1];
            double maxComp = 0.0;
            for (int j = 1; j < N; ++j) {
                Incipient[j] += D * delta[j + 1];
                maxComp = std::max(maxComp, std::fabs(delta[j + 1]));
            }
            CloseComposition(Incipient, N);
            if (!std::isfinite(T) || !std::isfinite(P))
                return;
            // Tests the undamped step; the heavily damped first steps would otherwise look
            // converged while still far away.
            if (std::fabs(delta[1]) <= tol && maxComp <= 0.001) {
                Result = pressureGiven ? T : P;
                return;
            }
        }
    } catch (const std::exception&) {
        Result = NotDefValue;
    }
}

void TMixture::CalcTBubP(double P, TConcentrationVector X, int N, double& T, TConcentrationVector& Y)
{
    SaturationPoint(TSatKind::TBubP, P, X, N, T, Y);
}

void TMixture::CalcTDewP(double P, TConcentrationVector Y, int N, double& T, TConcentrationVector& X)
{
    SaturationPoint(TSatKind::TDewP, P, Y, N, T, X);
}

void TMixture::CalcPBubT(double T, TConcentrationVector X, int N, double& P, TConcentrationVector& Y)
{
    SaturationPoint(TSatKind::PBubT, T, X, N, P, Y);
}

void TMixture::CalcPDewT(double T, TConcentrationVector Y, int N, double& P, TConcentrationVector& X)
{
    SaturationPoint(TSatKind::PDewT, T, Y, N, P, X);
}

double TMixture::CpBubTX(double T, TConcentrationVector Z, int N)
{
    // Heat capacity of the liquid at its bubble point, from a 0.05 K difference at the bubble
    // pressure of T. HTV works with FConcentrations, so Z has to be that same composition.
    const double M = FRMOL;
    double P = NotDefValue;
    TConcentrationVector y;
    CalcPBubT(T, Z, N, P, y);
    Defined(P);
    const double v1 = LiquidVolumeTPX(T, P, Z, N);
    // The pressure stays at its value for T, although the warmer liquid is then slightly past its
    // bubble point. Asking for the liquid root explicitly keeps the difference within one phase.
    const double v2 = LiquidVolumeTPX(T + 0.05, P, Z, N);
    return (Defined(HTV(T + 0.05, v2 / M, 1)) - Defined(HTV(T, v1 / M, 1))) * M / 0.05;
}

// ---------------------------------------------------------------------------
// flashes

bool TMixture::SinglePhaseIteration(bool PressureGiven, double Given, double Prop, int PropKind,
                                    const TConcentrationVector& Z, int N, bool Liquid, int DampedSteps, double& Var)
{
    // Newton iteration in one unknown, the temperature at given pressure or the pressure at given
    // temperature, until the single phase has the wanted property. Var brings the start in and
    // carries the result out; after a false return it holds only an iterate.
    const bool entropy = PropKind == PropEntropy;
    const double step = PressureGiven ? 0.001 : 10.0;
    const double tol = PressureGiven ? 0.01 : 100.0;
    auto g = [&](double x) {
        const double T = PressureGiven ? x : Given;
        const double P = PressureGiven ? Given : x;
        const double v = Liquid ? LiquidVolumeTPX(T, P, Z, N) : VapourVolumeTPX(T, P, Z, N);
        return Prop - PropertyTVX(entropy, T, v, Z, N);
    };
    for (int k = 0; k < 49; ++k) {
        const double g0 = g(Var);
        const double gp = (g(Var + step) - g0) / step;
        const double d = -Divide(g0, gp);
        // The first DampedSteps moves are cut to a fifth: a computed step of 10 K becomes 2 K.
        // This holds the start near the saturation point, while the test below judges the full
        // step.
        const double w = k < DampedSteps ? 0.2 : 1.0;
        Var += w * d;
        if (!std::isfinite(Var))
            return false;
        if (std::fabs(d) <= tol)
            return true;
    }
    return false;
}

bool TMixture::TwoPhaseNewton(bool PressureGiven, double Given, double Prop, int PropKind,
                              const TConcentrationVector& Z, int N, double Start, double& Var, double& Q,
                              TConcentrationVector& X, TConcentrationVector& Y)
{
    // Unknowns: the temperature (pressure given) or the pressure, then
    // x_1 .. x_N-1 and y_1 .. y_N-1; 2N - 1 of them must fit the matrix.
    if (2 * N - 1 > MaxRefrigComponents)
        return false;
    // The equations are N equal fugacities and N - 1 balances. Two components give 3 unknowns,
    // three give 5. X and Y supply the starting compositions and carry the solution out.
    const int order = 2 * N - 1;
    const double step = PressureGiven ? 0.001 : 10.0;
    const double tol = PressureGiven ? 0.01 : 100.0;
    const double compStep = 1e-8;
    Var = Start;
    for (int k = 1; k <= 48; ++k) {
        CloseComposition(X, N);
        CloseComposition(Y, N);
        const double T = PressureGiven ? Var : Given;
        const double P = PressureGiven ? Given : Var;
        const TPhaseEval liq = EvalPhase(T, P, X, N, true, PropKind);
        const TPhaseEval vap = EvalPhase(T, P, Y, N, false, PropKind);
        auto residuals = [&](const TPhaseEval& l, const TPhaseEval& v, const TConcentrationVector& x,
                             const TConcentrationVector& y, double (&r)[12]) {
            for (int i = 0; i < N; ++i)
                r[i] = l.F[i] - v.F[i];
            // The highest index is 2N - 2, below 12 by the order check above;
            // GCC at -O3 does not carry that check into the loop and reports
            // indices up to 21 (-Warray-bounds).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
            for (int j = 1; j < N; ++j)
                r[N + j - 1] = (Prop - l.Prop) * (y[j] - x[j]) - (v.Prop - l.Prop) * (Z[j] - x[j]);
#pragma GCC diagnostic pop
        };
        double r[12];
        residuals(liq, vap, X, Y, r);

        TMatrix J;
        {
            const double T1 = PressureGiven ? T + step : T;
            const double P1 = PressureGiven ? P : P + step;
            const TPhaseEval l1 = EvalPhase(T1, P1, X, N, true, PropKind);
            const TPhaseEval v1 = EvalPhase(T1, P1, Y, N, false, PropKind);
            double r1[12];
            residuals(l1, v1, X, Y, r1);
            for (int i = 0; i < order; ++i)
                J[i + 1][1] = (r1[i] - r[i]) / step;
        }
        for (int j = 1; j < N; ++j) {
            // Liquid fractions fill columns 2 to N and vapour fractions columns N + 1 to 2N - 1.
            // The shifted composition must also go into residuals, because the balance rows depend
            // on it directly as well as through the property.
            TConcentrationVector x1 = X;
            x1[j] += compStep;
            x1[N] -= compStep;
            const TPhaseEval l1 = EvalPhase(T, P, x1, N, true, PropKind);
            double r1[12];
            residuals(l1, vap, x1, Y, r1);
            for (int i = 0; i < order; ++i)
                J[i + 1][1 + j] = (r1[i] - r[i]) / compStep;

            TConcentrationVector y1 = Y;
            y1[j] += compStep;
            y1[N] -= compStep;
            const TPhaseEval v1 = EvalPhase(T, P, y1, N, false, PropKind);
            residuals(liq, v1, X, y1, r1);
            for (int i = 0; i < order; ++i)
                J[i + 1][N + j] = (r1[i] - r[i]) / compStep;
        }
        TConcentrationVector delta;
        for (int i = 0; i < order; ++i)
            delta[i + 1] = -r[i];
        TLUPermutation indx;
        double parity = 0.0;
        bool singular = false;
        LUDecompose(J, order, indx, parity, singular);
        if (singular)
            return false;
        LUBackSubstitute(J, order, indx, delta);

        // The temperature flash takes the full step, the pressure flash a
        // damped one.
        const double D = PressureGiven ? 1.0 : 1.0 - 0.9 / k;
        Var += D * delta[1];
        double maxX = 0.0, maxY = 0.0;
        for (int j = 1; j < N; ++j) {
            X[j] += D * delta[1 + j];
            Y[j] += D * delta[N + j];
            maxX = std::max(maxX, std::fabs(delta[1 + j]));
            maxY = std::max(maxY, std::fabs(delta[N + j]));
        }
        CloseComposition(X, N);
        CloseComposition(Y, N);
        // The vapour fraction comes from the phase properties evaluated before this last step,
        // which is why the step has to be tiny before the result is accepted.
        Q = Divide(Prop - liq.Prop, vap.Prop - liq.Prop);
        if (!std::isfinite(Var))
            return false;
        if (std::fabs(delta[1]) <= tol && maxX <= 1e-5 && maxY <= 1e-5)
            return true;
    }
    return false;
}

void TMixture::FlashPProperty(double P, double H, TConcentrationVector Z, int N, bool Entropy, double& T, double& Q,
                              TConcentrationVector& X, TConcentrationVector& Y)
{
    // H carries the enthalpy or the entropy, according to Entropy, in molar units without FH0 or
    // FS0. T and Q start undefined and both phases start as the feed, so an early return leaves a
    // consistent set of outputs.
    const int propKind = Entropy ? PropEntropy : PropEnthalpy;
    T = NotDefValue;
    Q = NotDefValue;
    X = Z;
    Y = Z;
    if (!ValidCount(N))
        return;
    double Tb = NotDefValue, Td = NotDefValue;
    TConcentrationVector yb, xd;
    CalcTBubP(P, Z, N, Tb, yb);
    CalcTDewP(P, Z, N, Td, xd);
    if (IsNotDefValue(Tb) || IsNotDefValue(Td))
        return;
    // Property of the whole feed as boiling liquid and as saturated vapour. These two limits
    // decide which region the wanted value falls in.
    const double hL = PropertyTVX(Entropy, Tb, LiquidVolumeTPX(Tb, P, Z, N), Z, N);
    const double hV = PropertyTVX(Entropy, Td, VapourVolumeTPX(Td, P, Z, N), Z, N);
    FlashFromSaturation(true, P, H, propKind, Z, N, Tb, Td, hL, hV, xd, yb, T, Q, X, Y);
}

void TMixture::FlashFromSaturation(bool PressureGiven, double Given, double Prop, int PropKind,
                                   const TConcentrationVector& Z, int N, double Bub, double Dew, double PropL,
                                   double PropV, const TConcentrationVector& xd,
                                   const TConcentrationVector& yb, double& Var, double& Q,
                                   TConcentrationVector& X, TConcentrationVector& Y)
{
    const bool blend = IsBlend(Z, N);
    // Position of the property between the two limits. With limits 200 and 400, a value of 300
    // gives 0.5, 450 gives 1.25 and 150 gives -0.25, so results below 0 or above 1 mark subcooled
    // liquid or superheated vapour.
    const double lever = Divide(Prop - PropL, PropV - PropL);
    if (blend && PropL < Prop && Prop < PropV) {
        // Bubble and dew point this close count as one point.
        if (PressureGiven ? Dew - Bub < 0.1 : Bub - Dew < 100.0) {
            Var = (Bub + Dew) / 2.0;
            Q = lever;
            return;
        }
        // The liquid of the dew point and the vapour of the bubble point bracket the phases inside
        // the region and differ from each other, so they make a start away from the trivial
        // solution of two equal phases.
        X = xd;
        Y = yb;
        double v = NotDefValue, q = NotDefValue;
        // Works on local copies, so an unfinished iterate never reaches Var or Q; after a failure
        // they stay undefined.
        if (TwoPhaseNewton(PressureGiven, Given, Prop, PropKind, Z, N, (Bub + Dew) / 2.0, v, q, X, Y)) {
            Var = v;
            Q = q;
        }
        return;
    }
    Q = lever;
    // Outside the two-phase region the search starts at the nearer boundary, the dew point for
    // vapour and the bubble point for liquid. Q keeps the extrapolated lever value only if the
    // state itself is found.
    if (Prop >= PropV) {
        double v = Dew;
        if (SinglePhaseIteration(PressureGiven, Given, Prop, PropKind, Z, N, false, 3, v))
            Var = v;
        else
            Q = NotDefValue;
    } else if (Prop <= PropL) {
        double v = Bub;
        if (SinglePhaseIteration(PressureGiven, Given, Prop, PropKind, Z, N, true, blend ? 2 : 3, v))
            Var = v;
        else
            Q = NotDefValue;
    } else {
        Var = Bub;  // one component inside the two-phase region
    }
}

void TMixture::FlashPH(double P, double H, TConcentrationVector Z, int N, double& T, double& Q, TConcentrationVector& X,
                       TConcentrationVector& Y)
{
    FlashPProperty(P, H, Z, N, false, T, Q, X, Y);
}

void TMixture::FlashPS(double P, double S, TConcentrationVector Z, int N, double& T, double& Q, TConcentrationVector& X,
                       TConcentrationVector& Y)
{
    FlashPProperty(P, S, Z, N, true, T, Q, X, Y);
}

void TMixture::FlashTH(double T, double H, TConcentrationVector Z, int N, double& P, double& Q, TConcentrationVector& X,
                       TConcentrationVector& Y)
{
    // Counterpart of FlashPProperty with the temperature given. The limits are taken at the bubble
    // and dew pressures of T, and the unknown passed on is the pressure.
    P = NotDefValue;
    Q = NotDefValue;
    X = Z;
    Y = Z;
    if (!ValidCount(N))
        return;
    double Pb = NotDefValue, Pd = NotDefValue;
    TConcentrationVector yb, xd;
    CalcPBubT(T, Z, N, Pb, yb);
    CalcPDewT(T, Z, N, Pd, xd);
    if (IsNotDefValue(Pb) || IsNotDefValue(Pd))
        return;
    const double hL = EnthalpyTVX(T, LiquidVolumeTPX(T, Pb, Z, N), Z, N);
    const double hV = EnthalpyTVX(T, VapourVolumeTPX(T, Pd, Z, N), Z, N);
    FlashFromSaturation(false, T, H, PropEnthalpy, Z, N, Pb, Pd, hL, hV, xd, yb, P, Q, X, Y);
}

void TMixture::FlashTP(double T, double P, TConcentrationVector Z, int N, double& Q, TConcentrationVector& X,
                       TConcentrationVector& Y)
{
    // Q is set only for states between the dew and bubble pressures. Elsewhere it remains
    // NotDefValue, which callers have to read as no two-phase result rather than as a quality of 0
    // or 1.
    Q = NotDefValue;
    X = Z;
    Y = Z;
    if (!ValidCount(N))
        return;
    double Pb = NotDefValue, Pd = NotDefValue;
    TConcentrationVector yb, xd;
    CalcPBubT(T, Z, N, Pb, yb);
    CalcPDewT(T, Z, N, Pd, xd);
    if (IsNotDefValue(Pb) || IsNotDefValue(Pd))
        return;
    if (!IsBlend(Z, N)) {
        // For a single fluid, T and P do not fix the vapour fraction, so 0.5 merely marks a state
        // between the two computed pressures.
        if (Pd < P && P < Pb)
            Q = 0.5;
        return;
    }
    if (!(Pd < P && P < Pb) || std::fabs(Pb - Pd) < 100.0)
        return;
    const int order = 2 * N - 1;
    if (order > MaxRefrigComponents)
        return;
    X = xd;
    Y = yb;
    // Starting vapour fraction from component 1 alone: z = 0.5 with x = 0.3 and y = 0.7 gives 0.2
    // / 0.4 = 0.5.
    double q = Divide(Z[1] - X[1], Y[1] - X[1]);
    const double compStep = 1e-7;
    for (int k = 1; k <= 98; ++k) {
        CloseComposition(X, N);
        CloseComposition(Y, N);
        const TPhaseEval liq = EvalPhase(T, P, X, N, true, PropNone);
        const TPhaseEval vap = EvalPhase(T, P, Y, N, false, PropNone);
        TConcentrationVector delta;
        for (int i = 1; i <= N; ++i)
            delta[i] = -(liq.F[i - 1] - vap.F[i - 1]);
        // The last N - 1 equations are component balances: liquid and vapour shares must add up to
        // the feed.
        for (int j = 1; j < N; ++j)
            delta[N + j] = -((1.0 - q) * X[j] + q * Y[j] - Z[j]);

        TMatrix J;
        // Column order differs from TwoPhaseNewton: liquid fractions first, then vapour fractions,
        // and the vapour fraction q in the last column. The updates after the solve rely on the
        // same order.
        for (int j = 1; j < N; ++j) {
            TConcentrationVector x1 = X;
            x1[j] += compStep;
            x1[N] -= compStep;
            const TPhaseEval l1 = EvalPhase(T, P, x1, N, true, PropNone);
            TConcentrationVector y1 = Y;
            y1[j] += compStep;
            y1[N] -= compStep;
            const TPhaseEval v1 = EvalPhase(T, P, y1, N, false, PropNone);
            for (int i = 1; i <= N; ++i) {
                J[i][j] = ((l1.F[i - 1] - vap.F[i - 1]) - (liq.F[i - 1] - vap.F[i - 1])) / compStep;
                J[i][N - 1 + j] = ((liq.F[i - 1] - v1.F[i - 1]) - (liq.F[i - 1] - vap.F[i - 1])) / compStep;
            }
        }
        for (int j = 1; j < N; ++j) {
            // Exact derivatives of the balances with respect to x_j, y_j and q. For three or more
            // components the other entries of these rows are not written and have to be zero in a
            // new TMatrix.
            J[N + j][j] = 1.0 - q;
            J[N + j][N - 1 + j] = q;
            J[N + j][order] = Y[j] - X[j];
        }
        TLUPermutation indx;
        double parity = 0.0;
        bool singular = false;
        LUDecompose(J, order, indx, parity, singular);
        if (singular)
            return;
        LUBackSubstitute(J, order, indx, delta);

        const double D = 1.0 - 0.9 / k;
        double maxX = 0.0, maxY = 0.0;
        for (int j = 1; j < N; ++j) {
            X[j] += D * delta[j];
            Y[j] += D * delta[N - 1 + j];
            maxX = std::max(maxX, std::fabs(delta[j]));
            maxY = std::max(maxY, std::fabs(delta[N - 1 + j]));
        }
        q += D * delta[order];
        CloseComposition(X, N);
        CloseComposition(Y, N);
        if (!std::isfinite(q))
            return;
        // As in the other iterations the undamped step is tested. Without convergence in 98 rounds
        // Q stays undefined, though X and Y have changed.
        if (std::fabs(delta[order]) <= 1e-4 && maxX <= 1e-4 && maxY <= 1e-4) {
            Q = q;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// saturation and two phase, per kilogram

bool TMixture::TrivialEquilibrium(double T, double P, const TConcentrationVector& Y)
{
    // Tells whether a saturation result is only the feed found twice, a root at which the
    // fugacities agree without two phases existing. A single component is exempt, because its
    // phases do have equal compositions.
    const int N = FNumComponents;
    if (N < 2 || IsNotDefValue(T) || IsNotDefValue(P))
        return false;
    double d = 0.0;
    for (int i = 1; i <= N; ++i)
        d = std::max(d, std::fabs(FConcentrations[i] - Y[i]));
    if (d >= 1e-4)
        return false;
    // Both phases of the feed's composition: a (near-)azeotrope has them, as a
    // liquid and a vapour of different densities; the trivial root has one
    // phase twice.
    try {
        const double Vl = LiquidVolumeTPX(T, P, FConcentrations, N);
        const double Vv = VapourVolumeTPX(T, P, FConcentrations, N);
        // Volumes within one percent count as one phase. The negated comparison also makes NaN
        // count as trivial.
        return !(std::fabs(Vv - Vl) > 0.01 * std::fabs(Vv));
    } catch (const std::exception&) {
        return true;
    }
}

double TMixture::PBubT(double T)
{
    double P = NotDefValue;
    // Starts from the stored vapour so that a refused component count, which returns before
    // touching y, leaves the member unchanged.
    TConcentrationVector y = FVapourComposition;
    CalcPBubT(T, FConcentrations, FNumComponents, P, y);
    FVapourComposition = y;
    if (TrivialEquilibrium(T, P, y))
        return NotDefValue;
    return Guarded([&] { return P; });
}

double TMixture::TBubP(double P, double)
{
    double T = NotDefValue;
    TConcentrationVector y = FVapourComposition;
    CalcTBubP(P, FConcentrations, FNumComponents, T, y);
    FVapourComposition = y;
    if (TrivialEquilibrium(T, P, y))
        return NotDefValue;
    return Guarded([&] { return T; });
}

double TMixture::TDewP(double P, double)
{
    double T = NotDefValue;
    TConcentrationVector x = FLiquidComposition;
    CalcTDewP(P, FConcentrations, FNumComponents, T, x);
    FLiquidComposition = x;
    return Guarded([&] { return T; });
}

double TMixture::PDewT(double T)
{
    return Guarded([&] {
        const int N = FNumComponents;
        if (!ValidCount(N) || T > FTCK)
            return NotDefValue;  // no dew line above the pseudo-critical temperature
        // Close to the critical region the dew iteration is replaced by interpolation. It starts 1
        // K below the lowest critical temperature of the components: 349 K for 350 K and 375 K.
        double tLow = Tc[1];
        for (int i = 2; i <= N; ++i)
            tLow = std::min(tLow, Tc[i]);
        tLow -= 1.0;
        double P = NotDefValue;
        TConcentrationVector x = FLiquidComposition;
        // Example: with pLow = 30 bar at 350 K and a pseudo-critical point of 40 bar at 370 K, T =
        // 360 K gives 35 bar. The stored liquid composition is then that of tLow, not of T.
        if (T > tLow) {
            double pLow = NotDefValue;
            CalcPDewT(tLow, FConcentrations, N, pLow, x);
            FLiquidComposition = x;
            if (IsNotDefValue(pLow))
                return NotDefValue;
            // a straight line to the pseudo-critical point
            P = pLow + (FPCK - pLow) * (T - tLow) / (FTCK - tLow);
        } else {
            CalcPDewT(T, FConcentrations, N, P, x);
            FLiquidComposition = x;
        }
        return P;
    });
}

double TMixture::DPDewDT(double) { return NotDefValue; }

double TMixture::RT(double T)
{
    return Guarded([&] {
        // Heat between saturated vapour and boiling liquid at one pressure. A blend boils at a
        // different temperature than it condenses, so the liquid is taken at the bubble
        // temperature of this P instead of at T.
        const double P = Defined(PDewT(T));
        const double hV = Defined(HTP(T, P, 1, -1.0));
        const double tB = Defined(TBubP(P, -1.0));
        return PositiveLatentHeat(T, hV - Defined(HBubT(tB, -1.0)));
    });
}

// Reports success only when T and V are both usable and otherwise sets both to NotDefValue. TVSP
// and TVHP rely on the return value to decide whether to go on with the general iteration.
bool TMixture::GuardedLiquidTV(bool Entropy, double Y, double P, double& T, double& V, double TGuess)
{
    try {
        LiquidTV(Entropy, Y, P, T, V, TGuess);
    } catch (const std::exception&) {
        T = V = NotDefValue;
    }
    const bool ok = std::isfinite(T) && std::isfinite(V) && !IsNotDefValue(T) && !IsNotDefValue(V);
    if (!ok)
        T = V = NotDefValue;
    return ok;
}

double TMixture::VBubT(double T)
{
    // Each step is checked by Defined, because PBubT reports failure as NotDefValue and that
    // number must not be used as a pressure.
    return Guarded([&] { return Defined(VLiqTP(T, Defined(PBubT(T)), -1.0)); });
}

double TMixture::HBubT(double T, double)
{
    return Guarded([&] { return Defined(HTV(T, Defined(VLiqTP(T, Defined(PBubT(T)), -1.0)), 1)); });
}

double TMixture::SBubT(double T, double)
{
    return Guarded([&] { return Defined(STV(T, Defined(VLiqTP(T, Defined(PBubT(T)), -1.0)), 1)); });
}

double TMixture::CpBubT(double T, double)
{
    return Guarded([&] { return CpBubTX(T, FConcentrations, FNumComponents) / FRMOL; });
}

// Starts both phase compositions as the feed and stores them after the flash, also after a failed
// one. For a single-phase state the two members therefore equal the feed.
void TMixture::TXPH(double P, double H, double& T, double& X, double)
{
    double t = NotDefValue, q = NotDefValue;
    TConcentrationVector x = FConcentrations, y = FConcentrations;
    try {
        // The flash works with molar values that lack the offset, so FH0 is subtracted before
        // scaling. The order matters, as FH0 is per kilogram.
        FlashPH(P, (H - FH0) * FRMOL, FConcentrations, FNumComponents, t, q, x, y);
    } catch (const std::exception&) {
        t = q = NotDefValue;
    }
    FLiquidComposition = x;
    FVapourComposition = y;
    T = Guarded([&] { return t; });
    // A quality without a valid temperature would mean nothing, so X becomes undefined with T.
    X = IsNotDefValue(T) ? NotDefValue : Guarded([&] { return q; });
}

void TMixture::TXPS(double P, double S, double& T, double& X, double)
{
    double t = NotDefValue, q = NotDefValue;
    TConcentrationVector x = FConcentrations, y = FConcentrations;
    try {
        FlashPS(P, (S - FS0) * FRMOL, FConcentrations, FNumComponents, t, q, x, y);
    } catch (const std::exception&) {
        t = q = NotDefValue;
    }
    FLiquidComposition = x;
    FVapourComposition = y;
    T = Guarded([&] { return t; });
    X = IsNotDefValue(T) ? NotDefValue : Guarded([&] { return q; });
}

void TMixture::PXTH(double T, double H, double& P, double& X)
{
    double p = NotDefValue, q = NotDefValue;
    TConcentrationVector x = FConcentrations, y = FConcentrations;
    try {
        FlashTH(T, (H - FH0) * FRMOL, FConcentrations, FNumComponents, p, q, x, y);
    } catch (const std::exception&) {
        p = q = NotDefValue;
    }
    FLiquidComposition = x;
    FVapourComposition = y;
    P = Guarded([&] { return p; });
    X = IsNotDefValue(P) ? NotDefValue : Guarded([&] { return q; });
}

double TMixture::XTP(double T, double P)
{
    double q = NotDefValue;
    TConcentrationVector x = FConcentrations, y = FConcentrations;
    try {
        FlashTP(T, P, FConcentrations, FNumComponents, q, x, y);
    } catch (const std::exception&) {
        q = NotDefValue;
    }
    FLiquidComposition = x;
    FVapourComposition = y;
    // Undefined outside the two-phase region, since FlashTP sets a vapour fraction only between
    // the dew and bubble pressures.
    return Guarded([&] { return q; });
}

double TMixture::HSPX(double P, double X, bool Entropy)
{
    return Guarded([&] {
        // Bisection between the bubble and dew values, relying on the quality rising with enthalpy
        // or entropy. For limits 200 and 400 and X = 0.25, 300 gives about 0.5 and becomes the
        // upper limit, then 250 is tried. Nineteen halvings are allowed and a quality within 0.001
        // ends the search.
        double lo = Defined(Entropy ? SBubP(P, -1.0, -1.0) : HBubP(P, -1.0, -1.0));
        double hi = Defined(Entropy ? SDewP(P, -1.0, -1.0) : HDewP(P, -1.0, -1.0));
        for (int k = 0; k < 19; ++k) {
            const double mid = (lo + hi) / 2.0;
            double t = NotDefValue, q = NotDefValue;
            if (Entropy)
                TXPS(P, mid, t, q, -1.0);
            else
                TXPH(P, mid, t, q, -1.0);
            if (!(t > 0.0) || IsNotDefValue(q))
                return NotDefValue;
            if (X > q)
                lo = mid;
            else
                hi = mid;
            if (std::fabs(X - q) <= 0.001)
                return mid;
        }
        return NotDefValue;
    });
}

double TMixture::HPX(double P, double X, double) { return HSPX(P, X, false); }

double TMixture::SPX(double P, double X, double) { return HSPX(P, X, true); }

double TMixture::VPX(double P, double X, double)
{
    // Remembered because the phase volumes below are computed by temporarily putting each phase's
    // composition in place of the feed.
    const TConcentrationVector blend = FConcentrations;
    const double result = Guarded([&] {
        const double H = Defined(HPX(P, X, -1.0));
        double T = NotDefValue, q = NotDefValue;
        TXPH(P, H, T, q, -1.0);
        if (!(T > 0.0))
            return NotDefValue;
        Defined(q);
        // FRMOL deliberately stays that of the feed. The vapour fraction is molar, so molar phase
        // volumes weighted by it and divided by the feed's molar mass give the volume per kilogram
        // of feed. With 2.0 and 0.1 m3/kmol, q = 0.5 and 100 kg/kmol, that is 0.0105 m3/kg.
        FConcentrations = FVapourComposition;
        const double vV = Defined(VTP(T, P, 1, -1.0));
        FConcentrations = FLiquidComposition;
        const double vL = Defined(VLiqTP(T, P, -1.0));
        FConcentrations = blend;
        return q * vV + (1.0 - q) * vL;
    });
    // Repeats the restore for the paths that leave the lambda early; otherwise one phase's
    // composition would remain as the feed for later calls.
    FConcentrations = blend;
    return result;
}

// ---------------------------------------------------------------------------
// inherited operations, guarded

double TMixture::VDewT(double T, double VGuess) { return Guarded([&] { return TRefrigerant::VDewT(T, VGuess); }); }
// These overrides run the base class algorithm and add the guard. The qualified name is essential:
// an unqualified call would dispatch back to the same override and recurse without end.
double TMixture::VDewP(double P, double TGuess, double VGuess)
{
    return Guarded([&] { return TRefrigerant::VDewP(P, TGuess, VGuess); });
}
double TMixture::HDewT(double T, double VGuess) { return Guarded([&] { return TRefrigerant::HDewT(T, VGuess); }); }
double TMixture::HDewP(double P, double TGuess, double VGuess)
{
    return Guarded([&] { return TRefrigerant::HDewP(P, TGuess, VGuess); });
}
double TMixture::SDewT(double T, double VGuess) { return Guarded([&] { return TRefrigerant::SDewT(T, VGuess); }); }
double TMixture::SDewP(double P, double TGuess, double VGuess)
{
    return Guarded([&] { return TRefrigerant::SDewP(P, TGuess, VGuess); });
}
double TMixture::TDewV(double V, double TGuess) { return Guarded([&] { return TRefrigerant::TDewV(V, TGuess); }); }
double TMixture::CpDewT(double T) { return Guarded([&] { return TRefrigerant::CpDewT(T); }); }
double TMixture::MuDewT(double T) { return Guarded([&] { return TRefrigerant::MuDewT(T); }); }
double TMixture::CondDewT(double T) { return Guarded([&] { return TRefrigerant::CondDewT(T); }); }

// Results come back through references, so the failure handling is written out here. One
// non-finite value invalidates all three, as they describe a single state.
void TMixture::TPVDewS(double S, double& T, double& P, double& V, double TGuess)
{
    try {
        TRefrigerant::TPVDewS(S, T, P, V, TGuess);
        if (!std::isfinite(T) || !std::isfinite(P) || !std::isfinite(V))
            T = P = V = NotDefValue;
    } catch (const std::exception&) {
        T = P = V = NotDefValue;
    }
}

// The same rule as in TPVDewS for a pair: T and V become undefined together, also when the base
// algorithm throws after writing one of them.
void TMixture::TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess)
{
    try {
        TRefrigerant::TVHS(H, S, T, V, xLiqGas, TGuess, VGuess);
        if (!std::isfinite(T) || !std::isfinite(V))
            T = V = NotDefValue;
    } catch (const std::exception&) {
        T = V = NotDefValue;
    }
}

double TMixture::TVP(double V, double P, std::uint8_t xLiqGas, double TGuess)
{
    return Guarded([&] { return TRefrigerant::TVP(V, P, xLiqGas, TGuess); });
}
double TMixture::TSV(double S, double V, std::uint8_t xLiqGas, double TGuess)
{
    return Guarded([&] { return TRefrigerant::TSV(S, V, xLiqGas, TGuess); });
}
double TMixture::THV(double H, double V, std::uint8_t xLiqGas, double TGuess)
{
    return Guarded([&] { return TRefrigerant::THV(H, V, xLiqGas, TGuess); });
}
double TMixture::PHT(double H, double T, std::uint8_t xLiqGas, double PGuess)
{
    return Guarded([&] { return TRefrigerant::PHT(H, T, xLiqGas, PGuess); });
}
double TMixture::VTS(double T, double S, std::uint8_t xLiqGas, double VGuess)
{
    return Guarded([&] { return TRefrigerant::VTS(T, S, xLiqGas, VGuess); });
}
double TMixture::HTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    return Guarded([&] { return TRefrigerant::HTP(T, P, xLiqGas, VGuess); });
}
double TMixture::STP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
    return Guarded([&] { return TRefrigerant::STP(T, P, xLiqGas, VGuess); });
}
double TMixture::IsentExpTV(double T, double V) { return Guarded([&] { return TRefrigerant::IsentExpTV(T, V); }); }
double TMixture::HBubP(double P, double TGuess, double VGuess)
{
    return Guarded([&] { return TRefrigerant::HBubP(P, TGuess, VGuess); });
}
double TMixture::SBubP(double P, double TGuess, double VGuess)
{
    return Guarded([&] { return TRefrigerant::SBubP(P, TGuess, VGuess); });
}
double TMixture::VBubP(double P, double TGuess) { return Guarded([&] { return TRefrigerant::VBubP(P, TGuess); }); }
double TMixture::TBubV(double V, double TGuess) { return Guarded([&] { return TRefrigerant::TBubV(V, TGuess); }); }
double TMixture::TBubH(double H, double TGuess) { return Guarded([&] { return TRefrigerant::TBubH(H, TGuess); }); }
double TMixture::TBubS(double S, double TGuess) { return Guarded([&] { return TRefrigerant::TBubS(S, TGuess); }); }

void TMixture::TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess)
{
    try {
        TRefrigerant::TVLiqSP(S, P, T, V, TGuess, VGuess);
        if (!std::isfinite(T) || !std::isfinite(V))
            T = V = NotDefValue;
    } catch (const std::exception&) {
        T = V = NotDefValue;
    }
}

// TVFromPropertyP takes its matrix from these per-kilogram derivatives. A failure appears there as
// NotDefValue, and Defined then ends the iteration.
double TMixture::DSDT(double T, double V) { return Guarded([&] { return TRefrigerant::DSDT(T, V); }); }
double TMixture::DSDV(double T, double V) { return Guarded([&] { return TRefrigerant::DSDV(T, V); }); }
double TMixture::DPDT(double T, double V) { return Guarded([&] { return TRefrigerant::DPDT(T, V); }); }
double TMixture::DPDV(double T, double V) { return Guarded([&] { return TRefrigerant::DPDV(T, V); }); }
double TMixture::DHDT(double T, double V) { return Guarded([&] { return TRefrigerant::DHDT(T, V); }); }
double TMixture::DHDV(double T, double V) { return Guarded([&] { return TRefrigerant::DHDV(T, V); }); }
