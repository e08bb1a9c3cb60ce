// Fits the saturation and transport correlations of the fluids on fitted
// equations to the fluid reference tables and prints their coefficient lists
// as C++ data of the members (fields of TFittedMemberData).
//
//     fit_saturation_transport TABLES [--test-data DIR] [MEMBER...]
//
// TABLES is the folder holding one sub-folder per fluid and fluids.csv; the
// members are given by refrigerant number (all but R32 when none is given).
// The lists go to standard output, the deviations of each fit from the
// tables to standard error. With --test-data the thinned copy of the tables
// that the tests compare each member with is written to DIR/<member>/.
//
// What is fitted to what:
// - PDewT and a zeotropic blend's own PBubT: ln p of the dew and bubble
//   pressures; VBubT: the saturated-liquid density; HBubT and SBubT: the
//   saturated-liquid enthalpy and entropy moved onto the member's own
//   reference (FluidTablesReferenceShift).
// - MuBubT, CondBubT, MuDewT, CondDewT: the saturated liquid and vapour; for
//   the blends computed as mixtures the approximate transport tables, with
//   isolated spikes and the conductivities of the last 5 K below the
//   critical point left out.
// - MuGasT, CondGasT: the vapour at 100000 Pa (dilute_gas.csv); for the
//   blends computed as mixtures the superheated vapour states of
//   transport_approx_vapour.csv through the straight line in pressure that
//   MuGasTP and CondGasTP draw to the saturated-vapour fits.
// Every form is linear in its coefficients after a transformation (ln p,
// 1/Y, Vc/Y, ...), so each fit is a weighted linear least-squares problem,
// followed by a few reweighting steps towards the smallest largest
// deviation; the one non-linear shape parameter of VpTriple (e) and of
// RecipDensity (beta) is found by a scan. The lists that the members carry
// as given (the telling sets) are printed unchanged.
#include "CFittedFluidForms.h"
#include "CFittedFormConstants.h"
#include "FitLinear.h"
#include "FitMemberTable.h"
#include "FluidTables.h"
#include "Zav.Base.CheckedMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr double FitNaN = std::numeric_limits<double>::quiet_NaN();

// One data point of a fit: Y at T, with the unit its deviation is judged in
// (Scale: Y itself for a relative deviation, 1000 J/kg for an enthalpy, ...),
// and for the vapour states of the gas fits the pressure.
struct TFitPoint {
    double T;
    double Y;
    double Scale;
    double P = FitNaN;
};

// A fitted correlation: the form's name and its coefficient list in the
// order of the form, the shape parameters that go with it.
struct TFitResult {
    std::string Form;
    std::vector<double> c;
    double T0 = 0.0;
    double s = 0.0;
    double Tg = 0.0;
    bool Given = false;  // a list the member carries as given
    std::string GivenName, GivenT0, GivenS;  // its constants in CFittedFormConstants.h
    bool Defined() const { return !c.empty(); }
};

struct TFitContext {
    const TFitMember& M;
    double Span;  // Tc - TTriple
};

template <std::size_t N>
std::array<double, N> FitArr(const std::vector<double>& v)
{
    std::array<double, N> a{};
    for (std::size_t i = 0; i < N && i < v.size(); ++i)
        a[i] = v[i];
    return a;
}

// The form evaluated through the program's own evaluators.
double FitEval(const TFitContext& x, const TFitResult& f, double T)
{
    const auto& m = x.M;
    const std::string& F = f.Form;
    if (F == "VpTriple")
        return TFittedCorrelation::VpTriple(FitArr<5>(f.c), m.TTriple, m.PTriple, m.Tc, T);
    if (F == "VpCritRatio")
        return TFittedCorrelation::VpCritRatio(FitArr<8>(f.c), f.T0, m.Tc, m.Pc, T);
    if (F == "VpCritScaled")
        return TFittedCorrelation::VpCritScaled(FitArr<8>(f.c), f.T0, f.s, m.Tc, m.Pc, T);
    if (F == "ExpPoly6")
        return TFittedCorrelation::ExpPoly6(FitArr<6>(f.c), T);
    if (F == "ExpPoly4")
        return TFittedCorrelation::ExpPoly4(FitArr<4>(f.c), T);
    if (F == "ExpLogGap")
        return TFittedCorrelation::ExpLogGap(FitArr<5>(f.c), f.Tg, T);
    if (F == "RecipDensity")
        return TFittedCorrelation::RecipDensity(FitArr<8>(f.c), m.Tc, m.Vc, T);
    if (F == "CritRatioRoot")
        return TFittedCorrelation::CritRatioRoot(FitArr<8>(f.c), m.Tc, m.Vc, T);
    if (F == "RecipRootSqrt")
        return TFittedCorrelation::RecipRootSqrt(FitArr<7>(f.c), m.Tc, T);
    if (F == "RecipRoot")
        return TFittedCorrelation::RecipRoot(FitArr<6>(f.c), m.Tc, T);
    if (F == "RecipPower")
        return TFittedCorrelation::RecipPower(FitArr<5>(f.c), m.Tc, T);
    if (F == "TanPoly8")
        return TFittedCorrelation::TanPoly8(FitArr<9>(f.c), m.TTriple, x.Span, T);
    if (F == "TanPoly6")
        return TFittedCorrelation::TanPoly6(FitArr<7>(f.c), m.TTriple, x.Span, T);
    throw std::runtime_error("unknown form " + F);
}

double FitEvalOrNaN(const TFitContext& x, const TFitResult& f, double T)
{
    try {
        return FitEval(x, f, T);
    } catch (const EMathError&) {
        return FitNaN;
    }
}

// The linearisation of a form: the fitted quantity z(Y, T), the part of z
// that no coefficient carries, the basis functions, and the factor that
// turns a deviation of z into a deviation of Y.
struct TFitLinearForm {
    std::function<double(double Y, double T)> Z;
    std::function<double(double T)> Offset;
    std::function<std::vector<double>(double T)> Basis;
    std::function<double(double Y, double T)> DYdZ;
};

