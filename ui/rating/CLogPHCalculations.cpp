/*
 * Computes the lines of a pressure-enthalpy diagram: the dome with its lines of constant quality,
 * and the families of constant temperature, volume and entropy. setRefrigerant and setPlotLimits
 * come first, because the Plot methods read the window, the spacings and the liquid support stored
 * there. Each line climbs or descends a pressure ladder of at most 200 steps even in lg p, and
 * earlier results serve as start values for the next state calls. A failing state call ends a line
 * at its last valid point, and the finished record is appended to the caller's list.
 */
#include "CLogPHCalculations.h"

#include "CRefrigWrapper.h"
#include "vbkMath.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace {

// The phase flags of the wrapper's state operations.
constexpr std::uint8_t Liquid = 0;
// Also passed for states above the critical pressure: the isochors at or below the critical volume
// and the isentropes that start on the critical isotherm use this flag.
constexpr std::uint8_t Vapour = 1;

// At most this many lines in one family: a set-up with a step far below
// its range would otherwise keep the diagram busy for hours.
constexpr int MaxLinesPerFamily = 2000;

// The rows of the mantissa table: the listed mantissas, the closing 10,
// zeros. Rows 8 to 10 are the even steps of a half, a fifth and a tenth.
constexpr std::array<TIsochorMantissaRow, 12> MakeMantissaSets()
{
    // Starts with zeros, so whatever lies behind the closing 10 of a row stays 0. Readers can stop
    // at the first value of 10 or more.
    std::array<TIsochorMantissaRow, 12> sets{};
    auto fill = [&](int Row, std::initializer_list<double> Values) {
        int i = 0;
        for (double v : Values) {
            sets[Row][i++] = v;
        }
        sets[Row][i] = 10;
    };
    // Lists k / PerUnit from 1 up to just below 10. PerUnit = 2 gives 1, 1.5, ... 9.5, which is 18
    // values and the closing 10; PerUnit = 10 gives 90 values and the 10, so a row must hold at
    // least 91 entries.
    auto fillSteps = [&](int Row, int PerUnit) {
        int i = 0;
        for (int k = PerUnit; k < 10 * PerUnit; ++k) {
            sets[Row][i++] = static_cast<double>(k) / PerUnit;
        }
        sets[Row][i] = 10;
    };
    fill(0, {1, 5});
    fill(1, {1, 2.5, 5});
    fill(2, {1, 2.5, 5, 7.5});
    fill(3, {1, 2, 4, 6, 8});
    fill(4, {1, 1.5, 2, 3, 4, 6, 8});
    fill(5, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    fill(6, {1, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8, 9});
    fillSteps(7, 2);
    fillSteps(8, 5);
    fillSteps(9, 10);
    fill(10, {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 9});
    fill(11, {1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4, 5, 6, 7, 8, 9});
    return sets;
}

// A property result that is a number of a state: not the wrapper's
// not-defined value and finite.
bool Defined(double X)
{
    return std::isfinite(X) && X > -1e30;
}

bool SameValue(double A, double B)
{
    // Used for pressures after their scaling by 100000, so the tolerance of 100 is 0.001 in the
    // units of the plot limits. It absorbs the rounding of the trip through lg and back.
    return std::fabs(A - B) <= 100;
}

bool ValidStep(double Step)
{
    return std::isfinite(Step) && Step > 0;
}

double Lg(double X)
{
    return std::log10(X);
}

double Pow10(double X)
{
    return std::pow(10.0, X);
}

// Round half to even, as a double.
double RoundEven(double X)
{
    return std::nearbyint(X);
}

// The first multiple of Step at or above X - 273.15 degC, in K.
double FirstTemperature(double X, double Step)
{
    // With X = 250 K and Step = 10: (250 - 273.15) / 10 = -2.315, rounded up to -2, gives -20 degC
    // or 253.15 K. The lines thus sit on round Celsius values although the calculation runs in
    // kelvin.
    return std::ceil((X - 273.15) / Step) * Step + 273.15;
}

// A whole number of steps held as a double within the integers.
bool IntegralInRange(double X)
{
    // The bound keeps the line number plus a loop index exact in a double, and it turns away a
    // quotient blown up by a tiny step.
    return std::isfinite(X) && std::fabs(X) < 1e9;
}

}  // namespace

const std::array<TIsochorMantissaRow, 12> IsochorMantissaSets = MakeMantissaSets();

// The shared pressure grid: lg p even below pc and above it.
struct TLogPH::TGrid {
    double LgMin = 0;
    double LgMax = 0;
    // The number of steps from the lower edge to pc; the remaining 200 - Nb lie above it. D1 is
    // the lg step below pc and D2 the one above. Nb = 200 with D2 = 0 is the unsplit grid.
    std::int32_t Nb = 200;
    double D1 = 0;
    double D2 = 0;

    double Up(std::int32_t K) const
    {
        // The min and max switch the step width at Nb. With Nb = 160, K = 170 gives LgMin + 160 *
        // D1 + 10 * D2. On a split grid Up(Nb) is pc itself apart from rounding, which the
        // SameValue(p, pc) tests in the Plot methods rely on.
        return Pow10(LgMin + D1 * std::min(K, Nb) + D2 * std::max(K - Nb, 0));
    }
    double Down(std::int32_t K) const
    {
        // Visits the same pressures from the top, so Down(K) equals Up(200 - K) apart from
        // rounding. It spends the 200 - Nb upper steps first and then those below pc.
        return Pow10(LgMax - D2 * std::min(K, 200 - Nb) - D1 * std::max(K - (200 - Nb), 0));
    }
};

// ARefrig must not be null, because the methods use FRefrig without testing it.
TLogPH::TLogPH(TRefrigerantWrapper* ARefrig) : FRefrig(ARefrig) {}

TLogPH::~TLogPH() = default;

// SupportLiq is a copy taken here, and the isotherms and isentropes branch on it. Changing the
// refrigerant on the wrapper directly would leave the copy describing the previous fluid.
void TLogPH::setRefrigerant(const std::string& RNumber)
{
    FRefrig->SetRNumber(RNumber);
    SupportLiq = FRefrig->SupportLiq();
}

// Stores the limits unchecked; WindowValid judges them each time lines are computed. An invalid
// window therefore yields no lines instead of an error here.
void TLogPH::setPlotLimits(double LeftMin, double LeftMax, double BottomMin, double BottomMax,
                           const TInitDiagramVals& PHDiagramVals)
{
    FLeftMin = LeftMin;
    FLeftMax = LeftMax;
    FBottomMin = BottomMin;
    FBottomMax = BottomMax;
    FPHDiagramVals = PHDiagramVals;
}

