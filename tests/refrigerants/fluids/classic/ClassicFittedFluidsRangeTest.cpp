// The fitted classic fluids up to their critical point: the saturation lines the base's iterations
// rely on, and the latent heat that is not given where the fitted constants miss it.
#include "CRefrigR11.h"
#include "CRefrigR114.h"
#include "CRefrigR1150.h"
#include "CRefrigR12.h"
#include "CRefrigR1270.h"
#include "CRefrigR13.h"
#include "CRefrigR14.h"
#include "CRefrigR23.h"
#include "CRefrigR50.h"
#include "CRefrigR500.h"
#include "CRefrigR600a.h"
#include "CRefrigR728.h"
#include "CRefrigR732.h"
#include "CRefrigR740.h"
#include "CRefrigRC318.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

template <class T>
std::unique_ptr<TRefrigerant> MakeRanged()
{
    return std::make_unique<T>();
}

// The temperatures from the fluid's lowest one to its critical one: every 0.5 K, then closer and
// closer to TCK (the last about 2e-6 K below it).
std::vector<double> TemperaturesUpToCritical(const TRefrigerant& F)
{
    std::vector<double> Ts;
    for (double T = F.TMIN(); T < F.TCK() - 2.0; T += 0.5)
        Ts.push_back(T);
    for (int k = 0; k <= 20; ++k)
        Ts.push_back(F.TCK() - 2.0 / (1 << k));
    return Ts;
}

}  // namespace

TEST(ClassicFittedFluidsRange, SaturationRisesUpToTheCriticalPoint)
{
    const std::vector<std::unique_ptr<TRefrigerant> (*)()> Makers = {
        &MakeRanged<TRefrigR11>,   &MakeRanged<TRefrigR12>,   &MakeRanged<TRefrigR13>,  &MakeRanged<TRefrigR14>,
        &MakeRanged<TRefrigR23>,   &MakeRanged<TRefrigR114>,  &MakeRanged<TRefrigR500>, &MakeRanged<TRefrigRC318>,
        &MakeRanged<TRefrigR728>,  &MakeRanged<TRefrigR732>,  &MakeRanged<TRefrigR740>, &MakeRanged<TRefrigR1270>,
        &MakeRanged<TRefrigR1150>, &MakeRanged<TRefrigR50>,  &MakeRanged<TRefrigR600a>,
    };
    for (const auto Make : Makers) {
        const auto F = Make();
        SCOPED_TRACE(F->RNumber());
        double PPrev = 0.0, PBPrev = 0.0, VPrev = 0.0;
        for (const double T : TemperaturesUpToCritical(*F)) {
            const double P = F->PDewT(T), PB = F->PBubT(T), V = F->VBubT(T);
            // Within a millionth of TCK the families hold the critical pressure and volume.
            const bool Last = T > F->TCK() * (1.0 - 1e-6);
            EXPECT_TRUE(Last ? P >= PPrev : P > PPrev) << "dew pressure at " << T << ": " << P << " after " << PPrev;
            EXPECT_TRUE(Last ? PB >= PBPrev : PB > PBPrev) << "bubble pressure at " << T;
            if (V == NotDefValue) {
                // R11: the liquid-density series ends at its own critical temperature, 0.01 K
                // below TCK.
                EXPECT_GT(T, F->TCK() - 0.02) << "liquid volume at " << T;
            } else {
                // The liquid is never less dense than at the critical point.
                const bool AtCritical = std::fabs(V / F->VCK() - 1.0) < 1e-12;
                EXPECT_TRUE(Last || AtCritical ? V >= VPrev : V > VPrev)
                    << "liquid volume at " << T << ": " << V << " after " << VPrev;
                EXPECT_LE(V, F->VCK() * (1.0 + 1e-12)) << "liquid volume at " << T;
                VPrev = V;
            }
            PPrev = P;
            PBPrev = PB;
        }
    }
}

TEST(ClassicFittedFluidsRange, LatentHeatNotGivenNearTheCriticalPoint)
{
    // Propene above 359.5 K and methane above 187.0 K: the latent heat would be more than 1 % off
    // the tables there; it answers NotDefValue, and so do the saturated-liquid enthalpy and entropy
    // built on it. The dew line and the saturated vapour stay.
    struct TCase {
        std::unique_ptr<TRefrigerant> (*Make)();
        double TLastGiven;
    };
    const TCase Cases[] = {{&MakeRanged<TRefrigR1270>, 359.5}, {&MakeRanged<TRefrigR50>, 187.0}};
    for (const auto& C : Cases) {
        const auto F = C.Make();
        SCOPED_TRACE(F->RNumber());
        const double T = C.TLastGiven;
        EXPECT_GT(F->RT(T), 0.0);
        EXPECT_GT(F->HBubT(T, -1.0), -1e6);
        for (const double TAbove : {T + 0.01, 0.5 * (T + F->TCK()), F->TCK() - 0.01}) {
            EXPECT_EQ(F->RT(TAbove), NotDefValue) << TAbove;
            EXPECT_EQ(F->HBubT(TAbove, -1.0), NotDefValue) << TAbove;
            EXPECT_EQ(F->SBubT(TAbove, -1.0), NotDefValue) << TAbove;
            EXPECT_GT(F->PDewT(TAbove), F->PDewT(T)) << TAbove;
            EXPECT_NE(F->HDewT(TAbove, -1.0), NotDefValue) << TAbove;
        }
    }
}
