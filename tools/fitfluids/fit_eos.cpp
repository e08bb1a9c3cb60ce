// Fits the equation of state and the ideal-gas heat capacity of the fluids on
// fitted equations to the reference property tables and prints the
// coefficient lists as C++ data, each with a comment on its fit.
//
//     fit_eos TABLES [MEMBER...] [--test-data=DIR] [--verbose]
//
// TABLES is the folder holding one sub-folder per fluid (single_phase.csv,
// ideal_gas.csv, saturation.csv), fluids.csv and the README.md that names the
// tables' version. Without members every member except R32 (whose constants
// are all given) is fitted. The program reads only TABLES and its own
// constants; the same tables give the same coefficients. Each member's
// output is a block of comments on the fit followed by the .Pressure and
// .IdealGas fields of its TFittedMemberData record between "// @@ MEMBER"
// and "// @@ end" (scripts/gen/fitted_eos_apply.py puts them into the
// members' .cpp files). --test-data=DIR also writes the thinned tables of
// the tests into DIR/<folder>/ (vapour.csv, ideal_gas.csv). The options
// --density=, --energy=, --energyrel=, --liquid=, --dense= and --focus=
// change the weights of the fit (the defaults give the stored constants);
// --verbose lists the states outside the checks' tolerances.
//
// Pressure equations. Once their shape parameters are fixed (the density
// exponent of PolyExp20, alpha and gamma of Bwrs, the co-volume b and the
// exponent k of MartinHouFit) the three equations are linear in their other
// coefficients, and so are their residual energies. For every value of the
// shape parameters the coefficients are the weighted linear least-squares
// solution (Householder QR on the scaled columns: the columns T, 1, 1/T, ...
// are too close to each other for the normal equations of the project's
// curve fit) over two kinds of rows per table state:
//   - the pressure, weighted as the relative density error it causes at that
//     temperature and pressure, (P - P_table) / (rho dP/drho), dP/drho from
//     the table's speed of sound and heat capacities;
//   - the residual internal energy u - u0(T) of the table, in J/kg.
// The states are the vapour and supercritical states of single_phase.csv
// from TMIN to TMax, and the liquid states with a smaller weight (the
// members' liquid comes from their saturation correlations; the equation
// only has to stay finite and sensible there). The shape parameters are then
// searched: a scan and a golden-section search in ln(gamma) for PolyExp20,
// scans and alternating golden-section searches in two parameters for Bwrs
// and MartinHouFit, and a final polish of every coefficient together with
// the project's Levenberg-Marquardt fit (core/Zav.Base.MultiCurveFit), kept
// where it lowers the weighted sum of squares.
//
// Ideal-gas heat capacities: cv0 = cp0 - RGas from ideal_gas.csv, RGas the
// member's own gas constant, fitted by linear least squares in the relative
// error over the table's temperatures up to TMax. The Einstein form's
// characteristic temperature (1e-12 K) makes its Einstein term a constant, the
// same column as a0, so its amplitude aE stays 0.
//
// The given sets of a member (the Bwrs equation of R290, the ideal-gas form
// of R404A) are kept: they are not fitted, only reported on.
//
// Every form is evaluated through the fluids' own evaluators
// (CFittedFluidForms.h), the columns of the linear fits included (the
// evaluator at a unit coefficient vector), so the printed constants mean in
// the program exactly what they meant here.
#include "CFittedFluidForms.h"
#include "FitMemberTable.h"
#include "FluidTables.h"
#include "Zav.Base.MultiCurveFit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class EFitPressureForm { PolyExp20, Bwrs, MartinHouFit };
enum class EFitIdealForm { LogQuartic, Symmetric, Einstein, Quintic, CubicInvSquare };

struct TFitMemberConstants {
    double RGas, TCK, TMIN, TMax, VCK, Cu, Ch, Cs;
};

// The member's constants from the fitting tools' member table.
TFitMemberConstants EosFitConstantsOf(const std::string& RNumber)
{
    for (const auto& m : FitMembers)
        if (RNumber == m.RNumber)
            return {m.RGas, m.Tc, m.TMIN, m.Tc + 100.0, m.Vc, m.Cu, m.Ch, m.Cs};
    throw std::runtime_error("no member " + RNumber);
}

struct TEosFitMember {
    const char* RNumber;
    EFitPressureForm Pressure;
    EFitIdealForm Ideal;
    int N;               // order of the symmetric form
    bool PressureGiven;  // the Bwrs set of R290
    bool IdealGiven;     // the ideal-gas set of R404A
};

const std::vector<TEosFitMember>& EosFitMembers()
{
    using P = EFitPressureForm;
    using I = EFitIdealForm;
    static const std::vector<TEosFitMember> m = {
        {"R290", P::Bwrs, I::LogQuartic, 0, true, false},
        {"R600", P::Bwrs, I::LogQuartic, 0, false, false},
        {"R601", P::Bwrs, I::Symmetric, 3, false, false},
        {"R1234yf", P::PolyExp20, I::Symmetric, 3, false, false},
        {"R1234ze(E)", P::PolyExp20, I::Symmetric, 3, false, false},
        {"R1233zd(E)", P::PolyExp20, I::LogQuartic, 0, false, false},
        {"R404A", P::PolyExp20, I::Symmetric, 2, false, true},
        {"R407A", P::PolyExp20, I::Symmetric, 3, false, false},
        {"R407C", P::Bwrs, I::LogQuartic, 0, false, false},
        {"R407F", P::PolyExp20, I::Symmetric, 3, false, false},
        {"R448A", P::PolyExp20, I::Symmetric, 3, false, false},
        {"R449A", P::PolyExp20, I::Einstein, 0, false, false},
        {"R450A", P::MartinHouFit, I::Symmetric, 3, false, false},
        {"R452B", P::PolyExp20, I::Symmetric, 4, false, false},
        {"R454B", P::PolyExp20, I::Symmetric, 3, false, false},
        {"R454C", P::PolyExp20, I::Symmetric, 3, false, false},
        {"R455A", P::PolyExp20, I::Quintic, 0, false, false},
        {"R502", P::PolyExp20, I::LogQuartic, 0, false, false},
        {"R507A", P::PolyExp20, I::LogQuartic, 0, false, false},
        {"R513A", P::PolyExp20, I::Symmetric, 4, false, false},
        {"R515B", P::Bwrs, I::CubicInvSquare, 0, false, false},
    };
    return m;
}

