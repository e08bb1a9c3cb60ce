// The calendar of a run (run periods, months of 2008, week day and day of
// the year, hour stepping with progress and stopwatch), the date unit under
// it, and the stopwatch text with a test clock.
#include "CvbkCalcTimeHandler.h"
#include "UvbkStopWatchText.h"
#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Platform.DateUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the steps, so a run can be compared with its number of hours.
struct TRecordingProgress : TvbkProgressStep {
    int Steps = 0;
    void StepIt() override { ++Steps; }
};

// Keeps every text handed over, so a test sees the latest one and also how often the display was
// written.
struct TRecordingTarget : TvbkStopWatchTextTarget {
    std::vector<std::string> Texts;
    void ShowText(const std::string& Text) override { Texts.push_back(Text); }
};

// Dates are day numbers with 30 December 1899 as day 0; earlier dates are negative. Week days run
// from 1 for Monday to 7 for Sunday.
TEST(DateUtils, EncodeDecodeAndWeekDays)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2007, 1, 1), 39083.0);
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2007, 1, 1)), 1);    // Monday
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2007, 1, 7)), 7);    // Sunday
    EXPECT_EQ(DayOfTheWeek(EncodeDate(1899, 12, 30)), 6);  // Saturday
    // This is day -6. A plain remainder by 7 is zero or negative for such days, so the result has
    // to be brought back into 1 to 7.
    EXPECT_EQ(DayOfTheWeek(EncodeDate(1899, 12, 24)), 7);  // Sunday, before day 0
    EXPECT_EQ(DayOfTheYear(EncodeDate(2007, 12, 31)), 365);
    EXPECT_EQ(DayOfTheYear(EncodeDate(2008, 12, 31)), 366);
    EXPECT_EQ(DaysInAMonth(2008, 2), 29);
    EXPECT_EQ(DaysInAMonth(2007, 2), 28);

    // A time just short of midnight, with 999 ms, shows any error in turning the day fraction back
    // into fields.
    const TDateTime dt = EncodeDateTime(2008, 7, 15, 23, 59, 58, 999);
    int y, m, d, h, n, s, ms;
    DecodeDateTime(dt, y, m, d, h, n, s, ms);
    EXPECT_EQ(std::vector<int>({y, m, d, h, n, s, ms}), std::vector<int>({2008, 7, 15, 23, 59, 58, 999}));

    // Each row breaks one limit: months 1 to 12, the real length of the month, years 1 to 9999,
    // hours 0 to 23.
    struct {
        int Y, M, D, H;
    } invalid[] = {{2007, 13, 1, 0}, {2007, 0, 1, 0}, {2007, 2, 29, 0}, {2007, 4, 31, 0},
                   {2007, 1, 0, 0},  {0, 1, 1, 0},    {10000, 1, 1, 0}, {2007, 1, 1, 24}};
    for (const auto& c : invalid)
        EXPECT_THROW(EncodeDateTime(c.Y, c.M, c.D, c.H, 0, 0, 0), EDateEncodeError)
            << c.Y << "-" << c.M << "-" << c.D;
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EDateEncodeError);
    EXPECT_THROW(DecodeDateTime(1e12, y, m, d, h, n, s, ms), EDateEncodeError);
}

