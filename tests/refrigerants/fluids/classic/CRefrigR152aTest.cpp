/*
 * Checks the R152a fluid: its identity and constants, a few saturation and liquid values, and
 * which properties it leaves undefined. Undefined properties are expected to answer NotDefValue
 * and not to raise an error, so callers have to compare with that marker. The enthalpy check at
 * the end depends on the IIR reference being set first.
 */
#include "CRefrigR152a.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RefrigR152a, IdentityAndConstants)
{
    const TRefrigerantClass& cls = RefrigerantClassOf<TRefrigR152a>();
    EXPECT_EQ(cls.RNumber(), "R152a");
    EXPECT_EQ(cls.Formula(), "CH3CHF2");
    EXPECT_EQ(cls.ChemicalName(), "1,1-difluoroethane");
    EXPECT_EQ(cls.Category().Bits(), 3);
    const auto fluid = cls.Create();
    EXPECT_EQ(fluid->InternalNumber(), 10);
    EXPECT_DOUBLE_EQ(fluid->TCK(), 386.65);
    EXPECT_DOUBLE_EQ(fluid->TMIN(), 154.56);
    EXPECT_DOUBLE_EQ(fluid->PCK(), 4495000.0);
    EXPECT_DOUBLE_EQ(fluid->PMax(), 3400000.0);
    EXPECT_DOUBLE_EQ(fluid->VCK(), 0.0027397);
    EXPECT_DOUBLE_EQ(fluid->RMOL(), 66.05);
    EXPECT_DOUBLE_EQ(fluid->HRef(), 22684.9059154);
    EXPECT_DOUBLE_EQ(fluid->SRef(), 51.3594851);
    EXPECT_DOUBLE_EQ(fluid->GWP20(), 591);
    EXPECT_DOUBLE_EQ(fluid->AtmLifetimeYears(), 1.6);
    EXPECT_EQ(fluid->SafetyLevel(), TRefSafety::A2);
    EXPECT_EQ(fluid->RefTer(), "ASHRAE Thermodynamic properties of Refrigerants 1986");
    EXPECT_EQ(fluid->RefFys(), "Thermophysical Properties of Refrigerants. ASHRAE 1976.");
    EXPECT_DOUBLE_EQ(fluid->InitDiagramVals().HInitStep, 25);
    EXPECT_DOUBLE_EQ(fluid->InitDiagramValsTs().SInitStep, 200);
    // Equal to a default-constructed value: this fluid brings no settings of its own for this
    // diagram.
    EXPECT_EQ(fluid->InitDiagramValsHs(), TInitDiagramValsHs{});

    using F = TRefrigR152a;
    // The same gas constant is held in two units, a factor of 1000 apart.
    EXPECT_NEAR(F::EosR[1], 1000.0 * F::EosR[0], 1e-9);
    EXPECT_DOUBLE_EQ(F::RhoLiq[7], 1.80065728);
    EXPECT_DOUBLE_EQ(F::Cv0[3], -2.235961702e-09);
}

TEST(RefrigR152a, PropertiesAndWhatIsNotDefined)
{
    TRefrigR152a r;
    EXPECT_NEAR(r.PDewT(273.15), 267e3, 500.0);
    EXPECT_NEAR_REL(r.DPDewDT(273.15), (r.PDewT(273.151) - r.PDewT(273.149)) / 0.002, 1e-6);
    EXPECT_NEAR(r.VBubT(273.15), 0.00104, 0.00001);
    // The liquid volume ends between 371.1 and 371.2 K, some 15 K below the critical 386.65 K.
    EXPECT_EQ(r.VBubT(371.2), NotDefValue);
    EXPECT_NE(r.VBubT(371.1), NotDefValue);
    EXPECT_NEAR(r.CondBubT(273.15), 0.1165, 1e-12);
    // The exponent is 753.013 / 273.15 - 4.28224 = -1.5255, which gives about 2.175e-4 Pa s.
    EXPECT_NEAR_REL(r.MuBubT(273.15), std::exp(753.013 / 273.15 - 4.28224) / 1000.0, 1e-12);
    EXPECT_EQ(r.MuGasTP(300.0, 1e5), NotDefValue);
    EXPECT_EQ(r.CondGasTP(300.0, 1e5), NotDefValue);
    EXPECT_EQ(r.MuDewT(273.15), NotDefValue);
    EXPECT_EQ(r.CondDewT(273.15), NotDefValue);
    // The equation of state answers NotDefValue instead of failing.
    EXPECT_EQ(r.PTV(300.0, 0.0, 1), NotDefValue);
    // Latent heat at 0 °C, about 316 kJ/kg.
    EXPECT_NEAR_REL(r.RT(273.15), 316e3, 0.04);
    THSReferenceInfo iir;
    iir.HSReference = hsIIR;
    r.SetHSReferenceInfo(iir);
    EXPECT_NEAR(r.HBubT(273.15, -1), 200000.0, 1e-6);
}

}  // namespace
