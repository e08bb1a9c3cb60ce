/*
 * Compares ammonia with stored constants, published-style property values and formulas written out
 * again in the tests. Saturation pressure comes first because the gas transport functions depend
 * on it: below the critical temperature they interpolate in pressure between a dilute-gas value at
 * 100000 Pa and the saturated-vapour value at the dew pressure. The remaining cases concentrate on
 * places where one formula hands over to another, and on the reference state. Each test builds its
 * own fluid, so a changed reference state cannot leak into another test.
 */
#include "CRefrigR717.h"

#include "TestSupport.h"
#include "Zav.Base.CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

TEST(RefrigR717, IdentityAndConstants)
{
    const TRefrigerantClass& cls = RefrigerantClassOf<TRefrigR717>();
    EXPECT_EQ(cls.RNumber(), "R717");
    EXPECT_EQ(cls.Formula(), "NH3");
    EXPECT_EQ(cls.ChemicalName(), "Ammonia");
    EXPECT_EQ(cls.Category().Bits(), 9);
    EXPECT_TRUE(cls.RNumberAliases().empty());

    const auto fluid = cls.Create();
    EXPECT_EQ(fluid->FullName(), "R717, NH3, Ammonia");
    EXPECT_EQ(fluid->InternalNumber(), 5);
    EXPECT_DOUBLE_EQ(fluid->TCK(), 405.5);
    EXPECT_DOUBLE_EQ(fluid->TMIN(), 195.49);
    EXPECT_DOUBLE_EQ(fluid->TMax(), 1273.15);
    EXPECT_DOUBLE_EQ(fluid->PCK(), 11353000.0);
    EXPECT_DOUBLE_EQ(fluid->PMax(), 20000000.0);
    EXPECT_DOUBLE_EQ(fluid->VCK(), 0.0042735);
    EXPECT_DOUBLE_EQ(fluid->RMOL(), 17.032);
    EXPECT_DOUBLE_EQ(fluid->HRef(), 971.0311397);
    EXPECT_DOUBLE_EQ(fluid->SRef(), -1.5610734);
    EXPECT_DOUBLE_EQ(fluid->TRef(), 273.15);
    EXPECT_FALSE(fluid->SupportLiq());
    EXPECT_DOUBLE_EQ(fluid->GWP100(), 0.0);
    EXPECT_DOUBLE_EQ(fluid->GWP20(), 0.0);
    EXPECT_DOUBLE_EQ(fluid->AtmLifetimeYears(), 0.001);
    EXPECT_TRUE(fluid->ChemicalType().Empty());
    EXPECT_EQ(fluid->SafetyLevel(), TRefSafety::B2L);
    EXPECT_EQ(fluid->RefFys(), "Thermophysical properties of Refrigerants. ASHRAE 1976");
    EXPECT_EQ(fluid->RefGwp(), "Unavailable, very short lifetime. Need to consider indirect effects.");
    EXPECT_FALSE(fluid->RefTer().empty());

    const TInitDiagramVals ph = fluid->InitDiagramVals();
    EXPECT_DOUBLE_EQ(ph.PInitMin, 0.5);
    EXPECT_DOUBLE_EQ(ph.PInitMax, 200);
    EXPECT_DOUBLE_EQ(ph.SInitStep, 250);
    EXPECT_EQ(ph.NumIsochorInit, 12);
    const TInitDiagramValsTs ts = fluid->InitDiagramValsTs();
    EXPECT_DOUBLE_EQ(ts.TInitMin, -40);
    EXPECT_DOUBLE_EQ(ts.SInitNumInt, 500);
    const TInitDiagramValsHs hs = fluid->InitDiagramValsHs();
    EXPECT_DOUBLE_EQ(hs.PInitMin, 0.1);
    EXPECT_DOUBLE_EQ(hs.VInitMinFac, 15);
    EXPECT_DOUBLE_EQ(hs.XMaxInit, 90);
    EXPECT_TRUE(hs.InitFocusSupHeat);
    EXPECT_EQ(hs.InitHSReference.HSReference, hsDefault);
}

