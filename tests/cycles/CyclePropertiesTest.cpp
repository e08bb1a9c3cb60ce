/*
 * Checks that CycleFluidTVHP, which gives temperature and volume from enthalpy and pressure,
 * returns exactly what the wrapped fluid's own TVHP returns. The comparison is repeated for the
 * same two states and made once more after the fluid's enthalpy reference has moved. The last test
 * asks for states without an answer and expects an EMathError each time.
 */
#include "CRefrigWrapper.h"
#include "Zav.CycleCalc.Properties.h"

#include <gtest/gtest.h>

namespace {

// The fluid's own answer, asked directly.
void Direct(TRefrigerantWrapper& R, double H, double P, std::uint8_t Branch, double& T, double& V)
{
    R.Refrigerant->TVHP(H, P, T, V, Branch, -1.0, -1.0);
}

TEST(CycleProperties, AStateAskedAgainIsTheFluidsOwnAnswerAndFollowsTheFluidsState)
{
    TRefrigerantWrapper r;
    r.SetRNumber("R744");
    const double pi = r.PDewT(268.15);
    const double hLiq = r.HBubP(pi, -1.0, -1.0);
    const double pe = r.PDewT(263.15);
    const double hGas = r.HTP(273.15, pe, 1, -1.0);
    // Rounds two and three repeat states already asked for, with liquid and vapour alternating, so
    // an answer remembered for the wrong state would differ from the direct call.
    for (int round = 0; round < 3; ++round) {
        double T = 0.0, V = 0.0, Te = 0.0, Ve = 0.0;
        CycleFluidTVHP(r, hLiq, pi, T, V, CycleLiquid);
        Direct(r, hLiq, pi, CycleLiquid, Te, Ve);
        EXPECT_EQ(T, Te) << round;
        EXPECT_EQ(V, Ve) << round;
        EXPECT_NEAR(T, 268.15, 0.05);
        CycleFluidTVHP(r, hGas, pe, T, V, CycleVapour);
        Direct(r, hGas, pe, CycleVapour, Te, Ve);
        EXPECT_EQ(T, Te) << round;
        EXPECT_EQ(V, Ve) << round;
        EXPECT_NEAR(T, 273.15, 1e-3);
    }
    // Enthalpies counted from another reference: the same enthalpy is
    // another state now.
    double before = 0.0, v = 0.0;
    CycleFluidTVHP(r, hGas, pe, before, v, CycleVapour);
    r.Refrigerant->SetH0(5000.0);
    double after = 0.0;
    CycleFluidTVHP(r, hGas, pe, after, v, CycleVapour);
    double expected = 0.0, ve = 0.0;
    Direct(r, hGas, pe, CycleVapour, expected, ve);
    EXPECT_EQ(after, expected);
    // Without this drop the equality above would also hold if SetH0 had changed nothing.
    EXPECT_LT(after, before - 1.0);
}

TEST(CycleProperties, AStateTheFluidCannotGiveFailsEveryTime)
{
    TRefrigerantWrapper r;
    r.SetRNumber("R134a");
    for (int round = 0; round < 2; ++round) {
        double T = 0.0, V = 0.0;
        EXPECT_THROW(CycleFluidTVHP(r, NotDefValue, 3e5, T, V, CycleVapour), EMathError) << round;
    }
    TRefrigerantWrapper none;
    double T = 0.0, V = 0.0;
    EXPECT_THROW(CycleFluidTVHP(none, 4e5, 3e5, T, V, CycleVapour), EMathError);
}

}  // namespace
