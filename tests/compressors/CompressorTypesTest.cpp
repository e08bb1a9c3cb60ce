/*
 * Checks the conversions between enums, numbers and texts, the bit layout of the sets, the array
 * comparisons, the speed correction factors and the table of standard dimension values. The
 * conversions and comparisons are judged by their results alone. The dimension values are state
 * that belongs to a thread: they must be initialised or copied in on the thread that reads them,
 * so the last test runs a second thread beside the first.
 */
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Compressor.Types.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(CompressorTypes, FrequencyAndNameTexts)
{
    EXPECT_EQ(HzToFrequency(50), f50);
    EXPECT_EQ(HzToFrequency(60), f60);
    // Neither 0 nor 51 is rejected: both fall back to f60, so an unexpected frequency shows up as
    // 60 Hz and not as an error.
    EXPECT_EQ(HzToFrequency(0), f60);
    EXPECT_EQ(HzToFrequency(51), f60);
    EXPECT_EQ(FrequencyToHz(f50), 50);
    EXPECT_EQ(FrequencyToHz(f60), 60);
    EXPECT_EQ(FrequencyToStr(f50), "50Hz");
    EXPECT_EQ(FrequencyToStr(f60), "60Hz");

    EXPECT_EQ(StrToCompressorType("Reciprocating"), 0);
    EXPECT_EQ(StrToCompressorType("Scroll"), 1);
    // The lookup is case-sensitive, and a text without a match gives -1, which must not be used as
    // an index.
    EXPECT_EQ(StrToCompressorType("scroll"), -1);
    EXPECT_EQ(StrToCompressorType("Rolling piston"), 4);
    EXPECT_EQ(StrToCompressorType(""), -1);
    EXPECT_EQ(StrToMotorConfiguration("Semihermetic"), 1);
    EXPECT_EQ(StrToMotorConfiguration("open"), -1);

    // The undefined type leaves the output string as it was, so a caller has to give the string a
    // sensible value beforehand.
    std::string text = "unchanged";
    CompressorTypeToStr(ctUndefined, text);
    EXPECT_EQ(text, "unchanged");
    CompressorTypeToStr(ctScrew, text);
    EXPECT_EQ(text, "Screw");
    MotorConfigurationToStr(mcOpen, text);
    EXPECT_EQ(text, "Open");
}

TEST(CompressorTypes, SetsHaveTheStoredSizes)
{
    // The sizes are part of the stored format, so a set that outgrows its bytes stops the build
    // here.
    static_assert(sizeof(TWarnings) == 4 && sizeof(TElementCompareResults) == 2 &&
                  sizeof(TPolyCompareResults) == 4 && sizeof(TFrequencySet) == 1 && sizeof(TCompressorTypes) == 1);
    EXPECT_EQ(WarningCount, wNotCalculated + 1);
    // Each member is one bit at its ordinal: these two warnings sit at bits 0 and 22. Inserting a
    // member ahead of others would shift their bits and change the meaning of stored sets.
    EXPECT_EQ(TWarnings({wCapTooLow, wTeAndDriveNotFound}).Bits(), (1u << 22) | 1u);
    EXPECT_EQ(TPolyCompareResults({pcrElementError}).Bits(), 1u << 26);
}

TEST(CompressorTypes, ArrayComparisons)
{
    const TCoeffArray a = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    TCoeffArray half;
    for (size_t k = 0; k < 10; ++k)
        half[k] = a[k] / 2;
    TCoeffArray b = a;
    b[9] = 10.001;
    EXPECT_TRUE(CompareCoefArrays({half}, {a}, 2, 1).Empty());  // equal only after the factors
    // The first list is the original and the second the new one. Arrays present in both are still
    // compared, so a result can carry a length flag and ecrCoefDiff together, as the next check
    // shows, where b differs from a only by 0.001 in its last coefficient.
    EXPECT_EQ(CompareCoefArrays({a, a}, {a, a, a}, 1, 1), TElementCompareResults({ecrMoreCoefInNew}));
    EXPECT_EQ(CompareCoefArrays({a, a, a}, {a, b}, 1, 1),
              TElementCompareResults({ecrMoreCoefInOriginal, ecrCoefDiff}));
    EXPECT_EQ(CompareCoefArrays({a}, {a}, 1000, 1), TElementCompareResults({ecrCoefDiff}));

    EXPECT_EQ(CompareDefArrays({true, false, true}, {true, false}), TElementCompareResults({ecrMoreDefinedInOriginal}));
    // Both lists hold a single true, yet the new one is reported as having more, so the flag does
    // not come from counting the true entries. Position 0 differs as well, which adds
    // ecrDefinedDiff.
    EXPECT_EQ(CompareDefArrays({true}, {false, true}),
              TElementCompareResults({ecrMoreDefinedInNew, ecrDefinedDiff}));
    EXPECT_TRUE(CompareDefArrays({}, {}).Empty());

    EXPECT_TRUE(CompareCapArrays({}, {}));
    EXPECT_FALSE(CompareCapArrays({100}, {50, 100}));
    // The tolerance lies between these two checks: a difference of 1e-11 at 100 is ignored, one of
    // 0.001 is not.
    EXPECT_TRUE(CompareCapArrays({50, 100}, {50, 100 + 1e-11}));
    EXPECT_FALSE(CompareCapArrays({50, 100}, {50, 100.001}));
}

