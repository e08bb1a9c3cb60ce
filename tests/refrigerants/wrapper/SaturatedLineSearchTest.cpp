// The saturation temperature of a saturated-liquid enthalpy, entropy or
// volume (TBubH, TBubS, TBubV) against the plain bisection these searches
// used before: for every registered fluid over its liquid line, the same
// temperature within the searches' own tolerance, and an answer wherever
// the bisection had one. Where a line is not defined over part of
// [TMIN, TCK] (R21 and R170 at both ends, R11, R123, R1270 and RC318 in the
// last kelvins below TCK, where their latent heat is not given) the
// bisection could end on a middle it could not evaluate although the target
// lies on the line: the search answers such targets now, and they are
// listed.
#include "AnsweringFluids.h"
#include "CRefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace {

// The former search: bisection of [TMIN, TCK] until the line is within
// Tolerance of Target (the iteration that passes MaxIter fails).
double ReferenceBisection(const std::function<double(double)>& Line, double Target, double Tolerance, double Lo,
                          double Hi, int MaxIter)
{
    int i = 0;
    for (;;) {
        const double Mid = (Lo + Hi) / 2.0;
        const double Value = Line(Mid);
        if (IsNotDefValue(Value))
            return NotDefValue;
        if (Value > Target)
            Hi = Mid;
        else
            Lo = Mid;
        ++i;
        if (i > MaxIter)
            return NotDefValue;
        if (std::fabs(Value - Target) < Tolerance)
            return Mid;
    }
}

// f(), with a failure (the fluid raises) as NotDefValue.
double Answer(const std::function<double()>& f)
{
    try {
        const double X = f();
        return std::isfinite(X) ? X : NotDefValue;
    } catch (const std::exception&) {
        return NotDefValue;
    }
}

struct TLineSearch {
    const char* Name;
    std::function<double(TRefrigerant&, double)> Line;                   // the saturated-liquid line at T
    std::function<double(double)> Tolerance;                            // of the target value
    std::function<double(TRefrigerant&, double)> Search;                // the search of a target value
};

const TLineSearch Searches[] = {
    {"TBubH", [](TRefrigerant& F, double T) { return F.HBubT(T, -1); },
     [](double H) { return H < 0.1 ? 1e-5 : std::fabs(H) / 10000.0; },
     [](TRefrigerant& F, double H) { return F.TBubH(H, -1); }},
    {"TBubS", [](TRefrigerant& F, double T) { return F.SBubT(T, -1); },
     [](double S) { return S < 0.01 ? 1e-6 : std::fabs(S) / 10000.0; },
     [](TRefrigerant& F, double S) { return F.TBubS(S, -1); }},
    {"TBubV", [](TRefrigerant& F, double T) { return F.VBubT(T); }, [](double V) { return std::fabs(V) / 100000.0; },
     [](TRefrigerant& F, double V) { return F.TBubV(V, -1); }},
};

TEST(SaturatedLineSearch, FindsTheBisectionsTemperatures)
{
    int Compared = 0;
    std::vector<std::string> Mended;
    for (const int N : AnsweringFluids()) {
        TRefrigerantWrapper W;
        W.SetInternalNumber(N);
        TRefrigerant& F = *W.Refrigerant;
        const double Lo = F.TMIN(), Hi = F.TCK();
        for (const TLineSearch& L : Searches) {
            // Targets from the line itself across its range, and beyond
            // both of its ends.
            std::vector<double> Targets, From;  // the target values, and the temperature each came from
            for (const double x : {0.02, 0.2, 0.5, 0.8, 0.97}) {
                const double Y = Answer([&] { return L.Line(F, Lo + x * (Hi - Lo)); });
                if (!IsNotDefValue(Y)) {
                    Targets.push_back(Y);
                    From.push_back(Lo + x * (Hi - Lo));
                }
            }
            if (Targets.size() >= 2) {
                const double First = Targets.front(), Last = Targets.back(), Span = Last - First;
                Targets.push_back(First - Span);
                Targets.push_back(Last + Span);
            }
            for (std::size_t k = 0; k < Targets.size(); ++k) {
                const double Y = Targets[k];
                SCOPED_TRACE(F.RNumber() + " " + L.Name + " of " + std::to_string(Y));
                const double Tol = L.Tolerance(Y);
                const double Ref = Answer([&] {
                    return ReferenceBisection([&](double T) { return L.Line(F, T); }, Y, Tol, Lo, Hi, F.MaxIter());
                });
                const double T = Answer([&] { return L.Search(F, Y); });
                ++Compared;
                if (IsNotDefValue(T)) {
                    EXPECT_TRUE(IsNotDefValue(Ref)) << "no answer where the bisection had " << Ref;
                    continue;
                }
                // the answer meets the stopping rule: it lies on the line
                const double AtT = L.Line(F, T);
                EXPECT_LT(std::fabs(AtT - Y), Tol) << "at " << T;
                // refined by a last secant step, the answer is the
                // temperature the target came from, far within the band
                // (where the bisection found that one: a line that is not
                // monotonic near TMIN has the value twice)
                if (k < From.size() && !IsNotDefValue(Ref) && std::fabs(Ref - From[k]) < 0.05) {
                    EXPECT_NEAR(T, From[k], 2e-3);
                }
                if (IsNotDefValue(Ref)) {
                    Mended.push_back(F.RNumber() + " " + L.Name);
                    continue;
                }
                // both meet the rule: they differ by at most twice the
                // tolerance over the line's slope
                const double Slope = std::fabs(L.Line(F, T - 0.05) - AtT) / 0.05;
                EXPECT_LE(std::fabs(T - Ref), 2.0 * Tol / Slope + 1e-3) << "slope " << Slope;
            }
        }
    }
    EXPECT_GT(Compared, 1000);
    std::string List;
    for (const std::string& M : Mended)
        List += M + "; ";
    // the targets that only the bisection could not answer
    EXPECT_EQ(List, "R11 TBubH; R11 TBubS; R21 TBubH; R21 TBubS; R21 TBubV; RC318 TBubH; RC318 TBubS; R123 TBubH; "
                    "R123 TBubS; R1270 TBubH; R1270 TBubS; R170 TBubH; R170 TBubS; ");
}

}  // namespace
