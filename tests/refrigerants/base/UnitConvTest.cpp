// Display units of refrigerant properties.
#include "vbkUnitConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Exact comparison is used where a single input of 0 or 1 returns the stored constant, so one
// changed digit fails. Most temperature checks allow a few last-place units or 1e-12, because
// those formulas round at several steps: 491.67 * 5 / 9 gives 273.15.
TEST(RefrigUnitConv, KnownValues)
{
    EXPECT_EQ(ConversionPairOf(tuC).ToSI(0.0), 273.15);
    EXPECT_DOUBLE_EQ(ConversionPairOf(tuF).ToSI(32.0), 273.15);
    EXPECT_NEAR(ConversionPairOf(tuR).ToSI(491.67), 273.15, 1e-12);
    EXPECT_DOUBLE_EQ(ConversionPairOf(tuF).FromSI(373.15), 212.0);
    EXPECT_EQ(ConversionPairOf(TPressureUnit::puBar).ToSI(1.0), 100000.0);
    EXPECT_EQ(ConversionPairOf(TPressureUnit::puPsia).ToSI(1.0), 6894.76);
    EXPECT_EQ(ConversionPairOf(TPressureUnit::puKPa).FromSI(2500.0), 2.5);
    EXPECT_EQ(ConversionPairOf(euKJKg).FromSI(1000.0), 1.0);
    EXPECT_EQ(ConversionPairOf(euBtuLb).ToSI(1.0), 2326.009);
    EXPECT_EQ(ConversionPairOf(euBtuLbR).ToSI(1.0), 4186.816);
    EXPECT_EQ(ConversionPairOf(suBtuLbR).ToSI(1.0), 4186.816);
    EXPECT_EQ(ConversionPairOf(vuLKg).ToSI(1.0), 0.001);
    // Checked from SI because 1.0 then yields the factor itself; the opposite direction would
    // yield its reciprocal.
    EXPECT_EQ(ConversionPairOf(vuFtLb).FromSI(1.0), 16.0185);
    EXPECT_EQ(ConversionPairOf(vuCP).ToSI(1.0), 0.001);
    EXPECT_EQ(ConversionPairOf(vuLbFtS).ToSI(1.0), 1.48816);
    EXPECT_EQ(ConversionPairOf(vuLbFtHr).FromSI(1.0), 2419.0947);
    EXPECT_EQ(ConversionPairOf(cuBtuHrFtR).ToSI(1.0), 1.730742);
    EXPECT_EQ(ConversionPairOf(vuFtS).FromSI(1.0), 3.28084);
    // Entropy and specific heat share one pair per unit.
    EXPECT_EQ(ConversionPairOf(euKJKgK).ToSI, ConversionPairOf(suKJKgK).ToSI);
    // These are function pointers, so the addresses are compared: a second function with the same
    // arithmetic would fail.
    EXPECT_EQ(ConversionPairOf(euBtuLbR).FromSI, ConversionPairOf(suBtuLbR).FromSI);
}

// Each multiplication and division rounds separately, so regrouping the factors can change the
// last bit. Exact equality therefore pins the order of operations.
TEST(RefrigUnitConv, TemperatureFactorsInTheirWrittenOrder)
{
    // x * 9 / 5, not x * 1.8; x * 5 / 9, not x * 0.5555...
    int differsFrom18 = 0, differsFrom59 = 0;
    for (int i = 1; i < 2000; ++i) {
        // The samples run from 0.381 to 739.641, so the offset formulas see differences of both
        // signs.
        const double x = 0.37 * i + 0.011;
        EXPECT_EQ(ConvKToR(x), x * 9.0 / 5.0);
        EXPECT_EQ(ConvRToK(x), x * 5.0 / 9.0);
        EXPECT_EQ(ConvKToF(x), (x - 273.15) * 9.0 / 5.0 + 32.0);
        EXPECT_EQ(ConvFToK(x), (x - 32.0) * 5.0 / 9.0 + 273.15);
        differsFrom18 += ConvKToR(x) != x * 1.8;
        differsFrom59 += ConvRToK(x) != x * (5.0 / 9.0);
    }
    // If no sample differed, the exact comparisons above could not tell the two orders apart.
    EXPECT_GT(differsFrom18, 0);
    EXPECT_GT(differsFrom59, 0);
}

TEST(RefrigUnitConv, EveryPairRoundTrips)
{
    std::vector<TConversionPair> pairs;
    // Each loop relies on consecutive enumerators and names its last one, so a unit appended after
    // that needs a new bound here.
    for (int u = tuK; u <= tuR; ++u)
        pairs.push_back(ConversionPairOf(static_cast<TTemperatureUnit>(u)));
    for (int u = 0; u <= static_cast<int>(TPressureUnit::puPsia); ++u)
        pairs.push_back(ConversionPairOf(static_cast<TPressureUnit>(u)));
    for (int u = vuMKg; u <= vuFtLb; ++u)
        pairs.push_back(ConversionPairOf(static_cast<TVolumeUnit>(u)));
    for (int u = euJKg; u <= euBtuLb; ++u)
        pairs.push_back(ConversionPairOf(static_cast<TEnthalpyUnit>(u)));
    for (int u = euJKgK; u <= euBtuLbR; ++u)
        pairs.push_back(ConversionPairOf(static_cast<TEntropyUnit>(u)));
    for (int u = suJKgK; u <= suBtuLbR; ++u)
        pairs.push_back(ConversionPairOf(static_cast<TSpecificHeatUnit>(u)));
    for (int u = vuPaS; u <= vuLbFtHr; ++u)
        pairs.push_back(ConversionPairOf(static_cast<TViscosityUnit>(u)));
    for (int u = cuWmK; u <= cuBtuHrFtR; ++u)
        pairs.push_back(ConversionPairOf(static_cast<TConductivityUnit>(u)));
    for (int u = vuMS; u <= vuFtS; ++u)
        pairs.push_back(ConversionPairOf(static_cast<TVelocityUnit>(u)));
    // The sum is 28, one term per enumeration in loop order.
    ASSERT_EQ(pairs.size(), 4u + 4 + 3 + 3 + 3 + 3 + 4 + 2 + 2);

    int identities = 0;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const TConversionPair& p = pairs[k];
        // Adds 1 only when both directions are the identity.
        identities += p.ToSI == &ConvIdentity && p.FromSI == &ConvIdentity;
        for (double x : {-40.0, 0.0, 1e-5, 0.73, 25.0, 1e6}) {
            // The tolerance is relative above magnitude 1 and absolute below it. Adding 273.15 to
            // 1e-5 loses low digits, which a purely relative limit of 1e-17 would reject.
            EXPECT_NEAR(p.FromSI(p.ToSI(x)), x, 1e-12 * std::fmax(1.0, std::fabs(x))) << k << " " << x;
            EXPECT_NEAR(p.ToSI(p.FromSI(x)), x, 1e-12 * std::fmax(1.0, std::fabs(x))) << k << " " << x;
        }
    }
    // Ordinal 0 of each of the nine enumerations is SI, converted by the identity.
    EXPECT_EQ(identities, 9);
    // The count alone does not show which units use the identity, so two are checked by name.
    EXPECT_EQ(ConversionPairOf(tuK).ToSI, &ConvIdentity);
    EXPECT_EQ(ConversionPairOf(vuMS).FromSI, &ConvIdentity);
}
