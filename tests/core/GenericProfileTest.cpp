// Yearly time profiles: items, the run walk, value rules, storage, import
// and export.
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.GenericProfile.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringList.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.ValueWithUnit.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::ReadText;
using testsupport::TempDir;
using testsupport::WriteText;

// Gives each test the same unit system and takes back the decimal separator, which is shared by
// the whole process and would otherwise reach the next test.
class GenericProfile : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitUnitSystem();
        // The tests that read display units rely on this: they expect kW for capacities and °C for
        // temperatures.
        SetEuropeanUnits();
    }
    void TearDown() override { vbkSetUserDecimalSeparator('\0'); }
};

// An absolute profile whose stored values are the item numbers times Scale
// plus Offset.
void FillAbsolute(TvbkGenericProfile& p, double Scale = 1.0, double Offset = 0.0)
{
    // Must come before the values are written, because the switch converts what is already stored
    // by means of the dimensioning value.
    p.SetRelative(false);
    for (std::int32_t i = 0; i < p.ItemCount(); ++i)
        p.SetSIProfileValueIdx(i, i * Scale + Offset);
}

// Returns the raw items: percentages in a relative profile, SI values in an absolute one. The run
// start, special days and constant contribution play no part in them.
std::vector<double> StoredValues(const TvbkGenericProfile& p)
{
    std::vector<double> v;
    for (std::int32_t i = 0; i < p.ItemCount(); ++i)
        v.push_back(p.Item(i).Value);
    return v;
}

TEST_F(GenericProfile, NewProfileOfEachKindIsOneRelativeDayOfHundredPercent)
{
    for (auto kind :
         {TProfileKind::pkCoolingCapacity, TProfileKind::pkHeatingCapacity, TProfileKind::pkTemperature}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TvbkGenericProfile p(kind);
        EXPECT_EQ(p.ProfileKind(), kind);
        ASSERT_EQ(p.ItemCount(), 24);
        EXPECT_TRUE(p.DefaultProfile());
        EXPECT_TRUE(p.ConstantProfile());
        EXPECT_TRUE(p.Relative());
        EXPECT_FALSE(p.WeekVary());
        EXPECT_EQ(p.DurationUnit(), TDurationUnit::duDay);
        EXPECT_EQ(p.Duration(), 1);
        EXPECT_EQ(p.IntervalUnit(), TIntervalUnit::iuHour);
        EXPECT_EQ(p.Interval(), 1);
        EXPECT_EQ(p.IntervalSec(), 3600);
        EXPECT_EQ(p.ProfileName(), "");
        EXPECT_EQ(p.ChangeByTambSign(), 1);
        EXPECT_DOUBLE_EQ(p.TambAtDim().GetSIValue(), 301.15);
        EXPECT_DOUBLE_EQ(p.ChangeByTamb().GetSIValue(), 1.0);
        EXPECT_DOUBLE_EQ(p.TambLimit().GetSIValue(), 293.15);
        EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 0.0);
        EXPECT_DOUBLE_EQ(p.ConstValue().GetSIValue(), 0.0);
        for (std::int32_t i = 0; i < 24; ++i) {
            EXPECT_EQ(p.Item(i).TimeSec, i * 3600);
            EXPECT_EQ(p.Item(i).Value, 100.0);
        }
        for (std::int32_t d = 1; d <= 7; ++d) {
            TvbkSISpecialProfileDay& day = p.GetSpecialDay(d);
            EXPECT_EQ(day.SpecialDayHandling, TSpecialDayHandling::sdhAsProfile);
            // A temperature's constant starts at 0 °C, stored as 273.15 K. The added value below
            // is a difference and so starts at 0 for all three kinds.
            EXPECT_DOUBLE_EQ(day.ConstVal().GetSIValue(), kind == TProfileKind::pkTemperature ? 273.15 : 0.0);
            EXPECT_DOUBLE_EQ(day.PlusVal().GetSIValue(), 0.0);
            EXPECT_DOUBLE_EQ(day.MultVal, 1.0);
        }
        double D = kind == TProfileKind::pkTemperature ? 280.5 : 12500.0;
        // The dimensioning value starts at 0, so without this the lookups would return 0 whatever
        // the percentages are.
        p.DimValue().SetSIValue(D);
        p.InitProfile(0, 1);
        // A hundred lookups go round the 24 items more than four times, so the wrap at the end of
        // the day is covered as well.
        for (std::int32_t i = 0; i < 100; ++i)
            ASSERT_DOUBLE_EQ(p.GetSIValueIdx(i), D) << i;
        EXPECT_DOUBLE_EQ(p.GetSIValue(5000.0), D);
        // A jump far ahead must give the same result as the lookups in turn.
        EXPECT_DOUBLE_EQ(p.GetSIValueIdx(777), D);
    }
}

TEST_F(GenericProfile, YearRunFromAprilWalksEveryHourAndWraps)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuHour, 1, 1);
    // The profile year has 365 days: 365 * 24 = 8760 items, with no leap day.
    ASSERT_EQ(p.ItemCount(), 8760);
    EXPECT_EQ(p.Item(8759).TimeSec, 8759 * 3600);
    FillAbsolute(p);
    // April starts after 31 + 28 + 31 = 90 days, so lookup 0 falls on item 2160.
    p.InitProfile(0, 4);
    // Two years of hours, asked in turn as the yearly run does.
    for (std::int32_t i = 0; i < 2 * 8760; ++i) {
        // The item index wraps at the end of the year but the profile time runs on. Lookup 6600 is
        // hour 8760: it reads item 0 and has the time 8760 * 3600 = 31536000 s.
        std::int64_t k = 2160 + i;
        ASSERT_DOUBLE_EQ(p.GetSIProfileValueIdx(i), static_cast<double>(k % 8760)) << i;
        ASSERT_EQ(p.GetProfileTime(i), k * 3600) << i;
    }
    // The same indices asked out of turn.
    p.InitProfile(0, 4);
    EXPECT_DOUBLE_EQ(p.GetSIProfileValueIdx(6600), 0.0);
    EXPECT_EQ(p.GetProfileTime(6600), 31536000);
    // Going back from lookup 6600 to 0 checks that the walk does not depend on rising indices.
    EXPECT_DOUBLE_EQ(p.GetSIProfileValueIdx(0), 2160.0);
    EXPECT_DOUBLE_EQ(p.GetSIProfileValueIdx(6599), 8759.0);
    EXPECT_EQ(p.GetProfileTime(0), 2160 * 3600);
    // The date is the profile's start day plus the profile time in days: 31536000 s are 365 days.
    EXPECT_DOUBLE_EQ(p.GetDateTime(6600), 39083.0 + 365.0);
    // A start time within the month is truncated to whole seconds and
    // counts whole intervals.
    p.InitProfile(7199.9, 2);
    // 7199.9 s become 7199 s, which hold one whole hour. February starts at hour 31 * 24 = 744, so
    // the run begins at item 745.
    EXPECT_DOUBLE_EQ(p.GetSIProfileValueIdx(0), 744.0 + 1.0);
    EXPECT_EQ(p.GetProfileTime(0), (744 + 1) * 3600);
    EXPECT_THROW(p.InitProfile(0, 13), EProfileError);
}

TEST_F(GenericProfile, DayProfileRepeatsWithTheDay)
{
    TvbkGenericProfile p(TProfileKind::pkHeatingCapacity);
    FillAbsolute(p, 10.0);
    // Five hours into January: lookup 0 reads item 5 and lookup 19 is the first to wrap to item 0,
    // while the time goes on past 24 hours.
    p.InitProfile(3600.0 * 5, 1);
    for (std::int32_t i = 0; i < 24 * 9; ++i) {
        ASSERT_DOUBLE_EQ(p.GetSIValueIdx(i), 10.0 * ((5 + i) % 24)) << i;
        ASSERT_EQ(p.GetProfileTime(i), (5 + i) * 3600) << i;
    }
}

