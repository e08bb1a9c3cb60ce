// The capacity ladder of a pack: the states in their order for every kind
// of compressor, and the design values of each rung.
#include "../cycles/CycleTestPacks.h"

#include "TestSupport.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.Pack.CapComb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cycletest;

namespace {

class PackCapCombTest : public ::testing::Test {
protected:
    // GoogleTest makes a fresh fixture for each test, so this runs again before each body builds
    // its packs.
    void SetUp() override { InitStandardDimValues(); }
};

// Builds the ladder with a solver on the same pack and copies out only the capacities, so the
// result outlives the local list. Comparing it with an expected vector checks the number of rungs
// and their order as well as the values.
std::vector<TvbkCapCombination> Ladder(TvbkCompressorPackModel& Pack, TvbkCombinationType Type = ctSequential)
{
    ZavCycleCalcDelegate d(&Pack);
    TvbkPackCapCombinationList list;
    list.CreateCombination(Pack, d, Type);
    std::vector<TvbkCapCombination> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]->CapComb);
    return out;
}

// Steps must not be empty, since front() and back() are read, and runs from the lowest capacity to
// the highest. Each value is then set under a 1-based number: {33, 66, 100} becomes steps 1, 2 and
// 3.
std::unique_ptr<TvbkCompressorModel> Stepped(const std::vector<double>& Steps)
{
    auto m = Generated();
    TvbkCompressorPolynomial& p = m->CompressorPoly();
    p.DefineCapacitySteps(static_cast<int>(Steps.size()), Steps.front(), Steps.back());
    for (std::size_t k = 0; k < Steps.size(); ++k)
        p.SetCapacity(static_cast<int>(k) + 1, Steps[k]);
    m->SetBuildInCapacityControlled(true);
    return m;
}

}  // namespace

TEST_F(PackCapCombTest, LaddersRiseOneStepAtATimeLeadFirst)
{
    using L = std::vector<TvbkCapCombination>;
    {
        TvbkCompressorPackModel pack;
        // A pack without compressors still has one rung, an empty combination, rather than an
        // empty ladder.
        EXPECT_EQ(Ladder(pack), (L{{}}));
    }
    {
        TvbkCompressorPackModel pack;
        AddMain(pack, Generated());
        EXPECT_EQ(Ladder(pack), (L{{0}, {100}}));
    }
    {
        TvbkCompressorPackModel pack;
        AddMain(pack, Generated());
        AddMain(pack, Generated());
        EXPECT_EQ(Ladder(pack), (L{{0, 0}, {100, 0}, {100, 100}}));
        // No other ladder is asked for: the mixed type builds the same one.
        EXPECT_EQ(Ladder(pack, ctMix), (L{{0, 0}, {100, 0}, {100, 100}}));
    }
    {
        TvbkCompressorPackModel pack;
        AddMain(pack, Generated(10000.0, true));
        AddMain(pack, Generated());
        const TvbkCompressorModel& lead = pack.Compressor(0);
        // A failed ASSERT leaves the whole test, so the blocks after this one would not run
        // either.
        ASSERT_TRUE(lead.ContinuousOrSpeed());
        const double lo = lead.MinCapacity(), hi = lead.MaxCapacity();
        EXPECT_NEAR(lo, 30.0 / 70.0 * 100.0, 1e-9);
        // A continuous compressor gets three running rungs: its minimum, the midpoint and its
        // maximum. With lo at 42.86 and hi at 100 the midpoint is 71.43. The second compressor
        // stays at 0 until the lead reaches hi.
        EXPECT_EQ(Ladder(pack), (L{{0, 0}, {lo, 0}, {(lo + hi) / 2, 0}, {hi, 0}, {hi, 100}}));
    }
    {
        TvbkCompressorPackModel pack;
        AddMain(pack, Stepped({50, 100}));
        AddMain(pack, Generated());
        EXPECT_EQ(Ladder(pack), (L{{0, 0}, {50, 0}, {100, 0}, {100, 100}}));
    }
    {
        TvbkCompressorPackModel pack;
        AddMain(pack, Stepped({33, 66, 100}));
        EXPECT_EQ(Ladder(pack), (L{{0}, {33}, {66}, {100}}));
    }
    {
        // A hot-gas bypass on the second compressor makes it continuous.
        TvbkCompressorPackModel pack;
        AddMain(pack, Generated());
        auto bypass = Generated();
        bypass->SetHotGasByPass(true);
        bypass->SetHotGasByPassMinCap(20.0);
        AddMain(pack, std::move(bypass));
        // The midpoint comes from the bypass minimum: (20 + 100) / 2 = 60.
        EXPECT_EQ(Ladder(pack), (L{{0, 0}, {100, 0}, {100, 20}, {100, 60}, {100, 100}}));
    }
}

