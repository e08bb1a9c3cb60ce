// Enthalpy and entropy reference states.
#include "TestFluids.h"

#include <gtest/gtest.h>

using namespace reftest;

TEST(ReferenceState, IirAshraeAndDefault)
{
    TTestIdealFluid f;
    const double h0 = f.HBubT(273.15, -1), s0 = f.SBubT(273.15, -1);
    const double h40 = f.HBubT(233.15, -1), s40 = f.SBubT(233.15, -1);
    const double hv = f.HTP(320.0, 1e5, 1, -1);

    f.SetHSReferenceInfo({hsIIR, 0, 0, 0, 0});
    EXPECT_NEAR(f.HBubT(273.15, -1), 200000.0, 1e-6);
    EXPECT_NEAR(f.SBubT(273.15, -1), 1000.0, 1e-9);
    EXPECT_NEAR(f.H0(), 200000.0 - h0, 1e-9);
    // The offset applies to every derived property.
    EXPECT_NEAR(f.HTP(320.0, 1e5, 1, -1), hv + f.H0(), 1e-6);

    f.SetHSReferenceInfo({hsASHRAE, 0, 0, 0, 0});
    EXPECT_NEAR(f.HBubT(233.15, -1), 0.0, 1e-6);
    EXPECT_NEAR(f.SBubT(233.15, -1), 0.0, 1e-9);

    // Applying a reference state starts from the unshifted values, and
    // hsDefault and hsNBP restore them.
    for (THSReference r : {hsDefault, hsNBP}) {
        f.SetHSReferenceInfo({hsIIR, 0, 0, 0, 0});
        f.SetHSReferenceInfo({r, 5, 6, 7, 8});
        EXPECT_EQ(f.H0(), 0.0);
        EXPECT_EQ(f.S0(), 0.0);
        EXPECT_NEAR(f.HBubT(233.15, -1), h40, 1e-6);
        EXPECT_NEAR(f.SBubT(233.15, -1), s40, 1e-9);
        EXPECT_NEAR(f.SBubT(273.15, -1), s0, 1e-9);
        EXPECT_EQ(f.HSReferenceInfo(), (THSReferenceInfo{r, 5, 6, 7, 8}));
    }
}

TEST(ReferenceState, SaturatedLiquidAndStatePoint)
{
    TTestIdealFluid f;
    f.SetHSReferenceInfo({hsSatLiq, 50000.0, 250.0, 250.0, 0});
    EXPECT_NEAR(f.HBubT(250.0, -1), 50000.0, 1e-6);
    EXPECT_NEAR(f.SBubT(250.0, -1), 250.0, 1e-9);

    f.SetHSReferenceInfo({hsTP, 400000.0, 1800.0, 300.0, 200000.0});
    EXPECT_NEAR(f.HTP(300.0, 200000.0, 1, -1), 400000.0, 1e-6);
    EXPECT_NEAR(f.STP(300.0, 200000.0, 1, -1), 1800.0, 1e-9);

    // A reference temperature at or above TCK leaves the offsets 0 but keeps
    // the record.
    const THSReferenceInfo atCritical{hsSatLiq, 1.0, 2.0, 374.0, 0};
    f.SetHSReferenceInfo(atCritical);
    EXPECT_EQ(f.H0(), 0.0);
    EXPECT_EQ(f.S0(), 0.0);
    EXPECT_EQ(f.HSReferenceInfo(), atCritical);
}

TEST(ReferenceState, AshraeNeedsCriticalTemperatureAboveMinus40)
{
    TTestColdFluid f;
    f.SetHSReferenceInfo({hsASHRAE, 0, 0, 0, 0});
    EXPECT_EQ(f.H0(), 0.0);
    EXPECT_EQ(f.S0(), 0.0);
    EXPECT_EQ(f.HSReferenceInfo().HSReference, hsASHRAE);
    f.SetHSReferenceInfo({hsIIR, 0, 0, 0, 0});
    EXPECT_NE(f.H0(), 0.0);
}

TEST(ReferenceState, FailedEvaluationGivesZeroOffset)
{
    // The entropy evaluation raises: the enthalpy offset is kept, the
    // entropy offset stays 0, and nothing is passed on.
    TTestFaultyFluid f;
    f.ThrowInSTV = true;
    EXPECT_NO_THROW(f.SetHSReferenceInfo({hsIIR, 0, 0, 0, 0}));
    EXPECT_NE(f.H0(), 0.0);
    f.ThrowInSTV = false;
    EXPECT_EQ(f.S0(), 0.0);
    EXPECT_NEAR(f.HBubT(273.15, -1), 200000.0, 1e-6);

    // The enthalpy evaluation raises: both stay 0.
    f.ThrowInHTV = true;
    EXPECT_NO_THROW(f.SetHSReferenceInfo({hsTP, 1, 1, 300, 1e5}));
    EXPECT_EQ(f.H0(), 0.0);
    EXPECT_EQ(f.S0(), 0.0);
    f.ThrowInHTV = false;

    // A not-defined saturation curve at the reference temperature.
    f.PDewNotDefAbove = 260.0;
    f.SetHSReferenceInfo({hsIIR, 0, 0, 0, 0});
    EXPECT_EQ(f.H0(), 0.0);
    EXPECT_EQ(f.S0(), 0.0);

    // A zeotropic blend on classic equations has no saturated-liquid values.
    TTestZeotropicFluid z;
    z.SetHSReferenceInfo({hsIIR, 0, 0, 0, 0});
    EXPECT_EQ(z.H0(), 0.0);
    EXPECT_EQ(z.S0(), 0.0);
    EXPECT_EQ(z.HSReferenceInfo().HSReference, hsIIR);
}
