/*
 * Answers whether the plant runs in a given hour, and loads, stores and resets the settings that
 * decide it. The calendar test narrows from month to week day to time window; the date-time
 * overload reduces a moment to those numbers, and the four-argument overloads add the ambient test
 * for refrigeration or heat pumps. The defaults below serve both DefaultSchedule and LoadFromIni,
 * so a project without schedule keys gets the same calendar as a reset one.
 */
#include "CvbkRunSchedule.h"

#include "Zav.Base.BinaryIniFile.h"

namespace {

constexpr double kDefaultRunAboveK = 278.15;
// Times of day count milliseconds since midnight: 8 * 3600000 = 28800000.
constexpr std::int32_t kDefaultFromTime = 28800000;  // 08:00
constexpr std::int32_t kDefaultToTime = 61200000;    // 17:00
constexpr std::int32_t kDefaultDate = 693594;        // the date part of a pure time

// Loading and saving both build their day keys here, so the two cannot drift apart; day 3 with
// AllDay gives WeekSchedule_3_AllDay. With another pattern, the days of projects already stored
// would load as defaults.
std::string DayKey(int ADay, const char* AName)
{
    return "WeekSchedule_" + std::to_string(ADay) + "_" + AName;
}

}  // namespace

TvbkRunSchedule::TvbkRunSchedule() : RunAbove(kDefaultRunAboveK) {}

void TvbkRunSchedule::Assign(const TvbkRunSchedule& ASchedule)
{
    MonthSchedule = ASchedule.MonthSchedule;
    HasWeekSchedule = ASchedule.HasWeekSchedule;
    WeekSchedule = ASchedule.WeekSchedule;
    HasTAmbSchedule = ASchedule.HasTAmbSchedule;
    RunAbove.Assign(ASchedule.RunAbove);
}

void TvbkRunSchedule::DefaultSchedule()
{
    MonthSchedule.Months.fill(true);
    HasWeekSchedule = false;
    for (TvbkDaySchedule& day : WeekSchedule.Days) {
        day.Running = true;
        day.AllDay = true;
        day.RunFromTime = {kDefaultFromTime, kDefaultDate};
        day.RunToTime = {kDefaultToTime, kDefaultDate};
    }
    HasTAmbSchedule = false;
    RunAbove.SetSIValue(kDefaultRunAboveK);
}

void TvbkRunSchedule::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    for (int m = 1; m <= 12; ++m)
        MonthSchedule[m] = AIni.ReadBool(Section, "MonthSchedule_" + std::to_string(m), true);
    HasWeekSchedule = AIni.ReadBool(Section, "HasWeekSchedule", false);
    for (int d = 1; d <= 7; ++d) {
        TvbkDaySchedule& day = WeekSchedule[d];
        day.Running = AIni.ReadBool(Section, DayKey(d, "Running"), true);
        day.AllDay = AIni.ReadBool(Section, DayKey(d, "AllDay"), true);
        day.RunFromTime.Time = AIni.ReadInteger(Section, DayKey(d, "RunFromTime_Time"), kDefaultFromTime);
        day.RunFromTime.Date = AIni.ReadInteger(Section, DayKey(d, "RunFromTime_Date"), kDefaultDate);
        day.RunToTime.Time = AIni.ReadInteger(Section, DayKey(d, "RunToTime_Time"), kDefaultToTime);
        day.RunToTime.Date = AIni.ReadInteger(Section, DayKey(d, "RunToTime_Date"), kDefaultDate);
    }
    HasTAmbSchedule = AIni.ReadBool(Section, "HasTAmbSchedule", false);
    RunAbove.LoadFromIni(AIni, Section, "RunAbove");
}

void TvbkRunSchedule::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    for (int m = 1; m <= 12; ++m)
        AIni.WriteBool(Section, "MonthSchedule_" + std::to_string(m), MonthSchedule[m]);
    AIni.WriteBool(Section, "HasWeekSchedule", HasWeekSchedule);
    for (int d = 1; d <= 7; ++d) {
        const TvbkDaySchedule& day = WeekSchedule[d];
        AIni.WriteBool(Section, DayKey(d, "Running"), day.Running);
        AIni.WriteBool(Section, DayKey(d, "AllDay"), day.AllDay);
        AIni.WriteInteger(Section, DayKey(d, "RunFromTime_Time"), day.RunFromTime.Time);
        AIni.WriteInteger(Section, DayKey(d, "RunFromTime_Date"), day.RunFromTime.Date);
        AIni.WriteInteger(Section, DayKey(d, "RunToTime_Time"), day.RunToTime.Time);
        AIni.WriteInteger(Section, DayKey(d, "RunToTime_Date"), day.RunToTime.Date);
    }
    AIni.WriteBool(Section, "HasTAmbSchedule", HasTAmbSchedule);
    RunAbove.SaveToIni(AIni, Section, "RunAbove");
}

bool TvbkRunSchedule::IsRunning(int AMonth, int ADay, int AHour) const
{
    // Tested before the lookup, since the at() behind MonthSchedule[AMonth] would throw for month
    // 0 or 13 instead of answering false.
    if (AMonth < 1 || AMonth > 12)
        return false;
    if (!MonthSchedule[AMonth])
        return false;
    // Without a week schedule the month alone decides: ADay and AHour are not looked at, not even
    // for their range.
    if (!HasWeekSchedule)
        return true;
    if (ADay < 1 || ADay > 7)
        return false;
    const TvbkDaySchedule& day = WeekSchedule[ADay];
    if (!day.Running)
        return false;
    if (day.AllDay)
        return true;
    // An hour is judged by its start, and the end of the window is exclusive. From 08:00 to 17:00
    // the hours 8 to 16 run; with a start of 08:30 hour 8 (28800000 < 30600000) does not, and hour
    // 9 is the first.
    const double t = AHour * 3600000.0;
    return t >= day.RunFromTime.Time && t < day.RunToTime.Time;
}

bool TvbkRunSchedule::IsRunning(TDateTime DateTime) const
{
    int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0, msec = 0;
    // Minutes and smaller parts are decoded but not used, so 16:59 counts as hour 16.
    DecodeDateTime(DateTime, year, month, day, hour, min, sec, msec);
    return IsRunning(month, DayOfTheWeek(DateTime), hour);
}

// With HasTAmbSchedule off the temperature is ignored; with it on, a temperature equal to RunAbove
// passes both this test and the one for heat pumps.
bool TvbkRunSchedule::IsRunningRef(double TAmbDry) const
{
    return !HasTAmbSchedule || TAmbDry >= RunAbove.GetSIValue();
}

bool TvbkRunSchedule::IsRunningHP(double TAmbDry) const
{
    return !HasTAmbSchedule || TAmbDry <= RunAbove.GetSIValue();
}

bool TvbkRunSchedule::IsRunning(int AMonth, int ADay, int AHour, double TAmbDry) const
{
    return IsRunning(AMonth, ADay, AHour) && IsRunningRef(TAmbDry);
}

bool TvbkRunSchedule::IsRunningHP(int AMonth, int ADay, int AHour, double TAmbDry) const
{
    return IsRunning(AMonth, ADay, AHour) && IsRunningHP(TAmbDry);
}
