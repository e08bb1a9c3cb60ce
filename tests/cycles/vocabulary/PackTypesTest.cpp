/*
 * Pins down the pack vocabulary: which system type ordinals belong to which group, the ordinals of
 * single enumerators, and the edge cases of three small helpers. Expected groups are written as
 * bit masks or ordinal lists, turned into sets and compared with what Contains answers. The tests
 * share no state. Since the ordinals are stored ones, reordering an enumeration has to fail here.
 */
#include "Zav.Pack.Types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

struct GroupCase {
    const char* Name;
    TvbkSystemTypes Group;
    std::vector<int> Members;
};

std::set<int> MembersOf(TvbkSystemTypes Group)
{
    std::set<int> members;
    // Only ordinals below SystemTypeCount are asked, so a stray member above it would not show in
    // this set; the group test probes such values separately.
    for (int i = 0; i < SystemTypeCount; ++i)
        if (Group.Contains(static_cast<TvbkSystemType>(i)))
            members.insert(i);
    return members;
}

// Bit i stands for ordinal i, so the cascade mask 0x000200E0 gives 5, 6, 7 and 17.
std::vector<int> BitsOf(std::uint32_t Mask)
{
    std::vector<int> members;
    for (int i = 0; i < 32; ++i)
        if (Mask & (std::uint32_t{1} << i))
            members.push_back(i);
    return members;
}

std::vector<int> Plus(std::vector<int> Members, int Extra)
{
    Members.push_back(Extra);
    return Members;
}

}  // namespace

TEST(PackTypes, SystemTypeGroupsHoldExactlyTheirMembers)
{
    const GroupCase cases[] = {
        {"transcritical", TranscriticalSystemTypes, BitsOf(0x1FBDC052)},
        {"two-pack", TwoPackSystemTypes, BitsOf(0x078E9FFC)},
        {"two-stage", TwoStageSystemTypes, BitsOf(0x078E87F0)},
        {"cascade", CascadeSystemTypes, BitsOf(0x000200E0)},
        {"fixed LT refrigerant", FixedLTRefrigSystemTypes, Plus(BitsOf(0x1F8C8010), stTwoStageCascadeCO2)},
        {"LT R744", LTR744SystemTypes, BitsOf(0x018C8090)},
        {"heat pump", HeatPumpSystemTypes, {13, 17, 20}},
        {"heating", HeatingSystemTypes, {13, 17, 20, 22}},
        {"parallel", ParallelSystemTypes, {14, 15, 19, 21, 24, 27, 28}},
    };
    for (const GroupCase& c : cases) {
        EXPECT_EQ(MembersOf(c.Group), std::set<int>(c.Members.begin(), c.Members.end())) << c.Name;
        // From 32 on the ordinal lies past the end of a 32-bit mask, where a bare shift is
        // undefined; Contains must still answer false.
        for (int outside : {29, 30, 31, 32, 100, 255})
            EXPECT_FALSE(c.Group.Contains(static_cast<TvbkSystemType>(outside))) << c.Name << " " << outside;
    }
    // The shifted masks of the three small groups, over the ordinals from 8.
    EXPECT_EQ(HeatPumpSystemTypes.Bits() >> 8, 0x1220u);
    // Ordinals 13, 17, 20 and 22 become bits 5, 9, 12 and 14 after the shift: 0x20 + 0x200 +
    // 0x1000 + 0x4000 = 0x5220.
    EXPECT_EQ(HeatingSystemTypes.Bits() >> 8, 0x5220u);
    EXPECT_EQ(ParallelSystemTypes.Bits() >> 8, 0x1928C0u);
    EXPECT_EQ(MembersOf(TranscriticalSystemTypes).size(), 16u);
    EXPECT_EQ(MembersOf(TwoPackSystemTypes).size(), 19u);
    EXPECT_EQ(MembersOf(TwoStageSystemTypes).size(), 15u);
    EXPECT_EQ(MembersOf(FixedLTRefrigSystemTypes).size(), 11u);
    EXPECT_EQ(MembersOf(LTR744SystemTypes).size(), 7u);
}

TEST(PackTypes, NamedMembershipsOfTwoTypes)
{
    EXPECT_TRUE(TranscriticalSystemTypes.Contains(stTwoStageTransParallelInjectEcon));
    EXPECT_TRUE(FixedLTRefrigSystemTypes.Contains(stTwoStageTransParallelInjectEcon));
    EXPECT_TRUE(ParallelSystemTypes.Contains(stTwoStageTransParallelInjectEcon));
    EXPECT_FALSE(TwoPackSystemTypes.Contains(stTwoStageTransParallelInjectEcon));
    EXPECT_FALSE(TwoStageSystemTypes.Contains(stTwoStageTransParallelInjectEcon));
    EXPECT_TRUE(FixedLTRefrigSystemTypes.Contains(stTwoStageCascadeCO2));
}

TEST(PackTypes, OrdinalsAreTheStoredOnes)
{
    EXPECT_EQ(static_cast<int>(stTwoStageTransParallelInjectFlash), 28);
    EXPECT_EQ(static_cast<int>(stBoiler), 22);
    EXPECT_EQ(static_cast<int>(psAuxBoilerOnly), 7);
    EXPECT_EQ(static_cast<int>(ssScheduledOffTamb), 2);
    EXPECT_EQ(static_cast<int>(cmOptIntermT), 6);
    EXPECT_EQ(static_cast<int>(pcCst), 1);
    EXPECT_EQ(static_cast<int>(TBackupBoilerType::Solid), 4);
    EXPECT_EQ(static_cast<int>(TQdotLimitType::Maximum), 2);
    EXPECT_EQ(sizeof(TvbkSystemType), 1u);
    EXPECT_EQ(sizeof(TvbkSystemOptions), 1u);
    EXPECT_EQ(TvbkSystemOptions({soFloodedEvap, soIndirect}).Bits(), 0x3);
}

TEST(PackTypes, IsPackRunning)
{
    // The even values up to 6 run, yet 200 does not, so a bare parity test would be wrong.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(IsPackRunning(static_cast<TvbkPackState>(i)), i == 0 || i == 2 || i == 4 || i == 6) << i;
    EXPECT_FALSE(IsPackRunning(static_cast<TvbkPackState>(200)));
}

TEST(PackTypes, UpperFirstChar)
{
    EXPECT_EQ(UpperFirstChar("january"), "January");
    EXPECT_EQ(UpperFirstChar("mAY"), "MAY");
    EXPECT_EQ(UpperFirstChar("June"), "June");
    EXPECT_EQ(UpperFirstChar(""), "");
    EXPECT_EQ(UpperFirstChar("1st"), "1st");
    // The first byte, 0xC3, is half of a two-byte UTF-8 character and must stay as it is.
    EXPECT_EQ(UpperFirstChar("\xC3\xA9lan"), "\xC3\xA9lan");  // élan
}

TEST(PackTypes, SameWithin1Pct)
{
    struct Case {
        double A, B;
        bool Expected;
    };
    // The bound is strict: 99.2 is 0.8 % off 100 and passes, 99.0 is exactly 1 % off and fails. In
    // the rows where the first value is zero, negative or as tiny as 1e-13, the pair passes
    // however far off the second is.
    const Case cases[] = {
        {0.0, 5.0, true},   {100.0, 99.2, true}, {100.0, 99.0, false}, {100.0, 101.0, false},
        {100.0, 100.5, true}, {-10.0, 50.0, true}, {1e-13, 7.0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameWithin1Pct(c.A, c.B), c.Expected) << c.A << " " << c.B;
}
