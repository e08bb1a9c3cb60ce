#include "CRefrigWrapper.h"
#include "Zav.Compressor.RatingStates.h"
#include "Zav.Compressor.TestCondition.h"
#include "Zav.Control.OptimumCopTrans.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The states as the compressor evaluation asks the fluid for them one by one.
TRatingStates Direct(TRefrigerantWrapper& R, double T1, double Pe, double Pd, double H3)
{
    TRatingStates s;
    s.v1 = R.VTP(T1, Pe, 1, -1.0);
    s.h1 = R.HTV(T1, s.v1, 1);
    s.s1 = R.STV(T1, s.v1, 1);
    s.h3 = H3;
    R.TVSP(s.s1, Pd, s.T2s, s.v2s, 1, -1.0, -1.0);
    s.h2s = R.HTV(s.T2s, s.v2s, 1);
    return s;
}

double SubcooledLiquid(TRefrigerantWrapper& R, double Pc, double DTsc)
{
    return R.HBubT(R.TBubP(Pc, -1.0) - DTsc, -1.0);
}

// Equal to the last bit: a kept set must be the very numbers of the calls.
void ExpectSame(const TRatingStates& A, const TRatingStates& B, const std::string& What)
{
    EXPECT_EQ(A.v1, B.v1) << What;
    EXPECT_EQ(A.h1, B.h1) << What;
    EXPECT_EQ(A.s1, B.s1) << What;
    EXPECT_EQ(A.h3, B.h3) << What;
    EXPECT_EQ(A.T2s, B.T2s) << What;
    EXPECT_EQ(A.v2s, B.v2s) << What;
    EXPECT_EQ(A.h2s, B.h2s) << What;
}

TEST(RatingStates, AreTheFluidsOwnAnswersAndSharedBetweenWrappersOfOneFluid)
{
    struct Case {
        const char* Fluid;
        double TeK, TcK, DTsh, DTsc;
    };
    for (const Case& c : {Case{"R404A", 263.15, 313.15, 10.0, 0.0}, Case{"R134a", 268.15, 318.15, 20.0, 5.0},
                          Case{"R744", 243.15, 263.15, 10.0, 0.0}, Case{"R290", 258.15, 323.15, 5.0, 3.0}}) {
        TRefrigerantWrapper a;
        a.SetRNumber(c.Fluid);
        TRefrigerantWrapper b;
        b.SetRNumber(c.Fluid);
        const double pe = a.PDewT(c.TeK);
        const double pc = a.PDewT(c.TcK);
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(RatingDewPressure(a, c.TeK), pe) << c.Fluid;
            EXPECT_EQ(RatingDewPressure(b, c.TcK), pc) << c.Fluid;
        }
        const double T1 = c.TeK + c.DTsh;
        const TRatingStates expected = Direct(a, T1, pe, pc, SubcooledLiquid(a, pc, c.DTsc));
        TRatingStates s;
        ASSERT_TRUE(SubcriticalRatingStates(a, T1, pe, pc, c.DTsc, s)) << c.Fluid;
        ExpectSame(s, expected, c.Fluid);
        // Asked again, by the same wrapper and by another one of the fluid.
        TRatingStates again;
        ASSERT_TRUE(SubcriticalRatingStates(a, T1, pe, pc, c.DTsc, again));
        ExpectSame(again, expected, std::string(c.Fluid) + " again");
        TRatingStates other;
        ASSERT_TRUE(SubcriticalRatingStates(b, T1, pe, pc, c.DTsc, other));
        ExpectSame(other, expected, std::string(c.Fluid) + " other wrapper");
        // A compression needs work, and the liquid lies below the gas.
        EXPECT_GT(s.h2s, s.h1) << c.Fluid;
        EXPECT_GT(s.h1, s.h3) << c.Fluid;
        EXPECT_GT(s.T2s, T1) << c.Fluid;
    }
}