// ---------------------------------------------------------------------------
// Weighted linear least squares.

// Minimises |A x - b| for the m x n matrix A (column-major, rows already
// weighted) by Householder QR on the columns scaled to unit length. Returns
// x; Ssr is the residual sum of squares.
std::vector<double> FitLeastSquares(std::vector<double> A, std::vector<double> b, std::size_t m,
                                    std::size_t n, double& Ssr)
{
    std::vector<double> scale(n, 1.0);
    for (std::size_t j = 0; j < n; ++j) {
        double s = 0.0;
        for (std::size_t i = 0; i < m; ++i)
            s += A[j * m + i] * A[j * m + i];
        s = std::sqrt(s);
        if (s > 0.0) {
            scale[j] = s;
            for (std::size_t i = 0; i < m; ++i)
                A[j * m + i] /= s;
        }
    }
    std::vector<double> diag(n, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        double* a = &A[k * m];
        double norm = 0.0;
        for (std::size_t i = k; i < m; ++i)
            norm += a[i] * a[i];
        norm = std::sqrt(norm);
        if (norm == 0.0) {
            diag[k] = 0.0;
            continue;
        }
        const double alpha = a[k] > 0.0 ? -norm : norm;
        a[k] -= alpha;  // v = a[k..m) with v[k] shifted; |v|^2 = 2 norm (norm + |a_kk|)
        double vv = 0.0;
        for (std::size_t i = k; i < m; ++i)
            vv += a[i] * a[i];
        auto reflect = [&](double* c) {
            double dot = 0.0;
            for (std::size_t i = k; i < m; ++i)
                dot += a[i] * c[i];
            const double f = 2.0 * dot / vv;
            for (std::size_t i = k; i < m; ++i)
                c[i] -= f * a[i];
        };
        for (std::size_t j = k + 1; j < n; ++j)
            reflect(&A[j * m]);
        reflect(b.data());
        diag[k] = alpha;
    }
    std::vector<double> x(n, 0.0);
    for (std::size_t kk = n; kk-- > 0;) {
        double s = b[kk];
        for (std::size_t j = kk + 1; j < n; ++j)
            s -= A[j * m + kk] * x[j];
        x[kk] = diag[kk] != 0.0 ? s / diag[kk] : 0.0;
    }
    Ssr = 0.0;
    for (std::size_t i = n; i < m; ++i)
        Ssr += b[i] * b[i];
    for (std::size_t j = 0; j < n; ++j)
        x[j] /= scale[j];
    return x;
}

// Golden-section search for the minimum of F on [a, b].
double FitGoldenMin(const std::function<double(double)>& F, double a, double b, int Steps, double& FMin)
{
    const double g = 0.5 * (std::sqrt(5.0) - 1.0);
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = F(c), fd = F(d);
    for (int i = 0; i < Steps; ++i) {
        if (fc < fd) {
            b = d, d = c, fd = fc;
            c = b - g * (b - a);
            fc = F(c);
        } else {
            a = c, c = d, fc = fd;
            d = a + g * (b - a);
            fd = F(d);
        }
    }
    FMin = std::min(fc, fd);
    return fc < fd ? c : d;
}

// ---------------------------------------------------------------------------
// The table states.

struct TFitState {
    double T, Rho, P, HRes, H;  // HRes = h - h0(T), the residual enthalpy
    double DPDRho;              // (dP/drho)_T from the table
    bool Liquid, Supercritical;
    bool Focus;       // a vapour state of the checks
    std::size_t Row;  // row of single_phase.csv
};

struct TFitData {
    std::vector<TFitState> States;    // all single-phase states from TMIN to TMax
    std::vector<double> IdealT, Cv0;  // cv0 = cp0 - RGas
    std::vector<double> IdealH0, IdealS0;
    std::vector<double> SatT, SatPDew;  // for the dew temperature of a pressure
};

double FitDewTemperature(const TFitData& D, double P);

TFitData FitReadData(const TFluidTables& Tab, const TFitMemberConstants& C)
{
    TFitData d;
    const auto& ig = Tab.IdealGas;
    std::map<double, double> h0At;
    for (std::size_t i = 0; i < ig.Size(); ++i) {
        const double T = ig.At(i, "T_K");
        h0At[T] = ig.At(i, "h0_J_kg");
        if (T < C.TMIN - 10.0 || T > C.TMax + 1e-9)
            continue;
        d.IdealT.push_back(T);
        d.Cv0.push_back(ig.At(i, "cp0_J_kgK") - C.RGas);
        d.IdealH0.push_back(ig.At(i, "h0_J_kg"));
        d.IdealS0.push_back(ig.At(i, "s0_J_kgK"));
    }
    const auto& sp = Tab.SinglePhase;
    for (std::size_t i = 0; i < sp.Size(); ++i) {
        TFitState s;
        s.Row = i;
        s.T = sp.At(i, "T_K");
        if (s.T < C.TMIN - 1e-9 || s.T > C.TMax + 1e-9)
            continue;
        s.Rho = sp.At(i, "rho_kg_m3");
        s.P = sp.At(i, "p_Pa");
        s.H = sp.At(i, "h_J_kg");
        s.HRes = s.H - h0At.at(s.T);
        const double w = sp.At(i, "w_m_s");
        s.DPDRho = w * w * sp.At(i, "cv_J_kgK") / sp.At(i, "cp_J_kgK");
        const std::string& ph = sp.Text(i, "phase");
        s.Liquid = ph == "liquid";
        s.Supercritical = ph == "supercritical";
        d.States.push_back(s);
    }
    const auto& sat = Tab.Saturation;
    for (std::size_t i = 0; i < sat.Size(); ++i) {
        d.SatT.push_back(sat.At(i, "T_K"));
        d.SatPDew.push_back(sat.At(i, "p_dew_Pa"));
    }
    for (auto& s : d.States) {
        const double td = s.Liquid ? 0.0 : FitDewTemperature(d, s.P);
        s.Focus = !s.Liquid && td >= C.TMIN - 1e-9 && td <= C.TCK - 1.0 && s.T <= td + 50.0;
    }
    return d;
}