// Stored values 50 + hour on a relative day profile, D = 2000 W, constant
// contribution 10 % (200 W).
TEST_F(GenericProfile, WeekVariationHitsTheDaysOfAYearStartingOnMonday)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    // The 10 % constant contribution is taken out of the 2000 W first, which leaves 1800 W for the
    // percentages to act on.
    p.DimValue().SetSIValue(2000.0);
    p.ConstValue().SetSIValue(10.0);
    for (std::int32_t h = 0; h < 24; ++h)
        p.SetSIProfileValueIdx(h, 50.0 + h);
    p.SetWeekVary(true);
    p.GetSpecialDay(1).SpecialDayHandling = TSpecialDayHandling::sdhConstant;
    p.GetSpecialDay(1).ConstVal().SetSIValue(30.0);
    // In a relative profile the added value raises the result by a percentage: 20 means times 1.2,
    // not 20 points on top of the stored value.
    p.GetSpecialDay(3).SpecialDayHandling = TSpecialDayHandling::sdhProfilePlus;
    p.GetSpecialDay(3).PlusVal().SetSIValue(20.0);
    p.GetSpecialDay(7).SpecialDayHandling = TSpecialDayHandling::sdhProfileMult;
    p.GetSpecialDay(7).MultVal = 0.5;
    // While a profile counts as constant, a lookup by time returns the dimensioning value instead
    // of the items.
    p.SetConstantProfile(false);

    // Restates the rules by week day. For hour 0, stored as 50 %, the plain part is 900 W. That
    // gives 1100 W on an ordinary day, 600 + 200 = 800 W on day 1, 1080 + 200 = 1280 W on day 3
    // and 450 + 200 = 650 W on day 7. The constant contribution is added last and is not scaled by
    // the day's handling.
    auto expected = [](int weekDay, int h) {
        double plain = (50.0 + h) / 100.0 * 1800.0;
        switch (weekDay) {
            case 1:
                return 2000.0 * 0.30 + 200.0;
            case 3:
                return plain * 1.2 + 200.0;
            case 7:
                return plain * 0.5 + 200.0;
            default:
                return plain + 200.0;
        }
    };
    p.InitProfile(0, 1);
    // Day 1 is Monday, on which this year starts; three weeks show that the pattern repeats.
    for (std::int32_t i = 0; i < 24 * 21; ++i)
        ASSERT_NEAR(p.GetSIValueIdx(i), expected(i / 24 % 7 + 1, i % 24), 1e-9) << i;
    // Starting on 1 April 2007, a Sunday.
    p.InitProfile(0, 4);
    // Ninety days after a Monday is a Sunday, hence the shift by 6: the first 24 lookups give (0 +
    // 6) % 7 + 1 = 7.
    for (std::int32_t i = 0; i < 24 * 7; ++i)
        ASSERT_NEAR(p.GetSIValueIdx(i), expected((i / 24 + 6) % 7 + 1, i % 24), 1e-9) << i;
    // A fixed week day for all decisions.
    p.SetCurDayOfTheWeek(7);
    // Hour 3 holds 53 %, which is 954 W; halved, and with the 200 W added, both kinds of lookup
    // give 677 W.
    EXPECT_NEAR(p.GetSIValueIdx(3), expected(7, 3), 1e-9);
    EXPECT_NEAR(p.GetSIValue(3 * 3600.0), expected(7, 3), 1e-9);
    // Setting a value undoes the day's handling.
    p.SetCurDayOfTheWeek(3);
    p.SetSIValueIdx(4, 1500.0);
    // The way back runs in reverse order: 1500 less the constant 200 is 1300, divided by the day's
    // 1.2 is 1083.3, and that is about 60.19 % of 1800.
    EXPECT_NEAR(p.Item(4).Value, (1300.0 / 1.2) * 100.0 / 1800.0, 1e-9);
    // 100 = 4 * 24 + 4. The week day is still fixed at 3, so the value set comes back although the
    // lookup lies on another day of the run.
    EXPECT_NEAR(p.GetSIValueIdx(100), 1500.0, 1e-9);  // item 4 of the fifth day

    // Absolute special days.
    TvbkGenericProfile a(TProfileKind::pkCoolingCapacity);
    // The items hold 100 plus the hour as capacities, so the settings below are plain amounts as
    // well: 5, 40 and 7 are added or used as they stand, not as percentages.
    FillAbsolute(a, 1.0, 100.0);
    a.ConstValue().SetSIValue(5.0);
    a.SetWeekVary(true);
    a.GetSpecialDay(2).SpecialDayHandling = TSpecialDayHandling::sdhConstant;
    a.GetSpecialDay(2).ConstVal().SetSIValue(40.0);
    a.GetSpecialDay(4).SpecialDayHandling = TSpecialDayHandling::sdhProfilePlus;
    a.GetSpecialDay(4).PlusVal().SetSIValue(7.0);
    a.InitProfile(0, 1);
    EXPECT_DOUBLE_EQ(a.GetSIValueIdx(2), 102.0 + 5.0);
    // Lookup 26 lies on day 2, where the constant replaces the item; the constant contribution
    // still comes on top.
    EXPECT_DOUBLE_EQ(a.GetSIValueIdx(24 + 2), 40.0 + 5.0);
    EXPECT_DOUBLE_EQ(a.GetSIValueIdx(72 + 2), 102.0 + 7.0 + 5.0);
}

TEST_F(GenericProfile, WeekProfileIgnoresSpecialDays)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuHour, 1, 1);
    ASSERT_EQ(p.ItemCount(), 168);
    FillAbsolute(p, 1.0, 1.0);
    // Week variation is on and each day has a factor of 3, so a special day taken into account by
    // mistake would show up in each hour. A profile that spans a week holds its own days and keeps
    // its items as stored.
    p.SetWeekVary(true);
    for (std::int32_t d = 1; d <= 7; ++d) {
        p.GetSpecialDay(d).SpecialDayHandling = TSpecialDayHandling::sdhProfileMult;
        p.GetSpecialDay(d).MultVal = 3.0;
    }
    p.InitProfile(0, 1);
    for (std::int32_t i = 0; i < 168 * 2; ++i)
        ASSERT_DOUBLE_EQ(p.GetSIValueIdx(i), 1.0 + i % 168) << i;
}

TEST_F(GenericProfile, AmbientDependence)
{
    // Item 0 is 80 % of the 900 W left after the constant contribution, so 720 W vary with the
    // ambient temperature. The change is 2 % per kelvin from the default 301.15 K.
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.DimValue().SetSIValue(1000.0);
    p.ConstValue().SetSIValue(10.0);  // 100 W
    p.SetSIProfileValueIdx(0, 80.0);
    p.ChangeByTamb().SetSIValue(2.0);
    p.SetConstantProfile(false);
    p.InitProfile(0, 1);
    // The ambient factor acts on the varying part alone; the constant 100 W stay as they are.
    auto value = [](double f) { return f * 0.8 * 900.0 + 100.0; };
    // Cooling type: below the limit (293.15 K) the limit counts.
    EXPECT_NEAR(p.GetSIValueTambIdx(0, 280.0), value(1.0 + 0.02 * (293.15 - 301.15)), 1e-9);
    // Lookup 24 is item 0 on the second day. 4 K above the dimensioning temperature give the
    // factor 1.08, or 877.6 W.
    EXPECT_NEAR(p.GetSIValueTambIdx(24, 305.15), value(1.0 + 0.02 * 4.0), 1e-9);
    EXPECT_NEAR(p.GetSIValueTAmb(0.0, 250.0), value(1.0 + 0.02 * (293.15 - 301.15)), 1e-9);
    // Heating type: above the limit only the constant contribution stays.
    p.SetChangeByTambSign(-1);
    EXPECT_NEAR(p.GetSIValueTambIdx(0, 295.0), 100.0, 1e-9);
    // With the sign reversed, cold raises the load: 38 K below the dimensioning temperature give
    // the factor 1.76, or 1367.2 W.
    EXPECT_NEAR(p.GetSIValueTambIdx(0, 263.15), value(1.0 - 0.02 * (263.15 - 301.15)), 1e-9);
    // ... unless a constant day applies.
    p.SetWeekVary(true);
    p.GetSpecialDay(1).SpecialDayHandling = TSpecialDayHandling::sdhConstant;
    p.GetSpecialDay(1).ConstVal().SetSIValue(50.0);
    // 50 % of the 1000 W plus the constant 100 W. The constant day goes before the rule that would
    // leave 100 W alone at this temperature.
    EXPECT_NEAR(p.GetSIValueTambIdx(0, 295.0), 500.0 + 100.0, 1e-9);
}