TEST(CompressorTypes, SpeedCorrectionFactors)
{
    double cap = 0, pow = 0;
    SpeedCorrectionFactors(ecRecip, -10, 40, 1, f50, cap, pow);
    EXPECT_NEAR(cap, 1.0007, 5e-5);
    EXPECT_NEAR(pow, 0.9994, 5e-5);
    SpeedCorrectionFactors(ecConstant, -10, 40, 0.6, f50, cap, pow);
    // The constant and default corrections return the speed ratio itself for both factors,
    // whatever the temperatures.
    EXPECT_EQ(cap, 0.6);
    EXPECT_EQ(pow, 0.6);
    SpeedCorrectionFactors(ecDefault, 5, 50, 1.4, f60, cap, pow);
    EXPECT_EQ(cap, 1.4);
    EXPECT_EQ(pow, 1.4);
    // Every one of the eight sets is near 1 at the mains frequency and grows
    // with the speed.
    for (auto corr : {ecRecip, ecScroll})
        for (auto freq : {f50, f60})
            for (double te : {-35.0, -10.0, 5.0})
                for (double tc : {30.0, 45.0}) {
                    SpeedCorrectionFactors(corr, te, tc, 1.0, freq, cap, pow);
                    EXPECT_NEAR(cap, 1.0, 0.05) << corr << freq << te << tc;
                    EXPECT_NEAR(pow, 1.0, 0.05) << corr << freq << te << tc;
                    double cap2 = 0, pow2 = 0;
                    // Same temperatures, only the speed ratio raised from 1.0 to 1.3, so any
                    // growth comes from the speed.
                    SpeedCorrectionFactors(corr, te, tc, 1.3, freq, cap2, pow2);
                    EXPECT_GT(cap2, cap);
                    EXPECT_GT(pow2, pow);
                }
}

TEST(StandardDimValues, PerThreadWithDefaultsOnTheInitialisedThread)
{
    InitStandardDimValues();
    EXPECT_EQ(GetStandardDimValue(3), 0.92);
    EXPECT_EQ(GetStandardDimValue(6), 2e7);
    EXPECT_EQ(GetStandardDimValue(16), 258.15);
    EXPECT_EQ(GetStandardDimValue(29), 5e6);
    // Valid indices run from 0 to 29, for reading and writing alike.
    EXPECT_THROW(GetStandardDimValue(30), EArgumentOutOfRangeException);
    EXPECT_THROW(SetStandardDimValue(-1, 1), EArgumentOutOfRangeException);
    SetStandardDimValue(24, 0.55);

    const TStandardDimValues mine = StandardDimValues();
    // Starting at -1 makes sure that the 0.0 expected below was really read by the thread and is
    // not a leftover.
    double otherBefore = -1, otherAfter = -1;
    std::thread t([&] {
        otherBefore = GetStandardDimValue(3);
        // Index 24 was set to 0.55 against a default of 0.6, so finding 0.55 afterwards proves
        // that the caller's values arrived and not the defaults.
        SetStandardDimValues(mine);
        otherAfter = GetStandardDimValue(24);
    });
    // The lambda writes to locals by reference, so they may be read only after the join.
    t.join();
    EXPECT_EQ(otherBefore, 0.0);
    EXPECT_EQ(otherAfter, 0.55);
    EXPECT_EQ(DefaultStandardDimValues()[24], 0.6);
}

}  // namespace
