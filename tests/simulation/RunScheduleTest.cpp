// The run schedule: month, week-day and time-window tests, the ambient
// thresholds, storage in its section and copying.
#include "CvbkRunSchedule.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.StringList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A new schedule has everything off. DefaultSchedule switches all months and days on, which lets
// each test turn off only what it is about.
TvbkRunSchedule DefaultRunSchedule()
{
    TvbkRunSchedule s;
    s.DefaultSchedule();
    return s;
}

TEST(RunSchedule, CreatedAllOffWithDefaultThreshold)
{
    TvbkRunSchedule s;
    // 278.15 K is 5 degC.
    EXPECT_EQ(s.RunAbove.GetSIValue(), 278.15);
    EXPECT_TRUE(s.RunAbove.IsDefault());
    EXPECT_FALSE(s.HasWeekSchedule);
    EXPECT_FALSE(s.HasTAmbSchedule);
    for (int m = 1; m <= 12; ++m)
        EXPECT_FALSE(s.IsRunning(m, 1, 10));
}

TEST(RunSchedule, MonthsWithoutWeekSchedule)
{
    TvbkRunSchedule s = DefaultRunSchedule();
    s.MonthSchedule[3] = false;
    // Day records that would stop the plant do not count without a week schedule.
    s.WeekSchedule[2].Running = false;
    // With a week schedule this would limit day 3 to its default window.
    s.WeekSchedule[3].AllDay = false;
    for (int d = 1; d <= 7; ++d)
        for (int h = 0; h < 24; ++h) {
            EXPECT_FALSE(s.IsRunning(3, d, h));
            EXPECT_TRUE(s.IsRunning(4, d, h));
        }
    // Numbers outside the tables do not run (and read nothing beyond them).
    for (int m : {0, 13, -1, 25})
        EXPECT_FALSE(s.IsRunning(m, 1, 10)) << m;
    // Day numbers matter only with a week schedule, so it must be on for the bad ones to be looked
    // up.
    s.HasWeekSchedule = true;
    for (int d : {0, 8, -3})
        EXPECT_FALSE(s.IsRunning(4, d, 10)) << d;
}

