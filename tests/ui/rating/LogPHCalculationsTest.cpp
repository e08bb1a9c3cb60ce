// The line generator of the log p-h diagram on real fluids (R744 with
// compressed liquid, R134a without, the three-component blend R407B) and on
// stub fluids that fail inside the window: the pressure grid, the dome, the
// isotherms, isochors and isentropes checked against the wrapper point by
// point, their labels, and the bad inputs that leave a family empty.
#include "CLogPHCalculations.h"
#include "CRefrigR744.h"
#include "CRefrigWrapper.h"
#include "FLogPHFrame.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

namespace {

constexpr std::uint8_t Liquid = 0;
constexpr std::uint8_t Vapour = 1;

// A diagram of one fluid in the window its own set-up gives (the frame's
// window: pressure PInitMin .. PInitMax, enthalpy from the bubble point at
// PInitMin to the vapour at TInitMax, rounded to the enthalpy step).
struct TDiagram {
    TRefrigerantWrapper W;
    TLogPH L{&W};
    TInitDiagramVals Vals;
    double HMin = 0, HMax = 0;
    TRecordList X, T, V, S;

    explicit TDiagram(const std::string& RNumber)
    {
        L.setRefrigerant(RNumber);
        Vals = W.InitDiagramVals();
        Window();
    }
    // A stub fluid in place of the wrapper's.
    explicit TDiagram(std::unique_ptr<TRefrigerant> Fluid)
    {
        W.Refrigerant = std::move(Fluid);
        L.SupportLiq = W.SupportLiq();
        Vals = W.InitDiagramVals();
        Window();
    }
    void Window()
    {
        HMax = W.HTP(Vals.TInitMax + 273.15, Vals.PInitMin * 1e5, Vapour, -1) / 1000;
        HMin = W.HBubP(Vals.PInitMin * 1e5, -1, -1) / 1000;
        LogPHEnthalpyRange(HMin, HMax, Vals.HInitStep);
        Limits(Vals.PInitMin, Vals.PInitMax);
    }
    void Limits(double PMin, double PMax) { L.setPlotLimits(PMin, PMax, HMin, HMax, Vals); }
    void All()
    {
        X.clear();
        T.clear();
        V.clear();
        S.clear();
        L.PlotEnvelope(X);
        L.PlotIsotherms(T);
        L.PlotIsochors(V);
        L.PlotIsentrops(S);
    }
    double Pc() { return W.PCK(); }
    double Tc() { return W.TCK(); }
};

bool Is(const TLabelTypesSet& S, TLabelTypes T)
{
    return S == TLabelTypesSet::Of(T);
}

// No coordinate of a line or a label comes from a failed evaluation.
void ExpectAllDefined(const TRecordList& List, const std::string& Family)
{
    for (std::size_t i = 0; i < List.size(); ++i) {
        const TRecord& r = List[i];
        ASSERT_GE(r.N, 0) << Family << " " << i;
        ASSERT_LE(r.N, 200) << Family << " " << i;
        for (std::int32_t k = 0; k <= r.N; ++k) {
            EXPECT_TRUE(std::isfinite(r.p[k]) && r.p[k] > -1e30 && std::isfinite(r.h[k]) && r.h[k] > -1e30)
                << Family << " line " << i << " point " << k;
        }
        for (double v : {r.p_lbl, r.h_lbl, r.p_lbl_sat, r.h_lbl_sat, r.I}) {
            EXPECT_TRUE(std::isfinite(v) && v > -1e30) << Family << " line " << i;
        }
    }
}

// Whether (p, h) lies inside the dome, and its quality there.
bool TwoPhase(TRefrigerantWrapper& W, double P, double H, double& X)
{
    if (P >= W.PCK()) {
        return false;
    }
    const double hb = W.HBubP(P, -1, -1);
    const double hd = W.HDewP(P, -1, -1);
    if (H <= hb || H >= hd) {
        return false;
    }
    double t = 0;
    W.TXPH(P, H, t, X, -1);
    return true;
}

// Within 1 % of the critical pressure the Newton inversion of (p, h) is
// ill-conditioned: there the state is found by bisection instead.
bool NearCritical(TRefrigerantWrapper& W, double P)
{
    return std::fabs(P / W.PCK() - 1) < 0.01;
}

// The single-phase state (T, v) of (P, H) by bisection on lg v: at a fixed
// pressure the enthalpy rises with the volume (on the liquid side below the
// bubble volume, on the vapour side above the dew volume, everywhere above
// the critical pressure). The bracket grows from Guess, kept on H's side of
// the dome. False when no bracket holds H.
bool StateOfPH(TRefrigerantWrapper& W, double P, double H, double Guess, double& T, double& V)
{
    double lo = Guess, hi = Guess, limitLo = 0, limitHi = 1e9;
    if (P < W.PCK()) {
        if (H <= W.HBubP(P, -1, -1))
            limitHi = W.VBubP(P, -1);
        else
            limitLo = W.VDewP(P, -1, -1);
        lo = hi = std::clamp(Guess, limitLo, limitHi);
    }
    const auto enthalpy = [&](double Volume, double& Temperature) {
        Temperature = W.TVP(Volume, P, Vapour, -1);
        const double h = W.HTV(Temperature, Volume, Vapour);
        return std::isfinite(h) && h > -1e30 ? h : std::numeric_limits<double>::quiet_NaN();
    };
    double t = 0;
    for (int i = 0; i < 80 && !(enthalpy(lo, t) <= H); ++i)
        lo = std::max(lo / 1.1, limitLo);
    for (int i = 0; i < 80 && !(enthalpy(hi, t) >= H); ++i)
        hi = std::min(hi * 1.1, limitHi);
    if (!(enthalpy(lo, t) <= H && H <= enthalpy(hi, t))) {
        return false;
    }
    for (int i = 0; i < 100; ++i) {
        const double mid = std::sqrt(lo * hi);
        (enthalpy(mid, t) < H ? lo : hi) = mid;
    }
    V = std::sqrt(lo * hi);
    enthalpy(V, T);
    return true;
}

// The phase root of a single-phase state: for a fluid with compressed
// liquid the liquid root left of the bubble line (below the critical
// enthalpy above pc), else the vapour root.
std::uint8_t RootOf(TRefrigerantWrapper& W, double P, double H)
{
    if (!W.SupportLiq()) {
        return Vapour;
    }
    if (P < W.PCK()) {
        return H <= W.HBubP(P, -1, -1) ? Liquid : Vapour;
    }
    return H < W.HCK() ? Liquid : Vapour;
}

}  // namespace