TEST_F(GenericProfile, RelativeSwitch)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    // Three hours in steps of 60 minutes, which gives three items.
    p.SetProfileDurInt(TDurationUnit::duHour, TIntervalUnit::iuMin, 3, 60);
    ASSERT_EQ(p.ItemCount(), 3);
    p.DimValue().SetSIValue(400.0);
    p.SetRelative(false);
    EXPECT_FALSE(p.DefaultProfile());
    // A new profile holds 100 % in each item, so each of them becomes the dimensioning value.
    EXPECT_EQ(StoredValues(p), (std::vector<double>{400.0, 400.0, 400.0}));
    p.SetSIProfileValueIdx(0, 5.0);
    p.SetSIProfileValueIdx(1, 10.0);
    p.SetSIProfileValueIdx(2, 20.0);
    p.SetRelative(true);
    // The largest value, 20, becomes 100 % and the others follow: 5 / 20 is 25 %, 10 / 20 is 50 %.
    EXPECT_EQ(StoredValues(p), (std::vector<double>{25.0, 50.0, 100.0}));
    // The dimensioning value is not replaced by the largest item. Switching there and back is
    // therefore no round trip: 5, 10 and 20 return as 100, 200 and 400.
    EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 400.0);
    p.SetRelative(true);  // unchanged: nothing happens
    EXPECT_EQ(StoredValues(p), (std::vector<double>{25.0, 50.0, 100.0}));
    p.SetRelative(false);
    EXPECT_EQ(StoredValues(p), (std::vector<double>{100.0, 200.0, 400.0}));

    // A largest value of 0 cannot be the reference.
    for (std::int32_t i = 0; i < 3; ++i)
        p.SetSIProfileValueIdx(i, i == 1 ? -3.0 : 0.0);
    // The largest of 0, -3 and 0 is 0, since the sign counts here. The division is refused before
    // an item or the relative flag changes.
    EXPECT_THROW(p.SetRelative(true), EMathError);
    EXPECT_FALSE(p.Relative());
    EXPECT_EQ(StoredValues(p), (std::vector<double>{0.0, -3.0, 0.0}));
}

TEST_F(GenericProfile, TimeBasedWalkInterpolates)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    FillAbsolute(p, 10.0);
    p.SetConstantProfile(false);
    EXPECT_DOUBLE_EQ(p.GetSIProfileValue(0.0), 0.0);
    // A lookup by time goes in a straight line between two items: half an hour lies halfway
    // between 0 and 10. Lookups by index take the item as it stands.
    EXPECT_DOUBLE_EQ(p.GetSIProfileValue(1800.0), 5.0);
    EXPECT_DOUBLE_EQ(p.GetSIProfileValue(7200.0), 20.0);
    // Item 23 holds 230 and its neighbour across midnight is item 0 with 0, so the middle is 115.
    EXPECT_DOUBLE_EQ(p.GetSIProfileValue(23.5 * 3600), 115.0);  // towards item 0 of the next day
    EXPECT_DOUBLE_EQ(p.GetSIProfileValue(86400.0 * 3 + 900.0), 2.5);
    // After a time in the fourth day this goes back to the first, where a quarter of the way from
    // 20 to 30 is 22.5.
    EXPECT_DOUBLE_EQ(p.GetSIProfileValue(3600.0 * 2.25), 22.5);  // earlier again
    p.ConstValue().SetSIValue(1.0);
    // GetSIValue adds the constant contribution of 1 to the interpolated 5; GetSIProfileValue
    // leaves it out.
    EXPECT_DOUBLE_EQ(p.GetSIValue(1800.0), 6.0);
    p.SetConstantProfile(true);
    p.DimValue().SetSIValue(77.0);
    // For a constant profile the items are passed over and the dimensioning value is returned.
    EXPECT_DOUBLE_EQ(p.GetSIProfileValue(1800.0), 77.0);
}

TEST_F(GenericProfile, MonthIntervalsFollowTheCalendar)
{
    TvbkGenericProfile p(TProfileKind::pkTemperature);
    p.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuMonth, 1, 1);
    ASSERT_EQ(p.ItemCount(), 12);
    // The item times are the sums of the real month lengths: 31 days, then 31 + 28 = 59, and 334
    // up to December.
    EXPECT_EQ(p.Item(1).TimeSec, 31 * 86400);
    EXPECT_EQ(p.Item(2).TimeSec, 59 * 86400);
    EXPECT_EQ(p.Item(11).TimeSec, 334 * 86400);
    FillAbsolute(p, 1.0, 270.0);
    p.InitProfile(86400.0 * 10, 4);
    // Ten days into April count as no whole month, so the run starts with the item of April, 270 +
    // 3, and at the first of the month, day 90.
    EXPECT_DOUBLE_EQ(p.GetSIProfileValueIdx(0), 273.0);
    EXPECT_EQ(p.GetProfileTime(0), 90 * 86400);
    // Nine months after April comes January of the next year, at a full 365 days; the lookup after
    // it adds January's 31 days.
    EXPECT_EQ(p.GetProfileTime(9), 31536000);
    EXPECT_DOUBLE_EQ(p.GetSIProfileValueIdx(9), 270.0);
    EXPECT_EQ(p.GetProfileTime(10), 31536000 + 31 * 86400);
    p.SetConstantProfile(false);
    // Fourteen days into February, which has 28, lie halfway between the items 271 and 272.
    EXPECT_NEAR(p.GetSIProfileValue(31 * 86400 + 14 * 86400), 271.5, 1e-12);
}

TEST_F(GenericProfile, AssignCopiesEverything)
{
    // The source differs from the target in kind, length, flags, name and special days, so a field
    // that is left out keeps the target's value and fails a check below.
    TvbkGenericProfile src(TProfileKind::pkTemperature);
    src.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuHour, 1, 2);
    FillAbsolute(src, 0.5, 260.0);
    src.DimValue().SetSIValue(300.0);
    src.ConstValue().SetSIValue(2.0);
    src.SetWeekVary(true);
    src.SetProfileName("Cold store");
    src.SetNonRelativeUnit("°C");
    src.SetChangeByTambSign(-1);
    src.GetSpecialDay(6).SpecialDayHandling = TSpecialDayHandling::sdhProfilePlus;
    src.GetSpecialDay(6).PlusVal().SetSIValue(3.0);
    TvbkGenericProfile dst(TProfileKind::pkCoolingCapacity);
    dst.Assign(src);
    EXPECT_EQ(dst.ProfileKind(), TProfileKind::pkTemperature);
    EXPECT_EQ(dst.ItemCount(), 84);
    EXPECT_EQ(StoredValues(dst), StoredValues(src));
    EXPECT_EQ(dst.Item(83).TimeSec, 83 * 7200);
    EXPECT_EQ(dst.ProfileName(), "Cold store");
    EXPECT_EQ(dst.NonRelativeUnit(), "°C");
    EXPECT_EQ(dst.ChangeByTambSign(), -1);
    EXPECT_TRUE(dst.WeekVary());
    EXPECT_FALSE(dst.Relative());
    EXPECT_EQ(dst.GetSpecialDay(6).SpecialDayHandling, TSpecialDayHandling::sdhProfilePlus);
    EXPECT_DOUBLE_EQ(dst.GetSpecialDay(6).PlusVal().GetSIValue(), 3.0);
    // The dimensioning value shows the unit set on the source, while its SI value stays 300 and is
    // not converted.
    EXPECT_EQ(dst.DimValue().GetUnitStr(), "°C");
    EXPECT_DOUBLE_EQ(dst.DimValue().GetSIValue(), 300.0);
    EXPECT_DOUBLE_EQ(dst.ConstValue().GetSIValue(), 2.0);
}

