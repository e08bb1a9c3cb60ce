// The reference system's loads taken over by the other systems before a
// calculation: the table of suction sides (a single-pack system is the LT
// side of a two-pack one), heating loads for the heating types, the two
// settings and their ini keys.
#include "Zav.PackSystem.ReferenceCapacity.h"

#include "TestSupport.h"
#include "Zav.Base.SafeIniFile.h"
#include "Zav.Compressor.StandardDimValues.h"
#include "Zav.HeatPump.DischargeSide.h"
#include "Zav.Pack.Properties.h"
#include "Zav.Pack.Types.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"
#include "Zav.PackSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

double Load(const TvbkPackProperties& P) { return P.SuctionSide().QeProfile().DimValue().GetSIValue(); }

// A system of the type whose MT and LT loads, the MT profile's ambient at
// its dimensioning value (the LT profile's 2 K lower) and heating load are
// given.
std::unique_ptr<TvbkPackSystem> System(TvbkSystemType Type, double MT, double LT, double TambMT, double Heating)
{
    auto s = std::make_unique<TvbkPackSystem>();
    s->SetSystemType(Type);
    s->Properties().SuctionSide().QeProfile().DimValue().SetSIValue(MT);
    s->Properties().SuctionSide().QeProfile().TambAtDim().SetSIValue(TambMT);
    s->LTProperties().SuctionSide().QeProfile().DimValue().SetSIValue(LT);
    s->LTProperties().SuctionSide().QeProfile().TambAtDim().SetSIValue(TambMT - 2.0);
    s->Properties().DischargeSideHP().QcProfile().DimValue().SetSIValue(Heating);
    return s;
}

class ReferenceCapacity : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitStdValues();
        InitStandardDimValues();
    }
};

TEST_F(ReferenceCapacity, EachSuctionSideTakesTheLoadOfItsTable)
{
    struct TCase {
        TvbkSystemType Own, Reference;
        double MT, LT;  // W afterwards
        bool MTFromLT;  // the MT side's profile is the reference's LT one
    };
    // The reference: MT 45 kW, LT 18 kW; the other system starts at 1 and 2 kW.
    for (const TCase& c : {TCase{stTwoOneStage, stTwoStageTrans, 45000.0, 18000.0, false},
                           TCase{stTwoOneStage, stOneStageTrans, 0.0, 45000.0, false},
                           TCase{stOneStage, stTwoStageTrans, 18000.0, 2000.0, true},
                           TCase{stOneStage, stOneStageTrans, 45000.0, 2000.0, false}}) {
        SCOPED_TRACE(std::to_string(c.Own) + " of " + std::to_string(c.Reference));
        TvbkPackSystemList list;
        list.Add(System(c.Own, 1000.0, 2000.0, 300.0, 0.0));
        list.Add(System(c.Reference, 45000.0, 18000.0, 305.15, 0.0));
        list.Items(1).SetReferenceSystem(true);
        ASSERT_EQ(FindReferenceSystem(list), &list.Items(1));
        AssignReferenceCapacities(list, {});
        const TvbkPackSystem& own = list.Items(0);
        EXPECT_DOUBLE_EQ(Load(own.Properties()), c.MT);
        EXPECT_DOUBLE_EQ(Load(own.LTProperties()), c.LT);
        // The profile comes along (here its ambient at the dimensioning
        // value), also without its load.
        const double refLT = list.Items(1).LTProperties().SuctionSide().QeProfile().TambAtDim().GetSIValue();
        ASSERT_DOUBLE_EQ(refLT, 303.15);
        EXPECT_DOUBLE_EQ(own.Properties().SuctionSide().QeProfile().TambAtDim().GetSIValue(),
                         c.MTFromLT ? refLT : 305.15);
        // The reference keeps its own.
        EXPECT_DOUBLE_EQ(Load(list.Items(1).Properties()), 45000.0);
        EXPECT_DOUBLE_EQ(Load(list.Items(1).LTProperties()), 18000.0);
    }
}

