// Every built-in fluid that says it supports the liquid gives, through its
// liquid branch (HTP and VTP with the liquid flag), the saturated liquid at
// the bubble line, and a liquid that grows warmer, lighter and richer in
// enthalpy along an isobar below its bubble point.
#include "CRefrigWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double Kelvin = 273.15;
constexpr std::uint8_t Liquid = 0;
// How close the liquid branch meets the saturated liquid.
constexpr double EnthalpyTolerance = 500.0;  // J/kg
constexpr double VolumeShare = 0.005;
// Water's saturated-liquid enthalpy fit lies 0.8 kJ/kg below the reference
// at 20 C, where its liquid branch is within 0.2 kJ/kg of it.
constexpr double WaterEnthalpyTolerance = 700.0;  // J/kg

// The temperatures a fluid is checked at: 0, 20 and 40 C where they lie
// well below its critical temperature, else fixed shares of it; each above
// the fluid's lowest temperature and where it gives its saturated liquid
// (ethane's latent heat, and so its saturated liquid, ends at 277.4 K).
std::vector<double> CheckTemperatures(TRefrigerantWrapper& W)
{
    const double TCK = W.TCK();
    std::vector<double> candidates;
    for (const double c : {0.0, 20.0, 40.0})
        if (c + Kelvin < TCK - 10.0)
            candidates.push_back(c + Kelvin);
    if (candidates.empty())
        for (const double share : {0.8, 0.85, 0.9})
            candidates.push_back(share * TCK);
    std::vector<double> t;
    for (const double T : candidates)
        if (T > W.TMin() + 1.0 && W.HBubT(T, -1.0) > NotDefValue / 2.0)
            t.push_back(T);
    return t;
}

}  // namespace

TEST(LiquidBranch, MeetsTheBubbleLineOfEveryFluidThatSupportsTheLiquid)
{
    int checked = 0;
    for (int n = 1; n <= RefrigWrapperBuiltInCount; ++n) {
        TRefrigerantWrapper w;
        w.SetInternalNumber(n);
        if (!w.SupportLiq())
            continue;
        const std::string name = w.RNumber();
        SCOPED_TRACE(name);
        const std::vector<double> temperatures = CheckTemperatures(w);
        if (temperatures.empty()) {
            // Hydrogen answers its equation of state alone: no saturated
            // liquid, so no bubble line to meet.
            EXPECT_EQ(name, "R702");
            continue;
        }
        const double hTolerance = name == "R718" ? WaterEnthalpyTolerance : EnthalpyTolerance;
        for (const double T : temperatures) {
            SCOPED_TRACE(T);
            const double p = w.PBubT(T);
            ASSERT_GT(p, 0.0);
            const double hBubble = w.HBubT(T, -1.0);
            const double vBubble = w.VBubT(T, -1.0);
            EXPECT_NEAR(w.HTP(T, p, Liquid, -1.0), hBubble, hTolerance);
            EXPECT_NEAR(w.VTP(T, p, Liquid, -1.0), vBubble, VolumeShare * vBubble);
        }
        // Along the isobar of the warmest temperature, from a tenth below it
        // up to its bubble point.
        const double top = temperatures.back();
        const double pTop = w.PBubT(top);
        double hPrevious = 0.0, vPrevious = 0.0;
        for (int k = 0; k <= 20; ++k) {
            const double T = std::max(top * (0.9 + 0.005 * k), w.TMin() + 0.5);
            const double h = w.HTP(T, pTop, Liquid, -1.0);
            const double v = w.VTP(T, pTop, Liquid, -1.0);
            if (k > 0) {
                EXPECT_GT(h, hPrevious) << T;
                EXPECT_GT(v, vPrevious) << T;
            }
            hPrevious = h;
            vPrevious = v;
        }
        ++checked;
    }
    // The equation-of-state families that hold in the liquid.
    EXPECT_GT(checked, 5);
}
