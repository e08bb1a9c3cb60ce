// The state derivatives a fluid gives from its own equation, for the Newton
// steps of the vapour inversions: they match the difference quotients of
// PTV, HTV and STV, and the values are those of PTV, HTV and STV.
#include "AnsweringFluids.h"
#include "CRefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(StateDerivatives, MatchTheDifferenceQuotientsOfTheEquation)
{
    int Checked = 0;
    for (const int N : AnsweringFluids()) {
        TRefrigerantWrapper W;
        W.SetInternalNumber(N);
        TRefrigerant& F = *W.Refrigerant;
        const double Tc = F.TCK(), Pc = F.PCK();
        for (const double Tr : {0.7, 0.9, 1.05, 1.4})
            for (const double Pr : {0.05, 0.3, 0.8}) {
                const double T = Tr * Tc, P = Pr * Pc;
                if (Tr < 1.0 && P >= F.PDewT(T))
                    continue;  // the vapour only
                const double V = F.VTP(T, P, 1, -1);
                if (IsNotDefValue(V))
                    continue;
                for (const bool Entropy : {false, true}) {
                    double p, pT, pV, y, yT, yV;
                    if (!F.StateDerivativesTV(T, V, Entropy, p, pT, pV, y, yT, yV))
                        continue;
                    SCOPED_TRACE(F.RNumber() + (Entropy ? " entropy" : " enthalpy") + " at " + std::to_string(T) +
                                 " K, " + std::to_string(V) + " m3/kg");
                    ++Checked;
                    auto Y = [&](double t, double v) { return Entropy ? F.STV(t, v, 1) : F.HTV(t, v, 1); };
                    EXPECT_EQ(p, F.PTV(T, V, 1));
                    EXPECT_EQ(y, Y(T, V));
                    const double dT = 0.01, dV = 1e-5 * V;
                    const double pTd = (F.PTV(T + dT, V, 1) - F.PTV(T - dT, V, 1)) / (2.0 * dT);
                    const double pVd = (F.PTV(T, V + dV, 1) - F.PTV(T, V - dV, 1)) / (2.0 * dV);
                    const double yTd = (Y(T + dT, V) - Y(T - dT, V)) / (2.0 * dT);
                    const double yVd = (Y(T, V + dV) - Y(T, V - dV)) / (2.0 * dV);
                    // the pressure's exactly; the enthalpy's and the entropy's
                    // through the identities of a consistent equation, which
                    // ammonia's energy and entropy meet to 5e-5
                    EXPECT_NEAR(pT, pTd, 1e-5 * std::fabs(pTd));
                    EXPECT_NEAR(pV, pVd, 1e-5 * std::fabs(pVd));
                    EXPECT_NEAR(yT, yTd, 1e-4 * std::fabs(yTd));
                    EXPECT_NEAR(yV, yVd, 1e-4 * std::fabs(yVd) + 1e-9 * std::fabs(y) / V);
                }
            }
    }
    // carbon dioxide, ethylene, propylene, helium and ammonia give them
    EXPECT_GE(Checked, 50);
}

}  // namespace