TEST_F(ReferenceCapacity, HeatingTypesTakeTheHeatingLoadAndTheSettingsSayWhat)
{
    struct TCase {
        TvbkEqualLoadSettings Settings;
        double Cooling, Heating;  // W of the pack and the heat pump afterwards
    };
    for (const TCase& c : {TCase{{true, true}, 45000.0, 30000.0}, TCase{{true, false}, 45000.0, 5000.0},
                           TCase{{false, true}, 1000.0, 30000.0}, TCase{{false, false}, 1000.0, 5000.0}}) {
        SCOPED_TRACE(std::to_string(c.Settings.EqualCoolCap) + std::to_string(c.Settings.EqualHeatCap));
        TvbkPackSystemList list;
        list.Add(System(stOneStageTrans, 45000.0, 0.0, 305.15, 30000.0));
        list.Items(0).Properties().DischargeSideHP().UseDayMeanTamb = false;
        list.Items(0).SetReferenceSystem(true);
        list.Add(System(stOneStage, 1000.0, 0.0, 300.0, 0.0));
        list.Add(System(stOneStageHP, 1000.0, 0.0, 300.0, 5000.0));
        AssignReferenceCapacities(list, c.Settings);
        EXPECT_DOUBLE_EQ(Load(list.Items(1).Properties()), c.Cooling);
        const TvbkDischargeSideHP& hp = list.Items(2).Properties().DischargeSideHP();
        EXPECT_DOUBLE_EQ(hp.QcProfile().DimValue().GetSIValue(), c.Heating);
        EXPECT_EQ(hp.UseDayMeanTamb, c.Heating == 5000.0);
        // A heat pump never takes a cooling load, a pack never a heating one.
        EXPECT_DOUBLE_EQ(Load(list.Items(2).Properties()), 1000.0);
        EXPECT_DOUBLE_EQ(list.Items(1).Properties().DischargeSideHP().QcProfile().DimValue().GetSIValue(), 0.0);
    }
    // Without a reference nothing changes.
    TvbkPackSystemList none;
    none.Add(System(stOneStage, 1000.0, 0.0, 300.0, 0.0));
    none.Add(System(stOneStage, 2000.0, 0.0, 300.0, 0.0));
    EXPECT_EQ(FindReferenceSystem(none), nullptr);
    AssignReferenceCapacities(none, {});
    EXPECT_DOUBLE_EQ(Load(none.Items(0).Properties()), 1000.0);
    EXPECT_DOUBLE_EQ(Load(none.Items(1).Properties()), 2000.0);
}

TEST_F(ReferenceCapacity, TheSettingsAreReadAndWrittenUnderGeneralTrueWhenMissing)
{
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "Quelvor.ini").string();
    {
        const TvbkSafeIniFile empty(file);
        const TvbkEqualLoadSettings s = ReadEqualLoadSettings(empty);
        EXPECT_TRUE(s.EqualCoolCap);
        EXPECT_TRUE(s.EqualHeatCap);
    }
    for (const TvbkEqualLoadSettings& written : {TvbkEqualLoadSettings{false, true}, TvbkEqualLoadSettings{true, false}}) {
        TvbkSafeIniFile ini(file);
        WriteEqualLoadSettings(ini, written);
        EXPECT_EQ(ini.ReadBool("General", "EqualCoolCap", !written.EqualCoolCap), written.EqualCoolCap);
        EXPECT_EQ(ini.ReadBool("General", "EqualHeatCap", !written.EqualHeatCap), written.EqualHeatCap);
        const TvbkEqualLoadSettings read = ReadEqualLoadSettings(ini);
        EXPECT_EQ(read.EqualCoolCap, written.EqualCoolCap);
        EXPECT_EQ(read.EqualHeatCap, written.EqualHeatCap);
    }
}

}  // namespace
