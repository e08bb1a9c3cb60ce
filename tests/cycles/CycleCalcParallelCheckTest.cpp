// The check whether the parallel compressors of a transcritical pack would
// run on the flash-gas volume flow they took: the required share of the
// smallest flow, on/off and speed-controlled compressors, list order.
#include "CycleTestPacks.h"

#include "Zav.Compressor.StandardDimValues.h"

#include <gtest/gtest.h>

#include <memory>

using namespace cycletest;

namespace {

class TParallelProbe : public ZavCycleCalc {
public:
    using ZavCycleCalc::ZavCycleCalc;
    void StoreResults(TvbkPackResults& PackResults) override { StoreResultsDefault(PackResults); }
    bool Check(double VSuc_it)
    {
        FVSuc_it = VSuc_it;
        return ParallelCompressorsCanRun();
    }
};

std::unique_ptr<TvbkCompressorModel> ParallelR744(double Qe, bool Speed)
{
    auto m = std::make_unique<TvbkCompressorModel>();
    m->AutoCompressorModel("P" + std::to_string(static_cast<int>(Qe)), ctReciprocating, Speed, "R744", true,
                           263.15, 0.0, 9e6, Qe, false);
    return m;
}

class CycleCalcParallelCheckTest : public ::testing::Test {
protected:
    void SetUp() override { InitStandardDimValues(); }
};

}  // namespace

TEST_F(CycleCalcParallelCheckTest, OnOffCompressorNeedsItsShareOfTheSmallestFlow)
{
    TvbkCompressorPackModel pack;
    AddParallel(pack, ParallelR744(8000.0, false));
    TvbkCompressorModel& c = pack.Compressor_it(0);
    c.CompEfficiency(2.0, 90.0, 100.0, 400.0);
    ASSERT_GT(c.EtaVol(), 0.0);
    const double vmin = c.MinCapacity() / c.MaxCapacity() * c.V_disp_100() * c.EtaVol();
    ASSERT_GT(vmin, 1e-4);
    TParallelProbe probe(&pack);
    struct {
        double MinParallelCap;
        double Flow;
        bool Running;
    } const cases[] = {
        {100.0, 0.5, false}, {100.0, 2.0, true}, {25.0, 0.5, true}, {25.0, 0.2, false},
        // within 1e-5 m3/s of the required flow it does not run
        {100.0, 1.0, false},
    };
    for (const auto& k : cases) {
        pack.SetMinParallelCap(k.MinParallelCap);
        EXPECT_EQ(probe.Check(k.Flow * vmin), k.Running) << k.MinParallelCap << " " << k.Flow;
    }
    // A pack without parallel compressors never runs them.
    TvbkCompressorPackModel none;
    TParallelProbe noProbe(&none);
    EXPECT_FALSE(noProbe.Check(1.0));
}

TEST_F(CycleCalcParallelCheckTest, SpeedCompressorIsJudgedAtItsMinimumAndRestored)
{
    TvbkCompressorPackModel pack;
    AddParallel(pack, ParallelR744(20000.0, false));
    AddParallel(pack, ParallelR744(8000.0, true));
    pack.SetMinParallelCap(100.0);
    TvbkCompressorModel& big = pack.Compressor_it(0);
    TvbkCompressorModel& lead = pack.Compressor_it(1);
    ASSERT_TRUE(lead.ContinuousOrSpeed());
    big.CompEfficiency(2.0, 90.0, 100.0, 400.0);
    lead.CompEfficiency(2.0, 90.0, 80.0, 400.0);
    const double speed = lead.Speed();
    const double vdisp = lead.VDisp();
    lead.CompEfficiency(lead.MinCapacity());
    const double vminLead = lead.VDisp() * lead.EtaVol();
    lead.CompEfficiency(speed);
    const double vminBig = big.V_disp_100() * big.EtaVol();
    ASSERT_LT(vminLead, vminBig);

    TParallelProbe probe(&pack);
    // Too little for the large on/off compressor, enough for the speed one:
    // the second in the list runs.
    EXPECT_TRUE(probe.Check(0.5 * (vminLead + vminBig)));
    EXPECT_DOUBLE_EQ(lead.Speed(), speed);
    EXPECT_DOUBLE_EQ(lead.VDisp(), vdisp);
    EXPECT_FALSE(probe.Check(0.5 * vminLead));
}

TEST_F(CycleCalcParallelCheckTest, OffCompressorIsJudgedAtItsMinimum)
{
    TvbkCompressorPackModel pack;
    AddParallel(pack, ParallelR744(8000.0, false));
    AddParallel(pack, ParallelR744(8000.0, false));
    pack.SetMinParallelCap(100.0);
    TvbkCompressorModel& running = pack.Compressor_it(0);
    TvbkCompressorModel& off = pack.Compressor_it(1);
    running.CompEfficiency(2.0, 90.0, 60.0, 400.0);
    off.CompEfficiency(2.0, 90.0, 0.0, 400.0);
    ASSERT_EQ(off.EtaVol(), 0.0);
    const double vmin = running.V_disp_100() * running.EtaVol();
    TParallelProbe probe(&pack);
    // 60 % of the flow the smallest compressor needs: neither may run, the
    // off one no more than the running one.
    EXPECT_FALSE(probe.Check(0.6 * vmin));
    EXPECT_EQ(off.EtaVol(), 0.0);
    EXPECT_EQ(off.VDisp(), 0.0);
    EXPECT_TRUE(probe.Check(1.2 * vmin));
}
