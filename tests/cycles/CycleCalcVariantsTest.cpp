// The variants of the standard cycle: hot-gas bypass, single-stage
// transcritical and vapour injection, each reached through CalcCycle by the
// pack's properties.
#include "CycleTestPacks.h"

#include "CRefrigWrapper.h"
#include "TestSupport.h"
#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

using namespace cycletest;

namespace {

constexpr double K = 273.15;

class CycleCalcVariantsTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }
};

}  // namespace

TEST_F(CycleCalcVariantsTest, HotGasBypassRunsEveryCompressorAtFullLoad)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, Generated());
    AddMain(pack, Generated());
    pack.SetHotgasByPass(true);
    ZavCycleCalcStandard cycle(&pack);
    TCycleArgs a;
    a.Cap = {100, 0};
    TvbkPackResults one;
    ASSERT_TRUE(RunStore(cycle, a, one).Empty());
    EXPECT_EQ(one.PackCompCap, 100.0);

    a.Cap = {100, 50};
    TvbkPackResults r;
    ASSERT_TRUE(RunStore(cycle, a, r).Empty());
    EXPECT_NEAR(r.PackCompCap, 75.0, 1e-9);
    EXPECT_NEAR(r.CompCap[0], 75.0, 1e-9);
    EXPECT_NEAR(r.CompCap[1], 75.0, 1e-9);
    // Both compressors run at 100 %: twice the flow and power of one.
    EXPECT_NEAR_REL(r.mDotComp, 2.0 * one.mDotComp, 1e-12);
    EXPECT_NEAR_REL(r.WComp, 2.0 * one.WComp, 1e-12);
    // Three quarters of it reach the evaporators as cooling.
    EXPECT_NEAR_REL(r.Qe, r.mDotComp * (r.H[8] - r.H[5]) * 0.75, 1e-12);
    EXPECT_NEAR_REL(r.Qc, r.WComp + r.QeStar - r.QComp, 1e-12);
    EXPECT_NEAR_REL(r.EtaVol, r.VSuc / (2.0 * pack.Compressor(0).V_disp_100()), 1e-12);
    // The bypass gas heats the evaporator inlet: QeStar counts from the mix.
    const double hMix = r.H[8] - r.Qe / r.mDotComp;
    EXPECT_NEAR_REL(r.QeStar, r.mDotComp * (r.H[1] - hMix), 1e-12);

    // Below 0.01 K the non-useful superheat leaves H8 at H1.
    a.DTshNonUse = 0.005;
    RunStore(cycle, a, r);
    EXPECT_EQ(r.H[8], r.H[1]);
    a.DTshNonUse = 5.0;
    RunStore(cycle, a, r);
    EXPECT_LT(r.H[8], r.H[1]);
    EXPECT_DOUBLE_EQ(r.T[1], -10 + K + 15.0);

    // Above the critical temperature: cleared, no warning.
    a.Tc = 80.0;
    EXPECT_TRUE(RunStore(cycle, a, r).Empty());
    EXPECT_EQ(r.Qe, 0.0);
    EXPECT_EQ(r.PackCompCap, 0.0);
}