// The dew temperature of the table at pressure P (linear in ln p between the
// saturation rows); NaN outside the table.
double FitDewTemperature(const TFitData& D, double P)
{
    const double lp = std::log(P);
    for (std::size_t i = 1; i < D.SatT.size(); ++i) {
        const double l0 = std::log(D.SatPDew[i - 1]), l1 = std::log(D.SatPDew[i]);
        if (lp >= l0 && lp <= l1)
            return D.SatT[i - 1] + (D.SatT[i] - D.SatT[i - 1]) * (lp - l0) / (l1 - l0);
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// ---------------------------------------------------------------------------
// The pressure equations as linear models in their coefficients.

// One equation with its shape parameters fixed: the number of linear
// coefficients, the pressure and residual energy for a coefficient vector.
struct TFitEos {
    std::size_t N = 0;
    double RGas = 0.0;
    std::function<double(const std::vector<double>& x, double T, double V)> P;  // full pressure
    std::function<double(const std::vector<double>& x, double T, double V)> U;  // residual energy
};

TPolyExp20Coeffs FitPolyExp20Of(const std::vector<double>& x, double Gamma)
{
    TPolyExp20Coeffs c{};
    for (std::size_t i = 0; i < 19; ++i)
        c.n[i] = x[i];
    c.Gamma = Gamma;
    return c;
}

// Bwrs: x = B0, A0, C0, D0, E0, b, a, d, c; the shape alpha and gamma.
TBwrsCoeffs FitBwrsOf(const std::vector<double>& x, double Alpha, double Gamma)
{
    return {x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], Alpha, x[8], Gamma};
}

// MartinHouFit: x = A2..A5, B2..B5, C2..C5; the shape b and k. Its sixth
// term stays off (alpha negative).
TMartinHouFitCoeffs FitMartinHouOf(const std::vector<double>& x, double b, double k)
{
    TMartinHouFitCoeffs c{};
    c.b = b;
    c.k = k;
    for (std::size_t i = 0; i < 4; ++i) {
        c.A[i] = x[i];
        c.B[i] = x[4 + i];
        c.C[i] = x[8 + i];
    }
    c.A[4] = c.B[4] = c.C[4] = 0.0;
    c.Alpha = -1.0;
    c.CPrime = 0.0;
    return c;
}

TFitEos FitPolyExp20Eos(double RGas, double Gamma)
{
    TFitEos e;
    e.RGas = RGas;
    e.N = 19;
    e.P = [=](const std::vector<double>& x, double T, double V) {
        return TFittedEos::PolyExp20P(FitPolyExp20Of(x, Gamma), RGas, T, V);
    };
    e.U = [=](const std::vector<double>& x, double T, double V) {
        return TFittedEos::PolyExp20Energy(FitPolyExp20Of(x, Gamma), T, V);
    };
    return e;
}

TFitEos FitBwrsEos(double RGas, double Alpha, double Gamma)
{
    TFitEos e;
    e.RGas = RGas;
    e.N = 9;
    e.P = [=](const std::vector<double>& x, double T, double V) {
        return TFittedEos::BwrsP(FitBwrsOf(x, Alpha, Gamma), RGas, T, V);
    };
    e.U = [=](const std::vector<double>& x, double T, double V) {
        return TFittedEos::BwrsEnergy(FitBwrsOf(x, Alpha, Gamma), RGas, T, V);
    };
    return e;
}

TFitEos FitMartinHouEos(double RGas, double TCK, double b, double k)
{
    TFitEos e;
    e.RGas = RGas;
    e.N = 12;
    e.P = [=](const std::vector<double>& x, double T, double V) {
        return TFittedEos::MartinHouFitP(FitMartinHouOf(x, b, k), RGas, TCK, T, V);
    };
    e.U = [=](const std::vector<double>& x, double T, double V) {
        return TFittedEos::MartinHouFitEnergy(FitMartinHouOf(x, b, k), TCK, T, V);
    };
    return e;
}

// The weights of one state's two rows.
struct TFitWeights {
    double DensityScale = 0.002;  // relative density error counted as one
    double EnergyScale = 200.0;   // J/kg counted as one, plus
    double EnergyRel = 0.01;      // this share of the residual enthalpy
    double Liquid = -1.0;         // negative: 0.05, for Bwrs 0.01
    double Dense = 0.05;          // supercritical above twice the critical density
    double Focus = 50.0;  // the vapour states of the checks: dew temperature to Tc - 1 K, 50 K superheat
};

double FitPressureWeight(const TFitState& s, const TFitWeights& W, double RhoC)
{
    const double d = std::max(s.Rho * s.DPDRho, 0.05 * s.P);
    double w = 1.0 / (d * W.DensityScale);
    if (s.Focus)
        w *= W.Focus;
    if (s.Liquid)
        w *= W.Liquid;
    else if (s.Supercritical && s.Rho > 2.0 * RhoC)
        w *= W.Dense;
    return w;
}

double FitEnergyWeight(const TFitState& s, const TFitWeights& W, double RhoC)
{
    double w = 1.0 / (W.EnergyScale + W.EnergyRel * std::fabs(s.HRes));
    if (s.Focus)
        w *= W.Focus;
    if (s.Liquid)
        w *= W.Liquid;
    else if (s.Supercritical && s.Rho > 2.0 * RhoC)
        w *= W.Dense;
    return w;
}

// The residual enthalpy h - h0(T) of the equation: residual energy plus P V - RGas T.
double FitResidualH(const TFitEos& E, const std::vector<double>& x, double T, double V)
{
    return E.U(x, T, V) + E.P(x, T, V) * V - E.RGas * T;
}

// Linear fit of one equation with fixed shape; returns the coefficients and
// the weighted sum of squares.
std::vector<double> FitLinearEos(const TFitEos& E, const TFitData& D, const TFitWeights& W, double RhoC,
                                 double& Ssr)
{
    const std::size_t m = 2 * D.States.size(), n = E.N;
    std::vector<double> A(m * n), b(m);
    std::vector<double> zero(n, 0.0), unit(n, 0.0);
    for (std::size_t i = 0; i < D.States.size(); ++i) {
        const auto& s = D.States[i];
        const double V = 1.0 / s.Rho;
        const double wp = FitPressureWeight(s, W, RhoC), wu = FitEnergyWeight(s, W, RhoC);
        const double p0 = E.P(zero, s.T, V), h0 = FitResidualH(E, zero, s.T, V);
        for (std::size_t j = 0; j < n; ++j) {
            unit[j] = 1.0;
            A[j * m + 2 * i] = (E.P(unit, s.T, V) - p0) * wp;
            A[j * m + 2 * i + 1] = (FitResidualH(E, unit, s.T, V) - h0) * wu;
            unit[j] = 0.0;
        }
        b[2 * i] = (s.P - p0) * wp;
        b[2 * i + 1] = (s.HRes - h0) * wu;
    }
    return FitLeastSquares(std::move(A), std::move(b), m, n, Ssr);
}

// Levenberg-Marquardt polish of every coefficient and shape parameter with
// the project's curve fit. Params holds the linear coefficients followed by
// the shape parameters; Make builds the equation for a parameter vector.
// Returns true and replaces Params where the weighted sum of squares fell.
bool FitPolish(std::vector<double>& Params, std::size_t NLinear,
               const std::function<TFitEos(std::span<const double> Shape)>& Make, const TFitData& D,
               const TFitWeights& W, double RhoC, double SsrBefore, double& SsrAfter)
{
    const int nt = static_cast<int>(Params.size());
    if (nt > MaxMatSize)
        return false;
    // One data point per row: X = (state index, row kind).
    std::vector<TCurveFitPoint> X;
    std::vector<double> Y, Wt;
    for (std::size_t i = 0; i < D.States.size(); ++i) {
        for (int kind = 0; kind < 2; ++kind) {
            TCurveFitPoint p{};
            p[0] = static_cast<double>(i);
            p[1] = kind;
            X.push_back(p);
            Y.push_back(0.0);  // the function returns the weighted residual
            Wt.push_back(1.0);
        }
    }
    auto residual = [&](const TCurveFitPoint& x, std::span<const double> A) {
        const auto& s = D.States[static_cast<std::size_t>(x[0])];
        std::vector<double> lin(A.begin(), A.begin() + static_cast<std::ptrdiff_t>(NLinear));
        const TFitEos e = Make(A.subspan(NLinear));
        const double V = 1.0 / s.Rho;
        if (x[1] == 0.0)
            return (e.P(lin, s.T, V) - s.P) * FitPressureWeight(s, W, RhoC);
        return (FitResidualH(e, lin, s.T, V) - s.HRes) * FitEnergyWeight(s, W, RhoC);
    };
    auto deriv = [&](const TCurveFitPoint& x, std::span<const double> A, int Nterms, std::span<double> Dv) {
        std::vector<double> a(A.begin(), A.end());
        const double f0 = residual(x, a);
        for (int j = 0; j < Nterms; ++j) {
            const double h = 1e-7 * std::max(std::fabs(a[j]), 1e-30);
            const double keep = a[j];
            a[j] = keep + h;
            Dv[j] = (residual(x, a) - f0) / h;
            a[j] = keep;
        }
    };
    std::vector<double> A = Params, sigma(Params.size(), 0.0), yfit(Y.size());
    double chi = 0.0;
    int niter = 0, exitCode = 0;
    TvbkStringList log;
    const bool ok = CurveFit(X, Y, Wt, static_cast<int>(Y.size()), nt, A, sigma, chi, yfit, niter, exitCode,
                             1e-9, 1e-9, false, true, nullptr, nullptr, residual, deriv, log);
    if (!ok)
        return false;
    double ssr = 0.0;
    for (std::size_t i = 0; i < X.size(); ++i) {
        const double r = residual(X[i], A);
        ssr += r * r;
    }
    SsrAfter = ssr;
    if (!(ssr < SsrBefore))
        return false;
    Params = A;
    return true;
}

// ---------------------------------------------------------------------------
// The ideal-gas forms as linear models.

struct TFitIdeal {
    std::size_t N = 0;
    std::function<double(const std::vector<double>&x, double T)> Cv0, IntT, IntDivT;
};

template <std::size_t K>
TCv0Symmetric<K> FitSymmetricOf(const std::vector<double>& x)
{
    TCv0Symmetric<K> c{};
    for (std::size_t i = 0; i < 2 * K + 1; ++i)
        c.d[i] = x[i];
    return c;
}

template <class TForm>
TFitIdeal FitIdealOf(std::size_t N, TForm (*Make)(const std::vector<double>&))
{
    TFitIdeal f;
    f.N = N;
    f.Cv0 = [=](const std::vector<double>& x, double T) { return Make(x).Cv0(T); };
    f.IntT = [=](const std::vector<double>& x, double T) { return Make(x).IntT(T); };
    f.IntDivT = [=](const std::vector<double>& x, double T) { return Make(x).IntDivT(T); };
    return f;
}

TCv0LogQuartic FitLogQuarticOf(const std::vector<double>& x)
{
    return {x[0], {x[1], x[2], x[3], x[4], x[5]}};
}
TCv0Einstein FitEinsteinOf(const std::vector<double>& x)
{
    return {{x[0], x[1], x[2], x[3], x[4], x[5], x[6]}, 0.0, 1e-12};
}
TCv0Quintic FitQuinticOf(const std::vector<double>& x)
{
    return {{x[0], x[1], x[2], x[3], x[4], x[5]}};
}
TCv0CubicInvSquare FitCubicInvSquareOf(const std::vector<double>& x)
{
    return {{x[0], x[1], x[2], x[3], x[4]}};
}

TFitIdeal FitIdealForm(const TEosFitMember& M)
{
    switch (M.Ideal) {
        case EFitIdealForm::LogQuartic:
            return FitIdealOf<TCv0LogQuartic>(6, &FitLogQuarticOf);
        case EFitIdealForm::Einstein:
            return FitIdealOf<TCv0Einstein>(7, &FitEinsteinOf);
        case EFitIdealForm::Quintic:
            return FitIdealOf<TCv0Quintic>(6, &FitQuinticOf);
        case EFitIdealForm::CubicInvSquare:
            return FitIdealOf<TCv0CubicInvSquare>(5, &FitCubicInvSquareOf);
        case EFitIdealForm::Symmetric:
            break;
    }
    if (M.N == 2)
        return FitIdealOf<TCv0Symmetric<2>>(5, &FitSymmetricOf<2>);
    if (M.N == 3)
        return FitIdealOf<TCv0Symmetric<3>>(7, &FitSymmetricOf<3>);
    return FitIdealOf<TCv0Symmetric<4>>(9, &FitSymmetricOf<4>);
}

// The given ideal-gas set of R404A.
std::vector<double> FitGivenIdeal404A()
{
    return {-5271564216.782333, 165259303.9386316, 864621.8532688144, -1549.9221701679826,
            1.5045979049490903};
}

// The given Bwrs set of R290 (linear part in FitBwrsOf order, then alpha, gamma).
std::vector<double> FitGivenBwrs290()
{
    return {0.0023708890826264492, 390.5851318660085,       24154669.456172,       469125577.1303604,
            1747068500.45287,      -3.898971265159882e-05,  -8.581419211805386,    2968.17101350561,
            400962.08599522756,    -1.5172330115507636e-09, 3.3222157411861134e-06};
}

std::vector<double> FitIdealLinear(const TFitIdeal& F, const TFitData& D)
{
    const std::size_t m = D.IdealT.size(), n = F.N;
    std::vector<double> A(m * n), b(m), unit(n, 0.0);
    for (std::size_t i = 0; i < m; ++i) {
        const double w = 1.0 / D.Cv0[i];
        for (std::size_t j = 0; j < n; ++j) {
            unit[j] = 1.0;
            A[j * m + i] = F.Cv0(unit, D.IdealT[i]) * w;
            unit[j] = 0.0;
        }
        b[i] = D.Cv0[i] * w;
    }
    double ssr = 0.0;
    return FitLeastSquares(std::move(A), std::move(b), m, n, ssr);
}

// ---------------------------------------------------------------------------
// Checks over the vapour states of the tests: dew temperature of the state's
// pressure from TMIN to Tc - 1 K, at most 50 K of superheat.

bool FitVerbose = false;

struct TFitReport {
    double WorstDensity = 0.0, WorstDensityT = 0.0, WorstDensityP = 0.0;
    double WorstH = 0.0, WorstHT = 0.0, WorstHP = 0.0;  // error / (1 % of the difference + 200 J/kg)
    double WorstHAbs = 0.0;
    int States = 0, Failed = 0;
};

// Vapour root of the model at (T, P), from the table's density.
std::optional<double> FitModelDensity(const std::function<double(double T, double V)>& P, double T, double Pt,
                                      double Rho0)
{
    double rho = Rho0;
    for (int it = 0; it < 60; ++it) {
        const double h = 1e-6 * rho;
        const double p = P(T, 1.0 / rho);
        const double dp = (P(T, 1.0 / (rho + h)) - p) / h;
        if (!(dp > 0.0) || !std::isfinite(p))
            return std::nullopt;
        double step = (Pt - p) / dp;
        step = std::clamp(step, -0.2 * rho, 0.2 * rho);
        rho += step;
        if (std::fabs(step) < 1e-12 * rho)
            return rho;
    }
    return std::nullopt;
}

TFitReport FitCheckVapour(const TFitData& D, const TFitMemberConstants& C,
                          const std::function<double(double T, double V)>& P,
                          const std::function<double(double T, double V)>& H)
{
    TFitReport r;
    bool haveFirst = false;
    double tPrev = -1.0, hBase = 0.0, hRefBase = 0.0, hFirst = 0.0, hRefFirst = 0.0;
    auto noteH = [&](double dm, double dt, const TFitState& s) {
        const double e = std::fabs(dm - dt) / (0.01 * std::fabs(dt) + 200.0);
        if (FitVerbose && e > 0.7)
            std::printf("//     h %.2f K %.0f Pa: %.0f J/kg of %.0f (%.2f)\n", s.T, s.P, dm - dt, dt, e);
        if (e > r.WorstH) {
            r.WorstH = e, r.WorstHT = s.T, r.WorstHP = s.P;
            r.WorstHAbs = dm - dt;
        }
    };
    for (const auto& s : D.States) {
        if (s.Liquid)
            continue;
        const double td = FitDewTemperature(D, s.P);
        if (!(td >= C.TMIN - 1e-9 && td <= C.TCK - 1.0 && s.T <= td + 50.0))
            continue;
        ++r.States;
        const auto rho = FitModelDensity(P, s.T, s.P, s.Rho);
        if (!rho) {
            ++r.Failed;
            continue;
        }
        const double e = std::fabs(*rho / s.Rho - 1.0);
        if (FitVerbose && e > 0.005)
            std::printf("//     rho %.2f K %.0f Pa: %.3f %%\n", s.T, s.P, 100.0 * (*rho / s.Rho - 1.0));
        if (e > r.WorstDensity)
            r.WorstDensity = e, r.WorstDensityT = s.T, r.WorstDensityP = s.P;
        const double h = H(s.T, 1.0 / *rho);
        if (!haveFirst) {
            haveFirst = true;
            hFirst = h, hRefFirst = s.H;
        }
        if (s.T != tPrev) {
            tPrev = s.T;
            hBase = h, hRefBase = s.H;
        }
        noteH(h - hBase, s.H - hRefBase, s);
        noteH(h - hFirst, s.H - hRefFirst, s);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Printing.

// A double with every digit it needs to read back as the same double.
std::string FitNum(double v)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    std::string t = buf;
    if (t.find_first_of(".en") == std::string::npos)
        t += ".0";
    return t;
}

// The numbers joined by ", ", broken into lines of at most 110 columns that
// continue at 8 blanks (the first line holds Lead columns already).
std::string FitJoin(const std::vector<double>& x, std::size_t Lead = 40)
{
    std::string t;
    std::size_t col = Lead;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const std::string n = FitNum(x[i]) + (i + 1 < x.size() ? "," : "");
        if (i > 0) {
            if (col + 1 + n.size() > 100) {
                t += "\n        ";
                col = 8;
            } else {
                t += " ";
                col += 1;
            }
        }
        t += n;
        col += n.size();
    }
    return t;
}

// Writes the thinned copy of the tables that the tests compare a member
// with: vapour.csv, the vapour states of the checks (dew temperature of the
// pressure from TMIN to Tc - 1 K, at most 50 K superheat) on the isotherms at
// multiples of 10 K and on every isotherm of the last 15 K below Tc, and
// ideal_gas.csv, the ideal-gas rows at multiples of 10 K from TMIN to TMax,
// and dew.csv, the saturated states at 233.15, 273.15 and 313.15 K. Cells of
// the first two are copied as the tables write them.
void FitWriteTestData(const std::string& Dir, const TFluidTables& Tab, const TFitData& D,
                      const TFitMemberConstants& C)
{
    std::filesystem::create_directories(Dir);
    {
        std::ofstream f(Dir + "/vapour.csv");
        f << "T_K,p_Pa,rho_kg_m3,h_J_kg\n";
        const auto& sp = Tab.SinglePhase;
        for (const auto& s : D.States) {
            if (!s.Focus)
                continue;
            const bool ten = std::fabs(std::fmod(s.T, 10.0)) < 1e-9;
            if (!ten && s.T < C.TCK - 15.0)
                continue;
            f << sp.Text(s.Row, "T_K") << ',' << sp.Text(s.Row, "p_Pa") << ',' << sp.Text(s.Row, "rho_kg_m3")
              << ',' << sp.Text(s.Row, "h_J_kg") << "\n";
        }
    }
    {
        // The dew and bubble states at three temperatures, interpolated (cubic,
        // over the four nearest rows of saturation.csv), with the slope of the
        // dew pressure.
        std::ofstream f(Dir + "/dew.csv");
        f << "T_K,p_dew_Pa,dpdew_dT_Pa_K,rho_vap_kg_m3,rho_liq_kg_m3,h_vap_J_kg,h_liq_J_kg\n";
        const auto& sat = Tab.Saturation;
        for (double T : {233.15, 273.15, 313.15}) {
            if (T < C.TMIN || T > C.TCK - 1.0)
                continue;
            auto at = [&](const char* Name, double t) { return FluidTableInterpolate(sat, Name, t); };
            char buf[256];
            std::snprintf(buf, sizeof buf, "%.10g,%.10g,%.10g,%.10g,%.10g,%.10g,%.10g\n", T,
                          at("p_dew_Pa", T), (at("p_dew_Pa", T + 0.01) - at("p_dew_Pa", T - 0.01)) / 0.02,
                          at("rho_vap_kg_m3", T), at("rho_liq_kg_m3", T), at("h_vap_J_kg", T),
                          at("h_liq_J_kg", T));
            f << buf;
        }
    }
    {
        std::ofstream f(Dir + "/ideal_gas.csv");
        f << "T_K,cp0_J_kgK,h0_J_kg,s0_J_kgK\n";
        const auto& ig = Tab.IdealGas;
        for (std::size_t i = 0; i < ig.Size(); ++i) {
            const double T = ig.At(i, "T_K");
            if (T < C.TMIN - 1e-9 || T > C.TMax + 1e-9 || std::fabs(std::fmod(T, 10.0)) > 1e-9)
                continue;
            f << ig.Text(i, "T_K") << ',' << ig.Text(i, "cp0_J_kgK") << ',' << ig.Text(i, "h0_J_kg") << ','
              << ig.Text(i, "s0_J_kgK") << "\n";
        }
    }
}

void FitMember(const TEosFitMember& M, const std::string& Root, const std::string& Version,
               const TFitWeights& Weights, const std::string& TestData)
{
    const TFitMemberConstants C = EosFitConstantsOf(M.RNumber);
    const std::string folder = FluidTableFolderName(M.RNumber);
    const TFluidTables tab = ReadFluidTables(Root + "/" + folder);
    const TFitData D = FitReadData(tab, C);
    const double rhoC = 1.0 / C.VCK;
    TFitWeights W = Weights;
    if (W.Liquid < 0.0)
        W.Liquid = M.Pressure == EFitPressureForm::Bwrs ? 0.01 : 0.05;

    std::printf("// %s: fitted to the %s tables (%s), %zu states from %.2f K to %.2f K\n", M.RNumber,
                Version.c_str(), folder.c_str(), D.States.size(), C.TMIN, C.TMax);
    const TFluidReferenceShift shift = FluidTablesReferenceShift(tab, C.Cu, C.Ch, C.Cs, C.RGas);
    std::printf("//   the member's constants lie %.1f J/kg and %.3f J/(kg K) above the tables' reference\n",
                shift.Dh, shift.Ds);

    // Ideal gas.
    const TFitIdeal ideal = FitIdealForm(M);
    const std::vector<double> xi = M.IdealGiven ? FitGivenIdeal404A() : FitIdealLinear(ideal, D);
    double worstCv = 0.0, worstCvT = 0.0, worstDh0 = 0.0, worstDs0 = 0.0;
    const double h0T0 = FluidTableInterpolate(tab.IdealGas, "h0_J_kg", FittedIdealGasT0);
    const double s0T0 = FluidTableInterpolate(tab.IdealGas, "s0_J_kgK", FittedIdealGasT0);
    for (std::size_t i = 0; i < D.IdealT.size(); ++i) {
        const double T = D.IdealT[i];
        const double e = std::fabs(ideal.Cv0(xi, T) / D.Cv0[i] - 1.0);
        if (e > worstCv)
            worstCv = e, worstCvT = T;
        // Ideal-gas enthalpy and entropy at 1 m3/kg relative to T0.
        const double dh = ideal.IntT(xi, T) + C.RGas * (T - FittedIdealGasT0) - (D.IdealH0[i] - h0T0);
        const double ds = ideal.IntDivT(xi, T) - (D.IdealS0[i] - s0T0);
        worstDh0 = std::max(worstDh0, std::fabs(dh));
        worstDs0 = std::max(worstDs0, std::fabs(ds));
    }
    std::printf(
        "//   ideal gas%s: cv0 within %.4f %% (worst at %.1f K); h0 - h0(T0) within %.1f J/kg, s0 - s0(T0) "
        "within %.3f J/(kg K)\n",
        M.IdealGiven ? " (given set)" : "", 100.0 * worstCv, worstCvT, worstDh0, worstDs0);

    // Pressure equation.
    std::vector<double> params;
    std::size_t nLin = 0;
    std::function<TFitEos(std::span<const double>)> make;
    switch (M.Pressure) {
        case EFitPressureForm::PolyExp20:
            nLin = 19;
            make = [&](std::span<const double> s) { return FitPolyExp20Eos(C.RGas, s[0]); };
            break;
        case EFitPressureForm::Bwrs:
            nLin = 9;
            make = [&](std::span<const double> s) { return FitBwrsEos(C.RGas, s[0], s[1]); };
            break;
        case EFitPressureForm::MartinHouFit:
            nLin = 12;
            make = [&](std::span<const double> s) { return FitMartinHouEos(C.RGas, C.TCK, s[0], s[1]); };
            break;
    }
    auto linearSsr = [&](std::vector<double> shape, std::vector<double>* x) {
        double ssr = 0.0;
        auto lin = FitLinearEos(make(shape), D, W, rhoC, ssr);
        if (x)
            *x = lin;
        return std::isfinite(ssr) ? ssr : std::numeric_limits<double>::max();
    };
    std::vector<double> shape;
    double ssr = 0.0;
    if (M.PressureGiven) {
        params = FitGivenBwrs290();
        shape = {params[9], params[10]};
    } else if (M.Pressure == EFitPressureForm::PolyExp20) {
        // Scan ln(gamma rhoC^2) over [ln 0.05, ln 10], then a golden-section search.
        double best = 0.0, bestSsr = std::numeric_limits<double>::max();
        const double lo = std::log(0.05), hi = std::log(10.0);
        const int nScan = 24;
        for (int i = 0; i <= nScan; ++i) {
            const double l = lo + (hi - lo) * i / nScan;
            const double f = linearSsr({std::exp(l) / (rhoC * rhoC)}, nullptr);
            if (f < bestSsr)
                bestSsr = f, best = l;
        }
        const double step = (hi - lo) / nScan;
        const double l =
            FitGoldenMin([&](double x) { return linearSsr({std::exp(x) / (rhoC * rhoC)}, nullptr); },
                         best - step, best + step, 40, ssr);
        shape = {std::exp(l) / (rhoC * rhoC)};
    } else {
        // Two shape parameters: a scan, then alternating golden-section searches.
        // Bwrs: (u, ln(gamma rhoC^2)) with alpha rhoC^3 = 0.001 sinh(u), both signs
        // over five decades; MartinHouFit: (b / VCK, k).
        const bool bwrs = M.Pressure == EFitPressureForm::Bwrs;
        const double aLo = bwrs ? -12.0 : 0.0, aHi = bwrs ? 12.0 : 0.3;
        const double bLo = bwrs ? std::log(0.02) : 1.0, bHi = bwrs ? std::log(5.0) : 12.0;
        auto toShape = [&](double a, double b) -> std::vector<double> {
            if (bwrs)
                return {0.001 * std::sinh(a) / (rhoC * rhoC * rhoC), std::exp(b) / (rhoC * rhoC)};
            return {a * C.VCK, b};
        };
        double ba = 0.0, bb = 0.0, bestSsr = std::numeric_limits<double>::max();
        const int na = bwrs ? 24 : 20, nb = 16;
        for (int i = 0; i <= na; ++i)
            for (int j = 0; j <= nb; ++j) {
                const double a = aLo + (aHi - aLo) * i / na, b = bLo + (bHi - bLo) * j / nb;
                const double f = linearSsr(toShape(a, b), nullptr);
                if (f < bestSsr)
                    bestSsr = f, ba = a, bb = b;
            }
        double da = (aHi - aLo) / na, db = (bHi - bLo) / nb;
        for (int round = 0; round < 6; ++round) {
            ba = FitGoldenMin([&](double a) { return linearSsr(toShape(a, bb), nullptr); }, ba - da, ba + da,
                              30, ssr);
            bb = FitGoldenMin([&](double b) { return linearSsr(toShape(ba, b), nullptr); }, bb - db, bb + db,
                              30, ssr);
            da *= 0.5, db *= 0.5;
        }
        shape = toShape(ba, bb);
    }
    if (!M.PressureGiven) {
        std::vector<double> lin;
        ssr = linearSsr(shape, &lin);
        params = lin;
        params.insert(params.end(), shape.begin(), shape.end());
        double after = 0.0;
        const bool polished = FitPolish(params, nLin, make, D, W, rhoC, ssr, after);
        std::printf("//   weighted sum of squares %.6g over %zu rows%s\n", ssr, 2 * D.States.size(),
                    polished ? (", polished to " + std::to_string(after)).c_str() : "");
        shape.assign(params.begin() + static_cast<std::ptrdiff_t>(nLin), params.end());
    }
    const std::vector<double> lin(params.begin(), params.begin() + static_cast<std::ptrdiff_t>(nLin));
    const TFitEos eos = make(shape);

    auto pOf = [&](double T, double V) { return eos.P(lin, T, V); };
    auto hOf = [&](double T, double V) {
        return eos.U(lin, T, V) + ideal.IntT(xi, T) + eos.P(lin, T, V) * V;
    };
    const TFitReport rep = FitCheckVapour(D, C, pOf, hOf);
    std::printf(
        "//   vapour states to 50 K superheat: %d (%d without a vapour root); density within %.3f %% "
        "(worst at %.2f K, %.0f Pa); enthalpy differences within %.3f of (1 %% + 200 J/kg) "
        "(worst %.0f J/kg at %.2f K, %.0f Pa)\n",
        rep.States, rep.Failed, 100.0 * rep.WorstDensity, rep.WorstDensityT, rep.WorstDensityP, rep.WorstH,
        rep.WorstHAbs, rep.WorstHT, rep.WorstHP);

    // Liquid and supercritical: worst relative pressure error, for information,
    // and the table states where the equation is mechanically unstable.
    double worstLiqRho = 0.0, worstSup = 0.0, worstOther = 0.0;
    int unstableLiq = 0, unstableGas = 0;
    for (const auto& s : D.States) {
        const double hr = 1e-6 * s.Rho;
        if (!(eos.P(lin, s.T, 1.0 / (s.Rho + hr)) > eos.P(lin, s.T, 1.0 / s.Rho)))
            ++(s.Liquid ? unstableLiq : unstableGas);
        const double e = std::fabs(eos.P(lin, s.T, 1.0 / s.Rho) - s.P) / (s.Rho * s.DPDRho);
        if (s.Liquid)
            worstLiqRho = std::max(worstLiqRho, e);
        else if (s.Supercritical)
            worstSup = std::max(worstSup, e);
        if (!s.Liquid && !s.Focus && s.Rho < 2.0 * rhoC)
            worstOther = std::max(worstOther, e);
    }
    std::printf(
        "//   other vapour and supercritical states below twice the critical density: density equivalent of "
        "the pressure error up to %.2f %%\n",
        100.0 * worstOther);
    std::printf(
        "//   density equivalent of the pressure error: liquid up to %.2f %%, supercritical up to %.2f %%; "
        "dP/drho <= 0 at %d liquid and %d other states of the tables\n",
        100.0 * worstLiqRho, 100.0 * worstSup, unstableLiq, unstableGas);

    // The member data: the fields of the member's TFittedMemberData record.
    std::printf("// @@ %s\n", M.RNumber);
    std::printf("    // Fitted to the %s reference tables by tools/fitfluids/fit_eos.\n", Version.c_str());
    if (!M.PressureGiven) {
        switch (M.Pressure) {
            case EFitPressureForm::PolyExp20:
                std::printf("    .Pressure = TPolyExp20Coeffs{{%s}, %s},\n", FitJoin(lin).c_str(),
                            FitNum(shape[0]).c_str());
                break;
            case EFitPressureForm::Bwrs: {
                const TBwrsCoeffs c = FitBwrsOf(lin, shape[0], shape[1]);
                std::printf(
                    "    .Pressure = TBwrsCoeffs{%s},\n",
                    FitJoin({c.B0, c.A0, c.C0, c.D0, c.E0, c.b, c.a, c.d, c.Alpha, c.c, c.Gamma}).c_str());
                break;
            }
            case EFitPressureForm::MartinHouFit: {
                const TMartinHouFitCoeffs c = FitMartinHouOf(lin, shape[0], shape[1]);
                std::printf(
                    "    .Pressure = TMartinHouFitCoeffs{%s, %s, {%s}, {%s}, {%s}, %s, %s},\n",
                    FitNum(c.b).c_str(), FitNum(c.k).c_str(), FitJoin({c.A.begin(), c.A.end()}).c_str(),
                    FitJoin({c.B.begin(), c.B.end()}).c_str(), FitJoin({c.C.begin(), c.C.end()}).c_str(),
                    FitNum(c.Alpha).c_str(), FitNum(c.CPrime).c_str());
                break;
            }
        }
    }
    if (!M.IdealGiven) {
        switch (M.Ideal) {
            case EFitIdealForm::LogQuartic:
                std::printf("    .IdealGas = TCv0LogQuartic{%s, {%s}},\n", FitNum(xi[0]).c_str(),
                            FitJoin({xi.begin() + 1, xi.end()}).c_str());
                break;
            case EFitIdealForm::Symmetric:
                std::printf("    .IdealGas = TCv0Symmetric<%d>{{%s}},\n", M.N, FitJoin(xi).c_str());
                break;
            case EFitIdealForm::Einstein:
                std::printf("    .IdealGas = TCv0Einstein{{%s}, 0.0, 1e-12},\n", FitJoin(xi).c_str());
                break;
            case EFitIdealForm::Quintic:
                std::printf("    .IdealGas = TCv0Quintic{{%s}},\n", FitJoin(xi).c_str());
                break;
            case EFitIdealForm::CubicInvSquare:
                std::printf("    .IdealGas = TCv0CubicInvSquare{{%s}},\n", FitJoin(xi).c_str());
                break;
        }
    }
    std::printf("// @@ end\n");
    if (!TestData.empty())
        FitWriteTestData(TestData + "/" + folder, tab, D, C);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s TABLES [MEMBER...]\n", argv[0]);
        return 2;
    }
    const std::string root = argv[1];
    std::vector<std::string> wanted;
    TFitWeights weights;
    std::string testData;  // --test-data=DIR: also write the thinned tables of the tests
    // Options --density=, --energy=, --liquid=, --dense=, --focus= change the weights.
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto opt = [&](const char* Name, double& Value) {
            const std::string pre = std::string("--") + Name + "=";
            if (a.rfind(pre, 0) != 0)
                return false;
            Value = std::stod(a.substr(pre.size()));
            return true;
        };
        if (a == "--verbose") {
            FitVerbose = true;
            continue;
        }
        if (a.rfind("--test-data=", 0) == 0) {
            testData = a.substr(12);
            continue;
        }
        if (!(opt("density", weights.DensityScale) || opt("energy", weights.EnergyScale) ||
              opt("energyrel", weights.EnergyRel) || opt("liquid", weights.Liquid) ||
              opt("dense", weights.Dense) || opt("focus", weights.Focus)))
            wanted.push_back(a);
    }
    try {
        const std::string version = ReadFluidTablesVersion(root);
        for (const auto& m : EosFitMembers())
            if (wanted.empty() || std::find(wanted.begin(), wanted.end(), m.RNumber) != wanted.end())
                FitMember(m, root, version, weights, testData);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
