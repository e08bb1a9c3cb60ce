#include "CPropertyMemo.h"
#include "CRefrigWrapper.h"
#include "RecordingFluid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using wraptest::TFluidMode;
using wraptest::TRecordingFluid;

TPropertyMemo::TKey KeyOf(int Op, std::uint64_t Stamp, double A, double B = 0.0)
{
    TPropertyMemo::TKey k;
    k.Op[0] = static_cast<std::uint64_t>(Op);
    k.Stamp = Stamp;
    k.In[0] = TPropertyMemo::Bits(A);
    k.In[1] = TPropertyMemo::Bits(B);
    k.Seal();
    return k;
}

TEST(PropertyMemo, AnswersOnlyTheVeryKeyItKept)
{
    TPropertyMemo memo;
    double r = 0.0;
    EXPECT_FALSE(memo.Find(KeyOf(1, 7, 300.0), r));
    memo.Keep(KeyOf(1, 7, 300.0), 42.5);
    ASSERT_TRUE(memo.Find(KeyOf(1, 7, 300.0), r));
    EXPECT_EQ(r, 42.5);
    // Another operation, another fluid state, another input (to the bit:
    // -0 is not 0) or another second input is not the kept one.
    for (const TPropertyMemo::TKey& other : {KeyOf(2, 7, 300.0), KeyOf(1, 8, 300.0), KeyOf(1, 7, 300.0000000001),
                                            KeyOf(1, 7, 300.0, -0.0), KeyOf(1, 7, 300.0, 1.0)})
        EXPECT_FALSE(memo.Find(other, r));
}

TEST(PropertyMemo, HoldsALimitedNumberOfAnswers)
{
    TPropertyMemo memo;
    const int n = static_cast<int>(4 * TPropertyMemo::Capacity);
    for (int i = 0; i < n; ++i)
        memo.Keep(KeyOf(1, 1, 200.0 + i), i);
    double r = 0.0;
    ASSERT_TRUE(memo.Find(KeyOf(1, 1, 200.0 + (n - 1)), r));
    EXPECT_EQ(r, n - 1);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (memo.Find(KeyOf(1, 1, 200.0 + i), r)) {
            EXPECT_EQ(r, i);
            ++kept;
        }
    EXPECT_LE(kept, static_cast<int>(TPropertyMemo::Capacity));
    EXPECT_GE(kept, static_cast<int>(TPropertyMemo::Capacity / 2));
}

TRecordingFluid* Install(TRefrigerantWrapper& W)
{
    auto fluid = std::make_unique<TRecordingFluid>();
    TRecordingFluid* raw = fluid.get();
    W.Refrigerant = std::move(fluid);
    return raw;
}

// Whether the last wrapper call reached the fluid.
bool Asked(TRecordingFluid& F)
{
    const bool asked = !F.LastOp.empty();
    F.LastOp.clear();
    return asked;
}

TEST(PropertyMemo, TheWrapperAsksTheFluidOnceForTheSameStateAndAgainWhenTheStateChanges)
{
    TRefrigerantWrapper w;
    w.SetSI();
    TRecordingFluid* f = Install(w);
    const double r = TRecordingFluid::Result;

    EXPECT_EQ(w.HTP(300.0, 1e5, 1, -1.0), r);
    EXPECT_TRUE(Asked(*f));
    EXPECT_EQ(w.HTP(300.0, 1e5, 1, -1.0), r);
    EXPECT_FALSE(Asked(*f));
    // Every argument counts: the branch, the guess, the inputs.
    EXPECT_EQ(w.HTP(300.0, 1e5, 0, -1.0), r);
    EXPECT_TRUE(Asked(*f));
    EXPECT_EQ(w.HTP(300.0, 1e5, 1, 0.5), r);
    EXPECT_TRUE(Asked(*f));
    EXPECT_EQ(w.HTP(300.0, 1.00001e5, 1, -1.0), r);
    EXPECT_TRUE(Asked(*f));
    // Another operation with the same inputs.
    EXPECT_EQ(w.STP(300.0, 1e5, 1, -1.0), r);
    EXPECT_TRUE(Asked(*f));

    // A setter of the fluid that can change its answers.
    f->SetH0(10.0);
    EXPECT_EQ(w.HTP(300.0, 1e5, 1, -1.0), r);
    EXPECT_TRUE(Asked(*f));
    w.SetTRef(280.0);
    EXPECT_EQ(w.HTP(300.0, 1e5, 1, -1.0), r);
    EXPECT_TRUE(Asked(*f));
    EXPECT_EQ(w.HTP(300.0, 1e5, 1, -1.0), r);
    EXPECT_FALSE(Asked(*f));

    // Other units: the kept answer is in SI and converted as a new one.
    w.SetPressureUnit(TPressureUnit::puBar);
    EXPECT_EQ(w.PTV(300.0, 0.1, 1), r / 1e5);
    EXPECT_TRUE(Asked(*f));
    EXPECT_EQ(w.PTV(300.0, 0.1, 1), r / 1e5);
    EXPECT_FALSE(Asked(*f));
    w.SetPressureUnit(TPressureUnit::puPa);
    EXPECT_EQ(w.PTV(300.0, 0.1, 1), r);
    EXPECT_FALSE(Asked(*f));

    // A new fluid object, even of the same class.
    TRecordingFluid* g = Install(w);
    EXPECT_EQ(w.PTV(300.0, 0.1, 1), r);
    EXPECT_TRUE(Asked(*g));

    // The saturation pressures and the saturated liquid's volume of a
    // temperature are closed forms: asked every time.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w.PDewT(300.0), r);
        EXPECT_TRUE(Asked(*g));
        EXPECT_EQ(w.PBubT(300.0), r);
        EXPECT_TRUE(Asked(*g));
        EXPECT_EQ(w.VBubT(300.0, -1.0), r);
        EXPECT_TRUE(Asked(*g));
    }
}