TEST_F(PackCapCombTest, EveryRungButTheFirstCarriesItsDesignValues)
{
    TvbkCompressorPackModel pack;
    AddMain(pack, Stepped({50, 100}));
    AddMain(pack, Generated());
    ZavCycleCalcDelegate d(&pack);
    TvbkPackCapCombinationList list;
    list.CreateCombination(pack, d, ctSequential);
    // Must hold before the code below indexes up to list[2].
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.NSeq(), 3);
    EXPECT_EQ(list.NComps(), 2);
    EXPECT_EQ(list.MaxCaps(), 3);
    EXPECT_EQ(list.EqualPct(), 1.0);

    const TvbkPackCapCombination& off = *list.First();
    EXPECT_EQ(off.Qe, 0.0);
    EXPECT_EQ(off.Qc, 0.0);
    EXPECT_EQ(off.mDotSuc, 0.0);
    EXPECT_EQ(off.mDotInj, 0.0);
    // An index counts a compressor's own states from 0 for off. The lead has 0, 50 and 100, so
    // {100, 100} is {2, 1}: third state of the lead, second state of the other.
    EXPECT_EQ(off.CapCombIdx, (TvbkCapCombinationIdx{0, 0}));
    EXPECT_EQ(list[1]->CapCombIdx, (TvbkCapCombinationIdx{1, 0}));
    EXPECT_EQ(list[2]->CapCombIdx, (TvbkCapCombinationIdx{2, 0}));
    EXPECT_EQ(list.Last()->CapCombIdx, (TvbkCapCombinationIdx{2, 1}));
    for (int k = 1; k < list.Count(); ++k) {
        const TvbkPackCapCombination& c = *list[k];
        double qe = 0.0;
        // Qc and the mass flows below are read from the solver's state, so this call must come
        // first for each rung. The exact comparisons need a repeated calculation to give identical
        // values.
        d.CapacityAtDesign(c.CapComb, qe);
        EXPECT_EQ(c.Qe, qe) << k;
        EXPECT_EQ(c.Qc, d.Qc()) << k;
        EXPECT_EQ(c.mDotSuc, d.mDotDisc() - d.mDotInj()) << k;
        EXPECT_GT(c.Qe, list[k - 1]->Qe) << k;
        EXPECT_GT(c.Qc, c.Qe) << k;
    }
}

TEST_F(PackCapCombTest, ListOperations)
{
    TvbkPackCapCombinationList list;
    auto a = std::make_unique<TvbkPackCapCombination>(2);
    EXPECT_EQ(a->CapComb, (TvbkCapCombination{0, 0}));
    EXPECT_EQ(a->CapCombIdx, (TvbkCapCombinationIdx{0, 0}));
    // The address is taken before the move, which leaves the unique_ptr null; the list finds its
    // items by this pointer.
    TvbkPackCapCombination* pa = a.get();
    EXPECT_EQ(list.Add(std::move(a)), 0);
    auto b = std::make_unique<TvbkPackCapCombination>(1);
    TvbkPackCapCombination* pb = b.get();
    list.Insert(0, std::move(b));
    EXPECT_EQ(list.IndexOf(pa), 1);
    EXPECT_EQ(list.First(), pb);
    EXPECT_EQ(list.Last(), pa);
    // Extract hands ownership back, so the item survives and can be added again below.
    std::unique_ptr<TvbkPackCapCombination> back = list.Extract(pb);
    EXPECT_EQ(back.get(), pb);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Remove(pa), 0);
    // The first Remove returned the old index; a pointer no longer in the list gives -1.
    EXPECT_EQ(list.Remove(pa), -1);
    EXPECT_THROW(list.GetItem(0), EListError);
    EXPECT_THROW(list.Last(), EListError);
    // The list is empty here, so position 2 lies past its end.
    EXPECT_THROW(list.Insert(2, std::make_unique<TvbkPackCapCombination>(0)), EListError);
    list.Add(std::move(back));
    // SetItem replaces the item at an existing index, so the size becomes 3 instead of the 1 of
    // the item added back.
    list.SetItem(0, std::make_unique<TvbkPackCapCombination>(3));
    EXPECT_EQ(list[0]->CapComb.size(), 3u);
}