TEST(RatingStates, AnotherFluidUnitsOrReferenceStateIsNotServedTheKeptStates)
{
    TRefrigerantWrapper a;
    a.SetRNumber("R134a");
    const double TeK = 258.15;
    const double T1 = TeK + 10.0;
    const double pe = a.PDewT(TeK);
    const double pc = a.PDewT(308.15);
    TRatingStates first;
    ASSERT_TRUE(SubcriticalRatingStates(a, T1, pe, pc, 2.0, first));

    const auto expectOwn = [&](TRefrigerantWrapper& W, double Pe, double Pc, const std::string& What) {
        TRatingStates s;
        ASSERT_TRUE(SubcriticalRatingStates(W, T1, Pe, Pc, 2.0, s)) << What;
        ExpectSame(s, Direct(W, T1, Pe, Pc, SubcooledLiquid(W, Pc, 2.0)), What);
        EXPECT_NE(s.h1, first.h1) << What;
    };
    // R1234yf at the very same numbers.
    TRefrigerantWrapper other;
    other.SetRNumber("R1234yf");
    expectOwn(other, pe, pc, "R1234yf");
    // R134a with enthalpy and entropy counted from another reference, or
    // shifted by hand.
    TRefrigerantWrapper ashrae;
    ashrae.SetRNumber("R134a");
    ashrae.SetHSReferenceInfo({hsASHRAE, 0, 0, 0, 0});
    expectOwn(ashrae, pe, pc, "ASHRAE reference");
    TRefrigerantWrapper shifted;
    shifted.SetRNumber("R134a");
    shifted.Refrigerant->SetH0(1000.0);
    expectOwn(shifted, pe, pc, "shifted enthalpy");
    // R134a in other units.
    TRefrigerantWrapper kj;
    kj.SetRNumber("R134a");
    kj.SetEnthalpyUnit(euKJKg);
    expectOwn(kj, pe, pc, "kJ/kg");
    TRefrigerantWrapper bar;
    bar.SetRNumber("R134a");
    bar.SetPressureUnit(TPressureUnit::puBar);
    EXPECT_EQ(RatingDewPressure(a, TeK), pe);
    EXPECT_EQ(RatingDewPressure(bar, TeK), bar.PDewT(TeK));
    EXPECT_NEAR(RatingDewPressure(bar, TeK), pe / 1e5, 1e-9 * pe);
    EXPECT_EQ(RatingDewPressure(other, TeK), other.PDewT(TeK));
    EXPECT_NE(RatingDewPressure(other, TeK), pe);
    // The kept states of the plain wrapper are still its own.
    TRefrigerantWrapper plain;
    plain.SetRNumber("R134a");
    TRatingStates s;
    ASSERT_TRUE(SubcriticalRatingStates(plain, T1, pe, pc, 2.0, s));
    ExpectSame(s, first, "plain");
}

TEST(RatingStates, TranscriticalRecordsTakeTheGasCoolerOutletOfTheirRating)
{
    TRefrigerantWrapper r;
    r.SetRNumber("R744");
    const double TeK = 263.15;
    const double pe = r.PDewT(TeK);
    for (bool transcriticalRating : {true, false})
        for (double pgc : {90e5, 60e5}) {
            TTestCondition rating;
            rating.Transcritical = transcriticalRating;
            rating.DTsc = transcriticalRating ? 35.0 : 5.0;
            const std::string what = std::string(transcriticalRating ? "transcritical" : "subcritical") +
                                     " rating at " + std::to_string(pgc);
            const double tgo = TgoFromTestCondition(&r, rating, pgc);
            const TRatingStates expected = Direct(r, TeK + 10.0, pe, pgc, r.HTP(tgo, pgc, 0, -1.0));
            TRatingStates s;
            ASSERT_TRUE(TranscriticalRatingStates(r, TeK + 10.0, pe, pgc, rating, s)) << what;
            ExpectSame(s, expected, what);
            ASSERT_TRUE(TranscriticalRatingStates(r, TeK + 10.0, pe, pgc, rating, s)) << what;
            ExpectSame(s, expected, what + " again");
        }
}

// A year asks for some thousand discharge pressures, more than are kept at
// a time: each point, asked in turn and again in the other order, gets its
// own states, never those of another point kept in its place.
TEST(RatingStates, ManyPointsAskedInTurnEachGetTheirOwnStates)
{
    TRefrigerantWrapper r;
    r.SetRNumber("R744");
    TRefrigerantWrapper direct;
    direct.SetRNumber("R744");
    const double TeK = 263.15;
    const double pe = r.PDewT(TeK);
    TTestCondition rating;
    rating.Transcritical = true;
    rating.DTsc = 35.0;
    constexpr int Points = 1500;
    std::vector<TRatingStates> expected;
    for (int i = 0; i < Points; ++i) {
        const double pgc = 75e5 + 1000.0 * i;
        expected.push_back(Direct(direct, TeK + 10.0, pe, pgc,
                                  direct.HTP(TgoFromTestCondition(&direct, rating, pgc), pgc, 0, -1.0)));
    }
    for (int round = 0; round < 2; ++round)
        for (int k = 0; k < Points; ++k) {
            const int i = round == 0 ? k : Points - 1 - k;
            TRatingStates s;
            ASSERT_TRUE(TranscriticalRatingStates(r, TeK + 10.0, pe, 75e5 + 1000.0 * i, rating, s));
            ExpectSame(s, expected[static_cast<std::size_t>(i)], "point " + std::to_string(i));
        }
}

TEST(RatingStates, AStateTheFluidCannotGiveRefusesEveryTime)
{
    TRefrigerantWrapper r;
    r.SetRNumber("R134a");
    const double pe = r.PDewT(263.15);
    TRatingStates s;
    // A discharge pressure far above the fluid's range, a suction state
    // that is not defined, and a wrapper without a fluid.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(SubcriticalRatingStates(r, 273.15, pe, 1e12, 0.0, s)) << round;
        EXPECT_FALSE(SubcriticalRatingStates(r, 273.15, NotDefValue, 1e6, 0.0, s)) << round;
    }
    TRefrigerantWrapper none;
    EXPECT_FALSE(SubcriticalRatingStates(none, 273.15, pe, 1e6, 0.0, s));
}

}  // namespace