// An answer kept for converted inputs is the one of their SI values: an
// input given in SI finds it, the same number in another unit does not.
TEST(PropertyMemo, ConvertedAndSIInputsShareTheKeptAnswerOfTheirSIValue)
{
    TRefrigerantWrapper w;
    w.SetSI();
    TRecordingFluid* f = Install(w);
    w.SetTemperatureUnit(tuC);
    w.HTP(30.0, 1e6, 1, -1.0);
    EXPECT_TRUE(Asked(*f));
    w.SetTemperatureUnit(tuK);
    w.HTP(303.15, 1e6, 1, -1.0);
    EXPECT_FALSE(Asked(*f));
    w.HTP(30.0, 1e6, 1, -1.0);
    EXPECT_TRUE(Asked(*f));
    w.SetTemperatureUnit(tuC);
    w.HTP(30.0, 1e6, 1, -1.0);
    EXPECT_FALSE(Asked(*f));
    // The same for an operation of two results.
    double t = 0.0, v = 0.0;
    w.SetPressureUnit(TPressureUnit::puBar);
    w.TVHP(4e5, 10.0, t, v, 1, -1.0, -1.0);
    EXPECT_TRUE(Asked(*f));
    w.SetPressureUnit(TPressureUnit::puPa);
    w.TVHP(4e5, 1e6, t, v, 1, -1.0, -1.0);
    EXPECT_FALSE(Asked(*f));
    w.TVHP(4e5, 10.0, t, v, 1, -1.0, -1.0);
    EXPECT_TRUE(Asked(*f));
}

TEST(PropertyMemo, TheOperationsOfTwoResultsAreKeptToo)
{
    TRefrigerantWrapper w;
    w.SetSI();
    TRecordingFluid* f = Install(w);
    const double r = TRecordingFluid::Result;
    double t = 0.0, v = 0.0;
    w.TVSP(1500.0, 1e5, t, v, 1, 280.0, 0.1);
    EXPECT_TRUE(Asked(*f));
    EXPECT_EQ(t, r);
    EXPECT_EQ(v, r);
    t = v = 0.0;
    w.TVSP(1500.0, 1e5, t, v, 1, 280.0, 0.1);
    EXPECT_FALSE(Asked(*f));
    EXPECT_EQ(t, r);
    EXPECT_EQ(v, r);
    // Every argument counts: the branch, both guesses, the inputs.
    using TCall = void (*)(TRefrigerantWrapper&, double&, double&);
    const TCall others[] = {
        [](TRefrigerantWrapper& W, double& T, double& V) { W.TVSP(1500.0, 1e5, T, V, 0, 280.0, 0.1); },
        [](TRefrigerantWrapper& W, double& T, double& V) { W.TVSP(1500.0, 1e5, T, V, 1, 281.0, 0.1); },
        [](TRefrigerantWrapper& W, double& T, double& V) { W.TVSP(1500.0, 1e5, T, V, 1, 280.0, 0.2); },
        [](TRefrigerantWrapper& W, double& T, double& V) { W.TVSP(1501.0, 1e5, T, V, 1, 280.0, 0.1); },
        [](TRefrigerantWrapper& W, double& T, double& V) { W.TVHP(1500.0, 1e5, T, V, 1, 280.0, 0.1); }};
    for (TCall call : others) {
        call(w, t, v);
        EXPECT_TRUE(Asked(*f));
    }
    double x = 0.0;
    w.TXPH(1e5, 2e5, t, x, -1.0);
    EXPECT_TRUE(Asked(*f));
    w.TXPH(1e5, 2e5, t, x, -1.0);
    EXPECT_FALSE(Asked(*f));
    EXPECT_EQ(x, r);

    // The kept answers are in SI and converted as new ones.
    w.SetTemperatureUnit(tuC);
    w.TVSP(1500.0, 1e5, t, v, 1, 280.0 - 273.15, 0.1);
    EXPECT_TRUE(Asked(*f)) << "the guess in SI is another";
    w.TVSP(1500.0, 1e5, t, v, 1, 280.0 - 273.15, 0.1);
    EXPECT_FALSE(Asked(*f));
    EXPECT_EQ(t, r - 273.15);
    EXPECT_EQ(v, r);

    // A failed call is asked again.
    w.SetTemperatureUnit(tuK);
    f->Mode = TFluidMode::FlagFault;
    w.TVHS(3e5, 1500.0, t, v, 1, -1.0, -1.0);
    EXPECT_TRUE(Asked(*f));
    EXPECT_EQ(t, NotDefValue);
    f->Mode = TFluidMode::Answer;
    w.TVHS(3e5, 1500.0, t, v, 1, -1.0, -1.0);
    EXPECT_TRUE(Asked(*f));
    EXPECT_EQ(t, r);
    w.TVHS(3e5, 1500.0, t, v, 1, -1.0, -1.0);
    EXPECT_FALSE(Asked(*f));
}