TEST(LogPHCalculations, ThePressureGridIsSplitAtTheCriticalPressureOnlyInsideTheWindow)
{
    TDiagram d("R744");
    ASSERT_DOUBLE_EQ(d.Vals.PInitMin, 10);
    ASSERT_DOUBLE_EQ(d.Vals.PInitMax, 150);
    const std::vector<double> p = d.L.PressureGrid();
    ASSERT_EQ(p.size(), 201U);
    EXPECT_EQ(d.L.CriticalGridIndex(), 147);
    EXPECT_NEAR_REL(p[0], 1e6, 1e-12);
    EXPECT_NEAR_REL(p[147], d.Pc(), 1e-12);
    EXPECT_NEAR_REL(p[200], 1.5e7, 1e-12);
    // Even in lg p on both sides of pc, with different steps.
    const double below = std::log10(p[1] / p[0]);
    const double above = std::log10(p[200] / p[199]);
    for (int k = 1; k <= 200; ++k) {
        EXPECT_NEAR(std::log10(p[k] / p[k - 1]), k <= 147 ? below : above, 1e-12) << k;
    }
    EXPECT_GT(std::fabs(below - above), 1e-5);
    // The downward grid is the same from the top.
    const std::vector<double> down = d.L.PressureGridDown();
    for (int k = 0; k <= 200; ++k) {
        EXPECT_NEAR_REL(down[k], p[200 - k], 1e-12) << k;
    }

    // Below pc: even.
    d.Limits(10, 60);
    const std::vector<double> even = d.L.PressureGrid();
    EXPECT_EQ(d.L.CriticalGridIndex(), 200);
    for (int k = 1; k <= 200; ++k) {
        EXPECT_NEAR(std::log10(even[k] / even[k - 1]), std::log10(6.0) / 200, 1e-12) << k;
    }
    EXPECT_NEAR_REL(even[200], 6e6, 1e-12);

    // pc on the upper edge or below the lower edge splits nothing and
    // divides by nothing: finite, rising points.
    for (auto [lo, hi] : {std::pair{10.0, d.Pc() / 1e5}, std::pair{80.0, 150.0}, std::pair{d.Pc() / 1e5, 150.0}}) {
        d.Limits(lo, hi);
        const std::vector<double> g = d.L.PressureGrid();
        ASSERT_EQ(g.size(), 201U);
        for (int k = 0; k <= 200; ++k) {
            ASSERT_TRUE(std::isfinite(g[k])) << lo << " " << hi << " " << k;
            if (k > 0) {
                EXPECT_GE(g[k], g[k - 1]);
            }
        }
        EXPECT_NEAR_REL(g[0], lo * 1e5, 1e-12);
        EXPECT_NEAR_REL(g[200], hi * 1e5, 1e-12);
        d.All();
        ExpectAllDefined(d.X, "dome");
        ExpectAllDefined(d.T, "isotherms");
        ExpectAllDefined(d.V, "isochors");
        ExpectAllDefined(d.S, "isentropes");
    }
}