// The lower pressure must be positive because its logarithm is taken, and the upper one larger
// because the grid divides by the difference of the logarithms. The enthalpy limits need only be
// finite; their order is not tested.
bool TLogPH::WindowValid() const
{
    const double pmin = FLeftMin * 100000;
    const double pmax = FLeftMax * 100000;
    return std::isfinite(pmin) && std::isfinite(pmax) && pmin > 0 && pmax > pmin &&
           std::isfinite(FBottomMin) && std::isfinite(FBottomMax);
}

// The Plot methods unpack this by position as pmin, pmax, hmin, hmax, pc, tc, vc, so the order
// must stay in step with those bindings. The critical values may be undefined, and callers test
// them where they matter.
TLogPH::TWindow TLogPH::Window() const
{
    return {FLeftMin * 100000, FLeftMax * 100000, FBottomMin * 1000, FBottomMax * 1000,
            FRefrig->PCK(),    FRefrig->TCK(),    FRefrig->VCK()};
}

// Builds 200 steps that are even in lg p, split so that pc falls on a grid point when it lies
// inside the window. Returns false, with G untouched, for an invalid window. An undefined pc is no
// failure: the even grid then serves.
bool TLogPH::MakeGrid(TGrid& G) const
{
    if (!WindowValid()) {
        return false;
    }
    const double pmin = FLeftMin * 100000;
    const double pmax = FLeftMax * 100000;
    const double pc = FRefrig->PCK();
    G.LgMin = Lg(pmin);
    G.LgMax = Lg(pmax);
    G.Nb = 200;
    G.D1 = (G.LgMax - G.LgMin) / 200;
    G.D2 = 0;
    if (Defined(pc) && pc > 0 && pmax >= pc) {
        // For pressure limits of 1 and 100 and pc = 40, all in plot units, 200 * 1.602 / 2 is
        // 160.2, so Nb = 160. The lower steps become 1.602 / 160 = 0.01001 wide and the upper ones
        // 0.398 / 40 = 0.00995, so both parts stay close to the even width.
        const double nb = std::floor(200 * (Lg(pc) - G.LgMin) / (G.LgMax - G.LgMin));
        // pc at the window's edge (or outside it) splits nothing: the even
        // grid, which has no step of zero width.
        if (nb > 0 && nb < 200) {
            G.Nb = static_cast<std::int32_t>(nb);
            G.D1 = (Lg(pc) - G.LgMin) / G.Nb;
            G.D2 = (G.LgMax - Lg(pc)) / (200 - G.Nb);
        }
    }
    return true;
}

// Gives the 201 pressures in ascending order, or an empty vector when the window is invalid.
std::vector<double> TLogPH::PressureGrid() const
{
    TGrid g;
    std::vector<double> p;
    if (MakeGrid(g)) {
        for (std::int32_t k = 0; k <= 200; ++k) {
            p.push_back(g.Up(k));
        }
    }
    return p;
}

std::vector<double> TLogPH::PressureGridDown() const
{
    TGrid g;
    std::vector<double> p;
    if (MakeGrid(g)) {
        for (std::int32_t k = 0; k <= 200; ++k) {
            p.push_back(g.Down(k));
        }
    }
    return p;
}

// A result of 200 has two meanings: the grid is not split at pc, or there is no valid window at
// all.
std::int32_t TLogPH::CriticalGridIndex() const
{
    TGrid g;
    return MakeGrid(g) ? g.Nb : 200;
}

// --- The dome ----------------------------------------------------------------

void TLogPH::PlotEnvelope(TRecordList& XisoList)
{
    const double dist = FPHDiagramVals.XDistInit;
    // A spacing that would ask for more than 2000 lines is refused as a whole, not cut off at the
    // limit. Testing ValidStep first keeps the division away from zero.
    if (!WindowValid() || !ValidStep(dist) || 1 / dist > MaxLinesPerFamily) {
        return;
    }
    TRefrigerantWrapper& r = *FRefrig;
    const double pmin = FLeftMin * 100000;
    const double pmax = FLeftMax * 100000;
    const double pc = r.PCK();
    if (!Defined(pc) || pc <= 0) {
        return;
    }
    // The dome is drawn up to the critical point or to the top of the window, whichever is lower.
    // This ladder has its own even steps between pmin and pu and does not use TGrid.
    const double pu = pc > pmax ? pmax : pc;
    if (pu <= pmin) {
        // The window lies above the critical point: no dome inside it.
        return;
    }
    const double dlg = (Lg(pu) - Lg(pmin)) / 200;
    const bool mixture = r.NumComponents() > 1;

    // For dist = 0.1 this gives n = 10 and the qualities 0, 1, 0.1, ... 0.9. For dist = 0.3, 3.33
    // rounds to 3 and the list is 0, 1, 0.3, 0.6. The two borders of the dome come first; a dist
    // of 2 or more leaves the bubble line alone.
    const auto n = static_cast<std::int32_t>(RoundEven(1 / dist));
    std::vector<double> qualities{0};
    if (n >= 1) {
        qualities.push_back(1);
    }
    for (std::int32_t i = 2; i <= n; ++i) {
        qualities.push_back((i - 1) * dist);
    }

    for (double x : qualities) {
        TRecord rec;
        std::int32_t last = -1;
        try {
            // Reset to -1 for each quality, since no earlier result exists yet. The lambda
            // captures them by reference, so each pressure starts from the results of the one
            // before.
            double td = -1, tb = -1, vd = -1;
            // The enthalpy of quality x at p with the previous point's
            // saturation results as start values.
            auto enthalpy = [&](double P) {
                td = r.TDewP(P, td);
                tb = r.TBubP(P, tb);
                vd = r.VDewT(td, vd);
                const double hd = r.HDewT(td, vd);
                const double hb = r.HBubT(tb, -1);
                if (!Defined(hd) || !Defined(hb)) {
                    return NotDefValue;
                }
                // Linear between bubble and dew line: hb = 200, hd = 400 and x = 0.25 give 250.
                // For a pure fluid this is the answer; for a mixture strictly between the borders
                // it is only the start value of HPX.
                double h = hb + x * (hd - hb);
                if (mixture && x > 0.001 && x < 0.999) {
                    h = r.HPX(P, x, h);
                }
                return h;
            };
            const double h0 = enthalpy(pmin);
            if (Defined(h0)) {
                rec.p[0] = pmin;
                rec.h[0] = h0;
                last = 0;
                for (std::int32_t k = 1; k <= 200; ++k) {
                    const double p = Pow10(Lg(pmin) + k * dlg);
                    // The last point is the critical point itself, so the lines of all qualities
                    // meet there. A mixture leaves the ladder already at 0.89 of pc and goes to
                    // that point in one straight segment.
                    if (SameValue(p, pc) || (mixture && p >= 0.89 * pc)) {
                        const double hc = r.HCK();
                        if (Defined(hc)) {
                            rec.p[k] = r.PCK();
                            rec.h[k] = hc;
                            last = k;
                        }
                        break;
                    }
                    const double h = enthalpy(p);
                    if (!Defined(h)) {
                        break;
                    }
                    rec.p[k] = p;
                    rec.h[k] = h;
                    last = k;
                }
            }
        } catch (const std::exception&) {
            // The line ends at its last valid point.
        }
        // Not even the point at pmin could be computed, so there is nothing to store.
        if (last < 0) {
            continue;
        }
        rec.N = last;
        rec.I = x;
        rec.p_lbl = rec.p[0];
        rec.h_lbl = rec.h[0];
        // Only the inner quality lines carry a label, at their lower end; the bubble and dew lines
        // get none.
        rec.Type_lbl = TLabelTypesSet::Of(x > 0.001 && x < 0.999 ? LblBottom : LblNone);
        XisoList.push_back(rec);
    }
}