TEST_F(GenericProfile, StatisticsFormatAndDisplayUnits)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.DimValue().SetSIValue(2000.0);
    for (std::int32_t i = 0; i < 24; ++i)
        p.SetSIProfileValueIdx(i, i < 12 ? 50.0 : 100.0);
    // Twelve hours at 1000 W and twelve at 2000 W.
    EXPECT_DOUBLE_EQ(p.SIMean(), 1500.0);
    EXPECT_DOUBLE_EQ(p.MinSIValue(), 1000.0);
    EXPECT_EQ(p.FormatStr(), "hh:nn");
    p.InitProfile(0, 1);
    // Item 0 holds 50 % of 2000 W, shown as 1 kW. Writing 1.5 kW goes the same way back and stores
    // 75 %.
    EXPECT_NEAR(p.GetUnitValueIdx(0), 1.0, 1e-12);  // kW
    p.SetUnitValueIdx(0, 1.5);
    EXPECT_NEAR(p.Item(0).Value, 75.0, 1e-12);
    p.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuDay, 1, 1);
    EXPECT_EQ(p.FormatStr(), "dddd mmmm dd");
    p.SetProfileDurInt(TDurationUnit::duHour, TIntervalUnit::iuMin, 1, 1);
    EXPECT_EQ(p.FormatStr(), "hh:nn");
    p.SetProfileDurInt(TDurationUnit::duMin, TIntervalUnit::iuSec, 1, 1);
    EXPECT_EQ(p.FormatStr(), "nn:ss");
    // A week in steps of 60 s makes 10080 items. Steps of one second would make 604800, more than
    // the 525600 a profile may have.
    p.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuSec, 1, 60);
    // A week in steps of seconds has no time format, so the text is empty.
    EXPECT_EQ(p.FormatStr(), "");

    TvbkGenericProfile t(TProfileKind::pkTemperature);
    t.DimValue().SetSIValue(283.15);
    t.InitProfile(0, 1);
    // 283.15 K is shown as 10 °C.
    EXPECT_NEAR(t.GetUnitValueIdx(0), 10.0, 1e-9);  // °C

    // One call makes the profile an hourly year of absolute values, with each item at the value
    // passed in. The name comes from the file name without folder and extension, and a change of 0
    // per kelvin takes away the ambient dependence.
    p.SetBSimProperties(false, 9000.0, "/data/bsim/Office Block.txt");
    EXPECT_EQ(p.ItemCount(), 8760);
    EXPECT_FALSE(p.Relative());
    EXPECT_TRUE(p.BSimProfile());
    EXPECT_FALSE(p.ConstantProfile());
    EXPECT_EQ(p.ProfileName(), "Office Block");
    EXPECT_EQ(p.BSimFileName(), "/data/bsim/Office Block.txt");
    EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 9000.0);
    EXPECT_DOUBLE_EQ(p.TambLimit().GetSIValue(), 173.15);
    EXPECT_DOUBLE_EQ(p.ChangeByTamb().GetSIValue(), 0.0);
    EXPECT_DOUBLE_EQ(p.Item(100).Value, 9000.0);
}

// ---------------------------------------------------------------------------
// Storage

TvbkGenericProfile RichProfile()
{
    // Moves the settings away from their defaults, so that one lost in storage or export is
    // noticed. The name with an umlaut and the path with backslashes test how strings are stored,
    // and each of the three special-day rules is used once.
    TvbkGenericProfile p(TProfileKind::pkHeatingCapacity);
    p.SetProfileDurInt(TDurationUnit::duDay, TIntervalUnit::iuMin, 1, 30);
    // Percentages between 10 and 70 with long fractions, which a rounded text form would not give
    // back exactly.
    for (std::int32_t i = 0; i < p.ItemCount(); ++i)
        p.SetSIProfileValueIdx(i, 40.0 + std::sin(i * 0.3) * 30.0);
    p.DimValue().SetSIValue(54321.5);
    p.ConstValue().SetSIValue(4.25);
    p.TambAtDim().SetSIValue(265.15);
    p.ChangeByTamb().SetSIValue(1.5);
    p.TambLimit().SetSIValue(288.15);
    p.SetChangeByTambSign(-1);
    p.SetWeekVary(true);
    p.SetProfileName("Hotel Zürich");
    p.SetConstantProfile(false);
    p.SetBSimProfile(true);
    p.SetBSimFileName("C:\\Sim\\hotel.txt");
    p.GetSpecialDay(6).SpecialDayHandling = TSpecialDayHandling::sdhConstant;
    p.GetSpecialDay(6).ConstVal().SetSIValue(15.0);
    p.GetSpecialDay(7).SpecialDayHandling = TSpecialDayHandling::sdhProfileMult;
    p.GetSpecialDay(7).MultVal = 0.25;
    p.GetSpecialDay(2).SpecialDayHandling = TSpecialDayHandling::sdhProfilePlus;
    p.GetSpecialDay(2).PlusVal().SetSIValue(-12.5);
    return p;
}

// Compares floating-point numbers for exact equality: the container must return the stored doubles
// bit for bit, not nearly.
void ExpectSameProfile(const TvbkGenericProfile& a, const TvbkGenericProfile& b)
{
    EXPECT_EQ(a.ProfileKind(), b.ProfileKind());
    EXPECT_EQ(a.DimValue().GetSIValue(), b.DimValue().GetSIValue());
    EXPECT_EQ(a.ConstValue().GetSIValue(), b.ConstValue().GetSIValue());
    EXPECT_EQ(a.TambAtDim().GetSIValue(), b.TambAtDim().GetSIValue());
    EXPECT_EQ(a.ChangeByTamb().GetSIValue(), b.ChangeByTamb().GetSIValue());
    EXPECT_EQ(a.TambLimit().GetSIValue(), b.TambLimit().GetSIValue());
    EXPECT_EQ(a.ChangeByTambSign(), b.ChangeByTambSign());
    EXPECT_EQ(a.IntervalUnit(), b.IntervalUnit());
    EXPECT_EQ(a.Interval(), b.Interval());
    EXPECT_EQ(a.DurationUnit(), b.DurationUnit());
    EXPECT_EQ(a.Duration(), b.Duration());
    EXPECT_EQ(a.Relative(), b.Relative());
    EXPECT_EQ(a.WeekVary(), b.WeekVary());
    EXPECT_EQ(a.ProfileName(), b.ProfileName());
    EXPECT_EQ(a.ConstantProfile(), b.ConstantProfile());
    EXPECT_EQ(a.BSimProfile(), b.BSimProfile());
    EXPECT_EQ(a.BSimFileName(), b.BSimFileName());
    const auto& da = a;
    const auto& db = b;
    for (std::int32_t d = 1; d <= 7; ++d) {
        EXPECT_EQ(da.GetSpecialDay(d).SpecialDayHandling, db.GetSpecialDay(d).SpecialDayHandling) << d;
        EXPECT_EQ(da.GetSpecialDay(d).ConstVal().GetSIValue(), db.GetSpecialDay(d).ConstVal().GetSIValue())
            << d;
        EXPECT_EQ(da.GetSpecialDay(d).PlusVal().GetSIValue(), db.GetSpecialDay(d).PlusVal().GetSIValue())
            << d;
        EXPECT_EQ(da.GetSpecialDay(d).MultVal, db.GetSpecialDay(d).MultVal) << d;
    }
    // Ends the helper on different counts, because the loop below indexes both profiles with the
    // first one's count. The calling test goes on.
    ASSERT_EQ(a.ItemCount(), b.ItemCount());
    for (std::int32_t i = 0; i < a.ItemCount(); ++i) {
        EXPECT_EQ(a.Item(i).TimeSec, b.Item(i).TimeSec);
        EXPECT_EQ(a.Item(i).Value, b.Item(i).Value);
    }
}

TEST_F(GenericProfile, SaveLoadRoundTripFieldByField)
{
    TvbkGenericProfile p = RichProfile();
    // Built without a file name, so this first round trip stays within the container.
    TvbkBinaryIniFile ini(false);
    p.SaveToIni(ini, "Suction");
    TvbkGenericProfile q(TProfileKind::pkHeatingCapacity);
    q.LoadFromIni(ini, "Suction");
    ExpectSameProfile(p, q);

    TempDir dir;
    std::string file = (dir / "hotel.hlp").string();
    // The second round trip goes through a file on disk, with a fresh profile as its target.
    ASSERT_TRUE(p.SaveProfile(file));
    TvbkGenericProfile r(TProfileKind::pkHeatingCapacity);
    ASSERT_TRUE(r.LoadProfile(file));
    ExpectSameProfile(p, r);
    // A missing file leaves the profile unchanged.
    EXPECT_FALSE(r.LoadProfile((dir / "missing.hlp").string()));
    ExpectSameProfile(p, r);
}

TEST_F(GenericProfile, DefaultProfileIsSavedAsHundredPercent)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.SetProfileName("Base");
    TvbkBinaryIniFile ini(false);
    p.SaveToIni(ini, "P");
    std::vector<std::uint8_t> bytes;
    // The values are one block of doubles: 24 items of 8 bytes are 192 bytes.
    ASSERT_EQ(ini.ReadBinaryStream("P", "Values", bytes), 24 * 8);
    double v;
    // The last item starts at byte 8 * 23 = 184.
    std::memcpy(&v, bytes.data() + 8 * 23, 8);
    EXPECT_EQ(v, 100.0);
    // The units are stored as numbers, 3 for a day and 2 for an hour. These belong to the file
    // format, so the order of the enumerators must not change.
    EXPECT_EQ(ini.ReadInteger("P", "DurationUnit", -1), 3);
    EXPECT_EQ(ini.ReadInteger("P", "IntervalUnit", -1), 2);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("P", "MultVal_7", -1), 1.0);
}