TEST(LogPHCalculations, TheDomeOfAPureFluidClosesAtTheCriticalPointAndAMixtureStopsAtPoint89)
{
    TDiagram d("R744");
    ASSERT_DOUBLE_EQ(d.Vals.XDistInit, 0.1);
    d.L.PlotEnvelope(d.X);
    ASSERT_EQ(d.X.size(), 11U);
    const std::vector<double> order{0, 1, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const TRecord& r = d.X[i];
        EXPECT_NEAR(r.I, order[i], 1e-12);
        EXPECT_EQ(r.N, 200);
        EXPECT_EQ(r.p[200], d.W.PCK());
        EXPECT_EQ(r.h[200], d.W.HCK());
        EXPECT_EQ(Is(r.Type_lbl, LblBottom), i >= 2) << i;
        if (i >= 2) {
            EXPECT_EQ(r.p_lbl, 1e6);
            EXPECT_EQ(r.h_lbl, r.h[0]);
        }
    }
    // On the saturation lines, the qualities in order between them, and the
    // quality lines the lever rule of the two.
    for (int k = 0; k < 200; k += 7) {
        const double p = d.X[0].p[k];
        EXPECT_NEAR(d.X[0].h[k], d.W.HBubP(p, -1, -1), 1e-6 * std::fabs(d.X[0].h[k]) + 1) << k;
        EXPECT_NEAR(d.X[1].h[k], d.W.HDewP(p, -1, -1), 1e-6 * std::fabs(d.X[1].h[k]) + 1) << k;
        for (std::size_t i = 2; i < 11; ++i) {
            EXPECT_EQ(d.X[i].p[k], p);
            EXPECT_NEAR(d.X[i].h[k], d.X[0].h[k] + d.X[i].I * (d.X[1].h[k] - d.X[0].h[k]), 1e-6) << i << " " << k;
        }
        if (k > 0) {
            EXPECT_GT(p, d.X[0].p[k - 1]);
        }
    }

    // Below pc the lines run to pmax and stay open.
    d.Limits(10, 60);
    d.X.clear();
    d.L.PlotEnvelope(d.X);
    for (const TRecord& r : d.X) {
        EXPECT_EQ(r.N, 200);
        EXPECT_NEAR_REL(r.p[200], 6e6, 1e-12);
        EXPECT_LT(r.p[200], d.W.PCK());
    }

    TDiagram blend("R407B");
    ASSERT_EQ(blend.W.NumComponents(), 3);
    // Up to 60 bar, above the blend's critical pressure.
    blend.Vals.PInitMax = 60;
    blend.Limits(blend.Vals.PInitMin, 60);
    ASSERT_GT(60e5, blend.W.PCK());
    blend.L.PlotEnvelope(blend.X);
    ASSERT_GE(blend.X.size(), 2U);
    const double pmin = blend.Vals.PInitMin * 1e5;
    const double pc = blend.W.PCK();
    const double dlg = (std::log10(std::min(pc, blend.Vals.PInitMax * 1e5)) - std::log10(pmin)) / 200;
    std::int32_t first = 1;
    while (std::pow(10.0, std::log10(pmin) + first * dlg) < 0.89 * pc) {
        ++first;
    }
    for (int i = 0; i < 2; ++i) {
        const TRecord& r = blend.X[i];
        EXPECT_EQ(r.N, first) << i;
        EXPECT_EQ(r.p[r.N], pc);
        EXPECT_EQ(r.h[r.N], blend.W.HCK());
        EXPECT_LT(r.p[r.N - 1], 0.89 * pc);
    }
    ExpectAllDefined(blend.X, "blend dome");
}

