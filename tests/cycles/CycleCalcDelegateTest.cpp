// The cycle delegate: the active cycle that its queries report, and the
// capacity of a combination at the pack's design condition.
#include "CycleTestPacks.h"

#include "TestSupport.h"
#include "Zav.Compressor.Envelope.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.CycleCalc.TranscriticalEjector.h"
#include "Zav.CycleCalc.TranscriticalGbp.h"

#include <gtest/gtest.h>

using namespace cycletest;

namespace {

constexpr double K = 273.15;

class CycleCalcDelegateTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }
};

// An envelope that holds no evaporating temperature below 0 degC.
TvbkCompressorEnvelope WarmEnvelope()
{
    TvbkCompressorEnvelope env;
    for (auto [te, tc] : std::vector<std::pair<double, double>>{{0, 20}, {10, 20}, {10, 60}, {0, 60}})
        env.AddPoint(te, tc);
    return env;
}

}  // namespace

TEST_F(CycleCalcDelegateTest, QueriesReportTheActiveCycle)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, Generated());
    ZavCycleCalcDelegate d(&pack);
    EXPECT_EQ(d.ActiveCycleCalc(), nullptr);
    for (double v : {d.Qe(), d.Qc(), d.TDisc(), d.mDotDisc(), d.mDotInj(), d.mDotEvapMT(), d.TsucCalcCurr(),
                     d.PackCompCap_it(), d.TgcPP(), d.QDesup(), d.QeSup(), d.QSubCool()})
        EXPECT_EQ(v, 0.0);
    TvbkPackResults r;
    r.Qe = 5.0;
    d.StoreResults(r);  // nothing is active: the record stays
    d.ClearResults();
    EXPECT_EQ(r.Qe, 5.0);

    TCycleArgs a;
    a.CalcQDesup = true;
    ASSERT_TRUE(RunCycle(d, a).Empty());
    ZavCycleCalcStandard& standard = d.Standard();
    EXPECT_EQ(d.ActiveCycleCalc(), &standard);
    EXPECT_GT(d.Qe(), 0.0);
    EXPECT_EQ(d.Qe(), standard.Qe());
    EXPECT_EQ(d.Qc(), standard.Qc());
    EXPECT_EQ(d.TDisc(), standard.TDisc());
    EXPECT_EQ(d.mDotDisc(), standard.mDotDisc());
    EXPECT_EQ(d.QDesup(), standard.QDesup());
    EXPECT_GT(d.QDesup(), 0.0);
    EXPECT_EQ(d.TsucCalcCurr(), standard.TsucCalcCurr());
    d.StoreResults(r);
    EXPECT_EQ(r.Qe, standard.Qe());

    // Reading another cycle makes it the active one, although the standard
    // cycle computed last.
    ZavCycleCalcTranscriticalGbp& gbp = d.TranscriticalGbp();
    EXPECT_EQ(d.ActiveCycleCalc(), &gbp);
    EXPECT_EQ(d.Qe(), 0.0);
    EXPECT_EQ(d.TDisc(), 0.0);
    EXPECT_FALSE(gbp.ParallelCompressorRunning());
    d.TranscriticalEjector();
    EXPECT_EQ(d.Qe(), 0.0);
    d.Standard();
    EXPECT_GT(d.Qe(), 0.0);
    // ClearResults goes to the active cycle.
    d.ClearResults();
    EXPECT_EQ(d.Qe(), 0.0);
}