TFitLinearForm FitLinearise(const TFitContext& x, const std::string& F, double Shape, double T0, double s)
{
    const auto& m = x.M;
    const double Tc = m.Tc, Vc = m.Vc;
    auto tau = [Tc](double T) { return 1.0 - T / Tc; };
    auto cube = [tau](double T) { return std::cbrt(tau(T)); };
    TFitLinearForm L;
    L.Offset = [](double) { return 0.0; };
    if (F == "VpTriple") {
        const double e = Shape;
        L.Z = [&m](double Y, double) { return std::log(Y / m.PTriple); };
        L.Basis = [&m, e](double T) {
            const double X = (1.0 - m.TTriple / T) / (1.0 - m.TTriple / m.Tc);
            return std::vector<double>{X, X * X, X * X * X, X * std::pow(1.0 - X, e)};
        };
        L.DYdZ = [](double Y, double) { return Y; };
    } else if (F == "VpCritRatio" || F == "VpCritScaled") {
        const bool ratio = F == "VpCritRatio";
        L.Z = [&m](double Y, double) { return std::log(Y / m.Pc); };
        L.Basis = [&m, ratio, T0, s](double T) {
            const double d = ratio ? T / T0 - 1.0 : s * (T - T0);
            const double g = m.Tc / T - 1.0;
            std::vector<double> b(8);
            double p = 1.0;
            for (int k = 0; k < 8; ++k, p *= d)
                b[k] = g * p;
            return b;
        };
        L.DYdZ = [](double Y, double) { return Y; };
    } else if (F == "ExpPoly6" || F == "ExpPoly4") {
        const bool six = F == "ExpPoly6";
        L.Z = [](double Y, double) { return std::log(Y); };
        L.Basis = [six](double T) {
            if (six)
                return std::vector<double>{1.0, 1.0 / T, std::log(T), T, T * T, T * T * T};
            return std::vector<double>{1.0, 1.0 / T, T, T * T};
        };
        L.DYdZ = [](double Y, double) { return Y; };
    } else if (F == "RecipDensity") {
        const double beta = Shape;
        L.Z = [](double Y, double) { return 1.0 / Y; };
        L.Offset = [Vc](double) { return 1.0 / Vc; };
        L.Basis = [tau, cube, beta](double T) {
            const double ta = tau(T), t = cube(T);
            std::vector<double> b{std::pow(ta, beta)};
            double p = 1.0;
            for (int k = 0; k < 6; ++k, p *= t)
                b.push_back(ta * p);
            return b;
        };
        L.DYdZ = [](double Y, double) { return Y * Y; };
    } else if (F == "CritRatioRoot") {
        L.Z = [Vc](double Y, double) { return Vc / Y; };
        L.Offset = [](double) { return 1.0; };
        L.Basis = [cube](double T) {
            const double t = cube(T);
            std::vector<double> b;
            double p = t;
            for (int k = 0; k < 8; ++k, p *= t)
                b.push_back(p);
            return b;
        };
        L.DYdZ = [Vc](double Y, double) { return Y * Y / Vc; };
    } else if (F == "RecipRootSqrt" || F == "RecipRoot") {
        const bool sq = F == "RecipRootSqrt";
        L.Z = [](double Y, double) { return 1.0 / Y; };
        L.Basis = [tau, cube, sq](double T) {
            const double ta = tau(T), t = cube(T);
            std::vector<double> b;
            double p = 1.0;
            for (int k = 0; k < (sq ? 5 : 6); ++k, p *= t)
                b.push_back(p);
            if (sq) {
                b.push_back(std::sqrt(ta));
                b.push_back(ta * ta);
            }
            return b;
        };
        L.DYdZ = [](double Y, double) { return Y * Y; };
    } else if (F == "TanPoly8" || F == "TanPoly6") {
        const int n = F == "TanPoly8" ? 9 : 7;
        const int used = Shape > 0 ? std::min(n, (int)Shape) : n;
        const double Tt = m.TTriple, span = x.Span;
        L.Z = [](double Y, double) { return Y; };
        L.Basis = [Tt, span, used](double T) {
            const double y = std::tan((T - Tt) / span);
            std::vector<double> b;
            double p = 1.0;
            for (int k = 0; k < used; ++k, p *= y)
                b.push_back(p);
            return b;
        };
        L.DYdZ = [](double, double) { return 1.0; };
    } else {
        throw std::runtime_error("no linear fit for " + F);
    }
    return L;
}

int FitCoefficientCount(const std::string& F)
{
    if (F == "VpTriple")
        return 5;
    if (F == "ExpPoly6")
        return 6;
    if (F == "ExpPoly4")
        return 4;
    if (F == "RecipRootSqrt" || F == "TanPoly6")
        return 7;
    if (F == "RecipRoot")
        return 6;
    if (F == "TanPoly8")
        return 9;
    return 8;
}

// Largest deviation of the fit over the points, in units of their Scale.
double FitWorst(const TFitContext& x, const TFitResult& f, const std::vector<TFitPoint>& pts, double* where = nullptr)
{
    double worst = 0.0;
    for (const auto& p : pts) {
        const double v = FitEvalOrNaN(x, f, p.T);
        const double d = std::isfinite(v) ? std::fabs(v - p.Y) / p.Scale : 1e9;
        if (d > worst) {
            worst = d;
            if (where)
                *where = p.T;
        }
    }
    return worst;
}

// Weighted least squares of one linearised form, then reweighting steps
// (Lawson) towards the smallest largest deviation; the coefficients with
// the smallest largest deviation are kept.
TFitResult FitLinearOnce(const TFitContext& x, const std::string& F, double Shape, double T0, double s,
                         const std::vector<TFitPoint>& pts, int Reweight)
{
    const TFitLinearForm L = FitLinearise(x, F, Shape, T0, s);
    TFitMatrix A;
    TFitVector b, w;
    for (const auto& p : pts) {
        A.push_back(L.Basis(p.T));
        b.push_back(L.Z(p.Y, p.T) - L.Offset(p.T));
        const double k = L.DYdZ(p.Y, p.T) / p.Scale;  // deviation of Y per unit of z, in Scale units
        w.push_back(k * k);
    }
    auto make = [&](const TFitVector& c) {
        TFitResult r;
        r.Form = F;
        r.T0 = T0;
        r.s = s;
        r.c = c;
        if (F == "VpTriple")
            r.c.push_back(Shape);
        if (F == "RecipDensity")
            r.c.insert(r.c.begin() + 1, Shape);
        r.c.resize(FitCoefficientCount(F), 0.0);
        return r;
    };
    TFitVector c = FitWeightedLeastSquares(A, b, w);
    TFitResult best = make(c);
    double bestWorst = FitWorst(x, best, pts);
    TFitVector lw = w;
    for (int it = 0; it < Reweight; ++it) {
        const TFitResult cur = make(c);
        double sum = 0.0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const double v = FitEvalOrNaN(x, cur, pts[i].T);
            const double d = std::isfinite(v) ? std::fabs(v - pts[i].Y) / pts[i].Scale : 1.0;
            lw[i] *= std::max(d, 1e-12);
            sum += lw[i];
        }
        for (auto& v : lw)
            v /= sum;
        try {
            c = FitWeightedLeastSquares(A, b, lw);
        } catch (const std::exception&) {
            break;
        }
        const TFitResult next = make(c);
        const double wst = FitWorst(x, next, pts);
        if (wst < bestWorst) {
            bestWorst = wst;
            best = next;
        }
    }
    return best;
}