TEST(LogPHCalculations, IsothermsLieOnTheirTemperatureAndEndOnTheSaturationLines)
{
    TDiagram d("R744");
    ASSERT_TRUE(d.L.SupportLiq);
    // From 20 bar, so that the coldest liquid isotherms (from the left edge
    // at 10 bar) lie below the bubble point at pmin.
    d.Limits(20, 150);
    d.L.PlotIsotherms(d.T);
    ASSERT_FALSE(d.T.empty());
    const double tc = d.Tc();
    const double pmin = 2e6, pmax = 1.5e7;
    const double tbubMin = d.W.TBubP(pmin, -1);
    std::size_t vapour = 0;
    while (vapour < d.T.size() && d.T[vapour].p[0] == pmin) {
        ++vapour;
    }
    ASSERT_GT(vapour, 0U);
    ASSERT_LT(vapour, d.T.size());
    int dewLabels = 0, bottomLiquid = 0, bubbleLiquid = 0;
    for (std::size_t i = 0; i < d.T.size(); ++i) {
        const TRecord& r = d.T[i];
        const bool liquidLine = i >= vapour;
        const double T = r.I + 273.15;
        for (std::int32_t k = 0; k < r.N; ++k) {
            double t = 0, v = 0;
            d.W.TVHP(r.h[k], r.p[k], t, v, liquidLine ? Liquid : Vapour, T, -1);
            EXPECT_NEAR(t, T, 0.05) << "isotherm " << r.I << " point " << k;
        }
        if (!liquidLine) {
            EXPECT_EQ(r.p[0], pmin);
            if (T <= tc && r.N < 200 && !(std::fabs(r.p[r.N] - pmax) <= 100)) {
                // Ended on the dew line of its temperature.
                EXPECT_EQ(r.p[r.N], d.W.PDewT(T)) << r.I;
                EXPECT_EQ(r.h[r.N], d.W.HDewT(T, -1)) << r.I;
                EXPECT_EQ(Is(r.Type_lbl_sat, LblDew), T < tc - 5) << r.I;
            } else {
                EXPECT_TRUE(Is(r.Type_lbl_sat, LblNone)) << r.I;
            }
            if (Is(r.Type_lbl_sat, LblDew)) {
                ++dewLabels;
                EXPECT_EQ(r.p_lbl_sat, r.p[r.N]);
                EXPECT_EQ(r.h_lbl_sat, r.h[r.N]);
            }
            EXPECT_EQ(Is(r.Type_lbl, LblBottom), r.h[0] <= d.HMax * 1000) << r.I;
        } else {
            EXPECT_EQ(r.p[0], pmax);
            if (T < tbubMin) {
                // Colder than the bubble point at pmin: down to pmin.
                EXPECT_EQ(r.N, 200) << r.I;
                EXPECT_NEAR_REL(r.p[200], pmin, 1e-12);
                EXPECT_TRUE(Is(r.Type_lbl, LblBottom)) << r.I;
                EXPECT_TRUE(Is(r.Type_lbl_sat, LblNone)) << r.I;
                EXPECT_EQ(r.p_lbl, r.p[200]);
                ++bottomLiquid;
            } else {
                EXPECT_EQ(r.p[r.N], d.W.PBubT(T)) << r.I;
                EXPECT_EQ(r.h[r.N], d.W.HBubT(T, -1)) << r.I;
                EXPECT_TRUE(Is(r.Type_lbl_sat, LblBubble)) << r.I;
                EXPECT_TRUE(Is(r.Type_lbl, LblNone)) << r.I;
                ++bubbleLiquid;
            }
        }
        // A whole number of degrees, one step apart within each pass.
        EXPECT_EQ(r.I, std::round(r.I));
        if (i > 0 && i != vapour) {
            EXPECT_DOUBLE_EQ(r.I - d.T[i - 1].I, d.Vals.TInitStep);
        }
    }
    EXPECT_GT(dewLabels, 0);
    EXPECT_GT(bottomLiquid, 0);
    EXPECT_GT(bubbleLiquid, 0);

    // A supercritical isotherm runs from pmin to pmax; at pc it repeats.
    const auto super = std::find_if(d.T.begin(), d.T.begin() + vapour,
                                    [&](const TRecord& r) { return r.I + 273.15 > tc + 5; });
    ASSERT_NE(super, d.T.begin() + vapour);
    EXPECT_NEAR_REL(super->p[super->N], pmax, 1e-9);
    const std::int32_t nb = d.L.CriticalGridIndex();
    EXPECT_EQ(super->p[nb], super->p[nb - 1]);
    EXPECT_EQ(super->h[nb], super->h[nb - 1]);

    // Without compressed liquid: label-only liquid records.
    TDiagram r134a("R134a");
    ASSERT_FALSE(r134a.L.SupportLiq);
    r134a.L.PlotIsotherms(r134a.T);
    const auto liquid = std::find_if(r134a.T.begin(), r134a.T.end(), [](const TRecord& r) { return r.N == 0; });
    ASSERT_NE(liquid, r134a.T.end());
    int labels = 0;
    for (auto it = liquid; it != r134a.T.end(); ++it) {
        EXPECT_EQ(it->N, 0);
        EXPECT_TRUE(Is(it->Type_lbl, LblNone));
        if (Is(it->Type_lbl_sat, LblBubble)) {
            ++labels;
            EXPECT_EQ(it->p_lbl_sat, r134a.W.PBubT(it->I + 273.15));
            EXPECT_LT(it->I + 273.15, r134a.Tc() - 5);
        }
    }
    EXPECT_GT(labels, 0);
}