// --- Isotherms ---------------------------------------------------------------

void TLogPH::PlotIsotherms(TRecordList& TisoList)
{
    const double step = FPHDiagramVals.TInitStep;
    TGrid grid;
    if (!ValidStep(step) || !MakeGrid(grid)) {
        return;
    }
    TRefrigerantWrapper& r = *FRefrig;
    const auto [pmin, pmax, hmin, hmax, pc, tc, vc] = Window();

    // Vapour pass: from pmin upwards.
    double t1 = 0, v1 = 0, t2 = 0, v2 = 0;
    // The temperatures at the upper and lower right corners of the window bound the family. The
    // configured maximum temperature serves as the start value of both searches.
    r.TVHP(hmax, pmax, t1, v1, Vapour, FPHDiagramVals.TInitMax + 273.15, 4 * vc);
    r.TVHP(hmax, pmin, t2, v2, Vapour, FPHDiagramVals.TInitMax + 273.15, -1);
    // A corner temperature outside the fluid's range, or none at all, is replaced by the highest
    // temperature the wrapper supports.
    if (!Defined(t1) || t1 < r.TMin() || t1 > r.TMax()) {
        t1 = r.TMax();
    }
    // Lines hotter than the lower right corner begin outside the window, but may still bend into
    // it higher up, so 50 K more are tried. With t1 = 450 and t2 = 380 the family ends at 430 K.
    const double tend = Defined(t2) ? std::min(t1, t2 + 50) : t1;
    const double tdew0 = r.TDewP(pmin, -1);
    if (Defined(tdew0) && Defined(tend)) {
        // Starting at or above the dew temperature of pmin makes the first point of each line
        // vapour.
        const double tstart = FirstTemperature(tdew0, step);
        double vprev = r.VDewP(pmin, -1, -1);
        for (std::int32_t i = 0; i < MaxLinesPerFamily; ++i) {
            const double T = tstart + i * step;
            // The i > 0 lets the first temperature through even when it already exceeds tend.
            if (i > 0 && T > tend) {
                break;
            }
            TRecord rec;
            std::int32_t last = -1;
            bool onDew = false;
            try {
                // The volume found for one isotherm is the start value for the next, a step
                // hotter; vprev changes only after a defined result.
                const double v = r.VTP(T, pmin, Vapour, vprev);
                const double h0 = r.HTV(T, v, Vapour);
                if (Defined(v) && Defined(h0)) {
                    vprev = v;
                    rec.p[0] = pmin;
                    rec.h[0] = h0;
                    last = 0;
                    // The end of the line on the dew line of T.
                    auto dewEnd = [&](std::int32_t K) {
                        // Puts the exact saturation point of T in place of the grid pressure, so
                        // the line touches the dome instead of stopping up to one step short of
                        // it. When either value is undefined, nothing is stored and the line keeps
                        // its previous end.
                        const double p = r.PDewT(T);
                        const double h = r.HDewT(T, -1);
                        if (Defined(p) && Defined(h)) {
                            rec.p[K] = p;
                            rec.h[K] = h;
                            last = K;
                            onDew = true;
                        }
                    };
                    for (std::int32_t k = 1; k <= 200; ++k) {
                        const double p = grid.Up(k);
                        // At the critical pressure a line of T <= tc must end on the dew line. A
                        // hotter one repeats its previous point, which avoids a state call at pc
                        // and keeps the index equal to the grid step.
                        if (SameValue(p, pc)) {
                            if (T <= tc) {
                                dewEnd(k);
                                break;
                            }
                            rec.p[k] = rec.p[k - 1];
                            rec.h[k] = rec.h[k - 1];
                            last = k;
                            continue;
                        }
                        bool atEnd = false;
                        double h = 0;
                        if (p < pc && T <= tc) {
                            const double td = r.TDewP(p, T);
                            if (!Defined(td)) {
                                break;
                            }
                            // The dew temperature rises with the pressure. Once it exceeds T, the
                            // dew line was crossed within the last step: with T = 300 K and dew
                            // temperatures of 299.6 and 300.3 at two neighbouring steps, the line
                            // ends at the second.
                            if (td > T) {
                                dewEnd(k);
                                break;
                            }
                            h = r.HTP(T, p, Vapour, -1);
                        } else {
                            h = r.HTP(T, p, Vapour, -1);
                            atEnd = SameValue(p, pmax);
                        }
                        if (!Defined(h)) {
                            break;
                        }
                        rec.p[k] = p;
                        rec.h[k] = h;
                        last = k;
                        if (atEnd) {
                            break;
                        }
                    }
                }
            } catch (const std::exception&) {
                // The points stored before the failure remain, but the line gets no label on the
                // dew line.
                onDew = false;
            }
            if (last < 0) {
                continue;
            }
            rec.N = last;
            rec.I = RoundEven(T - 273.15);
            rec.p_lbl = rec.p[0];
            rec.h_lbl = rec.h[0];
            // A line that starts right of the window would have its label outside, so it gets none
            // at the bottom.
            rec.Type_lbl = TLabelTypesSet::Of(rec.h[0] <= hmax ? LblBottom : LblNone);
            // Within 5 K of the critical temperature, and for a line ending at pmax, the label on
            // the dew line is left out.
            if (onDew && T < tc - 5 && !SameValue(rec.p[last], pmax)) {
                rec.Type_lbl_sat = TLabelTypesSet::Of(LblDew);
                rec.p_lbl_sat = rec.p[last];
                rec.h_lbl_sat = rec.h[last];
            }
            TisoList.push_back(rec);
        }
    }

    // Liquid pass: from pmax downwards.
    double tlow = 0;
    // With a liquid equation the family starts at the bubble temperature whose enthalpy is hmin,
    // but not below the fluid's lowest temperature. Otherwise only labels on the bubble line
    // follow, and they start from the dew temperature at pmin.
    if (SupportLiq) {
        tlow = std::max(r.TMin(), r.TBubH(hmin, r.TBubP(pmin, -1)));
    } else {
        tlow = r.TDewP(pmin, -1);
    }
    if (!Defined(tlow)) {
        return;
    }
    const double tstart = FirstTemperature(tlow, step);
    double tlim = tc - 5;
    // Applies when pc lies more than 50000 above pmax. The bubble line then leaves through the top
    // of the window, and its temperature there caps the labels.
    if (!SupportLiq && pc - 50000 > pmax) {
        tlim = std::min(tc - 5, r.TBubP(pmax, -1));
    }
    for (std::int32_t i = 0; i < MaxLinesPerFamily; ++i) {
        const double T = tstart + i * step;
        TRecord rec;
        rec.I = RoundEven(T - 273.15);
        bool keep = true;
        if (SupportLiq) {
            std::int32_t last = -1;
            bool onBubble = false;
            try {
                const double v0 = r.VLiqTP(T, pmax, 0);
                const double h0 = r.HTV(T, v0, Liquid);
                if (Defined(v0) && Defined(h0)) {
                    rec.p[0] = pmax;
                    rec.h[0] = h0;
                    last = 0;
                    for (std::int32_t k = 1; k <= 200; ++k) {
                        const double p = grid.Down(k);
                        // The same repetition as in the vapour pass: no state is asked for at pc,
                        // and the index stays that of the grid step.
                        if (SameValue(p, pc)) {
                            rec.p[k] = rec.p[k - 1];
                            rec.h[k] = rec.h[k - 1];
                            last = k;
                            continue;
                        }
                        if (p < pc) {
                            // The start temperature moves in proportion to the pressure from T at
                            // pmin to tc at pc, and stays at least 1 K below tc. With T = 300, tc
                            // = 370 and p halfway between pmin and pc it is 370 - 70 * 0.5 = 335
                            // K.
                            const double tg = std::min(tc - (tc - T) * (pc - p) / (pc - pmin), tc - 1);
                            const double tb = r.TBubP(p, tg);
                            if (!Defined(tb)) {
                                break;
                            }
                            // Going down, the bubble temperature falls. Once it is below T the
                            // liquid has reached saturation, so the line ends at the exact bubble
                            // point of T and not at the grid pressure.
                            if (tb < T) {
                                const double pb = r.PBubT(T);
                                const double hb = r.HBubT(T, -1);
                                if (Defined(pb) && Defined(hb)) {
                                    rec.p[k] = pb;
                                    rec.h[k] = hb;
                                    last = k;
                                    onBubble = true;
                                }
                                break;
                            }
                        }
                        const double v = r.VLiqTP(T, p, 0);
                        const double h = r.HTV(T, v, Liquid);
                        if (!Defined(v) || !Defined(h)) {
                            break;
                        }
                        rec.p[k] = p;
                        rec.h[k] = h;
                        last = k;
                    }
                }
            } catch (const std::exception&) {
                onBubble = false;
            }
            if (last < 0) {
                keep = false;
            } else {
                rec.N = last;
                // A line gets one label at most: on the bubble line where it met it, or at the
                // bottom when all 200 steps were completed. A line broken off in between stays
                // without one.
                if (onBubble) {
                    rec.Type_lbl_sat = TLabelTypesSet::Of(LblBubble);
                    rec.p_lbl_sat = rec.p[last];
                    rec.h_lbl_sat = rec.h[last];
                } else if (last == 200) {
                    // Down to pmin without meeting the bubble line.
                    rec.Type_lbl = TLabelTypesSet::Of(LblBottom);
                    rec.p_lbl = rec.p[last];
                    rec.h_lbl = rec.h[last];
                }
            }
        } else {
            // A label on the bubble line only.
            rec.N = 0;
            // The line pass is skipped here and the record holds no computed line, only the label.
            // It is appended even when T is too close to tc for a label.
            if (T < tlim) {
                const double pb = r.PBubT(T);
                const double hb = r.HBubT(T, -1);
                if (Defined(pb) && Defined(hb)) {
                    rec.Type_lbl_sat = TLabelTypesSet::Of(LblBubble);
                    rec.p_lbl_sat = pb;
                    rec.h_lbl_sat = hb;
                }
            }
        }
        if (keep) {
            TisoList.push_back(rec);
        }
        // Tested after the line, so the first temperature is always tried. The family ends at the
        // critical temperature, or when the next isotherm would meet the bubble line above the
        // window.
        const double next = T + step;
        if (!Defined(tc) || next >= tc || r.PBubT(next) > pmax) {
            break;
        }
    }
}

