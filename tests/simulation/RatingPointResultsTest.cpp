// The holders of the rating-point figures of each system.
#include "CRatingpoints.h"

#include "Zav.Base.PlatformExceptions.h"
#include "Zav.CycleCalc.Results.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

#include <set>

// Checks the containers that hold rating-point figures: a point with its six result records, a
// list of points for one system, and a list of such lists. Points and lists are handed over as
// unique pointers and then reached by index. The standard values are initialised before any holder
// is created.
TEST(RatingPointResults, APointStartsAtZeroWithSixRecordsOfItsOwn)
{
    InitStdValues();
    TRPResult r;
    for (double v : {r.QeReqTotMT, r.WCompMT_pc, r.QcDelUsefulMT, r.WBackupBoiler, r.BackupBoilerCap,
                     r.QeDelGroundLT, r.WTotLT, r.QeDelUseful, r.WTot, r.QcDelUseful, r.TSupply, r.TReturnLT,
                     r.QeDelMTOnly, r.QcCondLT, r.DE})
        EXPECT_EQ(v, 0.0);
    // A set keeps equal addresses once, so a size of 6 proves that no two accessors return the
    // same record.
    const std::set<const TvbkPackResults*> records{&r.MinCalc(),   &r.MaxCalc(),   &r.WeightCalc(),
                                                   &r.MinCalcLT(), &r.MaxCalcLT(), &r.WeightCalcLT()};
    EXPECT_EQ(records.size(), 6u);
    r.WeightCalc().Qe = 1234.0;
    EXPECT_EQ(r.WeightCalcLT().Qe, 0.0);
}

TEST(RatingPointResults, ListsOwnTheirPointsAndPackProperties)
{
    InitStdValues();
    TSystemsResultsList systems;
    for (int s = 0; s < 2; ++s) {
        auto list = std::make_unique<TRPResultList>();
        list->SystemName = "System " + std::to_string(s);
        list->SysIdx = s;
        for (int p = 0; p < 3; ++p) {
            auto point = std::make_unique<TRPResult>();
            // Encodes both indexes: point 2 of system 1 gets 100 * 1 + 2 = 102.
            point->WTot = 100.0 * s + p;
            EXPECT_EQ(list->Add(std::move(point)), p);
        }
        EXPECT_EQ(systems.Add(std::move(list)), s);
    }
    ASSERT_EQ(systems.Count(), 2);
    TRPResultList& second = systems.Items(1);
    EXPECT_EQ(second.SystemName, "System 1");
    EXPECT_EQ(second.SystemType, stOneStage);
    EXPECT_FALSE(second.ReferenceSystem);
    EXPECT_FALSE(second.HasTwoStage);
    EXPECT_EQ(second.GetItem(2).WTot, 102.0);
    EXPECT_DOUBLE_EQ(second.LTProperties().Pack().DesignCondition().Te, -35.0);
    EXPECT_TRUE(second.LTProperties().SuctionSide().IsLowStage());
    EXPECT_FALSE(second.Properties().SuctionSide().IsLowStage());

    // Later points move down by one, so index 0 now holds 101 and index 2 is out of range.
    second.Delete(0);
    EXPECT_EQ(second.Count(), 2);
    EXPECT_EQ(second.GetItem(0).WTot, 101.0);
    EXPECT_THROW(second.GetItem(2), EListError);
    EXPECT_THROW(systems.GetItem(-1), EListError);
    systems.Delete(0);
    EXPECT_EQ(systems.Count(), 1);
    // SysIdx is stored data and stays 1, although the list now sits at position 0.
    EXPECT_EQ(systems.Items(0).SysIdx, 1);
    systems.Clear();
    EXPECT_EQ(systems.Count(), 0);
}

TEST(RatingPointResults, SystemListsAreSizedAndReplacedByIndex)
{
    InitStdValues();
    TSystemsResultsList systems;
    // Creates empty places. GetItem throws on them as it does beyond the end, so HasItem is the
    // way to ask first.
    systems.SetCount(3);
    EXPECT_EQ(systems.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(systems.HasItem(i));
        EXPECT_THROW(systems.GetItem(i), EListError);
    }
    auto first = std::make_unique<TRPResultList>();
    first->SystemName = "First";
    systems.SetItem(1, std::move(first));
    EXPECT_TRUE(systems.HasItem(1));
    EXPECT_EQ(systems.GetItem(1).SystemName, "First");
    // A second list at the index takes the place of the first.
    auto second = std::make_unique<TRPResultList>();
    second->SystemName = "Second";
    systems.SetItem(1, std::move(second));
    EXPECT_EQ(systems.Count(), 3);
    EXPECT_EQ(systems.GetItem(1).SystemName, "Second");
    // SetItem fills existing places only and does not grow the list.
    EXPECT_THROW(systems.SetItem(3, std::make_unique<TRPResultList>()), EListError);
    // Out of range, HasItem answers false and does not throw.
    EXPECT_FALSE(systems.HasItem(3));
    EXPECT_FALSE(systems.HasItem(-1));
    // A smaller count frees what lies beyond it.
    systems.SetCount(1);
    EXPECT_EQ(systems.Count(), 1);
    EXPECT_FALSE(systems.HasItem(1));
    // A negative count is taken as zero.
    systems.SetCount(-4);
    EXPECT_EQ(systems.Count(), 0);
}