// Months are numbered on from January 2007, so 13 is January 2008 and 24 is December 2008.
// LastDate is the first day after the run.
TEST(CalcTimeHandler, RunPeriods)
{
    TvbkCalcTimeHandler t;
    t.InitTime(1, 12);
    EXPECT_EQ(t.MaxDays(), 365);
    EXPECT_EQ(t.FirstDate(), EncodeDate(2007, 1, 1));
    EXPECT_EQ(t.LastDate(), EncodeDate(2008, 1, 1));
    // The hour counter and the hour start at 1, and the time at the end of that first hour, 3600
    // s.
    EXPECT_EQ(t.HourCnt(), 1);
    EXPECT_EQ(t.CurHour(), 1);
    EXPECT_EQ(t.TimeSec(), 3600.0);
    EXPECT_EQ(t.CurYear(), 2007);
    EXPECT_EQ(t.CurMonth(), 1);

    t.InitTime(7, 18);
    // MaxDays counts February 2008 with 28 days and gives 365, while FirstDate and LastDate are
    // real dates 366 days apart.
    EXPECT_EQ(t.MaxDays(), 365);
    EXPECT_EQ(t.FirstDate(), EncodeDate(2007, 7, 1));
    EXPECT_EQ(t.LastDate(), EncodeDate(2008, 7, 1));
    t.SetCurMonth(14);
    EXPECT_EQ(t.CurMonth(), 2);
    EXPECT_EQ(t.CurYear(), 2008);
    EXPECT_EQ(TvbkCalcTimeHandler::MonthDays(14), 28);

    t.InitTime(3, 3);
    EXPECT_EQ(t.MaxDays(), 31);
    EXPECT_EQ(t.LastDate(), EncodeDate(2007, 4, 1));
    t.InitTime(12, 24);
    // December 2007 and the twelve months of 2008: 31 + 365 = 396.
    EXPECT_EQ(t.MaxDays(), 396);
    EXPECT_EQ(t.LastDate(), EncodeDate(2009, 1, 1));
    t.InitTime(1, 13);
    EXPECT_EQ(t.LastDate(), EncodeDate(2008, 2, 1));

    // The first month must lie in 1 to 12, the last may go up to 24.
    EXPECT_THROW(t.InitTime(13, 24), EDateEncodeError);
    EXPECT_THROW(t.InitTime(1, 25), EDateEncodeError);
    EXPECT_THROW(t.InitTime(0, 12), EDateEncodeError);
}

TEST(CalcTimeHandler, DaysAndHours)
{
    TvbkCalcTimeHandler t;
    t.InitTime(1, 24);
    t.SetCurMonth(1);
    t.SetCurDay(1);
    EXPECT_EQ(t.WeekDay(), 1);
    EXPECT_EQ(t.DayOfTheYear(), 1);
    EXPECT_EQ(t.CurDate(), EncodeDate(2007, 1, 1));

    t.SetCurMonth(3);
    t.SetCurDay(15);
    t.UpdateDateTime(0);
    EXPECT_EQ(t.CurDate(), EncodeDate(2007, 3, 15));
    EXPECT_EQ(t.CurHour(), 0);
    // 31 + 28 + 15 = 74.
    EXPECT_EQ(t.DayOfTheYear(), 74);
    t.UpdateDateTime(23);
    EXPECT_DOUBLE_EQ(t.CurDate(), EncodeDateTime(2007, 3, 15, 23, 0, 0, 0));
    // Hours are zero-based here, 0 to 23; hour 24 is not carried into the next day.
    EXPECT_THROW(t.UpdateDateTime(24), EDateEncodeError);

    // Months of 2008: the real week days, the day of the year on the
    // calendar's own 365 days.
    struct {
        // 28 February is day 59 and 1 March day 60, as 29 February is left out. The week day still
        // moves from Thursday to Saturday, because it follows the real date.
        int Month, Day, WeekDay, DayOfYear;
    } cases[] = {{13, 1, 2, 1}, {14, 28, 4, 59}, {15, 1, 6, 60}, {24, 31, 3, 365}};
    for (const auto& c : cases) {
        t.SetCurMonth(c.Month);
        t.SetCurDay(c.Day);
        EXPECT_EQ(t.CurYear(), 2008);
        EXPECT_EQ(t.WeekDay(), c.WeekDay) << c.Month << "/" << c.Day;
        EXPECT_EQ(t.DayOfTheYear(), c.DayOfYear) << c.Month << "/" << c.Day;
    }
    t.SetCurMonth(12);
    t.SetCurDay(31);
    EXPECT_EQ(t.DayOfTheYear(), 365);
    EXPECT_THROW(t.SetCurDay(32), EDateEncodeError);
}