// --- Isochors ----------------------------------------------------------------

void TLogPH::PlotIsochors(TRecordList& VisoList)
{
    TGrid grid;
    const std::uint8_t row = FPHDiagramVals.NumIsochorInit;
    // The setting counts rows from 1, so 3 selects index 2 with the mantissas 1, 2.5, 5, 7.5. A
    // value outside 1 to 12 draws no isochors.
    if (row < 1 || row > 12 || !MakeGrid(grid)) {
        return;
    }
    const TIsochorMantissaRow& mantissas = IsochorMantissaSets[row - 1];
    TRefrigerantWrapper& r = *FRefrig;
    const auto [pmin, pmax, hmin, hmax, pc, tc, vc] = Window();
    // Lambdas take the right edge as a plain value (some compilers cannot capture a binding).
    const double hmaxEdge = hmax;
    static_cast<void>(hmin);
    if (!Defined(pc) || !Defined(tc) || !Defined(vc) || pc <= 0 || tc <= 0 || vc <= 0) {
        return;
    }
    const bool mixture = r.NumComponents() > 1;

    double tmp = 0, vmax = 0;
    // Only the volume at the lower right corner is wanted; it is the largest one the family needs.
    // The temperature goes into tmp and is not used.
    r.TVHP(hmax, pmin, tmp, vmax, Vapour, -1, -1);
    double vmin = vc;
    {
        // The volume at the critical temperature and pmax is the smallest one the second pass
        // needs. When it is undefined or larger than vc, vmin stays at vc.
        const double v = r.VTP(tc, pmax, Vapour, -1);
        if (Defined(v) && v > 0) {
            vmin = std::min(vc, v);
        }
    }
    int lines = 0;

    // Subcritical pass: v >= vc.
    if (Defined(vmax) && vmax > 0) {
        // Whole decades that cover vmin to vmax: 0.002 and 0.3 give the exponents -3 to 0. Values
        // outside the family are dropped one by one below.
        const double dFirst = std::floor(Lg(vmin));
        const double dLast = std::ceil(Lg(vmax));
        for (double d = dFirst; d <= dLast && lines < MaxLinesPerFamily; d += 1) {
            for (double m : mantissas) {
                // The closing 10 ends the row. Drawing it would repeat the mantissa 1 of the next
                // decade.
                if (m >= 10) {
                    break;
                }
                const double v = m * Pow10(d);
                if (v < vc || v > vmax) {
                    continue;
                }
                // Counts the volumes tried, not the lines stored, and goes on counting in the
                // second pass. The limit is tested per decade, so the decade in progress is
                // finished.
                ++lines;
                TRecord rec;
                std::array<double, 201> T{};
                std::int32_t last = -1;
                std::int32_t start = -1;
                bool twoPhase = false;
                try {
                    double vd = r.VDewP(pmin, -1, -1);
                    const double vb0 = r.VBubP(pmin, -1);
                    double h0 = 0;
                    if (!Defined(vd) || !Defined(vb0)) {
                        h0 = NotDefValue;
                    } else if (vd >= v) {
                        const double x = (v - vb0) / (vd - vb0);
                        h0 = r.HPX(pmin, x, -1);
                        T[0] = r.TDewP(pmin, -1);
                        twoPhase = true;
                    } else {
                        T[0] = r.TVP(v, pmin, Vapour, -1);
                        h0 = r.HTP(T[0], pmin, Vapour, -1);
                    }
                    if (Defined(h0) && Defined(T[0])) {
                        rec.p[0] = pmin;
                        rec.h[0] = h0;
                        last = 0;
                        // The previous point again.
                        auto repeat = [&](std::int32_t K) {
                            // Keeps the arrays without a gap where no state is computed, so the
                            // point index stays that of the grid step. T is copied as well,
                            // because the next step takes its start value from it.
                            rec.p[K] = rec.p[K - 1];
                            rec.h[K] = rec.h[K - 1];
                            T[K] = T[K - 1];
                            last = K;
                        };
                        // A superheated point; false when the line ends here.
                        auto superheated = [&](std::int32_t K, double P, double Tg) {
                            // A failed inversion is tried once more from the
                            // capped start temperature.
                            double t = NotDefValue;
                            try {
                                t = r.TVP(v, P, Vapour, T[K - 1]);
                            } catch (const std::exception&) {
                                t = NotDefValue;
                            }
                            if (!Defined(t)) {
                                // Still outside the inner try: an exception from this second
                                // attempt reaches the outer handler and ends the line.
                                t = r.TVP(v, P, Vapour, Tg);
                            }
                            const double h = r.HTV(t, v, Vapour);
                            if (!Defined(t) || !Defined(h)) {
                                return false;
                            }
                            if (h > hmaxEdge) {
                                // Cut where the segment from the previous
                                // point meets the right edge.
                                const double dh = h - rec.h[K - 1];
                                // With 400 at the previous point, 440 here and the edge at 430, f
                                // = 0.75, so the pressure is taken three quarters of the way up
                                // the step. The clamp and the test of dh keep the cut on the
                                // segment when the previous point already lies beyond the edge.
                                double f = dh > 0 ? (hmaxEdge - rec.h[K - 1]) / dh : 0;
                                f = std::clamp(f, 0.0, 1.0);
                                rec.p[K] = rec.p[K - 1] + (P - rec.p[K - 1]) * f;
                                rec.h[K] = hmaxEdge;
                                T[K] = t;
                                last = K;
                                return false;
                            }
                            rec.p[K] = P;
                            rec.h[K] = h;
                            T[K] = t;
                            last = K;
                            return true;
                        };
                        for (std::int32_t k = 1; k <= 200; ++k) {
                            const double p = grid.Up(k);
                            // The margin of 100 keeps the grid point at pc in this branch, where
                            // SameValue catches it before a saturation call is made. A mixture
                            // repeats its last point from 0.89 of pc up to this border.
                            if (p < pc + 100) {
                                if (SameValue(p, pc) || (mixture && p >= 0.89 * pc)) {
                                    repeat(k);
                                    continue;
                                }
                                // The start value for the saturation calls stays at least 1 K
                                // below the critical temperature, although a superheated previous
                                // point may be hotter.
                                const double tg = std::min(T[k - 1], tc - 1);
                                vd = r.VDewP(p, tg, vd);
                                const double vb = r.VBubP(p, tg);
                                if (!Defined(vd) || !Defined(vb)) {
                                    break;
                                }
                                // As long as the dew volume is at least v, the state is two-phase.
                                // The dew volume shrinks with rising pressure, so a line normally
                                // begins here and later leaves the dome into the superheated case.
                                if (vd >= v) {
                                    const double x = (v - vb) / (vd - vb);
                                    if (x < 0 || x > 1) {
                                        repeat(k);
                                        break;
                                    }
                                    const double hd = r.HDewP(p, tg, vd);
                                    const double hb = r.HBubP(p, tg, -1);
                                    const double t = r.TDewP(p, tg);
                                    if (!Defined(hd) || !Defined(hb) || !Defined(t)) {
                                        break;
                                    }
                                    rec.p[k] = p;
                                    rec.h[k] = hb + x * (hd - hb);
                                    T[k] = t;
                                    last = k;
                                    twoPhase = true;
                                    // Remembers the grid point just before the quality first
                                    // reaches 0.05; the test start < 0 keeps the first find. If
                                    // that happens at the first step, start is 0 and nothing is
                                    // cut off below.
                                    if (x >= 0.05 && start < 0) {
                                        start = k - 1;
                                    }
                                } else if (!superheated(k, p, tg)) {
                                    break;
                                }
                            } else {
                                // Only v = vc can stop here, because smaller volumes were skipped
                                // before. Above the critical pressure they belong to the second
                                // pass.
                                if (v <= vc) {
                                    repeat(k);
                                    break;
                                }
                                if (!superheated(k, p, tc - 1)) {
                                    break;
                                }
                            }
                        }
                    }
                } catch (const std::exception&) {
                    // The line ends at its last valid point.
                }
                if (last < 0) {
                    continue;
                }
                rec.N = last;
                // With start = 30 and N = 120 the points 30 to 120 move to 0 to 90 and N becomes
                // 90. Copying forwards is right, since each target lies before its source. A start
                // of 0 needs no move.
                if (start > 0) {
                    // The line begins at the last point before the quality
                    // reached 0.05.
                    for (std::int32_t k = start; k <= rec.N; ++k) {
                        rec.p[k - start] = rec.p[k];
                        rec.h[k - start] = rec.h[k];
                    }
                    rec.N -= start;
                } else if (start < 0 && twoPhase) {
                    rec.N = 0;
                }
                // The value shown is rounded to four decimals, so 0.01234 becomes 0.0123; the line
                // itself was computed with the unrounded v.
                rec.I = RoundEven(v * 10000) / 10000;
                rec.p_lbl = rec.p[rec.N];
                rec.h_lbl = rec.h[rec.N];
                // The label goes where the line leaves the window, at the top or at the right. The
                // comparison with hmax works without a tolerance because the cut stores the edge
                // value itself. A line that ends inside the window has its label position cleared.
                if (SameValue(rec.p[rec.N], pmax)) {
                    rec.Type_lbl = TLabelTypesSet::Of(LblTop);
                } else if (rec.h[rec.N] >= hmax) {
                    rec.Type_lbl = TLabelTypesSet::Of(LblRight);
                } else {
                    rec.p_lbl = 0;
                    rec.h_lbl = 0;
                }
                VisoList.push_back(rec);
            }
        }
    }

    // Supercritical pass: v <= vc from the critical isotherm up to pmax.
    if (!(pmax > pc)) {
        return;
    }
    // This pass goes down in decades. With vc = 0.002 and vmin = 0.0012 the exponents run from -2
    // to -3.
    const double dFirst = std::ceil(Lg(vc));
    const double dLast = std::floor(Lg(vmin));
    for (double d = dFirst; d >= dLast && lines < MaxLinesPerFamily; d -= 1) {
        for (std::int32_t pos = 0; pos < 10; ++pos) {
            const double v = mantissas[pos] * Pow10(d);
            // The zeros behind the end of a short row give v = 0, which is below vmin and is
            // dropped here.
            if (v < vmin || v > vc) {
                continue;
            }
            ++lines;
            // The line starts where its volume meets the critical isotherm, so its first pressure
            // is computed and not taken from the grid.
            const double p0 = r.PTV(tc, v, Vapour);
            if (!Defined(p0) || p0 <= 0) {
                continue;
            }
            if (p0 >= pmax - 100) {
                // The larger volumes of this decade start higher still.
                break;
            }
            TRecord rec;
            std::int32_t last = -1;
            try {
                // Gives the rest of the way the same density of points as a full-height line. In a
                // window from 1 to 100 with p0 = 50, 200 * 0.301 / 2 = 30.1 becomes 31 steps.
                // Rounding up and dividing again makes the last step land on pmax; the max avoids
                // a division by zero steps.
                const double steps = std::max(1.0, std::ceil(200 * (Lg(pmax) - Lg(p0)) / (Lg(pmax) - Lg(pmin))));
                const double dlg = (Lg(pmax) - Lg(p0)) / steps;
                const double h0 = r.HTV(tc, v, Vapour);
                if (Defined(h0)) {
                    rec.p[0] = p0;
                    rec.h[0] = h0;
                    last = 0;
                    double t = tc;
                    for (std::int32_t k = 1; k <= 200; ++k) {
                        const double p = Pow10(Lg(p0) + k * dlg);
                        // The temperature found at one pressure starts the search at the next,
                        // beginning with tc at p0.
                        t = r.TVP(v, p, Vapour, t);
                        const double h = r.HTV(t, v, Vapour);
                        if (!Defined(t) || !Defined(h)) {
                            break;
                        }
                        rec.p[k] = p;
                        rec.h[k] = h;
                        last = k;
                        // The ladder has reached the top after the computed number of steps, which
                        // is usually well before 200.
                        if (SameValue(p, pmax)) {
                            break;
                        }
                    }
                }
            } catch (const std::exception&) {
                // The line ends at its last valid point.
            }
            // Fragments of six points or fewer are dropped.
            if (last <= 5) {
                continue;
            }
            rec.N = last;
            rec.I = RoundEven(v * 10000) / 10000;
            // Only a line that got to the top is labelled; one that broke off is stored without a
            // label.
            if (SameValue(rec.p[last], pmax)) {
                rec.Type_lbl = TLabelTypesSet::Of(LblTop);
                rec.p_lbl = rec.p[last];
                rec.h_lbl = rec.h[last];
            }
            VisoList.push_back(rec);
        }
    }
}

