// Stands in for the platform's date routines on the date-time number
// TDateTime (days since 30 December 1899, the time of day as the fraction):
// encoding a date or a date-time, decoding it, the ISO week day, the day of
// the year and the month lengths. Numbers that form no date raise
// EDateEncodeError. Years run from 1 to 9999.
#pragma once

#include "Zav.Base.PlatformIniFiles.h"

#include <cstdint>
#include <functional>

bool IsLeapYear(int Year);
// The days of the month of the real calendar (February 29 days in leap
// years); EDateEncodeError for a month outside 1 to 12.
int DaysInAMonth(int Year, int Month);

TDateTime EncodeDate(int Year, int Month, int Day);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);

// The inverse of EncodeDateTime (milliseconds rounded); EDateEncodeError for
// a number outside the years 1 to 9999 or not finite.
void DecodeDateTime(TDateTime AValue, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec,
                    int& MSec);

// 1 = Monday .. 7 = Sunday.
int DayOfTheWeek(TDateTime AValue);
// 1 = 1 January of the date's year.
int DayOfTheYear(TDateTime AValue);

// A date-time as milliseconds since midnight (Time) and the day number
// counted from 1 January of year 1 as day 1 (Date; 30 December 1899 is
// 693 594).
struct TTimeStamp {
    std::int32_t Time = 0;
    std::int32_t Date = 0;
};
TTimeStamp DateTimeToTimeStamp(TDateTime AValue);

// The current local date-time.
TDateTime vbkNow();
// A source of the current date-time; tests hand in their own.
using TvbkClock = std::function<TDateTime()>;