TEST(RunSchedule, WeekDaysAndTimeWindows)
{
    TvbkRunSchedule s = DefaultRunSchedule();
    s.HasWeekSchedule = true;
    s.WeekSchedule[1].AllDay = false;  // 08:00 to 17:00
    s.WeekSchedule[2].AllDay = false;
    // Times are milliseconds since midnight. A window that starts later than it ends, here 22:00
    // to 06:00, is not carried over midnight: no hour of the day runs.
    s.WeekSchedule[2].RunFromTime.Time = 22 * 3600000;
    s.WeekSchedule[2].RunToTime.Time = 6 * 3600000;
    s.WeekSchedule[3].AllDay = false;
    // An hour is judged by its start: 08:00 lies before 08:30, so the first running hour is 9.
    s.WeekSchedule[3].RunFromTime.Time = 8 * 3600000 + 1800000;  // 08:30
    // Running overrides AllDay, which is still set for this day.
    s.WeekSchedule[6].Running = false;
    std::vector<int> monday, tuesday, wednesday, thursday, saturday;
    for (int h = 0; h < 24; ++h) {
        if (s.IsRunning(5, 1, h))
            monday.push_back(h);
        if (s.IsRunning(5, 2, h))
            tuesday.push_back(h);
        if (s.IsRunning(5, 3, h))
            wednesday.push_back(h);
        if (s.IsRunning(5, 4, h))
            thursday.push_back(h);
        if (s.IsRunning(5, 6, h))
            saturday.push_back(h);
    }
    // The start is inclusive and the end exclusive: hour 8 runs, hour 17 does not.
    EXPECT_EQ(monday, std::vector<int>({8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(tuesday.empty());
    EXPECT_EQ(wednesday, std::vector<int>({9, 10, 11, 12, 13, 14, 15, 16}));
    // Day 4 was left untouched, so its AllDay default gives the full 24 hours.
    EXPECT_EQ(thursday.size(), 24u);
    EXPECT_TRUE(saturday.empty());

    // By date-time: 1 January 2007 was a Monday.
    EXPECT_FALSE(s.IsRunning(EncodeDateTime(2007, 1, 1, 7, 0, 0, 0)));
    EXPECT_TRUE(s.IsRunning(EncodeDateTime(2007, 1, 1, 8, 0, 0, 0)));
    EXPECT_FALSE(s.IsRunning(EncodeDateTime(2007, 1, 1, 17, 0, 0, 0)));
    EXPECT_FALSE(s.IsRunning(EncodeDateTime(2007, 1, 6, 12, 0, 0, 0)));  // Saturday
    // 4 January and 1 February 2007 are both Thursdays, which run all day, so the month alone
    // makes the difference.
    s.MonthSchedule[1] = false;
    EXPECT_FALSE(s.IsRunning(EncodeDateTime(2007, 1, 4, 12, 0, 0, 0)));
    EXPECT_TRUE(s.IsRunning(EncodeDateTime(2007, 2, 1, 12, 0, 0, 0)));
}

TEST(RunSchedule, AmbientThresholds)
{
    TvbkRunSchedule s = DefaultRunSchedule();
    // Without HasTAmbSchedule neither test looks at the ambient, however extreme it is.
    EXPECT_TRUE(s.IsRunningRef(200.0));
    EXPECT_TRUE(s.IsRunningHP(320.0));
    s.HasTAmbSchedule = true;
    // At exactly the threshold both run. Below it only the HP test passes, above it only the Ref
    // test.
    EXPECT_TRUE(s.IsRunningRef(278.15));
    EXPECT_TRUE(s.IsRunningHP(278.15));
    EXPECT_FALSE(s.IsRunningRef(278.14));
    EXPECT_TRUE(s.IsRunningHP(278.14));
    EXPECT_FALSE(s.IsRunningHP(278.16));
    EXPECT_TRUE(s.IsRunningRef(278.16));

    // The forms with month, day and hour combine the schedule with the ambient test; both must
    // agree for the plant to run.
    EXPECT_TRUE(s.IsRunning(6, 1, 10, 290.0));
    EXPECT_FALSE(s.IsRunning(6, 1, 10, 270.0));
    EXPECT_TRUE(s.IsRunningHP(6, 1, 10, 270.0));
    EXPECT_FALSE(s.IsRunningHP(6, 1, 10, 290.0));
    s.MonthSchedule[6] = false;
    // With the month off the ambient does not matter.
    for (double t : {200.0, 278.15, 350.0, std::nan("")}) {
        EXPECT_FALSE(s.IsRunning(6, 1, 10, t));
        EXPECT_FALSE(s.IsRunningHP(6, 1, 10, t));
    }
}

TEST(RunSchedule, StorageKeysOrderAndRoundTrip)
{
    TvbkRunSchedule s = DefaultRunSchedule();
    s.MonthSchedule[2] = false;
    s.MonthSchedule[12] = false;
    s.HasWeekSchedule = true;
    s.WeekSchedule[7].Running = false;
    s.WeekSchedule[4].AllDay = false;
    // Time comes first, then Date. The two dates differ from each other and from the default
    // 693594, so swapped or unsaved fields would show.
    s.WeekSchedule[4].RunFromTime = {6 * 3600000, 693595};
    s.WeekSchedule[4].RunToTime = {20 * 3600000, 693596};
    s.HasTAmbSchedule = true;
    s.RunAbove.SetSIValue(283.15);

    TvbkBinaryIniFile ini(false);
    s.SaveToIni(ini, "RunSchedule");
    TvbkStringList keys;
    ini.ReadSection("RunSchedule", keys);
    // The order of the keys is part of the check: 12 months, the week flag, 7 days with 6 keys
    // each, then the ambient flag and the threshold, 57 in all.
    std::vector<std::string> expected;
    for (int m = 1; m <= 12; ++m)
        expected.push_back("MonthSchedule_" + std::to_string(m));
    expected.push_back("HasWeekSchedule");
    for (int d = 1; d <= 7; ++d)
        for (const char* k : {"Running", "AllDay", "RunFromTime_Time", "RunFromTime_Date", "RunToTime_Time",
                              "RunToTime_Date"})
            expected.push_back("WeekSchedule_" + std::to_string(d) + "_" + k);
    expected.push_back("HasTAmbSchedule");
    expected.push_back("RunAbove");
    // A wrong count ends the test, so the loop cannot index past the shorter list.
    ASSERT_EQ(keys.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < keys.Count(); ++i)
        EXPECT_EQ(keys[i], expected[static_cast<std::size_t>(i)]);
    // Day 1 was not changed, so these are the default window: 8 and 17 hours of 3600000 ms. The
    // fallback of 0 would reveal a missing key.
    EXPECT_EQ(ini.ReadInteger("RunSchedule", "WeekSchedule_1_RunFromTime_Time", 0), 28800000);
    EXPECT_EQ(ini.ReadInteger("RunSchedule", "WeekSchedule_1_RunFromTime_Date", 0), 693594);
    EXPECT_EQ(ini.ReadInteger("RunSchedule", "WeekSchedule_1_RunToTime_Time", 0), 61200000);

    // Starts with everything off and without DefaultSchedule, so the months and days that are on
    // must come from the section.
    TvbkRunSchedule back;
    back.LoadFromIni(ini, "RunSchedule");
    EXPECT_EQ(back.MonthSchedule.Months, s.MonthSchedule.Months);
    EXPECT_TRUE(back.HasWeekSchedule);
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(back.WeekSchedule[d].Running, s.WeekSchedule[d].Running) << d;
        EXPECT_EQ(back.WeekSchedule[d].AllDay, s.WeekSchedule[d].AllDay) << d;
        EXPECT_EQ(back.WeekSchedule[d].RunFromTime.Time, s.WeekSchedule[d].RunFromTime.Time) << d;
        EXPECT_EQ(back.WeekSchedule[d].RunFromTime.Date, s.WeekSchedule[d].RunFromTime.Date) << d;
        EXPECT_EQ(back.WeekSchedule[d].RunToTime.Time, s.WeekSchedule[d].RunToTime.Time) << d;
        EXPECT_EQ(back.WeekSchedule[d].RunToTime.Date, s.WeekSchedule[d].RunToTime.Date) << d;
    }
    EXPECT_TRUE(back.HasTAmbSchedule);
    EXPECT_DOUBLE_EQ(back.RunAbove.GetSIValue(), 283.15);
    // A loaded threshold must still count as entered, not as the default.
    EXPECT_FALSE(back.RunAbove.IsDefault());
}

TEST(RunSchedule, EmptySectionLoadsAsDefault)
{
    const TvbkRunSchedule def = DefaultRunSchedule();
    TvbkRunSchedule s;
    // Values other than the defaults are set first, to show that loading overwrites them even when
    // the section has no keys.
    s.RunAbove.SetSIValue(290.0);
    s.HasTAmbSchedule = true;
    TvbkBinaryIniFile ini(false);
    s.LoadFromIni(ini, "RunSchedule");
    EXPECT_EQ(s.MonthSchedule.Months, def.MonthSchedule.Months);
    EXPECT_EQ(s.HasWeekSchedule, def.HasWeekSchedule);
    EXPECT_EQ(s.HasTAmbSchedule, def.HasTAmbSchedule);
    for (int d = 1; d <= 7; ++d) {
        EXPECT_TRUE(s.WeekSchedule[d].Running);
        EXPECT_TRUE(s.WeekSchedule[d].AllDay);
        EXPECT_EQ(s.WeekSchedule[d].RunFromTime.Time, def.WeekSchedule[d].RunFromTime.Time);
        EXPECT_EQ(s.WeekSchedule[d].RunFromTime.Date, def.WeekSchedule[d].RunFromTime.Date);
        EXPECT_EQ(s.WeekSchedule[d].RunToTime.Time, def.WeekSchedule[d].RunToTime.Time);
        EXPECT_EQ(s.WeekSchedule[d].RunToTime.Date, def.WeekSchedule[d].RunToTime.Date);
    }
    EXPECT_EQ(s.RunAbove.GetSIValue(), 278.15);
    // The default mark must return as well, not just the number.
    EXPECT_TRUE(s.RunAbove.IsDefault());
}

TEST(RunSchedule, AssignCopiesIntoIndependentObjects)
{
    TvbkRunSchedule a = DefaultRunSchedule();
    a.MonthSchedule[5] = false;
    a.HasWeekSchedule = true;
    a.WeekSchedule[3].AllDay = false;
    a.WeekSchedule[3].RunToTime.Time = 12 * 3600000;
    a.HasTAmbSchedule = true;
    a.RunAbove.SetSIValue(270.0);

    TvbkRunSchedule b;
    // The copy must take over the entered threshold as well as the tables and flags.
    b.Assign(a);
    EXPECT_FALSE(b.MonthSchedule[5]);
    EXPECT_TRUE(b.MonthSchedule[6]);
    EXPECT_TRUE(b.HasWeekSchedule);
    EXPECT_FALSE(b.WeekSchedule[3].AllDay);
    EXPECT_EQ(b.WeekSchedule[3].RunToTime.Time, 12 * 3600000);
    EXPECT_TRUE(b.HasTAmbSchedule);
    EXPECT_EQ(b.RunAbove.GetSIValue(), 270.0);

    // The source is changed after the copy in a month, a day record and the threshold; a shared
    // table or value would show up in b.
    a.MonthSchedule[5] = true;
    a.WeekSchedule[3].RunToTime.Time = 0;
    a.RunAbove.SetSIValue(300.0);
    EXPECT_FALSE(b.MonthSchedule[5]);
    EXPECT_EQ(b.WeekSchedule[3].RunToTime.Time, 12 * 3600000);
    EXPECT_EQ(b.RunAbove.GetSIValue(), 270.0);

    // DefaultSchedule drops an entered threshold.
    b.DefaultSchedule();
    // Restoring the number alone is not enough: the threshold must be marked as default again.
    EXPECT_TRUE(b.RunAbove.IsDefault());
    EXPECT_EQ(b.RunAbove.GetSIValue(), 278.15);
}

}  // namespace