TEST(LogPHCalculations, IsochorsAndIsentropesLieOnTheirValuesWithTheirEdgeLabels)
{
    for (const char* fluid : {"R744", "R134a"}) {
        SCOPED_TRACE(fluid);
        TDiagram d(fluid);
        d.All();
        const double pmax = d.Vals.PInitMax * 1e5;
        const double pmin = d.Vals.PInitMin * 1e5;
        const double hmax = d.HMax * 1000;
        const double vc = d.W.VCK();
        ASSERT_FALSE(d.V.empty());
        int right = 0, top = 0;
        // Points within 1 % of the critical pressure, checked like the rest.
        int nearCritical = 0;
        for (const TRecord& r : d.V) {
            if (r.N <= 5) {
                continue;
            }
            for (std::int32_t k = 0; k < r.N; ++k) {
                double x = 0, v = 0, t = 0;
                if (TwoPhase(d.W, r.p[k], r.h[k], x)) {
                    v = d.W.VPX(r.p[k], x, -1);
                } else if (NearCritical(d.W, r.p[k])) {
                    ++nearCritical;
                    ASSERT_TRUE(StateOfPH(d.W, r.p[k], r.h[k], r.I, t, v)) << "isochor " << r.I << " point " << k;
                } else {
                    // An isochor lies on the vapour side of the dome; the
                    // inversion starts from the line's own temperature.
                    d.W.TVHP(r.h[k], r.p[k], t, v, Vapour, d.W.TVP(r.I, r.p[k], Vapour, -1), r.I);
                }
                // The recorded value is rounded to four decimals.
                const double tol = std::max(1e-3 * r.I, 0.5e-4);
                EXPECT_NEAR(v, r.I, tol + 1e-3 * v) << "isochor " << r.I << " point " << k;
            }
            if (Is(r.Type_lbl, LblRight)) {
                ++right;
                EXPECT_EQ(r.h[r.N], hmax);
                EXPECT_EQ(r.h_lbl, hmax);
            } else if (Is(r.Type_lbl, LblTop)) {
                ++top;
                EXPECT_LE(std::fabs(r.p[r.N] - pmax), 100);
            }
        }
        EXPECT_GT(right, 0);
        EXPECT_GT(top, 0);
        // The supercritical pass keeps only lines of more than five steps.
        for (const TRecord& r : d.V) {
            if (r.I < vc && r.p[0] > pmin * 1.0001) {
                EXPECT_GT(r.N, 5) << r.I;
            }
        }

        ASSERT_FALSE(d.S.empty());
        for (const TRecord& r : d.S) {
            for (std::int32_t k = 0; k < r.N; ++k) {
                double x = 0, s = 0;
                if (TwoPhase(d.W, r.p[k], r.h[k], x)) {
                    s = d.W.SPX(r.p[k], x, -1);
                } else if (NearCritical(d.W, r.p[k])) {
                    ++nearCritical;
                    double t = 0, v = 0;
                    ASSERT_TRUE(StateOfPH(d.W, r.p[k], r.h[k], d.W.VCK(), t, v)) << "isentrope " << r.I << " point " << k;
                    s = d.W.STV(t, v, Vapour);
                } else {
                    double t = 0, v = 0, t0 = 0, v0 = 0;
                    const std::uint8_t root = RootOf(d.W, r.p[k], r.h[k]);
                    // The inversion starts from the line's own state at p.
                    d.W.TVSP(r.I, r.p[k], t0, v0, root, -1, -1);
                    d.W.TVHP(r.h[k], r.p[k], t, v, root, t0, v0);
                    s = d.W.STV(t, v, root);
                }
                EXPECT_NEAR(s, r.I, 0.5) << "isentrope " << r.I << " point " << k;
            }
            if (r.p[0] == pmin) {
                EXPECT_TRUE(Is(r.Type_lbl, LblBottom));
                EXPECT_EQ(r.p_lbl, pmin);
                EXPECT_EQ(r.I, std::round(r.I / d.Vals.SInitStep) * d.Vals.SInitStep);
            }
        }
        EXPECT_GT(nearCritical, 0);
    }
}

