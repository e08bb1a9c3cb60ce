// When the plant runs: in which months, on which week days, in which time
// window of a day, and above (refrigeration) or below (heat pumps) which
// ambient temperature. Stored in the project's section "RunSchedule".
#pragma once

#include "Zav.Platform.DateUtils.h"
#include "Zav.Units.ValueWithUnit.h"

#include <array>
#include <string>

class TvbkBinaryIniFile;

// Element m (1 to 12) is true when the plant runs in month m.
struct TvbkMonthSchedule {
    std::array<bool, 12> Months{};
    bool& operator[](int AMonth) { return Months.at(static_cast<std::size_t>(AMonth - 1)); }
    bool operator[](int AMonth) const { return Months.at(static_cast<std::size_t>(AMonth - 1)); }
};

struct TvbkDaySchedule {
    bool Running = false;  // the plant runs on this week day
    bool AllDay = false;   // the whole day, else from RunFromTime to RunToTime
    TTimeStamp RunFromTime;
    TTimeStamp RunToTime;
};

// Indexed by the ISO week day, 1 = Monday .. 7 = Sunday.
struct TvbkWeekSchedule {
    std::array<TvbkDaySchedule, 7> Days{};
    TvbkDaySchedule& operator[](int ADay) { return Days.at(static_cast<std::size_t>(ADay - 1)); }
    const TvbkDaySchedule& operator[](int ADay) const { return Days.at(static_cast<std::size_t>(ADay - 1)); }
};

class TvbkRunSchedule {
public:
    // RunAbove starts at its default 278.15 K (5 °C); months, days and flags
    // all off until DefaultSchedule or LoadFromIni fill them.
    TvbkRunSchedule();

    void Assign(const TvbkRunSchedule& ASchedule);
    // All months and week days running all day (window 08:00 to 17:00 kept
    // for the editor), no week schedule, no ambient condition, 278.15 K.
    void DefaultSchedule();
    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;

    // The calendar test: AMonth 1 to 12, ADay the ISO week day 1 to 7, AHour
    // the hour of the day 0 to 23. A month or week day outside its range
    // does not run.
    bool IsRunning(int AMonth, int ADay, int AHour) const;
    // The calendar test for a date-time (its month, ISO week day and hour).
    bool IsRunning(TDateTime DateTime) const;
    // The ambient tests on the dry-bulb temperature in K: refrigeration runs
    // at or above RunAbove, heat pumps at or below it.
    bool IsRunningRef(double TAmbDry) const;
    bool IsRunningHP(double TAmbDry) const;
    // The calendar test and, only when it passes, the ambient test.
    bool IsRunning(int AMonth, int ADay, int AHour, double TAmbDry) const;
    bool IsRunningHP(int AMonth, int ADay, int AHour, double TAmbDry) const;

    TvbkMonthSchedule MonthSchedule;
    bool HasWeekSchedule = false;
    TvbkWeekSchedule WeekSchedule;
    bool HasTAmbSchedule = false;
    TvbkTemperature RunAbove;
};