// A container section as older programs wrote it: no "Values" block but
// one key per item, temperatures in degrees Celsius.
void WriteOldTemperatureSection(TvbkBinaryIniFile& ini, bool Relative)
{
    ini.WriteFloat("Profile", "DimValue", 12.0);
    ini.WriteFloat("Profile", "TambAtDim", 25.0);
    // Already in kelvin, unlike the two above: one section may mix both, and each value is judged
    // by itself.
    ini.WriteFloat("Profile", "TambLimit", 300.0);
    ini.WriteInteger("Profile", "DurationUnit", 0);
    // Three seconds in steps of one make three items, but only two get a key below, so the third
    // shows what a missing key gives.
    ini.WriteInteger("Profile", "Duration", 3);
    ini.WriteInteger("Profile", "IntervalUnit", 0);
    ini.WriteInteger("Profile", "Interval", 1);
    ini.WriteBool("Profile", "Relative", Relative);
    ini.WriteString("Profile", "ProfileName", "Old");
    ini.WriteInteger("Profile", "SpecialDay_1", 1);
    ini.WriteFloat("Profile", "ConstVal_1", 4.0);
    ini.WriteFloat("Profile", "Value_0", 12.0);
    ini.WriteFloat("Profile", "Value_1", 150.0);
}

TEST_F(GenericProfile, CelsiusOnLoadOnlyForAbsoluteTemperatures)
{
    {
        TvbkBinaryIniFile ini(false);
        WriteOldTemperatureSection(ini, false);
        TvbkGenericProfile p(TProfileKind::pkTemperature);
        p.LoadFromIni(ini, "Profile");
        ASSERT_EQ(p.ItemCount(), 3);
        // Small numbers are taken as degrees Celsius and larger ones as kelvin: 12 becomes 285.15
        // while 150 stays. The 25 of TambAtDim is converted too, so the dividing line lies between
        // 25 and 150.
        EXPECT_DOUBLE_EQ(p.Item(0).Value, 285.15);
        EXPECT_DOUBLE_EQ(p.Item(1).Value, 150.0);
        // The default of 0 goes through the same conversion as a value that was read.
        EXPECT_DOUBLE_EQ(p.Item(2).Value, 273.15);  // missing key: 0 °C
        EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 285.15);
        EXPECT_DOUBLE_EQ(p.TambAtDim().GetSIValue(), 298.15);
        EXPECT_DOUBLE_EQ(p.TambLimit().GetSIValue(), 300.0);
        EXPECT_DOUBLE_EQ(p.GetSpecialDay(1).ConstVal().GetSIValue(), 277.15);
        EXPECT_EQ(p.GetSpecialDay(1).SpecialDayHandling, TSpecialDayHandling::sdhConstant);
        // The section holds no constant flag. With a name the profile loads as varying, without
        // one as constant.
        EXPECT_FALSE(p.ConstantProfile());
    }
    {
        TvbkBinaryIniFile ini(false);
        WriteOldTemperatureSection(ini, true);
        TvbkGenericProfile p(TProfileKind::pkTemperature);
        p.LoadFromIni(ini, "Profile");
        // In a relative profile the items and the special day's constant are percentages, so 12
        // stays 12.
        EXPECT_DOUBLE_EQ(p.Item(0).Value, 12.0);
        EXPECT_DOUBLE_EQ(p.Item(2).Value, 0.0);
        EXPECT_DOUBLE_EQ(p.GetSpecialDay(1).ConstVal().GetSIValue(), 4.0);
        EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 285.15);  // the dimensioning value is a temperature
    }
    {
        // Capacities are never taken as Celsius, the ambient temperatures are.
        TvbkBinaryIniFile ini(false);
        WriteOldTemperatureSection(ini, false);
        TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
        p.LoadFromIni(ini, "Profile");
        // The same numbers in a capacity profile: 12 is a capacity here and is left alone.
        EXPECT_DOUBLE_EQ(p.Item(0).Value, 12.0);
        EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 12.0);
        EXPECT_DOUBLE_EQ(p.TambAtDim().GetSIValue(), 298.15);
        EXPECT_DOUBLE_EQ(p.GetSpecialDay(1).ConstVal().GetSIValue(), 4.0);
    }
}

TEST_F(GenericProfile, ValuesBlockShorterOrLongerThanTheItems)
{
    // The section describes four hourly items. A block of two doubles fills the first two and
    // leaves 0 in the rest; from a block of five the last one is ignored.
    for (size_t count : {2u, 5u}) {
        TvbkBinaryIniFile ini(false);
        ini.WriteInteger("P", "DurationUnit", 2);
        ini.WriteInteger("P", "Duration", 4);
        ini.WriteInteger("P", "IntervalUnit", 2);
        ini.WriteBool("P", "Relative", false);
        std::vector<std::uint8_t> bytes(count * 8);
        for (size_t i = 0; i < count; ++i) {
            double v = 10.0 * (i + 1);
            std::memcpy(bytes.data() + 8 * i, &v, 8);
        }
        ini.WriteBinaryStream("P", "Values", bytes);
        TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
        p.LoadFromIni(ini, "P");
        EXPECT_EQ(StoredValues(p),
                  count == 2 ? (std::vector<double>{10, 20, 0, 0}) : (std::vector<double>{10, 20, 30, 40}));
        EXPECT_TRUE(p.ConstantProfile());  // no name
    }
}

// ---------------------------------------------------------------------------
// Refused settings and divisions

TEST_F(GenericProfile, BadDurationsAndIntervalsAreRefused)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    FillAbsolute(p, 2.0);
    std::vector<double> before = StoredValues(p);
    // Checks the settings and the items together: a setter has to test its arguments before it
    // changes any of them, or a refused call would leave the profile half changed.
    auto unchanged = [&] {
        EXPECT_EQ(p.ItemCount(), 24);
        EXPECT_EQ(p.Interval(), 1);
        EXPECT_EQ(p.Duration(), 1);
        EXPECT_EQ(p.DurationUnit(), TDurationUnit::duDay);
        EXPECT_EQ(StoredValues(p), before);
    };
    EXPECT_THROW(p.SetInterval(0), EProfileError);
    unchanged();
    EXPECT_THROW(p.SetInterval(-5), EProfileError);
    EXPECT_THROW(p.SetDuration(0), EProfileError);
    unchanged();
    // 31.5 million items.
    try {
        // A year has 365 * 86400 = 31536000 seconds. The message must name the limit of 525600
        // items, one for each minute of a year.
        p.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuSec, 1, 1);
        ADD_FAILURE() << "no error";
    } catch (const EProfileError& e) {
        EXPECT_NE(std::string(e.what()).find("525600"), std::string::npos) << e.what();
    }
    unchanged();
    // A hundred years are 3153600000 s, past the signed 32-bit range. Divided by 3600 they still
    // make 876000 items, which is over the limit.
    EXPECT_THROW(p.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuSec, 100, 3600), EProfileError);
    // A number that names no duration unit is refused as well.
    EXPECT_THROW(p.SetProfileDurInt(static_cast<TDurationUnit>(9), TIntervalUnit::iuHour, 1, 1),
                 EProfileError);
    unchanged();
    // One item per minute of a year is still accepted.
    TvbkGenericProfile big(TProfileKind::pkCoolingCapacity);
    big.SetProfileDurInt(TDurationUnit::duYear, TIntervalUnit::iuMin, 1, 1);
    EXPECT_EQ(big.ItemCount(), MaxProfileItems);

    struct Case {
        const char* key;
        std::int32_t value;
    };
    // Each case breaks one key of a section that is otherwise valid. Interval unit 0 is a legal
    // number, but steps of one second over a year make too many items.
    for (Case c : {Case{"Interval", 0}, Case{"Duration", -1}, Case{"IntervalUnit", 6},
                   Case{"DurationUnit", 7}, Case{"IntervalUnit", 0}, Case{"SpecialDay_3", 4}}) {
        SCOPED_TRACE(c.key);
        TvbkBinaryIniFile ini(false);
        TvbkGenericProfile src(TProfileKind::pkCoolingCapacity);
        src.SaveToIni(ini, "P");
        // Written before the case's own key, so that a case for this same key replaces it.
        ini.WriteInteger("P", "DurationUnit", 6);
        ini.WriteInteger("P", c.key, c.value);
        EXPECT_THROW(p.LoadFromIni(ini, "P"), EProfileError);
        unchanged();
    }
}