TEST(LogPHCalculations, RowOneOfTheMantissasGivesOneAndFiveTimesEachPowerOfTen)
{
    const TIsochorMantissaRow& one = IsochorMantissaSets[0];
    EXPECT_EQ(one[0], 1);
    EXPECT_EQ(one[1], 5);
    EXPECT_EQ(one[2], 10);
    EXPECT_EQ(one[3], 0);
    // Rows of even steps: 18, 45 and 90 mantissas before the closing 10.
    for (auto [row, count, step] : {std::tuple{7, 18, 0.5}, std::tuple{8, 45, 0.2}, std::tuple{9, 90, 0.1}}) {
        const TIsochorMantissaRow& m = IsochorMantissaSets[row];
        for (int i = 0; i < count; ++i) {
            EXPECT_NEAR(m[i], 1 + i * step, 1e-12) << row << " " << i;
        }
        EXPECT_EQ(m[count], 10);
        if (count + 1 < 91) {
            EXPECT_EQ(m[count + 1], 0);
        }
    }
    for (const TIsochorMantissaRow& m : IsochorMantissaSets) {
        EXPECT_EQ(m[0], 1);
        EXPECT_TRUE(std::is_sorted(m.begin(), std::find(m.begin(), m.end(), 10.0) + 1));
    }

    TDiagram d("R744");
    d.Vals.NumIsochorInit = 1;
    d.Limits(d.Vals.PInitMin, d.Vals.PInitMax);
    d.L.PlotIsochors(d.V);
    ASSERT_FALSE(d.V.empty());
    for (const TRecord& r : d.V) {
        const double m = r.I / std::pow(10.0, std::floor(std::log10(r.I) + 1e-9));
        EXPECT_TRUE(std::fabs(m - 1) < 1e-6 || std::fabs(m - 5) < 1e-6) << r.I;
    }
}

TEST(LogPHCalculations, RecordCountsPerFamilyOfTheTwoFluids)
{
    struct TGolden {
        const char* Fluid;
        std::size_t X, T, V, S;
    };
    for (const TGolden& g : {TGolden{"R744", 11, 38, 25, 43}, TGolden{"R134a", 11, 39, 35, 33}}) {
        TDiagram d(g.Fluid);
        d.All();
        EXPECT_EQ(d.X.size(), g.X) << g.Fluid;
        EXPECT_EQ(d.T.size(), g.T) << g.Fluid;
        EXPECT_EQ(d.V.size(), g.V) << g.Fluid;
        EXPECT_EQ(d.S.size(), g.S) << g.Fluid;
        ExpectAllDefined(d.X, "dome");
        ExpectAllDefined(d.T, "isotherms");
        ExpectAllDefined(d.V, "isochors");
        ExpectAllDefined(d.S, "isentropes");
    }
}