TEST(CalcTimeHandler, RatingPointsPastTheDay)
{
    // A rating run tags point i with hour i on 1 January 2007; the points
    // after the 24th lie on the next days and keep their own index as hour.
    TvbkCalcTimeHandler t;
    // Month and day are enough to place the rating points; no InitTime is needed.
    t.SetCurMonth(1);
    t.SetCurDay(1);
    TDateTime previous = -1.0;
    for (int i = 0; i < 35; ++i) {
        // The date is worked out afresh from the set day plus i/24, so it does not build up over
        // the calls, and CurDay and CurMonth stay at 1.
        t.UpdateRatingPoint(i);
        EXPECT_EQ(t.CurHour(), i);
        EXPECT_NEAR(t.CurDate(), EncodeDate(2007, 1, 1) + i / 24.0, 1e-9) << i;
        EXPECT_GT(t.CurDate(), previous) << i;
        previous = t.CurDate();
        EXPECT_EQ(t.CurDay(), 1);
        EXPECT_EQ(t.CurMonth(), 1);
        // Within the first day both methods must give exactly the same date, hence the comparison
        // without tolerance.
        if (i < 24) {
            const TDateTime tagged = t.CurDate();
            t.UpdateDateTime(static_cast<std::uint16_t>(i));
            EXPECT_EQ(t.CurDate(), tagged) << i;
        }
    }
    int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0, msec = 0;
    // Point 34 is 24 + 10, so it falls on 2 January at 10:00.
    t.UpdateRatingPoint(34);
    DecodeDateTime(t.CurDate(), year, month, day, hour, min, sec, msec);
    EXPECT_EQ((std::vector<int>{year, month, day, hour, min}), (std::vector<int>{2007, 1, 2, 10, 0}));
    EXPECT_THROW(t.UpdateDateTime(24), EDateEncodeError);
    EXPECT_THROW(t.UpdateRatingPoint(-1), EDateEncodeError);
}

TEST(CalcTimeHandler, YearOfHoursStepsProgressAndStopWatch)
{
    TvbkCalcTimeHandler t;
    TRecordingProgress progress;
    TDateTime now = 40000.0;
    TRecordingTarget label;
    // The clock reads now by reference, so the test moves time by changing that variable.
    TvbkStopWatchText watch(&label, [&] { return now; });
    watch.reset();
    t.SetProgressCalculating(&progress);
    t.SetStopWatch(&watch);

    t.InitTime(1, 12);
    int days = 0, hours = 0;
    std::vector<int> hourCounters;
    // The loops step as a run does: month, then day, then hours 1 to 24, passed on as 0 to 23.
    for (int m = t.MonthFrom(); m <= t.MonthTo(); ++m) {
        t.SetCurMonth(m);
        for (int d = 1; d <= TvbkCalcTimeHandler::MonthDays(t.CurMonth()); ++d) {
            t.SetCurDay(d);
            ++days;
            EXPECT_EQ(t.DayOfTheYear(), days);
            for (int h = 1; h <= 24; ++h) {
                t.UpdateDateTime(static_cast<std::uint16_t>(h - 1));
                ++hours;
                // The counter is read before IncHour, which wraps it after the last hour.
                if (hours == 1 || hours == 8760)
                    hourCounters.push_back(t.HourCnt());
                now += 1.0 / 86400.0;  // one second per simulated hour
                t.IncHour();
            }
        }
    }
    EXPECT_EQ(days, t.MaxDays());
    EXPECT_EQ(hourCounters, std::vector<int>({1, 8760}));
    // The counter is back at 1 after 8760 hours, but the time runs on: 3600 s at the start plus
    // 8760 steps of 3600 s.
    EXPECT_EQ(t.HourCnt(), 1);
    EXPECT_EQ(t.TimeSec(), 8761.0 * 3600.0);
    EXPECT_EQ(progress.Steps, 8760);
    // 8760 s = 2:26:00; every second changed the text once.
    EXPECT_EQ(watch.Caption(), "02:26:00");
    // The reset wrote one text, 00:00:00, and the 8760 steps one each.
    EXPECT_EQ(label.Texts.size(), 8761u);

    // Without progress bar and stopwatch the calendar steps alone.
    TvbkCalcTimeHandler bare;
    bare.InitTime(1, 1);
    // January has 31 * 24 = 744 hours. The counter goes on to 745, as it does not wrap at the end
    // of a shorter run.
    for (int i = 0; i < 744; ++i)
        bare.IncHour();
    EXPECT_EQ(bare.HourCnt(), 745);
}

