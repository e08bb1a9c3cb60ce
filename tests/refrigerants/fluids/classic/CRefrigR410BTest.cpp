/*
 * Compares R410B with stored figures in two stages. The class entry and a fluid created from it
 * must repeat the identity data and selected fit coefficients, then a directly constructed fluid
 * is examined at 273.15 K for glide, latent heat, liquid density and the properties it answers
 * with NotDefValue. Switching to the IIR reference state alters the object, so that step comes
 * last.
 */
#include "CRefrigR410B.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RefrigR410B, IdentityAndConstants)
{
    const TRefrigerantClass& cls = RefrigerantClassOf<TRefrigR410B>();
    EXPECT_EQ(cls.RNumber(), "R410B");
    EXPECT_EQ(cls.Category().Bits(), 102);
    const auto fluid = cls.Create();
    EXPECT_EQ(fluid->FullName(), "R410B, R32/125 (45/55), R410B");
    EXPECT_EQ(fluid->InternalNumber(), 22);
    EXPECT_DOUBLE_EQ(fluid->TCK(), 344.18);
    EXPECT_DOUBLE_EQ(fluid->TMIN(), 173.15);
    EXPECT_DOUBLE_EQ(fluid->PCK(), 4779500.0);
    EXPECT_DOUBLE_EQ(fluid->PMax(), 4000000.0);
    EXPECT_DOUBLE_EQ(fluid->VCK(), 0.002018204);
    EXPECT_DOUBLE_EQ(fluid->RMOL(), 75.57);
    EXPECT_DOUBLE_EQ(fluid->HRef(), 288.4621);
    EXPECT_DOUBLE_EQ(fluid->SRef(), 0.8235);
    EXPECT_DOUBLE_EQ(fluid->GWP100(), 2404);
    EXPECT_DOUBLE_EQ(fluid->GWP20(), 4918);
    EXPECT_DOUBLE_EQ(fluid->AtmLifetimeYears(), 0.0);
    EXPECT_EQ(fluid->RefTer(), "DuPont SUVA 9100");
    // With position 0, rfind can match only at the start of the text, so a result of 0 proves the
    // prefix and npos fails the check.
    EXPECT_EQ(fluid->RefGwp().rfind("Mass-weighted. The Earth", 0), 0u);
    EXPECT_DOUBLE_EQ(fluid->InitDiagramValsTs().TInitMin, -20);

    using F = TRefrigR410B;
    EXPECT_DOUBLE_EQ(F::PBub[5], -1.497563);
    EXPECT_DOUBLE_EQ(F::PDew[5], -9.652);
    EXPECT_DOUBLE_EQ(F::HLiq[5], 1330.0);
    EXPECT_DOUBLE_EQ(F::RIdeal[0], 0.110023);
    EXPECT_DOUBLE_EQ(F::EosRbk[0], 0.110022);
}

TEST(RefrigR410B, GlideLatentHeatAndLiquid)
{
    TRefrigR410B r;
    const double T = 273.15;
    EXPECT_NEAR(r.PBubT(T), 794e3, 1000.0);
    // The ratio above 1 is the glide: with a bubble pressure near 794 kPa, the dew pressure is
    // about 794 / 1.004 = 791 kPa.
    EXPECT_NEAR(r.PBubT(T) / r.PDewT(T), 1.004, 0.001);
    EXPECT_NEAR(r.HBubT(T, -1), 200000.0 + r.H0(), 10.0);
    // Latent heat: saturated vapour at T, saturated liquid at the same pressure.
    const double Pd = r.PDewT(T);
    EXPECT_NEAR(r.RT(T), r.HTP(T, Pd, 1, -1) - r.HBubT(r.TBubP(Pd, -1), -1), 1e-6);
    EXPECT_GT(r.RT(T), 200e3);
    EXPECT_LT(r.RT(T), 230e3);
    EXPECT_LT(r.TBubP(Pd, -1), T);  // the bubble point lies below the dew point
    EXPECT_NEAR(1.0 / r.VBubT(T), 1190.0, 15.0);
    // Zeotropic: the saturated-liquid entropy stays not defined.
    EXPECT_EQ(r.SBubT(T, -1), NotDefValue);
    for (double v : {r.DPDewDT(T), r.MuBubT(T), r.CondBubT(T), r.MuGasTP(T, 1e5), r.CondGasTP(T, 1e5)})
        EXPECT_EQ(v, NotDefValue);
    // The reference state moves the liquid enthalpy too.
    THSReferenceInfo iir;
    // Before this switch the liquid enthalpy carried the offset H0(), afterwards it must be 200000
    // J/kg itself.
    iir.HSReference = hsIIR;
    r.SetHSReferenceInfo(iir);
    EXPECT_NEAR(r.HBubT(T, -1), 200000.0, 1e-6);
}

}  // namespace