// A triple-point curve must rise from the triple point on, not only over the
// fitted range: the saturation-temperature searches may step below TMIN.
bool FitVpTripleIncreasing(const TFitContext& x, const TFitResult& r)
{
    double prev = x.M.PTriple;
    for (double T = x.M.TTriple + 0.5; T < x.M.TMIN + 1.0; T += 0.5) {
        const double v = FitEvalOrNaN(x, r, T);
        if (!(v > prev))
            return false;
        prev = v;
    }
    return true;
}

// The fit of a form with a shape parameter scanned over [Lo, Hi] (on a
// logarithmic grid when Log).
TFitResult FitScan(const TFitContext& x, const std::string& F, double Lo, double Hi, int Steps, bool Log,
                   const std::vector<TFitPoint>& pts, int Reweight, bool RiseFromTriple = true)
{
    TFitResult best;
    double bestWorst = 1e300;
    int bestStep = 0;
    auto shapeAt = [&](double i) {
        return Log ? Lo * std::pow(Hi / Lo, i / Steps) : Lo + (Hi - Lo) * i / Steps;
    };
    auto tryShape = [&](double sh, int rw) {
        try {
            TFitResult r = FitLinearOnce(x, F, sh, 0.0, 0.0, pts, rw);
            if (F == "VpTriple" && RiseFromTriple && !FitVpTripleIncreasing(x, r))
                return false;
            const double wst = FitWorst(x, r, pts);
            if (wst < bestWorst) {
                bestWorst = wst;
                best = r;
                return true;
            }
        } catch (const std::exception&) {
        }
        return false;
    };
    for (int i = 0; i <= Steps; ++i)
        if (tryShape(shapeAt(i), 8))
            bestStep = i;
    // Refine around the best shape, with more reweighting.
    for (int i = -10; i <= 10; ++i)
        tryShape(shapeAt(bestStep + i / 10.0), Reweight);
    return best;
}

// Leaves out isolated spikes: points whose deviation from a plain fit is
// more than 4 times the median deviation and more than 3 %; repeated until
// none is left out.
std::vector<TFitPoint> FitWithoutSpikes(const TFitContext& x, const std::string& F,
                                        std::vector<TFitPoint> pts, int Degree, std::vector<double>* dropped)
{
    for (int round = 0; round < 6; ++round) {
        TFitResult r = FitLinearOnce(x, F, Degree, 0.0, 0.0, pts, 0);
        std::vector<double> d;
        for (const auto& p : pts) {
            const double v = FitEvalOrNaN(x, r, p.T);
            d.push_back(std::isfinite(v) ? std::fabs(v - p.Y) / p.Scale : 1e9);
        }
        std::vector<double> sorted = d;
        std::sort(sorted.begin(), sorted.end());
        const double med = sorted[sorted.size() / 2];
        std::vector<TFitPoint> keep;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            if (d[i] > 4.0 * med && d[i] > 0.03) {
                if (dropped)
                    dropped->push_back(pts[i].T);
            } else {
                keep.push_back(pts[i]);
            }
        }
        if (keep.size() == pts.size())
            break;
        pts = keep;
    }
    return pts;
}

// The points of a column of a table within [Lo, Hi], relative deviations
// (or absolute ones in units of AbsScale, with Shift added to the values).
std::vector<TFitPoint> FitColumn(const TFluidTable& t, const std::string& col, double Lo, double Hi,
                                 double AbsScale = 0.0, double Shift = 0.0)
{
    std::vector<TFitPoint> pts;
    for (std::size_t i = 0; i < t.Size(); ++i) {
        const double T = t.At(i, "T_K");
        const double v = t.At(i, col);
        if (!std::isfinite(v) || T < Lo || T > Hi)
            continue;
        if (AbsScale == 0.0 && v <= 0.0)
            continue;
        pts.push_back({T, v + Shift, AbsScale > 0.0 ? AbsScale : std::fabs(v)});
    }
    return pts;
}

struct TFitMemberResult {
    TFitResult PDewT, PBubT, VBubT, HBubT, SBubT, MuBubT, MuDewT, MuGasT, CondBubT, CondDewT, CondGasT;
};

// The shortest decimal text that reads back as the same double.
std::string FitNum(double v)
{
    char buf[64];
    for (int prec = 15; prec <= 17; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, v);
        if (std::strtod(buf, nullptr) == v)
            break;
    }
    std::string s = buf;
    if (s.find_first_of(".en") == std::string::npos)
        s += ".0";
    return s;
}

std::string FitList(const std::vector<double>& c)
{
    std::string s;
    for (std::size_t i = 0; i < c.size(); ++i)
        s += (i ? ", " : "") + FitNum(c[i]);
    return s;
}

void FitPrint(const char* field, const TFitResult& f)
{
    if (!f.Defined())
        return;
    // A given list is written as the name of its constants in
    // CFittedFormConstants.h, so the member holds exactly those.
    const std::string list = f.GivenName.empty() ? "{" + FitList(f.c) + "}" : f.GivenName;
    std::string body;
    if (f.Form == "VpCritRatio")
        body = list + ", " + (f.GivenName.empty() ? FitNum(f.T0) : f.GivenT0);
    else if (f.Form == "VpCritScaled")
        body = list + ", " + (f.GivenName.empty() ? FitNum(f.T0) + ", " + FitNum(f.s) : f.GivenT0 + ", " + f.GivenS);
    else if (f.Form == "ExpLogGap")
        body = list + ", " + (f.GivenName.empty() ? FitNum(f.Tg) : f.GivenT0);
    else
        body = list;
    std::printf("    .%s = TFitted%s{%s},\n", field, f.Form.c_str(), body.c_str());
}