TEST(PropertyMemo, AFailedCallIsAskedAgain)
{
    TRefrigerantWrapper w;
    w.SetSI();
    TRecordingFluid* f = Install(w);
    for (TFluidMode mode : {TFluidMode::FlagFault, TFluidMode::Raise, TFluidMode::NotDefined}) {
        f->Mode = mode;
        EXPECT_EQ(w.PTV(310.0, 0.1, 1), NotDefValue);
        EXPECT_TRUE(Asked(*f));
        f->Mode = TFluidMode::Answer;
        EXPECT_EQ(w.PTV(310.0, 0.1, 1), TRecordingFluid::Result);
        EXPECT_TRUE(Asked(*f));
        // Kept now: asked for the next failure with other inputs.
        EXPECT_EQ(w.PTV(310.0, 0.1, 1), TRecordingFluid::Result);
        EXPECT_FALSE(Asked(*f));
        f->SetMaxIter(f->MaxIter());
    }
}

TEST(PropertyMemo, KeptAnswersOfARealFluidAreItsOwnAndFollowItsReferenceState)
{
    TRefrigerantWrapper w;
    w.SetRNumber("R134a");
    TRefrigerantWrapper fresh;
    fresh.SetRNumber("R134a");
    const double h = w.HTP(300.0, 5e5, 1, -1.0);
    EXPECT_EQ(w.HTP(300.0, 5e5, 1, -1.0), h);
    EXPECT_EQ(fresh.HTP(300.0, 5e5, 1, -1.0), h);
    const double t = w.TDewP(3e5, -1.0);
    EXPECT_EQ(w.TDewP(3e5, -1.0), t);

    THSReferenceInfo ashrae;
    ashrae.HSReference = hsASHRAE;
    w.SetHSReferenceInfo(ashrae);
    fresh.SetHSReferenceInfo(ashrae);
    const double hAshrae = w.HTP(300.0, 5e5, 1, -1.0);
    EXPECT_NE(hAshrae, h);
    EXPECT_NEAR(hAshrae - h, w.Refrigerant->H0(), 1e-9 * std::fabs(h));
    EXPECT_EQ(hAshrae, fresh.HTP(300.0, 5e5, 1, -1.0));
    // Saturation temperatures do not depend on the reference.
    EXPECT_EQ(w.TDewP(3e5, -1.0), t);
}

}  // namespace

namespace {

// A fluid's saturation temperature of a pressure, asked twice in a row, is
// the same search; a changed state searches again.
TEST(PropertyMemo, AFluidsSaturationSearchAnswersAgainOnlyInTheSameState)
{
    TRefrigerantWrapper w;
    w.SetRNumber("R134a");
    TRefrigerant& f = *w.Refrigerant;
    const double p = f.PDewT(280.0);
    const double tDew = f.TDewP(p, -1.0);
    const double tBub = f.TBubP(p, -1.0);
    EXPECT_NEAR(tDew, 280.0, 1e-3);
    EXPECT_NEAR(tBub, 280.0, 1e-3);
    EXPECT_EQ(f.TDewP(p, -1.0), tDew);
    EXPECT_EQ(f.TBubP(p, -1.0), tBub);
    // Another start, another pressure.
    EXPECT_NEAR(f.TDewP(p, 279.0), 280.0, 1e-3);
    EXPECT_NEAR(f.TDewP(p * 1.1, -1.0), 282.0, 2.0);
    // A search allowed a single step cannot answer, in a state that is new.
    const int iterations = f.MaxIter();
    f.SetMaxIter(1);
    EXPECT_TRUE(IsNotDefValue(f.TDewP(p, -1.0)));
    EXPECT_TRUE(IsNotDefValue(f.TBubP(p, -1.0)));
    f.SetMaxIter(iterations);
    EXPECT_EQ(f.TDewP(p, -1.0), tDew);
    EXPECT_EQ(w.TDewP(p, -1.0), tDew);
}

}  // namespace
