/*
 * Converts between calendar fields and a day number whose fraction is the time of day. Encoding
 * checks the fields first and then adds or subtracts the fraction by the sign of the date;
 * decoding goes through one splitter that undoes this and rounds to whole milliseconds. The week
 * day, the day of the year and the time stamp use the same splitter, so they agree on which day a
 * value near midnight belongs to. No state is kept between calls.
 */
#include "Zav.Platform.DateUtils.h"

#include "Zav.Base.PlatformExceptions.h"
#include "Zav.Platform.CivilDays.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

const char* const kDateEncodeMessage = "Invalid argument to date encode";
const char* const kTimeEncodeMessage = "Invalid argument to time encode";

// Shifts between day numbers counted from 1970, which the CivilDays functions use, and those
// counted from 30 December 1899.
constexpr std::int64_t kDaysTo1970 = CivilDays::DaysTo1970;
constexpr double kMSecPerDay = 86400000.0;

using CivilDays::DaysFromCivil;

void CivilFromDays(std::int64_t z, int& y, int& m, int& d)
{
    std::int64_t yy = 0;
    unsigned mm = 0, dd = 0;
    CivilDays::CivilFromDays(z, yy, mm, dd);
    y = static_cast<int>(yy);
    m = static_cast<int>(mm);
    d = static_cast<int>(dd);
}

// Day number and milliseconds of the day; the fraction counts from the day's
// start whatever the sign of the day number.
void SplitDateTime(TDateTime AValue, std::int64_t& Day, std::int64_t& MSec)
{
    // Beyond 31 December 9999 (2 958 465) or before 1 January 1 (-693 593).
    if (!std::isfinite(AValue) || AValue >= 2958466.0 || AValue <= -693594.0)
        throw EDateEncodeError(kDateEncodeMessage);
    // Truncation goes toward zero, so the fraction's size is the time of day on both sides of day
    // 0: -1.25 gives day -1 and 21 600 000 ms, which is 06:00 on 29 December 1899.
    Day = static_cast<std::int64_t>(std::trunc(AValue));
    MSec =
        static_cast<std::int64_t>(std::llround(std::fabs(AValue - static_cast<double>(Day)) * kMSecPerDay));
    if (MSec >= static_cast<std::int64_t>(kMSecPerDay)) {
        // Rounding reached the next midnight, away from day 0.
        MSec = 0;
        Day += AValue < 0 ? -1 : 1;
    }
}

}  // namespace

bool IsLeapYear(int Year)
{
    return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int DaysInAMonth(int Year, int Month)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The check must come before the table lookup, which uses Month - 1 as its index.
    if (Month < 1 || Month > 12)
        throw EDateEncodeError(kDateEncodeMessage);
    return Month == 2 && IsLeapYear(Year) ? 29 : kDays[Month - 1];
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
    // DaysInAMonth stands last because it throws for a bad month itself; the earlier tests have
    // settled the month by then.
    if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month))
        throw EDateEncodeError(kDateEncodeMessage);
    return static_cast<double>(DaysFromCivil(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)) +
                               kDaysTo1970);
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
    if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
        throw EDateEncodeError(kTimeEncodeMessage);
    // Hour 24 and second 60 are refused above, so the result stays below 1 and cannot spill into
    // the next day. 06:00 gives 21 600 000 / 86 400 000 = 0.25.
    return (((Hour * 60.0 + Min) * 60.0 + Sec) * 1000.0 + MSec) / kMSecPerDay;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec)
{
    // Date and time are checked separately, so the message tells which half was invalid. For 29
    // December 1899 at 06:00 the parts are -1 and 0.25, and the result is -1.25.
    const TDateTime date = EncodeDate(Year, Month, Day);
    const TDateTime time = EncodeTime(Hour, Min, Sec, MSec);
    // Before day 0 the fraction counts away from zero.
    return date >= 0 ? date + time : date - time;
}

void DecodeDateTime(TDateTime AValue, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec,
                    int& MSec)
{
    std::int64_t day = 0, ms = 0;
    SplitDateTime(AValue, day, ms);
    CivilFromDays(day - kDaysTo1970, Year, Month, Day);
    // Peels the units off from the smallest up: 45 296 789 ms leaves 789 ms, then 56 s, then 34
    // min, and 12 h remain.
    MSec = static_cast<int>(ms % 1000);
    ms /= 1000;
    Sec = static_cast<int>(ms % 60);
    ms /= 60;
    Min = static_cast<int>(ms % 60);
    Hour = static_cast<int>(ms / 60);
}

int DayOfTheWeek(TDateTime AValue)
{
    std::int64_t day = 0, ms = 0;
    SplitDateTime(AValue, day, ms);
    // Day 0 (30 December 1899) was a Saturday.
    const std::int64_t fromMonday = ((day + 5) % 7 + 7) % 7;
    // Day 0 gives 5 from Monday and so 6, Saturday. The second modulo keeps earlier days in range:
    // day -6 gives -1, then 6, and so 7, Sunday.
    return static_cast<int>(fromMonday) + 1;
}

int DayOfTheYear(TDateTime AValue)
{
    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    DecodeDateTime(AValue, y, m, d, h, n, s, ms);
    std::int64_t day = 0, msec = 0;
    SplitDateTime(AValue, day, msec);
    // EncodeDate returns a whole number here, so the cast loses nothing. 1 February lies 31 days
    // after 1 January and gives 32.
    return static_cast<int>(day - static_cast<std::int64_t>(EncodeDate(y, 1, 1))) + 1;
}

TTimeStamp DateTimeToTimeStamp(TDateTime AValue)
{
    std::int64_t day = 0, ms = 0;
    SplitDateTime(AValue, day, ms);
    constexpr std::int64_t kDateDelta = 693594;  // days from 1 January 1 (day 1) to 30 December 1899
    TTimeStamp result;
    result.Time = static_cast<std::int32_t>(ms);
    result.Date = static_cast<std::int32_t>(day + kDateDelta);
    return result;
}

TDateTime vbkNow()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The milliseconds come from the clock itself, because std::tm holds whole seconds only.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // std::tm counts years from 1900 and months from 0. A leap second may be reported as 60, which
    // EncodeTime would refuse, so it is held at 59.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms < 0 ? 0 : ms));
}