// A single moment is set instead of a period, so FirstDate and LastDate are equal. Month number 2
// gives 2007 as CurYear, while the dates and the 29 days belong to 2008.
TEST(CalcTimeHandler, InitDate)
{
    TvbkCalcTimeHandler t;
    const TDateTime dt = EncodeDateTime(2008, 2, 10, 5, 0, 0, 0);
    t.InitDate(dt);
    EXPECT_EQ(t.CurDate(), dt);
    EXPECT_EQ(t.MonthFrom(), 2);
    EXPECT_EQ(t.MonthTo(), 2);
    EXPECT_EQ(t.CurMonth(), 2);
    EXPECT_EQ(t.CurYear(), 2007);
    EXPECT_EQ(t.CurDay(), 10);
    EXPECT_EQ(t.MaxDays(), 29);
    EXPECT_EQ(t.FirstDate(), dt);
    EXPECT_EQ(t.LastDate(), dt);
    EXPECT_EQ(t.HourCnt(), 1);
    // The hour comes from the given time; the counter and TimeSec start as after InitTime.
    EXPECT_EQ(t.CurHour(), 5);
    EXPECT_EQ(t.TimeSec(), 3600.0);
}

TEST(StopWatchText, ElapsedTextAndUnchangedCaption)
{
    const double second = 1.0 / 86400.0;
    TDateTime now = 45000.25;
    TRecordingTarget label;
    TvbkStopWatchText watch(&label, [&] { return now; });
    EXPECT_FALSE(watch.PadWithBlanks());

    watch.reset();
    EXPECT_EQ(label.Texts, std::vector<std::string>({"00:00:00"}));
    watch.update();  // same text: not handed over again
    EXPECT_EQ(label.Texts.size(), 1u);

    now += 0.4 * second;  // less than a second: the same text
    watch.update();
    EXPECT_EQ(label.Texts.size(), 1u);

    // With the 0.4 s before, 65 s have passed since the reset.
    now += 64.6 * second;
    watch.update();
    EXPECT_EQ(label.Texts.back(), "00:01:05");
    EXPECT_NEAR(watch.ElapsedTime(), 65 * second, 1e-9);
    watch.update();
    EXPECT_EQ(label.Texts.size(), 2u);

    // The blanks alone make the text differ, so it is handed over although the clock stands still.
    watch.SetPadWithBlanks(true);
    watch.update();
    EXPECT_EQ(label.Texts.back(), " 00:01:05 ");
    EXPECT_EQ(watch.Caption(), " 00:01:05 ");

    // 65 s + 25 h + 1 s is 25:01:06, shown as 01:01:06.
    now += (25 * 3600.0 + 1) * second;  // the hours wrap at 24
    watch.update();
    EXPECT_EQ(label.Texts.back(), " 01:01:06 ");

    // The reset shows zero in the same form, without blanks.
    watch.reset();
    EXPECT_EQ(label.Texts.back(), "00:00:00");

    // A clock set back shows no elapsed time.
    now -= 10 * second;
    watch.SetPadWithBlanks(false);
    watch.update();
    EXPECT_EQ(watch.Caption(), "00:00:00");

    // Without a label the text is still kept.
    TvbkStopWatchText alone(nullptr, [&] { return now; });
    alone.reset();
    now += 3 * second;
    alone.update();
    EXPECT_EQ(alone.Caption(), "00:00:03");
}

TEST(StopWatchText, RealClockStartsAtZero)
{
    // Built without label or clock, the watch uses its defaults; only the text right after the
    // reset is independent of the real time.
    TvbkStopWatchText watch;
    watch.reset();
    EXPECT_EQ(watch.Caption(), "00:00:00");
    const TDateTime now = vbkNow();
    EXPECT_GT(now, EncodeDate(2020, 1, 1));
}

}  // namespace

namespace {

// Time is in milliseconds since midnight, 8 * 3 600 000 = 28 800 000. Date counts 1 January of
// year 1 as day 1, so a bare time, on day 0 of the date numbers, gives 693593 + 1 = 693594.
TEST(DateUtils, TimeStamps)
{
    const TTimeStamp eight = DateTimeToTimeStamp(EncodeTime(8, 0, 0, 0));
    EXPECT_EQ(eight.Time, 28800000);
    EXPECT_EQ(eight.Date, 693594);
    const TTimeStamp first = DateTimeToTimeStamp(EncodeDateTime(1, 1, 1, 17, 0, 0, 0));
    EXPECT_EQ(first.Time, 61200000);
    EXPECT_EQ(first.Date, 1);
}

}  // namespace