// Deviation report of one fit over the acceptance points.
void FitReport(const TFitContext& x, const char* name, const TFitResult& f, const std::vector<TFitPoint>& pts,
               const char* unit, double unitScale)
{
    if (!f.Defined()) {
        std::fprintf(stderr, "  %-9s not defined\n", name);
        return;
    }
    if (pts.empty()) {
        std::fprintf(stderr, "  %-9s %-13s%s (no points to check)\n", name, f.Form.c_str(), f.Given ? " given" : "");
        return;
    }
    double worst = 0.0, at = 0.0, signedDev = 0.0;
    for (const auto& p : pts) {
        const double v = FitEvalOrNaN(x, f, p.T);
        const double d = std::isfinite(v) ? (v - p.Y) : 1e30;
        const double dn = unitScale > 0 ? std::fabs(d) / unitScale : std::fabs(d) / std::fabs(p.Y);
        if (dn > worst) {
            worst = dn;
            at = p.T;
            signedDev = unitScale > 0 ? d / unitScale : d / std::fabs(p.Y);
        }
    }
    if (unitScale > 0)
        std::fprintf(stderr, "  %-9s %-13s%s worst %+.4g %s at %.2f K (%zu points %.2f-%.2f K)\n", name,
                     f.Form.c_str(), f.Given ? " given" : "", signedDev, unit, at, pts.size(), pts.front().T,
                     pts.back().T);
    else
        std::fprintf(stderr, "  %-9s %-13s%s worst %+.3f %% at %.2f K (%zu points %.2f-%.2f K)\n", name,
                     f.Form.c_str(), f.Given ? " given" : "", 100.0 * signedDev, at, pts.size(), pts.front().T,
                     pts.back().T);
}

// Strict increase of a fit on [Lo, Hi] on a grid of 0.01 K.
bool FitIncreasing(const TFitContext& x, const TFitResult& f, double Lo, double Hi, double* where)
{
    double prev = -1e300;
    for (double T = Lo; T <= Hi; T += 0.01) {
        const double v = FitEvalOrNaN(x, f, T);
        if (!std::isfinite(v) || v <= prev) {
            *where = T;
            return false;
        }
        prev = v;
    }
    return true;
}

TFitResult FitGiven(const std::string& Name, const std::string& F, std::vector<double> c, double T0 = 0.0,
                     double s = 0.0, double Tg = 0.0)
{
    TFitResult r;
    r.GivenName = "FittedConstTelling::" + Name + F;
    if (F == "VpCritRatio" || F == "VpCritScaled")
        r.GivenT0 = "FittedConstTelling::" + Name + "T0";
    if (F == "VpCritScaled")
        r.GivenS = "FittedConstTelling::" + Name + "S";
    if (F == "ExpLogGap")
        r.GivenT0 = "FittedConstTelling::" + Name + "Tg";
    r.Form = F;
    r.c = std::move(c);
    r.T0 = T0;
    r.s = s;
    r.Tg = Tg;
    r.Given = true;
    return r;
}

template <std::size_t N>
std::vector<double> FitVec(const std::array<double, N>& a)
{
    return std::vector<double>(a.begin(), a.end());
}

// A correlation fitted to points with the member's form.
TFitResult FitForm(const TFitContext& x, const std::string& F, const std::vector<TFitPoint>& pts, double Lo,
                   double Hi, int Degree = 0)
{
    if (F == "VpTriple") {
        // Rising from the triple point on where the data allow it within the
        // tolerance; otherwise (a triple-point pressure above the tables' dew
        // pressure there) rising from TMIN on only.
        TFitResult r = FitScan(x, F, 0.3, 80.0, 120, true, pts, 150);
        if (FitWorst(x, r, pts) > 0.005) {
            TFitResult q = FitScan(x, F, 0.3, 80.0, 120, true, pts, 150, false);
            if (FitWorst(x, q, pts) < 0.5 * FitWorst(x, r, pts)) {
                std::fprintf(stderr, "%s: %s does not rise from the triple point on\n", x.M.RNumber, F.c_str());
                return q;
            }
        }
        return r;
    }
    if (F == "RecipDensity")
        return FitScan(x, F, 0.02, 0.98, 96, false, pts, 150);
    if (F == "VpCritRatio" || F == "VpCritScaled") {
        // d = s (T - T0) (or T/T0 - 1) spans about [-1, 1] over the data.
        const double T0 = 0.5 * (Lo + Hi);
        const double s = 2.0 / (Hi - Lo);
        return F == "VpCritScaled" ? FitLinearOnce(x, F, 0.0, T0, s, pts, 150)
                                   : FitLinearOnce(x, F, 0.0, T0, 0.0, pts, 150);
    }
    return FitLinearOnce(x, F, Degree, 0.0, 0.0, pts, 150);
}