// --- Isentropes --------------------------------------------------------------

void TLogPH::PlotIsentrops(TRecordList& SisoList)
{
    // The isentropes lie at whole multiples of this step. The method first finds the entropies at
    // the left and right ends of the window at pmin, then follows each line upwards.
    const double step = FPHDiagramVals.SInitStep;
    TGrid grid;
    if (!ValidStep(step) || !MakeGrid(grid)) {
        return;
    }
    TRefrigerantWrapper& r = *FRefrig;
    const auto [pmin, pmax, hmin, hmax, pc, tc, vc] = Window();
    // Lambdas take the right edge as a plain value (some compilers cannot capture a binding).
    const double hmaxEdge = hmax;
    const double sck = r.SCK();
    if (!Defined(pc) || !Defined(tc) || pc <= 0 || tc <= 0) {
        return;
    }
    const bool mixture = r.NumComponents() > 1;

    // The entropy range.
    double smin = 0;
    // A pure fluid with a liquid equation can start in the compressed liquid at the left edge; tl
    // and vl are the start values of that search, with tl held at or above the fluid's lowest
    // temperature. Any other fluid starts at the bubble line of pmin.
    if (!mixture && SupportLiq) {
        const double tl = std::max(r.TMin(), r.TBubH(hmin, r.TBubP(pmin, -1)));
        const double vl = r.VBubT(tl, -1);
        double t = 0, v = 0;
        r.TVHP(hmin, pmin, t, v, Liquid, tl, vl);
        smin = r.STV(t, vl, Liquid);
    } else {
        smin = r.SBubP(pmin, -1, -1);
    }
    double smax = 0;
    {
        double t = 0, v = 0;
        // The right end is the entropy at the lower right corner of the window.
        r.TVHP(hmax, pmin, t, v, Vapour, -1, -1);
        smax = r.STV(t, v, Vapour);
    }
    if (!Defined(smin) || !Defined(smax)) {
        return;
    }
    // With a step of 50, smin = 803 and smax = 1990 give the line numbers 17 to 39, so the
    // entropies 850 to 1950.
    const double first = std::ceil(smin / step);
    const double lastStep = std::floor(smax / step);
    if (!IntegralInRange(first) || !IntegralInRange(lastStep)) {
        return;
    }

    const double sd0 = r.SDewP(pmin, -1, -1);
    const double sb0 = r.SBubP(pmin, -1, -1);
    const double vd0 = r.VDewP(pmin, -1, -1);
    for (std::int32_t i = 0; i < MaxLinesPerFamily; ++i) {
        // Multiplying the line number, instead of adding the step again and again, keeps rounding
        // errors from growing along the family.
        const double s = (first + i) * step;
        if (i > 0 && first + i > lastStep) {
            break;
        }
        TRecord rec;
        std::array<double, 201> T{};
        std::int32_t last = -1;
        try {
            double t = NotDefValue, v = -1, h = NotDefValue;
            // Three cases at pmin: compressed liquid left of the bubble line, a two-phase state
            // between the saturation entropies, and superheated vapour to the right. Each must
            // leave t and h defined, or the line is not started.
            if (s < sb0) {
                r.TVSP(s, pmin, t, v, Liquid, -1, -1);
                h = r.HTV(t, v, Liquid);
            } else if (s <= sd0) {
                double x = 0;
                r.TXPS(pmin, s, t, x, r.TDewP(pmin, -1));
                h = r.HPX(pmin, x, -1);
                // The two-phase start yields no volume, so v goes back to the value that stands
                // for no start value.
                v = -1;
            } else {
                r.TVSP(s, pmin, t, v, Vapour, -1, -1);
                h = r.HTV(t, v, Vapour);
            }
            // sd0 and sb0 are checked only here, after they chose the case above; if either is
            // undefined, the result of that case is discarded.
            if (Defined(sd0) && Defined(sb0) && Defined(t) && Defined(h)) {
                rec.p[0] = pmin;
                rec.h[0] = h;
                T[0] = t;
                last = 0;
                // vd, vb and v live across the whole pressure loop. The saturation calls refresh
                // vd and vb, and the lambdas read and overwrite v, so each step depends on the
                // order of the calls before it.
                double vd = vd0;
                double vb = -1;
                auto repeat = [&](std::int32_t K) {
                    rec.p[K] = rec.p[K - 1];
                    rec.h[K] = rec.h[K - 1];
                    T[K] = T[K - 1];
                    last = K;
                };
                auto store = [&](std::int32_t K, double P, double H, double Tk) {
                    rec.p[K] = P;
                    rec.h[K] = H;
                    T[K] = Tk;
                    last = K;
                };
                // The compressed liquid at p: a pure fluid inverts the
                // equation of state, a mixture takes the damped iteration.
                // False when the line ends.
                auto liquid = [&](std::int32_t K, double P) {
                    double tk = NotDefValue, hk = NotDefValue;
                    if (!mixture) {
                        // The liquid volume is sought from the smaller of the bubble volume and
                        // the last volume, as compressed liquid is denser than saturated liquid.
                        // When only one of them is positive, that one is used.
                        const double guess = vb > 0 && v > 0 ? std::min(vb, v) : (vb > 0 ? vb : v);
                        r.TVSP(s, P, tk, v, Liquid, T[K - 1], guess);
                        hk = r.HTV(tk, v, Liquid);
                    } else {
                        // A tenth of the Newton step on the difference over
                        // 0.1 K, at most 100 rounds.
                        double tt = T[K - 1];
                        double v1 = -1, v2 = -1;
                        bool converged = false;
                        for (int round = 0; round < 100; ++round) {
                            v1 = r.VLiqTP(tt, P, v1);
                            const double s1 = r.STV(tt, v1, Liquid);
                            v2 = r.VLiqTP(tt - 0.1, P, v2);
                            const double s2 = r.STV(tt - 0.1, v2, Liquid);
                            if (!Defined(v1) || !Defined(s1) || !Defined(v2) || !Defined(s2)) {
                                break;
                            }
                            const double slope = (s1 - s2) / 0.1;
                            if (slope == 0 || !std::isfinite(slope)) {
                                break;
                            }
                            // With s - s1 = 5 and a slope of 4 the full step would be 1.25 K and
                            // 0.125 K is taken. The difference then shrinks by about a tenth per
                            // round, so 5 falls below 0.1 in the 39th round and a start much
                            // further away can use up the 100.
                            tt = tt + 0.1 * (s - s1) / slope;
                            // Judges the difference from before the correction just made, so the
                            // accepted temperature is one small step past the one that v1 belongs
                            // to.
                            if (std::fabs(s - s1) < 0.1) {
                                converged = true;
                                break;
                            }
                        }
                        if (!converged) {
                            return false;
                        }
                        tk = tt;
                        v = v1;
                        hk = r.HTV(tk, v1, Liquid);
                    }
                    if (!Defined(tk) || !Defined(hk) || !Defined(v)) {
                        return false;
                    }
                    store(K, P, hk, tk);
                    return true;
                };
                // A superheated point; false when the line ends (the point
                // beyond hmax is kept).
                auto vapour = [&](std::int32_t K, double P, double Tg) {
                    double tk = NotDefValue;
                    r.TVSP(s, P, tk, v, Vapour, Tg, v);
                    const double hk = r.HTV(tk, v, Vapour);
                    if (!Defined(tk) || !Defined(hk) || !Defined(v)) {
                        return false;
                    }
                    store(K, P, hk, tk);
                    // The point is stored before the test, so the line crosses the right edge by
                    // one point. The isochors instead cut the line at the edge.
                    return hk <= hmaxEdge;
                };
                for (std::int32_t k = 1; k <= 200; ++k) {
                    const double p = grid.Up(k);
                    // The margin again holds the grid point at pc in the branch below the critical
                    // pressure, where it is repeated instead of computed.
                    if (p < pc + 100) {
                        if (SameValue(p, pc) || (mixture && p >= 0.89 * pc)) {
                            repeat(k);
                            continue;
                        }
                        // With a liquid equation the start temperature moves from the previous one
                        // towards tc as p nears pc, because a compressed liquid state can be far
                        // colder than saturation. Without one the previous temperature is close
                        // enough. Both stay at least 1 K below tc.
                        const double tg = SupportLiq
                                              ? std::min(tc - (tc - T[k - 1]) * (pc - p) / (pc - pmin), tc - 1)
                                              : std::min(T[k - 1], tc - 1);
                        vd = r.VDewP(p, tg, vd);
                        const double sd = r.SDewP(p, tg, vd);
                        const double sb = r.SBubP(p, tg, -1);
                        vb = r.VBubP(p, tg);
                        if (!Defined(vd) || !Defined(sd) || !Defined(sb) || !Defined(vb)) {
                            break;
                        }
                        // At or left of the dew line the quality decides: within 0 to 1 the state
                        // is two-phase, otherwise it is compressed liquid. Right of the dew line
                        // the vapour lambda takes over.
                        if (sd >= s) {
                            double x = (s - sb) / (sd - sb);
                            if (x >= 0 && x <= 1) {
                                if (!mixture) {
                                    // This volume is not part of the record; it is the start value
                                    // for the step at which the line leaves the dome.
                                    v = vb + x * (vd - vb);
                                    const double hd = r.HDewP(p, tg, vd);
                                    const double hb = r.HBubP(p, tg, -1);
                                    const double tk = r.TDewP(p, tg);
                                    if (!Defined(hd) || !Defined(hb) || !Defined(tk)) {
                                        break;
                                    }
                                    store(k, p, hb + x * (hd - hb), tk);
                                } else {
                                    double tk = NotDefValue;
                                    // A mixture changes its temperature while it evaporates at
                                    // constant pressure, so temperature and quality are solved
                                    // together. The linear x above served only to choose the
                                    // branch and is overwritten here.
                                    r.TXPS(p, s, tk, x, T[k - 1]);
                                    if (!Defined(tk) || !Defined(x)) {
                                        break;
                                    }
                                    if (x < 0 || x > 1) {
                                        repeat(k);
                                    } else {
                                        const double hk = r.HPX(p, x, rec.h[k - 1]);
                                        if (!Defined(hk)) {
                                            break;
                                        }
                                        // A point left of the window is replaced by the previous
                                        // one, but the line goes on and may come back into the
                                        // window.
                                        if (hk < hmin) {
                                            repeat(k);
                                        } else {
                                            store(k, p, hk, tk);
                                        }
                                    }
                                    v = vb + x * (vd - vb);
                                }
                            } else if (!SupportLiq) {
                                // Left of the bubble line without a liquid
                                // equation: the line ends there.
                                repeat(k);
                                break;
                            } else if (!liquid(k, p)) {
                                break;
                            }
                        } else if (!vapour(k, p, tg)) {
                            break;
                        }
                    } else if (Defined(sck) && s <= sck) {
                        if (!SupportLiq) {
                            repeat(k);
                            break;
                        }
                        if (!liquid(k, p)) {
                            break;
                        }
                    } else if (!vapour(k, p, T[k - 1])) {
                        break;
                    }
                }
            }
        } catch (const std::exception&) {
            // The line ends at its last valid point.
        }
        if (last < 0) {
            continue;
        }
        rec.N = last;
        rec.I = s;
        rec.p_lbl = rec.p[0];
        rec.h_lbl = rec.h[0];
        rec.Type_lbl = TLabelTypesSet::Of(LblBottom);
        SisoList.push_back(rec);
    }

    // From the critical isotherm, for a fluid without compressed liquid.
    if (SupportLiq || !(pmax > pc) || !Defined(sck) || !Defined(vc)) {
        return;
    }
    const double top = std::floor(sck / step);
    if (!IntegralInRange(top)) {
        return;
    }
    for (std::int32_t i = 0; i < MaxLinesPerFamily; ++i) {
        const double s = (top - i) * step;
        if (i > 0 && top - i < first) {
            break;
        }
        const double v0 = r.VTS(tc, s, Vapour, vc);
        if (!Defined(v0) || v0 < 0) {
            break;
        }
        const double p0 = r.PTV(tc, v0, Vapour);
        // Along the critical isotherm the pressure rises as the entropy falls. Once a line would
        // start above pmax, the following ones would too, so the family ends instead of skipping
        // one line.
        if (!Defined(p0) || p0 <= 0 || p0 > pmax) {
            break;
        }
        TRecord rec;
        std::int32_t last = -1;
        try {
            // The same spacing as for the isochors above pc: the steps match the density of a
            // full-height line and the last one lands on pmax.
            const double steps = std::max(1.0, std::ceil(200 * (Lg(pmax) - Lg(p0)) / (Lg(pmax) - Lg(pmin))));
            const double dlg = (Lg(pmax) - Lg(p0)) / steps;
            const double h0 = r.HTV(tc, v0, Vapour);
            if (Defined(h0)) {
                rec.p[0] = p0;
                rec.h[0] = h0;
                last = 0;
                double t = tc, v = v0;
                for (std::int32_t k = 1; k <= 200; ++k) {
                    const double p = Pow10(Lg(p0) + k * dlg);
                    // t and v are both the start values and the results, so each step continues
                    // from the state of the one before.
                    r.TVSP(s, p, t, v, Vapour, t, v);
                    const double h = r.HTV(t, v, Vapour);
                    if (!Defined(t) || !Defined(v) || !Defined(h)) {
                        break;
                    }
                    rec.p[k] = p;
                    rec.h[k] = h;
                    last = k;
                    if (SameValue(p, pmax)) {
                        break;
                    }
                }
            }
        } catch (const std::exception&) {
            // The line ends at its last valid point.
        }
        if (last < 0) {
            continue;
        }
        rec.N = last;
        rec.I = s;
        // A label belongs at the bottom edge only, so a line that starts higher up, inside the
        // window, is stored without one.
        if (SameValue(p0, pmin)) {
            rec.Type_lbl = TLabelTypesSet::Of(LblBottom);
            rec.p_lbl = rec.p[0];
            rec.h_lbl = rec.h[0];
        }
        SisoList.push_back(rec);
    }
}
