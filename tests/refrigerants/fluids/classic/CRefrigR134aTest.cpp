/*
 * Checks the R134a fluid against fixed constants, reference points and its own formulas. The class
 * object creates the fluid for the identity checks, while the property tests build it directly.
 * Slopes are compared with differences of the pressure curve, and enthalpy and entropy are read
 * after the IIR reference has been set. The transport test follows the vapour values from the 1
 * bar line to the saturation line, including the places where interpolation between them is not
 * possible.
 */
#include "CRefrigR134a.h"

#include "TestSupport.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

TEST(RefrigR134a, IdentityAndConstants)
{
    const TRefrigerantClass& cls = RefrigerantClassOf<TRefrigR134a>();
    EXPECT_EQ(cls.RNumber(), "R134a");
    EXPECT_EQ(cls.Category().Bits(), 3);
    const auto fluid = cls.Create();
    EXPECT_EQ(fluid->FullName(), "R134a, CH2FCF3, 1,1,1,2-tetrafluoroethane");
    EXPECT_EQ(fluid->InternalNumber(), 4);
    EXPECT_DOUBLE_EQ(fluid->TCK(), 374.25);
    EXPECT_DOUBLE_EQ(fluid->TMIN(), 169.85);
    EXPECT_DOUBLE_EQ(fluid->PCK(), 4067000.0);
    EXPECT_DOUBLE_EQ(fluid->PMax(), 7500000.0);
    EXPECT_DOUBLE_EQ(fluid->VCK(), 0.0019523);
    EXPECT_DOUBLE_EQ(fluid->RMOL(), 102.03);
    EXPECT_DOUBLE_EQ(fluid->HRef(), 209.0882461);
    EXPECT_DOUBLE_EQ(fluid->SRef(), 1.0944129);
    EXPECT_DOUBLE_EQ(fluid->GWP100(), 1530);
    EXPECT_DOUBLE_EQ(fluid->GWP20(), 4140);
    EXPECT_DOUBLE_EQ(fluid->AtmLifetimeYears(), 14);
    EXPECT_EQ(fluid->ChemicalType().Bits(), 16);
    EXPECT_EQ(fluid->SafetyLevel(), TRefSafety::A1);
    EXPECT_EQ(fluid->RefFys(), "Physical Property Data KLEA 134a SI Units, ICI November 1996");
    // rfind with start 0 can match at the beginning only, so this checks how the long reference
    // text starts.
    EXPECT_EQ(fluid->RefGwp().rfind("The Earth\u2019s Energy Budget", 0), 0u);
    EXPECT_DOUBLE_EQ(fluid->InitDiagramVals().PInitMax, 50);
    EXPECT_DOUBLE_EQ(fluid->InitDiagramValsTs().TInitMax, 140);
    EXPECT_DOUBLE_EQ(fluid->InitDiagramValsHs().PInitMax, 45);
    EXPECT_TRUE(fluid->InitDiagramValsHs().InitFocusSupHeat);

    using F = TRefrigR134a;
    EXPECT_EQ(std::size(F::EosA) + std::size(F::EosB) + std::size(F::EosC), 12u);
    EXPECT_DOUBLE_EQ(F::EosA[3], -6.953904e-12);
    EXPECT_DOUBLE_EQ(F::EosC[3], -2.051369e-09);
    EXPECT_DOUBLE_EQ(F::Cp0[4], 15.8217);
    // These tables hold related numbers separately: a gas constant in units a thousand times
    // apart, and a slope coefficient that is twice the quadratic one. A change to one of them must
    // be carried into the other.
    EXPECT_NEAR(F::SIdeal[1], 1000.0 * F::EosRbk[0], 1e-9);
    EXPECT_NEAR(F::DPsat[1], 2.0 * F::Psat[3], 1e-15);
    EXPECT_DOUBLE_EQ(F::Psat[5], F::Psat[6]);
}