TEST_F(CycleCalcVariantsTest, SingleStageTranscritical)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, GeneratedR744());
    ASSERT_TRUE(pack.Transcritical());
    ZavCycleCalcStandard cycle(&pack);
    TRefrigerantWrapper co2;
    co2.SetRNumber("R744");
    TCycleArgs a;  // Tc is the gas-cooler pressure in bar, DTsc its outlet temperature
    a.Tc = 90.0;
    a.DTsc = 35.0;
    a.TsucCalc = a.Te;
    TvbkPackResults r;
    ASSERT_TRUE(RunStore(cycle, a, r).Empty());
    EXPECT_EQ(r.TcCalc, 0.0);  // above the critical pressure
    EXPECT_EQ(r.TdSatCalc, 0.0);
    EXPECT_DOUBLE_EQ(r.PgcCalc, 9e6);
    EXPECT_DOUBLE_EQ(r.TgoCalc, 35 + K);
    EXPECT_DOUBLE_EQ(r.P[3], 9e6);
    EXPECT_DOUBLE_EQ(r.P[8], co2.PDewT(-10 + K));
    EXPECT_DOUBLE_EQ(r.H[4], co2.HTP(35 + K, 9e6, 0, -1));
    EXPECT_GT(r.Qe, 0.0);
    EXPECT_NEAR_REL(r.Qe, r.mDotComp * (r.H[8] - r.H[5]), 1e-12);
    EXPECT_NEAR_REL(r.Qc, r.WComp + r.QeStar - r.QComp, 1e-12);
    EXPECT_EQ(r.COSP, r.COP);
    EXPECT_EQ(r.mDot[1], 0.0);  // the state-point flows stay 0
    EXPECT_DOUBLE_EQ(r.TsucCalc, r.T[1]);

    // Below the critical pressure the condensing temperature is the dew point.
    a.Tc = 60.0;
    a.DTsc = 15.0;
    RunStore(cycle, a, r);
    EXPECT_DOUBLE_EQ(r.TcCalc, co2.TDewP(6e6, -1));

    // A pack that does not run keeps its suction echo: the superheats when
    // the suction temperature is not above Te, else that temperature.
    a.Cap = {0};
    a.DTshNonUse = 3.0;
    RunStore(cycle, a, r);
    EXPECT_EQ(r.Qe, 0.0);
    EXPECT_DOUBLE_EQ(r.TsucCalc, -10 + K + 13.0);
    a.TsucCalc = 5.0;
    RunStore(cycle, a, r);
    EXPECT_DOUBLE_EQ(r.TsucCalc, 5 + K);

    // The internal heat exchanger warms the suction gas towards the outlet.
    a.Cap = {100};
    a.DTshNonUse = 0.0;
    a.EtaT = 0.5;
    a.Tc = 90.0;
    a.DTsc = 35.0;
    RunStore(cycle, a, r);
    const double hg = co2.HTP(35 + K, r.P[1], 1, -1);
    EXPECT_NEAR_REL(r.H[1], 0.5 * r.H[9] + 0.5 * hg, 1e-12);
    EXPECT_NEAR_REL(r.H[5], r.H[4] + r.H[9] - r.H[1], 1e-12);

    // Told to ignore it, the pack is computed as a subcritical one.
    pack.SetIgnoreTranscritical(true);
    a.Tc = 0.0;
    a.TdSat = 0.0;
    a.DTsc = 2.0;
    a.EtaT = 0.0;
    RunStore(cycle, a, r);
    EXPECT_DOUBLE_EQ(r.TcCalc, K);
    EXPECT_DOUBLE_EQ(r.PgcCalc, co2.PDewT(K));
}

TEST_F(CycleCalcVariantsTest, VapourInjectionGivesNoOperatingPoint)
{
    TvbkCompressorPackModel pack;
    auto comp = Generated();
    comp->CompressorPoly().SetVapourInjection(true);
    AddMain(pack, std::move(comp));
    AddMain(pack, Generated());
    ASSERT_TRUE(pack.VapourInjection());
    ZavCycleCalcStandard cycle(&pack);
    TCycleArgs a;
    a.Cap = {100, 100};
    TvbkPackResults r;
    const TWarnings w = RunStore(cycle, a, r);
    EXPECT_TRUE(w.Contains(wResultsAccuracy));
    EXPECT_EQ(r.Qe, 0.0);
    EXPECT_EQ(r.WComp, 0.0);
    EXPECT_EQ(r.PackCompCap, 0.0);
    EXPECT_EQ(r.CompCap, (std::vector<double>{100, 100}));
    EXPECT_DOUBLE_EQ(r.TeCalc, -10 + K);
    EXPECT_DOUBLE_EQ(r.TgoCalc, 40 + K - 2.0);  // subcooling from the dew temperature
    EXPECT_EQ(r.CompStatus[0], 2);

    // Nothing asked to run: nothing to report.
    a.Cap = {0, 0};
    EXPECT_TRUE(RunStore(cycle, a, r).Empty());
}
