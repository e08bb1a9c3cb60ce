// The rating-point definitions: defaults from the standard values, storage
// of the lists with their count keys and point sections, damaged counts, and
// independent copies.
#include "CRatingpoints.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.PackSystem.StandardComponentDimValues.h"

#include <gtest/gtest.h>

namespace {

// Restores the thread's standard values after a test changed them.
struct TStdValuesGuard {
    // Copied when the guard is constructed, so the guard has to stand before the first
    // SetStdValues call of a test. The destructor also runs when an ASSERT leaves the test early,
    // so the old values come back in that case too.
    TvbkStdValues Saved = StdValues();
    ~TStdValuesGuard() { SetStdValues(Saved); }
};

TEST(RatingPoints, NewListsHoldFourDefaultPoints)
{
    const TRatingPointsInfoList ref;
    // Fatal on purpose: with a shorter list the loop below would index past its end.
    ASSERT_EQ(ref.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TRatingPointsInfo& p = *ref.Items(i);
        // 305.15 K is 32 degC. The heat-pump points further down default to 261.15 K (-12 degC)
        // for Tamb, with 343.15 K (70 degC) supply and 303.15 K (30 degC) return.
        EXPECT_DOUBLE_EQ(p.Tamb().GetSIValue(), 305.15);
        EXPECT_DOUBLE_EQ(p.RelHum().GetSIValue(), 50.0);
        EXPECT_EQ(p.CapLoadLT().GetSIValue(), 0.0);
        EXPECT_EQ(p.CapLoad().GetSIValue(), 0.0);
        EXPECT_TRUE(p.Tamb().IsDefault());
    }
    const TRatingPointsInfoListHP hp;
    ASSERT_EQ(hp.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        const TRatingPointsInfoHP& p = *hp.Items(i);
        EXPECT_DOUBLE_EQ(p.Tamb().GetSIValue(), 261.15);
        EXPECT_DOUBLE_EQ(p.TSupply().GetSIValue(), 343.15);
        EXPECT_DOUBLE_EQ(p.TReturn().GetSIValue(), 303.15);
        EXPECT_EQ(p.CapLoad().GetSIValue(), 0.0);
    }
    // Each default point is an object of its own. If the places shared one object, editing one
    // point would change the others.
    EXPECT_NE(ref.Items(0), ref.Items(1));
    // Valid indexes run from 0 to Count - 1, so 4 and -1 are the nearest invalid ones on either
    // side.
    EXPECT_THROW(ref.Items(4), EListError);
    EXPECT_THROW(ref.Items(-1), EListError);
}

TEST(RatingPoints, SaveAndLoadTwoPoints)
{
    TRatingPointsInfoList list;
    // A new list already holds four points. Without Clear the two added points would land at
    // indexes 4 and 5 and the stored count would be 6.
    list.Clear();
    list.Add(std::make_unique<TRatingPointsInfo>());
    list.Add(std::make_unique<TRatingPointsInfo>());
    list.Items(0)->Tamb().SetSIValue(298.15);
    list.Items(0)->CapLoad().SetSIValue(12000.0);
    list.Items(1)->RelHum().SetSIValue(70.0);
    list.Items(1)->CapLoadLT().SetSIValue(3000.0);

    TvbkBinaryIniFile ini(false);
    list.Save(ini, "RatingPoints");
    // The fallback of -1 cannot be mistaken for a stored count, so a key that was not written
    // fails here.
    EXPECT_EQ(ini.ReadInteger("RatingPoints", "NumberRatingPoints", -1), 2);
    EXPECT_TRUE(ini.SectionExists("RatingPoints_0"));
    EXPECT_TRUE(ini.SectionExists("RatingPoints_1"));
    EXPECT_FALSE(ini.SectionExists("RatingPoints_2"));
    EXPECT_TRUE(ini.ValueExists("RatingPoints_1", "CapLoadLT"));

    TRatingPointsInfoList back;
    back.Load(ini, "RatingPoints");
    ASSERT_EQ(back.Count(), 2);
    EXPECT_DOUBLE_EQ(back.Items(0)->Tamb().GetSIValue(), 298.15);
    // The number alone is not enough: an entered value must come back as entered, or it would
    // start to follow the standard values.
    EXPECT_FALSE(back.Items(0)->Tamb().IsDefault());
    EXPECT_DOUBLE_EQ(back.Items(0)->CapLoad().GetSIValue(), 12000.0);
    EXPECT_DOUBLE_EQ(back.Items(0)->RelHum().GetSIValue(), 50.0);
    EXPECT_DOUBLE_EQ(back.Items(1)->RelHum().GetSIValue(), 70.0);
    EXPECT_DOUBLE_EQ(back.Items(1)->CapLoadLT().GetSIValue(), 3000.0);
    EXPECT_TRUE(back.Items(1)->Tamb().IsDefault());

    TRatingPointsInfoListHP hp;
    hp.Items(3)->TSupply().SetSIValue(328.15);
    hp.Items(2)->CapLoad().SetSIValue(8000.0);
    hp.Save(ini, "RatingPointsHP");
    EXPECT_EQ(ini.ReadInteger("RatingPointsHP", "NumberRatingPointsHP", -1), 4);
    TRatingPointsInfoListHP hpBack;
    // Emptied so that the four points counted below come from Load and not from the constructor.
    hpBack.Clear();
    hpBack.Load(ini, "RatingPointsHP");
    ASSERT_EQ(hpBack.Count(), 4);
    EXPECT_DOUBLE_EQ(hpBack.Items(3)->TSupply().GetSIValue(), 328.15);
    EXPECT_DOUBLE_EQ(hpBack.Items(2)->CapLoad().GetSIValue(), 8000.0);
    EXPECT_TRUE(hpBack.Items(0)->TReturn().IsDefault());
}

TEST(RatingPoints, MissingAndDamagedCounts)
{
    TvbkBinaryIniFile ini(false);
    TRatingPointsInfoListHP hp;
    hp.Clear();
    hp.Load(ini, "RatingPointsHP");  // no count key: four defaults
    EXPECT_EQ(hp.Count(), 4);

    ini.WriteInteger("RatingPointsHP", "NumberRatingPointsHP", 0);
    // The list still holds the four points of the load before. A stored zero must remove them,
    // whereas an absent key brings the defaults.
    hp.Load(ini, "RatingPointsHP");
    EXPECT_EQ(hp.Count(), 0);

    ini.WriteInteger("RatingPointsHP", "NumberRatingPointsHP", -5);
    hp.Load(ini, "RatingPointsHP");
    EXPECT_EQ(hp.Count(), 0);

    // A count far beyond the point sections makes points only up to the
    // last section present; a missing section between follows the defaults.
    ini.WriteFloat("RatingPointsHP_0", "Tamb", 270.0);
    ini.WriteFloat("RatingPointsHP_2", "Tamb", 275.0);
    ini.WriteFloat("RatingPointsHP_9", "Tamb", 280.0);   // beyond the count below
    ini.WriteFloat("RatingPointsHP_01", "Tamb", 281.0);  // not a point section name
    // A count of 5 asks for indexes 0 to 4. The highest section among them is _2, so three points
    // are made, and index 1, which has no section, keeps its defaults.
    ini.WriteInteger("RatingPointsHP", "NumberRatingPointsHP", 5);
    TRatingPointsInfoListHP loaded;
    loaded.Load(ini, "RatingPointsHP");
    ASSERT_EQ(loaded.Count(), 3);
    EXPECT_TRUE(loaded.Items(1)->Tamb().IsDefault());

    // Now _9 is within the count and is the highest section, which gives ten points. Sizing the
    // list by the count itself would ask for two thousand million.
    ini.WriteInteger("RatingPointsHP", "NumberRatingPointsHP", 2000000000);
    loaded.Load(ini, "RatingPointsHP");
    EXPECT_EQ(loaded.Count(), 10);

    // A count with no point section at all gives an empty list.
    TvbkBinaryIniFile other(false);
    other.WriteInteger("RatingPoints", "NumberRatingPoints", 3);
    TRatingPointsInfoList ref;
    ref.Load(other, "RatingPoints");
    EXPECT_EQ(ref.Count(), 0);
}

TEST(RatingPoints, UnenteredValuesFollowTheStandardValues)
{
    TStdValuesGuard guard;
    TvbkBinaryIniFile ini(false);
    {
        // Saved while the old standard values are still in force. Only the Tamb of point 1 is
        // entered; the other points are stored as defaults.
        TRatingPointsInfoList list;
        list.Items(1)->Tamb().SetSIValue(300.0);
        list.Save(ini, "RatingPoints");
    }
    TvbkStdValues changed = StdValues();
    changed.StdTAmbAtDimQeSI = 308.15;
    changed.StdCondSupplyTempWaterHPSI = 318.15;
    SetStdValues(changed);

    const TRatingPointsInfoList fresh;
    EXPECT_DOUBLE_EQ(fresh.Items(0)->Tamb().GetSIValue(), 308.15);
    TRatingPointsInfoList loaded;
    loaded.Load(ini, "RatingPoints");
    ASSERT_EQ(loaded.Count(), 4);
    // Saved when the standard was 305.15 K, read back as 308.15 K: storing a default must not
    // freeze its number.
    EXPECT_DOUBLE_EQ(loaded.Items(0)->Tamb().GetSIValue(), 308.15);
    EXPECT_DOUBLE_EQ(loaded.Items(1)->Tamb().GetSIValue(), 300.0);
    const TRatingPointsInfoListHP hp;
    EXPECT_DOUBLE_EQ(hp.Items(0)->TSupply().GetSIValue(), 318.15);
}

TEST(RatingPoints, AssignMakesIndependentLists)
{
    TRatingPointsInfoList a;
    a.Items(2)->CapLoad().SetSIValue(5000.0);
    a.Add(std::make_unique<TRatingPointsInfo>());
    a.Items(4)->RelHum().SetSIValue(80.0);

    TRatingPointsInfoList b;
    b.Assign(a);
    ASSERT_EQ(b.Count(), 5);
    EXPECT_DOUBLE_EQ(b.Items(2)->CapLoad().GetSIValue(), 5000.0);
    EXPECT_DOUBLE_EQ(b.Items(4)->RelHum().GetSIValue(), 80.0);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(a.Items(i), b.Items(i));

    a.Items(2)->CapLoad().SetSIValue(1.0);
    // Replacing and deleting in the source come after the copy, so a list that shared points or
    // storage would now show different values in b.
    a.SetItem(4, std::make_unique<TRatingPointsInfo>());
    a.Delete(0);
    EXPECT_DOUBLE_EQ(b.Items(2)->CapLoad().GetSIValue(), 5000.0);
    EXPECT_DOUBLE_EQ(b.Items(4)->RelHum().GetSIValue(), 80.0);
    // Self-assignment must keep the points. Clearing the target before copying would leave nothing
    // to copy.
    b.Assign(b);
    EXPECT_EQ(b.Count(), 5);

    TRatingPointsInfoListHP hpA, hpB;
    hpA.Items(0)->TReturn().SetSIValue(308.15);
    hpB.Assign(hpA);
    hpA.Clear();
    EXPECT_DOUBLE_EQ(hpB.Items(0)->TReturn().GetSIValue(), 308.15);
    EXPECT_FALSE(hpB.Items(0)->TReturn().IsDefault());
}

}  // namespace