TEST(RefrigR134a, SaturationAndLiquid)
{
    TRefrigR134a r;
    EXPECT_NEAR(r.PDewT(273.15), 292.8e3, 100.0);
    EXPECT_NEAR(1.0 / r.VBubT(273.15), 1295.0, 1.0);
    EXPECT_NEAR(r.MuBubT(273.15), 2.74e-4, 0.01e-4);
    EXPECT_NEAR(r.CondBubT(273.15), 0.0948, 0.0001);
    for (double T : {200.0, 273.15, 340.0}) {
        const double numeric = (r.PDewT(T + 0.001) - r.PDewT(T - 0.001)) / 0.002;
        EXPECT_NEAR_REL(r.DPDewDT(T), numeric, 1e-6) << T;
    }
    // Latent heat at 0 °C, about 198.6 kJ/kg.
    EXPECT_NEAR_REL(r.RT(273.15), 198.6e3, 0.01);
    // 0.0001 K below the critical temperature the liquid volume is already the critical one.
    EXPECT_DOUBLE_EQ(r.VBubT(374.2499), r.VCK());
    EXPECT_THROW(r.PDewT(374.8473), EMathError);
    EXPECT_THROW(r.CondBubT(374.25), EMathError);
    EXPECT_THROW(r.CondBubT(380.0), EMathError);

    THSReferenceInfo iir;
    iir.HSReference = hsIIR;
    r.SetHSReferenceInfo(iir);
    // The IIR reference sets saturated liquid at 0 °C to 200 kJ/kg and 1 kJ/(kg K), so it has to
    // be chosen before these calls.
    EXPECT_NEAR(r.HBubT(273.15, -1), 200000.0, 1e-6);
    EXPECT_NEAR(r.SBubT(273.15, -1), 1000.0, 1e-9);
    // Saturated vapour at 0 °C, about 398.6 kJ/kg and 1.727 kJ/(kg K).
    EXPECT_NEAR_REL(r.HDewT(273.15, -1), 398.6e3, 0.005);
    // Consistent with the latent heat: 1000 + 198600 / 273.15 is about 1727.
    EXPECT_NEAR_REL(r.SDewT(273.15, -1), 1727.0, 0.005);
}

TEST(RefrigR134a, VapourTransport)
{
    TRefrigR134a r;
    const double T = 273.15;
    // The 1 bar line gives about 0.010986 at 273.15 K, and the division by 1000 turns it into Pa
    // s.
    EXPECT_NEAR_REL(r.MuGasTP(T, 1e5), (0.000720275 + 3.7581e-05 * T) / 1000.0, 1e-12);
    EXPECT_NEAR_REL(r.CondGasTP(T, 1e5), 8.3646e-05 * T - 0.011484, 1e-12);
    const double muS = (-0.32671694 + 0.003456914 * T - 1.1836e-05 * T * T + 1.3599e-08 * T * T * T) / 1000.0;
    const double lambdaS = -0.52938315 + 0.005516987 * T - 1.8908e-05 * T * T + 2.1859e-08 * T * T * T;
    EXPECT_NEAR_REL(r.MuDewT(T), muS, 1e-12);
    EXPECT_NEAR_REL(r.CondDewT(T), lambdaS, 1e-12);
    // Between them: linear in ln P for the viscosity, in P for the conductivity.
    const double Ps = r.PDewT(T);
    // The geometric mean lies halfway in ln P, so the viscosity there must be the plain average of
    // both ends.
    const double Pm = std::sqrt(Ps * 1e5);
    EXPECT_NEAR_REL(r.MuGasTP(T, Pm), (r.MuGasTP(T, 1e5) + muS) / 2.0, 1e-9);
    EXPECT_NEAR_REL(r.CondGasTP(T, (Ps + 1e5) / 2.0), (r.CondGasTP(T, 1e5) + lambdaS) / 2.0, 1e-9);
    // 380 K is above the critical temperature, where there is no saturation pressure to
    // interpolate to, so the pressure has no influence.
    EXPECT_DOUBLE_EQ(r.MuGasTP(380.0, 1e5), r.MuGasTP(380.0, 3e6));

    // Near the normal boiling point the saturated-vapour value is answered.
    ASSERT_LE(std::fabs(r.PDewT(246.8) - 1e5), 1000.0);
    // Here both ends of the interpolation lie at nearly the same pressure and its denominator
    // nearly vanishes. The assertion before this confirms that 246.8 K is such a case.
    EXPECT_DOUBLE_EQ(r.MuGasTP(246.8, 2e5), r.MuDewT(246.8));
    EXPECT_DOUBLE_EQ(r.CondGasTP(246.8, 2e5), r.CondDewT(246.8));
    EXPECT_GT(r.MuDewT(246.8), 9e-6);
    EXPECT_LT(r.MuDewT(246.8), 1.1e-5);
}

}  // namespace