std::string FitCell(double v)
{
    if (!std::isfinite(v))
        return "";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

bool FitIsIn(const std::vector<double>& list, double T)
{
    for (double v : list)
        if (std::fabs(v - T) < 1e-6)
            return true;
    return false;
}

// Writes the thinned copy of the tables that the tests compare a member
// with: saturation.csv (every 5 K and every kelvin of the last 5 K up to
// Tc - 1 K; for the approximate transport the cells the fit leaves out are
// empty), gas.csv (the vapour at 100000 Pa every 10 K, or the superheated
// vapour states of the approximate transport) and reference.csv (the ideal
// gas at 273.15 K and the shift onto the member's reference).
void FitWriteTestData(const std::string& dir, const TFluidTables& t, double accLo, double accHi, double kHi,
                      const TFluidReferenceShift& shift, const std::vector<double> dropped[4], bool approx,
                      bool hasOwn, double gasLo, double gasHi)
{
    std::filesystem::create_directories(dir);
    const auto& sat = t.Saturation;
    {
        std::ofstream f(dir + "/saturation.csv");
        f << "T_K,p_bubble_Pa,p_dew_Pa,rho_liq_kg_m3,h_liq_J_kg,s_liq_J_kgK,mu_liq_Pa_s,mu_vap_Pa_s,k_liq_W_mK,"
             "k_vap_W_mK\n";
        bool first = true;
        for (std::size_t i = 0; i < sat.Size(); ++i) {
            const double T = sat.At(i, "T_K");
            if (T < accLo || T > accHi)
                continue;
            const bool whole = std::fabs(T - std::round(T)) < 1e-6;
            const bool last = i + 1 == sat.Size() || sat.At(i + 1, "T_K") > accHi;
            const bool keep = first || last || (whole && (std::fmod(std::round(T), 5.0) == 0.0 || T > accHi - 5.0));
            first = false;
            if (!keep)
                continue;
            double mu_l = FitNaN, mu_v = FitNaN, k_l = FitNaN, k_v = FitNaN;
            if (hasOwn) {
                mu_l = sat.At(i, "mu_liq_Pa_s"), mu_v = sat.At(i, "mu_vap_Pa_s");
                k_l = sat.At(i, "k_liq_W_mK"), k_v = sat.At(i, "k_vap_W_mK");
            } else if (approx) {
                const auto& a = t.TransportApprox;
                mu_l = a.At(i, "mu_liq_Pa_s"), mu_v = a.At(i, "mu_vap_Pa_s");
                k_l = a.At(i, "k_liq_W_mK"), k_v = a.At(i, "k_vap_W_mK");
                if (FitIsIn(dropped[0], T))
                    mu_l = FitNaN;
                if (FitIsIn(dropped[1], T))
                    mu_v = FitNaN;
                if (FitIsIn(dropped[2], T) || T > kHi)
                    k_l = FitNaN;
                if (FitIsIn(dropped[3], T) || T > kHi)
                    k_v = FitNaN;
            }
            f << FitCell(T) << ',' << FitCell(sat.At(i, "p_bubble_Pa")) << ',' << FitCell(sat.At(i, "p_dew_Pa"))
              << ',' << FitCell(sat.At(i, "rho_liq_kg_m3")) << ',' << FitCell(sat.At(i, "h_liq_J_kg")) << ','
              << FitCell(sat.At(i, "s_liq_J_kgK")) << ',' << FitCell(mu_l) << ',' << FitCell(mu_v) << ','
              << FitCell(k_l) << ',' << FitCell(k_v) << "\n";
        }
    }
    {
        std::ofstream f(dir + "/gas.csv");
        f << "T_K,p_Pa,mu_Pa_s,k_W_mK\n";
        if (hasOwn) {
            const auto& g = t.DiluteGas;
            for (std::size_t i = 0; i < g.Size(); ++i) {
                const double T = g.At(i, "T_K");
                if (T < gasLo || T > gasHi || std::fmod(std::round(T), 10.0) != 0.0)
                    continue;
                f << FitCell(T) << ',' << FitCell(g.At(i, "p_Pa")) << ',' << FitCell(g.At(i, "mu_Pa_s")) << ','
                  << FitCell(g.At(i, "k_W_mK")) << "\n";
            }
        } else if (approx) {
            const auto& v = t.TransportApproxVapour;
            for (std::size_t i = 0; i < v.Size(); ++i)
                f << FitCell(v.At(i, "T_K")) << ',' << FitCell(v.At(i, "p_Pa")) << ','
                  << FitCell(v.At(i, "mu_Pa_s")) << ',' << FitCell(v.At(i, "k_W_mK")) << "\n";
        }
    }
    {
        std::ofstream f(dir + "/reference.csv");
        char buf[256];
        std::snprintf(buf, sizeof buf, "%.10g,%.10g,%.10g,%.10g\n",
                      FluidTableInterpolate(t.IdealGas, "h0_J_kg", 273.15),
                      FluidTableInterpolate(t.IdealGas, "s0_J_kgK", 273.15), shift.Dh, shift.Ds);
        f << "h0_273_15_J_kg,s0_273_15_J_kgK,dh_J_kg,ds_J_kgK\n" << buf;
    }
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
    std::string testData;  // --test-data DIR: also write the thinned tables the tests compare with
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--test-data") == 0 && i + 1 < argc)
            testData = argv[++i];
        else
            wanted.push_back(argv[i]);
    }
    const std::string version = ReadFluidTablesVersion(root);
    int failures = 0;
    for (const auto& m : FitMembers) {
        const std::string rn = m.RNumber;
        if (wanted.empty() ? rn == "R32" : std::find(wanted.begin(), wanted.end(), rn) == wanted.end())
            continue;
        try {
            const std::string folder = FluidTableFolderName(rn);
            const TFluidTables t = ReadFluidTables(root + "/" + folder);
            const auto idx = ReadFluidIndexRow(root, folder);
            const double TcTable = std::stod(idx.at("T_crit_K"));
            const TFitContext x{m, m.Tc - m.TTriple};
            const auto& sat = t.Saturation;
            const double Tfirst = sat.At(0, "T_K");
            const double Tlast = sat.At(sat.Size() - 1, "T_K");
            const double TcEff = std::min(m.Tc, TcTable);
            // Acceptance range and fit range.
            const double accLo = std::max(m.TMIN, Tfirst);
            const double accHi = std::min(m.Tc - 1.0, Tlast);
            // Below TMIN nothing is judged; the curves anchored at the triple
            // point bend most there, so the fits start at TMIN.
            const double fitLo = accLo;
            const double fitHi = std::min(TcEff - 0.4, Tlast);
            const TFluidReferenceShift shift = FluidTablesReferenceShift(t, m.Cu, m.Ch, m.Cs, m.RGas);

            TFitMemberResult r;
            auto acc = [&](std::vector<TFitPoint> p) {
                std::vector<TFitPoint> q;
                for (const auto& v : p)
                    if (v.T >= accLo && v.T <= accHi)
                        q.push_back(v);
                return q;
            };

            // Saturation pressures.
            const auto pdPts = FitColumn(sat, "p_dew_Pa", fitLo, accHi);
            const auto pbPts = FitColumn(sat, "p_bubble_Pa", fitLo, accHi);
            if (rn == "R513A")
                r.PDewT = FitGiven("R513APDewT", "VpCritRatio", FitVec(FittedConstTelling::R513APDewTVpCritRatio),
                                   FittedConstTelling::R513APDewTT0);
            else if (rn == "R290")
                r.PDewT = FitGiven("R290PDewT", "VpCritScaled", FitVec(FittedConstTelling::R290PDewTVpCritScaled),
                                   FittedConstTelling::R290PDewTT0, FittedConstTelling::R290PDewTS);
            else
                r.PDewT = FitForm(x, m.PDewT, pdPts, fitLo, fitHi);
            if (m.Zeotropic) {
                if (rn == "R452B")
                    r.PBubT = FitGiven("R452BPBubT", "ExpPoly6", FitVec(FittedConstTelling::R452BPBubTExpPoly6));
                else
                    r.PBubT = FitForm(x, m.PBubT, pbPts, fitLo, fitHi);
            }
            // Liquid volume.
            std::vector<TFitPoint> vPts;
            for (const auto& p : FitColumn(sat, "rho_liq_kg_m3", fitLo, fitHi))
                vPts.push_back({p.T, 1.0 / p.Y, 1.0 / p.Y});
            if (rn == "R290")
                r.VBubT = FitGiven("R290VBubT", "CritRatioRoot", FitVec(FittedConstTelling::R290VBubTCritRatioRoot));
            else {
                r.VBubT = FitForm(x, m.VBubT, vPts, fitLo, fitHi);
                double where = 0.0;
                if (!FitIncreasing(x, r.VBubT, m.TMIN, m.Tc - 0.001, &where) && vPts.size() > 6) {
                    // The fit turns between the last data row and Tc: extend the
                    // data by the power law rho - 1/Vc = B tau^b of the last rows,
                    // on the member's own critical point.
                    const std::size_t n = vPts.size();
                    double sx = 0, sy = 0, sxx = 0, sxy = 0;
                    int k = 0;
                    for (std::size_t i = n - 5; i < n; ++i) {
                        const double rho = 1.0 / vPts[i].Y - 1.0 / m.Vc;
                        if (rho <= 0)
                            continue;
                        const double lx = std::log(1.0 - vPts[i].T / m.Tc), ly = std::log(rho);
                        sx += lx, sy += ly, sxx += lx * lx, sxy += lx * ly, ++k;
                    }
                    const double bexp = (k * sxy - sx * sy) / (k * sxx - sx * sx);
                    const double lnB = (sy - bexp * sx) / k;
                    auto ext = vPts;
                    for (double dT : {0.3, 0.2, 0.1, 0.05, 0.02, 0.01}) {
                        const double T = m.Tc - dT;
                        if (T <= vPts.back().T)
                            continue;
                        const double rho = 1.0 / m.Vc + std::exp(lnB + bexp * std::log(dT / m.Tc));
                        ext.push_back({T, 1.0 / rho, 1.0 / rho});
                    }
                    r.VBubT = FitForm(x, m.VBubT, ext, fitLo, fitHi);
                    std::fprintf(stderr, "%s: VBubT extended to Tc by rho - 1/Vc ~ tau^%.3f\n", rn.c_str(), bexp);
                }
            }
            // Liquid enthalpy and entropy on the member's reference.
            // The tangent polynomials are not tied to the critical point: they
            // are fitted over the range they are judged on.
            const double tanLo = std::max(Tfirst, m.TMIN - 2.0);
            const auto hPts = FitColumn(sat, "h_liq_J_kg", tanLo, accHi, 1000.0, shift.Dh);
            const auto sPts = FitColumn(sat, "s_liq_J_kgK", tanLo, accHi, 5.0, shift.Ds);
            r.HBubT = FitForm(x, "TanPoly8", hPts, fitLo, fitHi);
            r.SBubT = FitForm(x, "TanPoly8", sPts, fitLo, fitHi);

            // Transport.
            const bool approx = t.HasApproxTransport();
            const TFluidTable& tr = approx ? t.TransportApprox : sat;
            const bool hasOwn = !approx && rn != "R1233zd(E)";
            std::vector<TFitPoint> muL, muV, kL, kV, muG, kG;
            std::vector<double> dropped[4];
            // Conductivities of the approximate tables are not used within 5 K
            // of the critical point.
            const double kHi = approx ? std::min(accHi, TcEff - 5.0) : accHi;
            if (hasOwn || approx) {
                muL = FitColumn(tr, "mu_liq_Pa_s", fitLo, accHi);
                muV = FitColumn(tr, "mu_vap_Pa_s", fitLo, accHi);
                kL = FitColumn(tr, "k_liq_W_mK", fitLo, kHi);
                kV = FitColumn(tr, "k_vap_W_mK", fitLo, kHi);
            }
            auto fitSat = [&](const std::string& F, std::vector<TFitPoint>& pts, int which) {
                if (pts.size() < 12)
                    return TFitResult{};
                if (approx)
                    pts = FitWithoutSpikes(x, F, pts, 0, &dropped[which]);
                const double lo = pts.front().T, hi = pts.back().T;
                return FitForm(x, F, pts, lo, hi);
            };
            if (rn == "R1234yf")
                r.MuBubT = FitGiven("R1234yfMuBubT", "RecipPower", FitVec(FittedConstTelling::R1234yfMuBubTRecipPower));
            else
                r.MuBubT = fitSat(m.MuBubT, muL, 0);
            r.MuDewT = fitSat(m.MuDewT, muV, 1);
            r.CondBubT = fitSat(m.CondBubT, kL, 2);
            if (rn == "R455A")
                r.CondDewT = FitGiven("R455ACondDewT", "ExpLogGap", FitVec(FittedConstTelling::R455ACondDewTExpLogGap), 0.0, 0.0,
                                      FittedConstTelling::R455ACondDewTTg);
            else
                r.CondDewT = fitSat(m.CondDewT, kV, 3);

            // Vapour at low pressure. The tangent variable has its pole at
            // TTriple + pi/2 (Tc - TTriple); the fit stays well below it.
            const double gasHi = std::min(m.TTriple + 1.25 * x.Span, m.Tc + 100.0);
            if (hasOwn) {
                muG = FitColumn(t.DiluteGas, "mu_Pa_s", fitLo, gasHi);
                kG = FitColumn(t.DiluteGas, "k_W_mK", fitLo, gasHi);
                r.MuGasT = FitForm(x, m.MuGasT, muG, fitLo, gasHi);
                r.CondGasT = FitForm(x, m.CondGasT, kG, fitLo, gasHi);
                if (rn == "R450A")
                    r.MuGasT = FitGiven("R450AMuGasT", "ExpPoly4", FitVec(FittedConstTelling::R450AMuGasTExpPoly4));
            } else if (approx && r.MuDewT.Defined()) {
                // MuGasTP(T, P) = g(T) (1 - w) + d(T) w with w = (P - 1e5)/(pd(T) - 1e5)
                // below Tc and g(T) above: linear in the coefficients of g.
                auto gasFit = [&](const std::string& F, const std::string& col, const TFitResult& dew,
                                  std::vector<TFitPoint>& keep) -> TFitResult {
                    if (!dew.Defined())
                        return {};
                    const auto& v = t.TransportApproxVapour;
                    TFitMatrix A;
                    TFitVector b, w;
                    const int deg = 4;  // coefficients used; the rest stay 0: the states span too few
                                        // temperatures for more
                    const TFitLinearForm L = FitLinearise(x, F == "ExpPoly4" ? "TanPoly6" : F, deg, 0, 0);
                    for (std::size_t i = 0; i < v.Size(); ++i) {
                        const double T = v.At(i, "T_K"), P = v.At(i, "p_Pa"), y = v.At(i, col);
                        if (!std::isfinite(y))
                            continue;
                        double wt = 0.0, d = 0.0;
                        if (T < m.Tc) {
                            const double pd = FitEval(x, r.PDewT, T);
                            wt = (P - 100000.0) / (pd - 100000.0);
                            d = FitEval(x, dew, T);
                        }
                        auto basis = L.Basis(T);
                        for (auto& e : basis)
                            e *= (1.0 - wt);
                        A.push_back(basis);
                        b.push_back(y - d * wt);
                        w.push_back(1.0 / (y * y));
                        keep.push_back({T, y, y, P});
                    }
                    // Below the temperature where the dew pressure is 50000 Pa the
                    // saturated vapour is a dilute gas: its value stands for the
                    // value at 100000 Pa there.
                    const auto& ap = t.TransportApprox;
                    const std::string satCol = col == "mu_Pa_s" ? "mu_vap_Pa_s" : "k_vap_W_mK";
                    for (std::size_t i = 0; i < ap.Size(); ++i) {
                        const double T = ap.At(i, "T_K"), y = ap.At(i, satCol);
                        if (!std::isfinite(y) || T < m.TMIN || T > m.Tc - 1.0 || FitEval(x, r.PDewT, T) > 50000.0 ||
                            std::fmod(T, 5.0) != 0.0)
                            continue;
                        A.push_back(L.Basis(T));
                        b.push_back(y);
                        w.push_back(1.0 / (y * y));
                    }
                    if (A.size() < 8)
                        return {};
                    TFitResult g;
                    g.Form = F;
                    g.c = FitWeightedLeastSquares(A, b, w);
                    g.c.resize(FitCoefficientCount(F), 0.0);
                    // Above the highest vapour state the tables say nothing about
                    // the vapour at low pressure: the fit is held there to the
                    // power law in T that it follows over the top 30 K of the
                    // states, up to the end of the range of the pure fluids' fits.
                    double Thi = 0.0;
                    for (const auto& q : keep)
                        Thi = std::max(Thi, q.T);
                    const double g1 = FitEval(x, g, Thi - 40.0), g2 = FitEval(x, g, Thi - 10.0);
                    // (A dilute gas's viscosity and conductivity rise with T about as
                    // T^0.6 to T^2.5; the exponent is kept within that.)
                    const double n = std::clamp(std::log(g2 / g1) / std::log((Thi - 10.0) / (Thi - 40.0)), 0.6, 2.5);
                    const double top = std::min(m.TTriple + 1.25 * x.Span, m.Tc + 100.0);
                    for (double T = Thi + 10.0; T <= top; T += 10.0) {
                        const double y = g2 * std::pow(T / (Thi - 10.0), n);
                        A.push_back(L.Basis(T));
                        b.push_back(y);
                        w.push_back(1.0 / (y * y));
                    }
                    g.c = FitWeightedLeastSquares(A, b, w);
                    g.c.resize(FitCoefficientCount(F), 0.0);
                    std::fprintf(stderr, "%s: %s held to T^%.2f above %.1f K\n", x.M.RNumber, F.c_str(), n, Thi);
                    return g;
                };
                if (rn == "R450A")
                    r.MuGasT = FitGiven("R450AMuGasT", "ExpPoly4", FitVec(FittedConstTelling::R450AMuGasTExpPoly4));
                else if (m.MuGasT == std::string("ExpPoly4")) {
                    // ln g linear: fit g at the vapour states first.
                    std::vector<TFitPoint> gp;
                    TFitResult lin = gasFit("TanPoly6", "mu_Pa_s", r.MuDewT, gp);
                    std::vector<TFitPoint> gpts;
                    for (double T = gp.front().T; T <= gp.back().T + 1e-9; T += 5.0)
                        gpts.push_back({T, FitEval(x, lin, T), FitEval(x, lin, T)});
                    r.MuGasT = FitLinearOnce(x, "ExpPoly4", 0, 0, 0, gpts, 0);
                } else {
                    std::vector<TFitPoint> gp;
                    r.MuGasT = gasFit(m.MuGasT, "mu_Pa_s", r.MuDewT, gp);
                }
                std::vector<TFitPoint> gp;
                r.CondGasT = gasFit(m.CondGasT, "k_W_mK", r.CondDewT, gp);
            }

            // Output.
            std::printf("// %s: saturation and transport fitted to the reference tables (%s) by\n"
                        "// tools/fitfluids/fit_saturation_transport.\n",
                        rn.c_str(), version.c_str());
            if (approx)
                std::printf("// Transport from the tables' approximate mixing rule (transport_approx*.csv).\n");
            std::printf("    .TanTTriple = %s, .TanSpan = %s,\n", FitNum(m.TTriple).c_str(), FitNum(x.Span).c_str());
            FitPrint("PDewT", r.PDewT);
            FitPrint("PBubT", r.PBubT);
            FitPrint("VBubT", r.VBubT);
            FitPrint("HBubT", r.HBubT);
            FitPrint("SBubT", r.SBubT);
            FitPrint("MuBubT", r.MuBubT);
            FitPrint("MuDewT", r.MuDewT);
            FitPrint("MuGasT", r.MuGasT);
            FitPrint("CondBubT", r.CondBubT);
            FitPrint("CondDewT", r.CondDewT);
            FitPrint("CondGasT", r.CondGasT);
            std::printf("\n");

            if (!testData.empty())
                FitWriteTestData(testData + "/" + folder, t, accLo, accHi, kHi, shift, dropped,
                                 approx, hasOwn, fitLo, gasHi);

            // Deviations over the acceptance range.
            std::fprintf(stderr, "%s (Tc %.3f K, tables %.3f K; reference shift %+.3f J/kg, %+.5f J/(kg K)); "
                                 "checked %.2f-%.2f K\n",
                         rn.c_str(), m.Tc, TcTable, shift.Dh, shift.Ds, accLo, accHi);
            FitReport(x, "PDewT", r.PDewT, acc(pdPts), "", 0);
            if (m.Zeotropic)
                FitReport(x, "PBubT", r.PBubT, acc(pbPts), "", 0);
            FitReport(x, "VBubT", r.VBubT, acc(vPts), "", 0);
            FitReport(x, "HBubT", r.HBubT, acc(hPts), "kJ/kg", 1000.0);
            FitReport(x, "SBubT", r.SBubT, acc(sPts), "kJ/(kg K)", 1000.0);
            FitReport(x, "MuBubT", r.MuBubT, acc(muL), "", 0);
            FitReport(x, "MuDewT", r.MuDewT, acc(muV), "", 0);
            FitReport(x, "CondBubT", r.CondBubT, acc(kL), "", 0);
            FitReport(x, "CondDewT", r.CondDewT, acc(kV), "", 0);
            if (hasOwn) {
                FitReport(x, "MuGasT", r.MuGasT, muG, "", 0);
                FitReport(x, "CondGasT", r.CondGasT, kG, "", 0);
            }
            // The vapour through MuGasTP and CondGasTP: the straight line in
            // pressure between 100000 Pa and the dew pressure.
            auto lineTP = [&](const TFitResult& gas, const TFitResult& dew, double T, double P) {
                const double g = FitEvalOrNaN(x, gas, T);
                if (T >= m.Tc)
                    return g;
                const double pd = FitEvalOrNaN(x, r.PDewT, T), d = FitEvalOrNaN(x, dew, T);
                return d + (d - g) / (pd - 100000.0) * (P - pd);
            };
            auto tdew = [&](double P) {
                double lo = m.TMIN - 30.0, hi = m.Tc - 0.01;
                for (int i = 0; i < 80; ++i) {
                    const double mid = 0.5 * (lo + hi);
                    const double pm = FitEvalOrNaN(x, r.PDewT, mid);
                    (std::isfinite(pm) && pm < P ? lo : hi) = mid;
                }
                return 0.5 * (lo + hi);
            };
            auto reportTP = [&](const char* name, const TFitResult& gas, const TFitResult& dew,
                                const std::vector<TFitPoint>& pts) {
                if (!gas.Defined() || !dew.Defined() || pts.empty())
                    return;
                // Worst deviation over all states and over the states up to a
                // quarter and up to half of the critical pressure.
                for (double limit : {0.25, 0.5, 10.0}) {
                    double worst = 0.0, wT = 0.0, wP = 0.0;
                    std::size_t n = 0;
                    for (const auto& q : pts) {
                        if (q.P > limit * m.Pc)
                            continue;
                        ++n;
                        const double v = lineTP(gas, dew, q.T, q.P);
                        const double d = std::isfinite(v) ? v / q.Y - 1.0 : 1e9;
                        if (std::fabs(d) > std::fabs(worst))
                            worst = d, wT = q.T, wP = q.P;
                    }
                    if (n == 0)
                        continue;
                    std::fprintf(stderr, "  %-9s worst %+.3f %% at %.2f K, %.0f Pa (%zu vapour states%s)\n", name,
                                 100.0 * worst, wT, wP, n,
                                 limit < 1.0 ? (limit < 0.3 ? ", P <= Pc/4" : ", P <= Pc/2") : "");
                }
            };
            {
                std::vector<TFitPoint> vmu, vk;
                if (hasOwn) {
                    const auto& sp = t.SinglePhase;
                    for (std::size_t i = 0; i < sp.Size(); ++i) {
                        if (sp.Text(i, "phase") != "vapour")
                            continue;
                        const double T = sp.At(i, "T_K"), P = sp.At(i, "p_Pa");
                        if (T < accLo || T > accHi || P < 100000.0 || T - tdew(P) > 50.0)
                            continue;
                        if (std::isfinite(sp.At(i, "mu_Pa_s")))
                            vmu.push_back({T, sp.At(i, "mu_Pa_s"), 1.0, P});
                        if (std::isfinite(sp.At(i, "k_W_mK")))
                            vk.push_back({T, sp.At(i, "k_W_mK"), 1.0, P});
                    }
                } else if (approx) {
                    const auto& v = t.TransportApproxVapour;
                    for (std::size_t i = 0; i < v.Size(); ++i) {
                        const double T = v.At(i, "T_K"), P = v.At(i, "p_Pa");
                        if (std::isfinite(v.At(i, "mu_Pa_s")))
                            vmu.push_back({T, v.At(i, "mu_Pa_s"), 1.0, P});
                        if (std::isfinite(v.At(i, "k_W_mK")))
                            vk.push_back({T, v.At(i, "k_W_mK"), 1.0, P});
                    }
                }
                reportTP("MuGasTP", r.MuGasT, r.MuDewT, vmu);
                reportTP("CondGasTP", r.CondGasT, r.CondDewT, vk);
            }
            for (int k = 0; k < 4; ++k)
                if (!dropped[k].empty()) {
                    static const char* names[] = {"MuBubT", "MuDewT", "CondBubT", "CondDewT"};
                    std::fprintf(stderr, "  %s: spikes left out at", names[k]);
                    for (double T : dropped[k])
                        std::fprintf(stderr, " %.1f", T);
                    std::fprintf(stderr, " K\n");
                }
            const double monoHi = m.Tc - 0.001;
            const std::pair<const char*, const TFitResult*> mono[] = {
                {"PDewT", &r.PDewT}, {"PBubT", &r.PBubT}, {"VBubT", &r.VBubT}, {"HBubT", &r.HBubT}, {"SBubT", &r.SBubT}};
            for (const auto& [name, f] : mono) {
                if (!f->Defined())
                    continue;
                double where = 0.0;
                if (!FitIncreasing(x, *f, m.TMIN, monoHi, &where)) {
                    std::fprintf(stderr, "  %s does not increase strictly at %.2f K\n", name, where);
                    ++failures;
                }
            }
            if (m.Zeotropic)
                for (double T = m.TMIN; T < m.Tc - 0.001; T += 0.01) {
                    const double pb = FitEvalOrNaN(x, r.PBubT, T), pd = FitEvalOrNaN(x, r.PDewT, T);
                    if (!(pb > pd)) {
                        std::fprintf(stderr, "  PBubT <= PDewT at %.2f K\n", T);
                        ++failures;
                        break;
                    }
                }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", rn.c_str(), e.what());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