// A year's run asks for a year of hourly lookups whatever the interval.
// Every setting that is accepted must answer all of them, from the latest
// start a run can take; an interval whose run would pass the profile times
// a lookup answers is refused when it is set.
void WalkAYear(TvbkGenericProfile& p, double TStartSec, std::int32_t AStartMonth)
{
    p.InitProfile(TStartSec, AStartMonth);
    std::int64_t prev = 0;
    for (std::int32_t i = 0; i < ProfileRunLookups; ++i) {
        const std::int64_t t = p.GetProfileTime(i);
        if (i > 0) {
            // Each lookup must lie later than the one before, also across the end of a year and
            // past the 32-bit seconds.
            ASSERT_GT(t, prev) << i;
        }
        prev = t;
        // The date must come from the same 64-bit time. The two value lookups below are made only
        // to show that they do not raise.
        ASSERT_DOUBLE_EQ(p.GetDateTime(i), ProfileDayStart + static_cast<double>(t) / 86400.0) << i;
        (void)p.GetSIValueIdx(i);
        (void)p.GetSIValueTambIdx(i, 280.0);
    }
}

TEST_F(GenericProfile, EveryAcceptedIntervalAnswersAYearsRun)
{
    struct Case {
        TDurationUnit DurationUnit;
        TIntervalUnit IntervalUnit;
        std::int32_t Duration, Interval;
        std::int64_t LastTimeFromJanuary;  // time of the last lookup of a run from 1 January
    };
    // 8759 is the last of 8760 lookups. For a step of one month it is 729 * 12 + 11, so 729 years
    // and the 334 days before December. For 36 months each step is three calendar years, and 26280
    // hours are the same three years. For weeks it is 8759 * 604800 = 5297443200 s.
    const Case cases[] = {
        {TDurationUnit::duYear, TIntervalUnit::iuHour, 1, 1, 8759LL * 3600},
        // A week interval passes the 32-bit seconds within the run.
        {TDurationUnit::duYear, TIntervalUnit::iuWeek, 1, 1, 8759LL * 604800},
        // A month interval follows the calendar for 730 years.
        {TDurationUnit::duYear, TIntervalUnit::iuMonth, 1, 1, 729LL * 31536000 + 334LL * 86400},
        {TDurationUnit::duYear, TIntervalUnit::iuMonth, 5, 36, 8759LL * 3 * 31536000},
        {TDurationUnit::duYear, TIntervalUnit::iuHour, 3, 26280, 8759LL * 26280 * 3600},
    };
    for (const Case& c : cases) {
        // Packs the unit and the interval into one number: a month interval of 36 has 36 as its
        // last digits.
        SCOPED_TRACE(static_cast<int>(c.IntervalUnit) * 100000 + c.Interval);
        TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
        p.SetProfileDurInt(c.DurationUnit, c.IntervalUnit, c.Duration, c.Interval);
        FillAbsolute(p, 1.0, 5.0);
        p.InitProfile(0, 1);
        // Jumps straight to the last lookup; the walks below then reach it step by step.
        EXPECT_EQ(p.GetProfileTime(ProfileRunLookups - 1), c.LastTimeFromJanuary);
        EXPECT_EQ(p.GetProfileTime(ProfileRunLookups - 1), c.LastTimeFromJanuary);  // out of turn
        // The three walks start in January, in December and at the last second that fits: December
        // begins after 334 days, and together with the start time this gives exactly 2147483647.
        WalkAYear(p, 0, 1);
        WalkAYear(p, 0, 12);
        // The latest start InitProfile accepts.
        WalkAYear(p, 2147483647.0 - 334.0 * 86400, 12);
        // A lookup far beyond any run is refused, not computed out of range.
        EXPECT_THROW(p.GetProfileTime(std::numeric_limits<std::int32_t>::max()), EProfileError);
    }

    // Intervals whose run would pass the profile times of a lookup: refused
    // by the setters, the profile unchanged.
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    FillAbsolute(p, 2.0);
    const std::vector<double> before = StoredValues(p);
    const struct {
        TDurationUnit DurationUnit;
        TIntervalUnit IntervalUnit;
        std::int32_t Duration, Interval;
    } refused[] = {{TDurationUnit::duDay, TIntervalUnit::iuHour, 1, 65537},
                   {TDurationUnit::duYear, TIntervalUnit::iuMonth, 10, 60},
                   {TDurationUnit::duYear, TIntervalUnit::iuWeek, 60, 3000}};
    for (const auto& r : refused) {
        try {
            p.SetProfileDurInt(r.DurationUnit, r.IntervalUnit, r.Duration, r.Interval);
            ADD_FAILURE() << "accepted " << r.Interval;
        } catch (const EProfileError& e) {
            // The message must name the interval that was asked for, so that the user can tell
            // which setting was refused.
            EXPECT_NE(std::string(e.what()).find("interval of " + std::to_string(r.Interval)),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(p.ItemCount(), 24);
        EXPECT_EQ(p.Interval(), 1);
        EXPECT_EQ(StoredValues(p), before);
    }
    // The single setter makes the same check, here with the hour unit the profile already has.
    EXPECT_THROW(p.SetInterval(65537), EProfileError);
    EXPECT_EQ(StoredValues(p), before);
}

TEST_F(GenericProfile, FuzzFindingOfAnIntervalBeyondAYearsRunIsRefusedAtLoad)
{
    // A container, cut short after its first keys, whose profile section
    // holds an interval of 65537 hours on a year: it once loaded and then
    // raised in the first day of its walk.
    const auto bytes =
        testsupport::ReadBytes(testsupport::Fixture("fuzz-findings/profile-load-then-walk-throws.bin"));
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    TvbkBinaryIniFile ini(false);
    // Loading reports the cut as a failure but keeps the keys read up to there, so the section can
    // still be used below.
    EXPECT_FALSE(ini.LoadFromStream(in));
    ASSERT_EQ(ini.ReadInteger("Profile", "Interval", 0), 65537);

    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    // Differs from a new profile in length, values and name, so that a load that stops halfway
    // would be seen. A week in steps of two hours has 84 items.
    p.SetProfileDurInt(TDurationUnit::duWeek, TIntervalUnit::iuHour, 1, 2);
    FillAbsolute(p, 3.0, 1.0);
    p.SetProfileName("Kept");
    const std::vector<double> before = StoredValues(p);
    try {
        p.LoadFromIni(ini, "Profile");
        ADD_FAILURE() << "loaded";
    } catch (const EProfileError& e) {
        const std::string what = e.what();
        // The message has to name the value, the key and the section, so that the faulty entry can
        // be found in the container.
        EXPECT_NE(what.find("interval of 65537 hours is too long"), std::string::npos) << what;
        EXPECT_NE(what.find("\"Interval\""), std::string::npos) << what;
        EXPECT_NE(what.find("section \"Profile\""), std::string::npos) << what;
    }
    EXPECT_EQ(p.ItemCount(), 84);
    EXPECT_EQ(p.Interval(), 2);
    EXPECT_EQ(p.DurationUnit(), TDurationUnit::duWeek);
    EXPECT_EQ(p.ProfileName(), "Kept");
    EXPECT_EQ(StoredValues(p), before);
    EXPECT_FALSE(p.Relative());
}

TEST_F(GenericProfile, OlderValueKeysAreReadOnlyWhereTheSectionHoldsThem)
{
    // An hourly year whose values are missing but for a few keys ("Value_07"
    // and "Value_8760" name no item).
    TvbkBinaryIniFile ini(false);
    // 6 is the year and 2 the hour. The duration and interval keys are left out and count as 1,
    // which gives the 8760 items.
    ini.WriteInteger("Profile", "DurationUnit", 6);
    ini.WriteInteger("Profile", "IntervalUnit", 2);
    ini.WriteBool("Profile", "Relative", false);
    ini.WriteString("Profile", "ProfileName", "Hours");
    ini.WriteFloat("Profile", "Value_5", 50.0);
    // Written in capitals: the key is found whatever its letter case.
    ini.WriteFloat("Profile", "VALUE_8759", 70.0);
    ini.WriteFloat("Profile", "Value_07", 99.0);
    ini.WriteFloat("Profile", "Value_8760", 99.0);
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.LoadFromIni(ini, "Profile");
    ASSERT_EQ(p.ItemCount(), 8760);
    EXPECT_EQ(p.Item(5).Value, 50.0);
    // "Value_07" is not the key of item 7, because the number must be written without leading
    // zeros. "Value_8760" lies one past the last item.
    EXPECT_EQ(p.Item(7).Value, 0.0);
    EXPECT_EQ(p.Item(8759).Value, 70.0);
    EXPECT_EQ(p.Item(0).Value, 0.0);

    // In a text file the keys read are taken over into the container, the
    // missing ones are not made up.
    TempDir dir;
    const auto file = dir / "old.ini";
    WriteText(file,
              "[Profile]\r\nDurationUnit=6\r\nIntervalUnit=2\r\nRelative=0\r\nProfileName=T\r\n"
              "Value_3=1,5\r\n");
    TvbkBinaryIniFile text(false);
    // The same container class also reads a plain text file with sections and keys.
    ASSERT_TRUE(text.LoadFromFile(file.string()));
    TvbkGenericProfile q(TProfileKind::pkCoolingCapacity);
    q.LoadFromIni(text, "Profile");
    // The decimal comma in the file is read as 1.5, although the test sets no separator.
    EXPECT_EQ(q.Item(3).Value, 1.5);
    EXPECT_TRUE(text.ValueExists("Profile", "Value_3"));
    EXPECT_FALSE(text.ValueExists("Profile", "Value_4"));
}

TEST_F(GenericProfile, DivisionsByZeroAreRefused)
{
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.DimValue().SetSIValue(1000.0);
    for (std::int32_t i = 0; i < 24; ++i)
        p.SetSIProfileValueIdx(i, 10.0 + i);
    std::vector<double> before = StoredValues(p);
    p.SetWeekVary(true);
    p.GetSpecialDay(1).SpecialDayHandling = TSpecialDayHandling::sdhProfileMult;
    p.GetSpecialDay(1).MultVal = 0.0;
    // Storing a value means undoing the day's handling, which divides by the factor; with 0 there
    // is no stored value that would give 500.
    EXPECT_THROW(p.SetSIValueIdx(3, 500.0), EMathError);
    EXPECT_THROW(p.ValueToProfileValue(500.0, 3), EMathError);
    p.GetSpecialDay(1).SpecialDayHandling = TSpecialDayHandling::sdhProfilePlus;
    // Minus 100 % makes the day's factor 1 - 1 = 0, the same division in another form.
    p.GetSpecialDay(1).PlusVal().SetSIValue(-100.0);
    EXPECT_THROW(p.SetSIValueIdx(3, 500.0), EMathError);
    p.SetWeekVary(false);
    // Now the part left for the percentages, 1000 - 1000, is the zero divisor, with no special day
    // involved.
    p.ConstValue().SetSIValue(100.0);  // the whole dimensioning value
    EXPECT_THROW(p.SetSIValueIdx(3, 500.0), EMathError);
    EXPECT_EQ(StoredValues(p), before);
    p.ConstValue().SetSIValue(0.0);
    p.SetSIValueIdx(3, 500.0);
    // With the constant contribution gone, 500 of 1000 is 50 %, so the refused calls left the
    // profile usable.
    EXPECT_DOUBLE_EQ(p.Item(3).Value, 50.0);

    TempDir dir;
    // Blank lines are no values. The three that remain have 0 as their largest magnitude, which
    // cannot serve as the 100 %.
    WriteText(dir / "zeros.txt", "0\r\n0\r\n\r\n  \r\n0\r\n");
    before = StoredValues(p);
    EXPECT_THROW(
        p.ImportFromTextFile((dir / "zeros.txt").string(), AllDurationUnits, false, TIntervalUnit::iuHour, 1),
        EMathError);
    // A file without any value has no reference either and ends in the same error.
    WriteText(dir / "empty.txt", "\r\n");
    EXPECT_THROW(
        p.ImportFromTextFile((dir / "empty.txt").string(), AllDurationUnits, false, TIntervalUnit::iuHour, 1),
        EMathError);
    EXPECT_EQ(StoredValues(p), before);
    EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 1000.0);
}

// ---------------------------------------------------------------------------
// Import and export

TEST_F(GenericProfile, ImportFromTextFileChoosesTheDuration)
{
    TempDir dir;
    std::string day;
    // Gives -12.5 to -1.5 for the first twelve hours and 0.5 to 11.5 for the others, so the
    // largest magnitude belongs to a negative value.
    for (int h = 0; h < 24; ++h)
        day += std::to_string(h - 12) + ".5\n";
    WriteText(dir / "Day Load.txt", day + "\n   \n");
    vbkSetUserDecimalSeparator('.');
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    // Set only to show that the import turns it off again.
    p.SetWeekVary(true);
    p.ImportFromTextFile((dir / "Day Load.txt").string(), AllDurationUnits, false, TIntervalUnit::iuHour, 1);
    EXPECT_EQ(p.DurationUnit(), TDurationUnit::duDay);
    EXPECT_EQ(p.Duration(), 1);
    ASSERT_EQ(p.ItemCount(), 24);
    EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 12.5);  // |-12.5|
    // The items hold magnitudes relative to the largest: -12.5 becomes 100 %, not -100 %, and the
    // 0.5 of item 12 becomes 4 %.
    EXPECT_DOUBLE_EQ(p.Item(0).Value, 100.0);
    EXPECT_DOUBLE_EQ(p.Item(12).Value, 100.0 * 0.5 / 12.5);
    EXPECT_DOUBLE_EQ(p.Item(23).Value, 100.0 * 11.5 / 12.5);
    EXPECT_TRUE(p.Relative());
    EXPECT_FALSE(p.WeekVary());
    EXPECT_FALSE(p.DefaultProfile());
    EXPECT_EQ(p.ProfileName(), "Day Load");

    // 48 half hours within weeks only: one hour too short for a week, so
    // the largest allowed unit takes one unit and the lines fill its start.
    std::string lines;
    for (int i = 1; i <= 48; ++i)
        lines += std::to_string(i) + "\n";
    WriteText(dir / "two.txt", lines);
    p.ImportFromTextFile((dir / "two.txt").string(), DurationUnitBit(TDurationUnit::duWeek), false,
                         TIntervalUnit::iuMin, 30);
    EXPECT_EQ(p.DurationUnit(), TDurationUnit::duWeek);
    EXPECT_EQ(p.Duration(), 1);
    // A week holds 336 half hours. The 48 lines go to items 0 to 47, and the items after them keep
    // 100 %.
    ASSERT_EQ(p.ItemCount(), 336);
    EXPECT_DOUBLE_EQ(p.Item(47).Value, 100.0);
    EXPECT_DOUBLE_EQ(p.Item(0).Value, 100.0 / 48.0);
    EXPECT_DOUBLE_EQ(p.Item(48).Value, 100.0);
    // The same lines allowed as days or hours: two days (hour spans reach
    // 24 hours only).
    p.ImportFromTextFile((dir / "two.txt").string(),
                         DurationUnitBit(TDurationUnit::duDay) | DurationUnitBit(TDurationUnit::duHour),
                         false, TIntervalUnit::iuHour, 1);
    EXPECT_EQ(p.DurationUnit(), TDurationUnit::duDay);
    // At one hour a line the 48 lines now span 48 hours, so the interval passed in decides the
    // duration as much as the number of lines.
    EXPECT_EQ(p.Duration(), 2);
    // Keeping the duration count: 2 of the chosen unit.
    WriteText(dir / "year.txt", "1\n2\n");
    // The count of 2 is the one left by the import before; the flag keeps it, so these checks
    // depend on their order. Two years of days are 2 * 365 = 730 items, though the file has just
    // two lines.
    p.ImportFromTextFile((dir / "year.txt").string(), DurationUnitBit(TDurationUnit::duYear), true,
                         TIntervalUnit::iuDay, 1);
    EXPECT_EQ(p.DurationUnit(), TDurationUnit::duYear);
    EXPECT_EQ(p.Duration(), 2);
    EXPECT_EQ(p.ItemCount(), 730);
    EXPECT_DOUBLE_EQ(p.Item(0).Value, 50.0);

    // A line that is no number is an error and changes nothing.
    WriteText(dir / "bad.txt", "1\nabc\n");
    EXPECT_THROW(
        p.ImportFromTextFile((dir / "bad.txt").string(), AllDurationUnits, false, TIntervalUnit::iuHour, 1),
        EProfileError);
    // Still the 730 items of the import before.
    EXPECT_EQ(p.ItemCount(), 730);
    // The user's decimal comma.
    vbkSetUserDecimalSeparator(',');
    WriteText(dir / "comma.txt", "1,5\n3\n");
    p.ImportFromTextFile((dir / "comma.txt").string(), AllDurationUnits, false, TIntervalUnit::iuSec, 1);
    // "1,5" is read as 1.5, which is half of the largest value, 3.
    EXPECT_DOUBLE_EQ(p.Item(0).Value, 50.0);
    EXPECT_EQ(p.ItemCount(), 2);
}