namespace {

// Carbon dioxide whose enthalpy is not defined between 25 and 35 bar.
class TGapR744 : public TRefrigR744 {
public:
    double HTV(double T, double V, std::uint8_t xLiqGas) override
    {
        const double p = TRefrigR744::PTV(T, V, xLiqGas);
        if (p >= 2.5e6 && p <= 3.5e6) {
            return NotDefValue;
        }
        return TRefrigR744::HTV(T, V, xLiqGas);
    }
};

// Carbon dioxide taken for a mixture whose compressed liquid has one
// entropy: the damped liquid iteration meets a slope of zero.
class TFlatLiquidR744 : public TRefrigR744 {
public:
    TFlatLiquidR744() { FNumComponents = 2; }
    double STV(double T, double V, std::uint8_t xLiqGas) override
    {
        if (xLiqGas == 0 && T < TCK()) {
            ++LiquidCalls;
            return 900;
        }
        return TRefrigR744::STV(T, V, xLiqGas);
    }
    int LiquidCalls = 0;
};

}  // namespace

TEST(LogPHCalculations, ANotDefinedValueMidLineEndsTheLineAtItsLastValidPoint)
{
    TDiagram d(std::make_unique<TGapR744>());
    d.All();
    ExpectAllDefined(d.X, "dome");
    ExpectAllDefined(d.T, "isotherms");
    ExpectAllDefined(d.V, "isochors");
    ExpectAllDefined(d.S, "isentropes");
    ASSERT_FALSE(d.X.empty());
    // The dome lines reach the gap and end below it.
    for (const TRecord& r : d.X) {
        EXPECT_LT(r.p[r.N], 2.5e6) << r.I;
        EXPECT_GT(r.N, 0);
    }
    // So do the vapour isotherms that start below it and reach it.
    int ended = 0;
    for (const TRecord& r : d.T) {
        if (r.p[0] == 1e6 && r.N > 0 && r.p[r.N] < 2.5e6 && Is(r.Type_lbl_sat, LblNone) &&
            r.I + 273.15 < d.Tc() - 5) {
            ++ended;
        }
    }
    EXPECT_GT(ended, 0);
}

TEST(LogPHCalculations, AZeroSlopeStopsTheDampedLiquidIteration)
{
    auto fluid = std::make_unique<TFlatLiquidR744>();
    TFlatLiquidR744* flat = fluid.get();
    TDiagram d(std::move(fluid));
    ASSERT_TRUE(d.L.SupportLiq);
    ASSERT_GT(d.W.NumComponents(), 1);
    d.L.PlotIsentrops(d.S);
    ASSERT_FALSE(d.S.empty());
    ExpectAllDefined(d.S, "isentropes");
    // One round of two liquid entropies per line that met the liquid, not
    // a hundred: the slope of zero ends the line at once.
    EXPECT_LE(flat->LiquidCalls, 2 * static_cast<int>(d.S.size()) + 2);
}

TEST(LogPHCalculations, BadStepsAndWindowsLeaveTheirFamiliesEmpty)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {0.0, nan, inf, -10.0}) {
        TDiagram d("R744");
        d.Vals.TInitStep = bad;
        d.Vals.SInitStep = bad;
        d.Vals.XDistInit = bad;
        d.Limits(d.Vals.PInitMin, d.Vals.PInitMax);
        d.All();
        EXPECT_TRUE(d.T.empty()) << bad;
        EXPECT_TRUE(d.S.empty()) << bad;
        EXPECT_TRUE(d.X.empty()) << bad;
        EXPECT_FALSE(d.V.empty()) << bad;
    }
    for (auto [lo, hi] : {std::pair{150.0, 10.0}, std::pair{10.0, 10.0}, std::pair{0.0, 10.0}, std::pair{nan, 10.0}}) {
        TDiagram d("R744");
        d.Limits(lo, hi);
        d.All();
        EXPECT_TRUE(d.X.empty() && d.T.empty() && d.V.empty() && d.S.empty()) << lo << " " << hi;
        EXPECT_TRUE(d.L.PressureGrid().empty());
    }
    // A wrapper without a fluid gives nothing at all.
    TRefrigerantWrapper none;
    TLogPH l(&none);
    TInitDiagramVals vals;
    vals.TInitStep = 10;
    vals.SInitStep = 50;
    vals.XDistInit = 0.1;
    vals.NumIsochorInit = 12;
    l.setPlotLimits(10, 150, 100, 500, vals);
    TRecordList x, t, v, s;
    l.PlotEnvelope(x);
    l.PlotIsotherms(t);
    l.PlotIsochors(v);
    l.PlotIsentrops(s);
    EXPECT_TRUE(x.empty() && t.empty() && v.empty() && s.empty());
}
