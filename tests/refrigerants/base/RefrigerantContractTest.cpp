#include "TestFluids.h"

#include <gtest/gtest.h>

using reftest::TTestIdealFluid;

TEST(RefrigerantContract, DescriptorAnswersIdentityWithoutInstance)
{
    const TRefrigerantClass& c = RefrigerantClassOf<TTestIdealFluid>();
    EXPECT_EQ(c.RNumber(), "RTest");
    EXPECT_EQ(c.Formula(), "Tst");
    EXPECT_EQ(c.ChemicalName(), "Test gas");
    EXPECT_EQ(c.Category().Bits(), 3);
    EXPECT_EQ(c.RNumberAliases().size(), 2u);
    auto fluid = c.Create();
    EXPECT_EQ(fluid->FullName(), "RTest, Tst, Test gas");
    EXPECT_EQ(&RefrigerantClassOf<TTestIdealFluid>(), &c);
}

TEST(RefrigerantContract, SmokeSaturationAndReference)
{
    TTestIdealFluid f;
    for (double T : {200.0, 250.0, 300.0, 350.0})
        EXPECT_NEAR(f.TDewP(f.PDewT(T), -1), T, 0.01) << T;
    f.SetHSReferenceInfo({hsIIR, 0, 0, 0, 0});
    EXPECT_NEAR(f.HBubT(273.15, -1), 200000.0, 1e-6);
    EXPECT_NEAR(f.SBubT(273.15, -1), 1000.0, 1e-6);
}