TEST_F(CycleCalcDelegateTest, CalcStandardCycleHandsOnEveryArgument)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, Generated());
    AddMain(pack, Generated());
    ZavCycleCalcDelegate d(&pack);
    ZavCycleCalcStandard direct(&pack);
    TCycleArgs a;
    a.Te = -8.0;
    a.DTsh = 7.0;
    a.DTshNonUse = 2.0;
    a.DTsc = 3.0;
    a.DpSuc = 1.0;
    a.DpDisc = 0.5;
    a.DpLiq = 0.2;
    a.EtaT = 0.2;
    a.EtaSucAccum = 0.3;
    a.TbLiqAccum = 35.0;
    a.DTrefDesup = 10.0;
    a.Cap = {100, 60};
    a.CalcQSubCool = true;
    a.CalcQeSup = true;
    a.DpSucV = true;
    a.DpLiqV = true;
    TvbkPackResults viaDelegate;
    TvbkPackResults viaCycle;
    EXPECT_EQ(RunCycle(d, a), RunCycle(direct, a));
    d.StoreResults(viaDelegate);
    direct.StoreResults(viaCycle);
    for (double TvbkPackResults::*f :
         {&TvbkPackResults::Qe, &TvbkPackResults::Qc, &TvbkPackResults::WComp, &TvbkPackResults::QeStar,
          &TvbkPackResults::QHeatRecovery, &TvbkPackResults::QSubCool, &TvbkPackResults::QeSup,
          &TvbkPackResults::QeSucAccum, &TvbkPackResults::QLiqSubc, &TvbkPackResults::pSuc,
          &TvbkPackResults::TLiquid, &TvbkPackResults::PackCompCap})
        EXPECT_EQ(viaDelegate.*f, viaCycle.*f);
    EXPECT_GT(viaDelegate.QHeatRecovery, 0.0);
}

TEST_F(CycleCalcDelegateTest, CapacityAtDesign)
{
    // A pack without main compressors.
    {
        TvbkCompressorPackModel empty;
        ZavCycleCalcDelegate d(&empty);
        double qe = -1.0;
        EXPECT_TRUE(d.CapacityAtDesign({}, qe).Empty());
        EXPECT_EQ(qe, 0.0);
    }

    TvbkCompressorPackModel pack;
    AddMain(pack, Generated());
    AddMain(pack, Generated());
    ZavCycleCalcDelegate d(&pack);
    TTestCondition design = DefaultConditionMT();  // -10/40 degC, superheat 10 K, T1 unset
    design.DTsh = 7.0;
    pack.SetDesignCondition(design);
    double qe = 0.0;
    EXPECT_TRUE(d.CapacityAtDesign({100, 0}, qe).Empty());
    EXPECT_GT(qe, 0.0);
    EXPECT_EQ(qe, d.Qe());
    EXPECT_EQ(d.ActiveCycleCalc(), &d.Standard());
    EXPECT_NEAR(d.TsucCalcCurr(), -10 + K + 7.0, 0.01);  // T1 -300: the condition's superheat
    double both = 0.0;
    d.CapacityAtDesign({100, 100}, both);
    EXPECT_NEAR_REL(both, 2.0 * qe, 1e-9);

    // A suction gas temperature given: the superheat up to it.
    design.T1 = 5.0;
    pack.SetDesignCondition(design);
    d.CapacityAtDesign({100, 0}, qe);
    EXPECT_NEAR(d.TsucCalcCurr(), 5 + K, 0.01);

    // Outside the envelope the compressors run from their data, and the
    // check is put back as it was.
    for (int i = 0; i < pack.NComp(); ++i)
        pack.Compressor(i).CompressorPoly().SetEnvelope(WarmEnvelope());
    for (bool check : {true, false}) {
        pack.SetCheckEnvelope(check);
        EXPECT_TRUE(d.CapacityAtDesign({100, 0}, qe).Empty());
        EXPECT_GT(qe, 0.0);
        EXPECT_EQ(pack.CheckEnvelope(), check);
        EXPECT_EQ(pack.Compressor(0).CompressorPoly().CheckEnvelope(), check);
    }
    // Also when the calculation flags a compressor outside its envelope
    // (one whose data refuse the point).
    RefuseEveryPoint(pack.Compressor(0));
    pack.SetCheckEnvelope(true);
    const TWarnings w = d.CapacityAtDesign({100, 100}, qe);
    EXPECT_TRUE(w.Contains(wOutOfEnvelope));
    EXPECT_TRUE(pack.CheckEnvelope());
    EXPECT_TRUE(pack.Compressor(1).CompressorPoly().CheckEnvelope());
}