TEST_F(GenericProfile, ExportToExcelLayout)
{
    TempDir dir;
    vbkSetUserDecimalSeparator(',');
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    // Steps of 20 minutes make three items, the first of which keeps its default of 100 %.
    p.SetProfileDurInt(TDurationUnit::duHour, TIntervalUnit::iuMin, 1, 20);
    p.DimValue().SetSIValue(1234.567);
    p.ConstValue().SetSIValue(10.0);
    p.SetSIProfileValueIdx(1, 50.0);
    p.SetSIProfileValueIdx(2, 1e-4);
    // The comments go to the ends of the first header lines, one to a line.
    TvbkStringList comments{"first", "second"};
    std::string file = (dir / "p.csv").string();
    // The value lines are capacities in W, even for a relative profile: 50 % gives 555.55515 +
    // 123.4567 = 679.01185. The header rounds to two decimals, so 1234.567 appears there as
    // 1234,57 while the first value line keeps all its digits.
    p.ExportToExcel(file, &comments);
    // c = 123.4567 W, D - c = 1111.1103 W.
    EXPECT_EQ(ReadText(file),
              "Duration =;1;;first\r\n"
              "Duration unit =;2;0=Sec,1=Min,2=Hour,3=Day,4=Week,5=Month,6=Year;second\r\n"
              "Interval =;20;\r\n"
              "Interval unit =;1;0=Sec,1=Min,2=Hour,3=Day,4=Week,5=Month\r\n"
              "Relative =;1;0=False,1=True\r\n"
              "Constant contribution =;10,00;\r\n"
              "Dimensioning value =;1234,57;\r\n"
              "1234,567\r\n"
              "679,01185\r\n"
              "123,4578111103\r\n");
    // The plain text export has the same value lines without the header.
    p.ExportToText((dir / "p.txt").string());
    EXPECT_EQ(ReadText(dir / "p.txt"), "1234,567\r\n679,01185\r\n123,4578111103\r\n");
}