TEST(RefrigR717, TranscribedCoefficients)
{
    using F = TRefrigR717;
    EXPECT_EQ(std::size(F::PsatC), 6u);
    EXPECT_EQ(std::size(F::VLiqC), 5u);
    // Only the combined length of the four arrays is fixed here, so moving a coefficient from one
    // array to another would still pass.
    EXPECT_EQ(std::size(F::EosB) + std::size(F::EosC) + std::size(F::EosD) + std::size(F::EosE), 10u);
    EXPECT_DOUBLE_EQ(F::PsatC[0], 19.667984);
    EXPECT_DOUBLE_EQ(F::VLiqC[4], -0.03569048);
    EXPECT_DOUBLE_EQ(F::EosB[0], -5.0420969);
    EXPECT_DOUBLE_EQ(F::EosE[0], 0.013864372);
    EXPECT_DOUBLE_EQ(F::CondGasLow[2], 5925790000.0);
    EXPECT_DOUBLE_EQ(F::CondGasHigh[3], 45013500000.0);
    // Constants that are stored separately but follow from others.
    EXPECT_NEAR(F::DPsatC[2], 2.0 * F::PsatC[3], 1e-12);
    // The factors 2 and 3 come from the power rule: the derivative of a*T^3 is 3a*T^2. A change to
    // PsatC therefore needs the matching change in DPsatC.
    EXPECT_NEAR(F::DPsatC[3], 3.0 * F::PsatC[4], 1e-12);
    // Both products pin EosB[3] at -1.0331007: five times that is -5.1655035 and four times is
    // -4.1324028.
    EXPECT_NEAR(5.0 * F::EosB[3], -5.1655035, 1e-12);
    EXPECT_NEAR(4.0 * F::EosB[3], -4.1324028, 1e-12);
    // 1/Zc agrees with the critical constants and the gas constant.
    EXPECT_NEAR_REL(F::EosZcInv[0], 8314.3 / 17.032 * 405.5 / (11353000.0 * 0.0042735), 1e-4);
}

TEST(RefrigR717, SaturationCurve)
{
    TRefrigR717 nh3;
    EXPECT_NEAR_REL(nh3.PDewT(300.0), 1.0615e6, 2e-4);
    EXPECT_NEAR_REL(nh3.PDewT(239.8), 101325.0, 0.002);  // normal boiling point
    for (double T : {200.0, 260.0, 300.0, 380.0, 405.0}) {
        SCOPED_TRACE(T);
        // Central difference over 0.002 K. The highest sample, 405.0 K, keeps T + 0.001 below
        // 405.5 K, where PDewT throws.
        const double numeric = (nh3.PDewT(T + 0.001) - nh3.PDewT(T - 0.001)) / 0.002;
        EXPECT_NEAR_REL(nh3.DPDewDT(T), numeric, 1e-6);
        // A pure fluid has no glide, so bubble and dew pressure must coincide.
        EXPECT_DOUBLE_EQ(nh3.PBubT(T), nh3.PDewT(T));
    }
    // The limit is inclusive: the critical temperature itself is already refused, although VBubT
    // still answers there.
    EXPECT_THROW(nh3.PDewT(405.5), EMathError);
    EXPECT_THROW(nh3.PDewT(410.0), EMathError);
    EXPECT_THROW(nh3.DPDewDT(406.0), EMathError);
}

TEST(RefrigR717, SaturatedLiquidVolumeUpToTheCriticalPoint)
{
    TRefrigR717 nh3;
    EXPECT_NEAR(nh3.VBubT(300.0), 0.001667, 0.000001);
    const double Vc = nh3.VCK();
    const double tStart = 405.5 - 0.35;
    // The straight line starts where the correlation ends (3.6555 l/kg) ...
    EXPECT_NEAR(nh3.VBubT(tStart - 1e-9), 0.0036555, 2e-7);
    EXPECT_NEAR(nh3.VBubT(tStart + 1e-9), 0.0036555, 1e-9);
    // ... and runs towards Vc at Tc.
    for (double T : {405.2, 405.3, 405.45}) {
        SCOPED_TRACE(T);
        // Linear in T between two volumes in l/kg, then divided by 1000 for m3/kg. At 405.3 K the
        // fraction is 0.15 / 0.35 = 0.4286, giving 3.6555 + 0.618 * 0.4286 = 3.9204 l/kg.
        const double expected = (3.6555 + (Vc * 1000.0 - 3.6555) * (T - tStart) / 0.35) / 1000.0;
        EXPECT_NEAR(nh3.VBubT(T), expected, 1e-12);
    }
    EXPECT_LT(nh3.VBubT(405.3), nh3.VBubT(405.45));
    EXPECT_LT(nh3.VBubT(405.45), Vc);
    // From Tc - 0.02 K on, and above Tc, it is Vc without failing.
    EXPECT_DOUBLE_EQ(nh3.VBubT(405.49), Vc);
    EXPECT_DOUBLE_EQ(nh3.VBubT(405.5), Vc);
    EXPECT_DOUBLE_EQ(nh3.VBubT(420.0), Vc);
}

TEST(RefrigR717, TransportProperties)
{
    TRefrigR717 nh3;
    EXPECT_NEAR(nh3.MuBubT(300.0), 1.406e-4, 0.001e-4);
    EXPECT_NEAR(nh3.CondBubT(300.0), 1.1713 - 0.002315 * 300.0, 1e-12);
    // At 100000 Pa the vapour viscosity is the dilute-gas value.
    const double mu0 = nh3.MuGasTP(300.0, 100000.0);
    EXPECT_NEAR(mu0, 1.0266e-5, 0.0001e-5);
    // At the dew pressure it is the saturated-vapour value.
    const double T = 300.0;
    // The polynomial is repeated here so that MuDewT is compared with an independent calculation.
    // At 300 K the bracket is 0.0114436, hence about 1.144e-5 Pa s.
    const double muS = 0.001 * (0.00011418 * T - 3.35825e-07 * T * T + 4.72675e-10 * T * T * T - 0.00534835);
    EXPECT_NEAR_REL(nh3.MuDewT(T), muS, 1e-12);
    // Above Tc, only the dilute gas.
    EXPECT_DOUBLE_EQ(nh3.MuGasTP(450.0, 1e5), nh3.MuGasTP(450.0, 5e6));
    // PDewT throws above the critical temperature, so there is no saturated end point to
    // interpolate towards and the pressure must drop out.
    EXPECT_DOUBLE_EQ(nh3.CondGasTP(450.0, 1e5), nh3.CondGasTP(450.0, 5e6));

    // The two dilute-gas conductivity forms meet at 600 K.
    EXPECT_NEAR_REL(nh3.CondGasTP(599.999, 1e5), nh3.CondGasTP(600.0, 1e5), 0.004);
    // Conductivity at 100000 Pa below Tc is the dilute-gas value.
    const double lambda0 =
        std::sqrt(T) / (162117 / T + 30639400 / (T * T) - 5925790000 / (T * T * T) + 44.1058);
    // At 300 K the root is 17.3205 and the denominator 705.46, which gives about 0.02455 W/(m K).
    EXPECT_NEAR_REL(nh3.CondGasTP(T, 1e5), lambda0, 1e-12);
}

TEST(RefrigR717, TopBranchOfTheSaturatedVapourConductivity)
{
    TRefrigR717 nh3;
    EXPECT_NEAR(TRefrigR717::CondSatTopK(), 4.0002728e-05, 1e-12);
    // Inverts t = 1.8 * T - 457.67, so the join lies at 697.67 / 1.8 = 387.594 K.
    const double tJoin = (240.0 + 457.67) / 1.8;  // t = 240
    // The product is about 0.07672 W/(m K). Sampling 1e-7 K to either side makes sure both
    // branches are evaluated.
    EXPECT_NEAR(nh3.CondDewT(tJoin - 1e-7), 1.72958 * 0.04435713, 1e-7);
    EXPECT_NEAR(nh3.CondDewT(tJoin + 1e-7), nh3.CondDewT(tJoin - 1e-7), 1e-8);
    // It rises towards the critical point.
    EXPECT_LT(nh3.CondDewT(tJoin + 1.0), nh3.CondDewT(395.0));
    EXPECT_LT(nh3.CondDewT(395.0), nh3.CondDewT(405.0));
}

TEST(RefrigR717, TransportNearTheNormalBoilingPoint)
{
    TRefrigR717 nh3;
    // Ps within 1 % of 100000 Pa: the interpolation's slope is meaningless
    // there, the saturated-vapour value is answered at any pressure.
    for (double T : {239.5, 239.7, 239.74}) {
        SCOPED_TRACE(T);
        // An assertion that ends the test, because the expectations below hold only while the dew
        // pressure is between 99000 and 101000 Pa.
        ASSERT_LE(std::fabs(nh3.PDewT(T) - 1e5), 1000.0);
        // The pressures lie below, at and above 100000 Pa, so any leftover pressure dependence
        // would show.
        for (double P : {50000.0, 100000.0, 150000.0}) {
            EXPECT_DOUBLE_EQ(nh3.MuGasTP(T, P), nh3.MuDewT(T));
            EXPECT_DOUBLE_EQ(nh3.CondGasTP(T, P), nh3.CondDewT(T));
        }
        EXPECT_GT(nh3.MuDewT(T), 8e-6);
        EXPECT_LT(nh3.MuDewT(T), 1e-5);
    }
    // Outside the band the interpolation is kept.
    EXPECT_NEAR(nh3.MuGasTP(239.0, 1e5), 8.1578e-6, 0.0001e-6);
}

TEST(RefrigR717, ReferenceStateIIR)
{
    TRefrigR717 nh3;
    THSReferenceInfo iir;
    iir.HSReference = hsIIR;
    nh3.SetHSReferenceInfo(iir);
    // The IIR state fixes saturated liquid at 273.15 K to 200 kJ/kg and 1 kJ/(kg K), here in J.
    EXPECT_NEAR(nh3.HBubT(273.15, -1), 200000.0, 1e-6);
    EXPECT_NEAR(nh3.SBubT(273.15, -1), 1000.0, 1e-9);
    // Latent heat at 0 °C, about 1262 kJ/kg.
    EXPECT_NEAR_REL(nh3.RT(273.15), 1262e3, 0.01);
}

}  // namespace