TEST_F(GenericProfile, ExcelExportThenImportReproducesTheValues)
{
    TempDir dir;
    for (char dec : {'.', ','}) {
        for (bool relative : {true, false}) {
            SCOPED_TRACE(std::string(1, dec) + (relative ? " relative" : " absolute"));
            vbkSetUserDecimalSeparator(dec);
            TvbkGenericProfile p = RichProfile();
            // The dimensioning value and the contributions have at most two decimals, since the
            // header keeps no more. With a third one the import would work with a rounded
            // reference and the values would differ.
            p.DimValue().SetSIValue(54321.25);
            p.ConstValue().SetSIValue(relative ? 4.25 : 800.5);
            p.SetRelative(relative);
            // The header has no field for special days, so they could not come back from the file.
            p.SetWeekVary(false);
            // A start in March at seven o'clock must not shift the exported lines: item 0 comes
            // first.
            p.InitProfile(3600.0 * 7, 3);  // the export does not follow the run start
            std::string file = (dir / "Hotel.csv").string();
            p.ExportToExcel(file, nullptr);

            TvbkGenericProfile q(TProfileKind::pkHeatingCapacity);
            // The separator is set to the other one on purpose, so an import that trusted the
            // setting would misread the numbers.
            vbkSetUserDecimalSeparator(dec == '.' ? ',' : '.');  // the file decides
            q.ImportFromExcel(file);
            EXPECT_EQ(q.ItemCount(), p.ItemCount());
            EXPECT_EQ(q.Relative(), relative);
            EXPECT_EQ(q.IntervalUnit(), TIntervalUnit::iuMin);
            EXPECT_EQ(q.Interval(), 30);
            EXPECT_EQ(q.ProfileName(), "Hotel");
            EXPECT_DOUBLE_EQ(q.DimValue().GetSIValue(), 54321.25);
            // The lookups by index count from the run start, so both profiles need the same one
            // before they are compared.
            p.InitProfile(0, 1);
            q.InitProfile(0, 1);
            for (std::int32_t i = 0; i < p.ItemCount(); ++i) {
                // The values went through text and had the constant contribution added and taken
                // off again, so a small relative error is allowed instead of exact equality.
                EXPECT_NEAR_REL(q.Item(i).Value, p.Item(i).Value, 1e-13);
                EXPECT_NEAR_REL(q.GetSIValueIdx(i), p.GetSIValueIdx(i), 1e-13);
            }
        }
    }
}

TEST_F(GenericProfile, ImportFromExcelDialects)
{
    TempDir dir;
    vbkSetUserDecimalSeparator(',');
    // A comma between the fields goes with a decimal point, even though the user's separator is a
    // comma. The file also holds spaces round a field, a blank line in the header, a line that is
    // no number and text after a value.
    WriteText(dir / "comma.csv",
              "Duration = , 3 ,\n"
              "Duration unit =,2,0=Sec\n"
              "Interval =,1,\n"
              "Interval unit =,2,\n"
              "Relative =,0,\n"
              "Constant contribution =,1.5,\n"
              "\n"
              "Dimensioning value =,99.75,\n"
              "12.5\n"
              "x\n"
              "-3.25,ignored\n");
    TvbkGenericProfile p(TProfileKind::pkCoolingCapacity);
    p.ImportFromExcel((dir / "comma.csv").string());
    ASSERT_EQ(p.ItemCount(), 3);
    EXPECT_FALSE(p.Relative());
    EXPECT_DOUBLE_EQ(p.ConstValue().GetSIValue(), 1.5);
    EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 99.75);
    // The constant 1.5 is taken off each number: 12.5 gives 11 and -3.25 gives -4.75. The line "x"
    // does not move the others up; its item keeps the dimensioning value, 99.75.
    EXPECT_EQ(StoredValues(p), (std::vector<double>{11.0, 99.75, -4.75}));

    WriteText(dir / "semi.csv",
              "Duration =;2;\nDuration unit =;2;\nInterval =;1;\nInterval unit =;2;\n"
              "Relative =;1;\nConstant contribution =;0,00;\nDimensioning value =;200,00;\n"
              "50,5\n");
    vbkSetUserDecimalSeparator('.');
    p.ImportFromExcel((dir / "semi.csv").string());
    // 50,5 of 200 is 25.25 %. The file has one value line for two items, and the second keeps 100
    // %.
    EXPECT_EQ(StoredValues(p), (std::vector<double>{25.25, 100.0}));

    // Refused files leave the profile unchanged.
    std::vector<double> before = StoredValues(p);
    // Four ways to spoil the header: a line without a second field, a header that ends early, an
    // interval of 0 and a number followed by a letter, which is not read as 2.
    WriteText(dir / "nofield.csv", "Duration\n1\n");
    EXPECT_THROW(p.ImportFromExcel((dir / "nofield.csv").string()), EProfileError);
    WriteText(dir / "short.csv", "Duration =;2;\nDuration unit =;2;\n");
    EXPECT_THROW(p.ImportFromExcel((dir / "short.csv").string()), EProfileError);
    WriteText(dir / "interval0.csv",
              "Duration =;2;\nDuration unit =;2;\nInterval =;0;\nInterval unit =;2;\n"
              "Relative =;1;\nConstant contribution =;0;\nDimensioning value =;200;\n");
    EXPECT_THROW(p.ImportFromExcel((dir / "interval0.csv").string()), EProfileError);
    WriteText(dir / "badint.csv",
              "Duration =;2h;\nDuration unit =;2;\nInterval =;1;\nInterval unit =;2;\n"
              "Relative =;1;\nConstant contribution =;0;\nDimensioning value =;200;\n");
    EXPECT_THROW(p.ImportFromExcel((dir / "badint.csv").string()), EProfileError);
    // Relative with the dimensioning value equal to the constant
    // contribution: the values cannot be taken back.
    WriteText(dir / "zero.csv",
              "Duration =;2;\nDuration unit =;2;\nInterval =;1;\nInterval unit =;2;\n"
              "Relative =;1;\nConstant contribution =;0;\nDimensioning value =;0;\n5\n");
    EXPECT_THROW(p.ImportFromExcel((dir / "zero.csv").string()), EMathError);
    EXPECT_EQ(StoredValues(p), before);
    // The dimensioning value is still that of the last good import, although the refused file gave
    // 0.
    EXPECT_DOUBLE_EQ(p.DimValue().GetSIValue(), 200.0);
}

}  // namespace
