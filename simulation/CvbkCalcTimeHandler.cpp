/*
 * Keeps the date and the running hour of a calculation as two separate tracks. The date is built
 * in the order month, day, hour: SetCurDay encodes with the year and month that SetCurMonth left,
 * and the hour updates encode with the day. IncHour moves only the hour counter and the elapsed
 * seconds, so the caller has to set the date itself.
 */
#include "CvbkCalcTimeHandler.h"

#include "Zav.Base.PlatformExceptions.h"

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::uint16_t kHoursPerYear = 8760;

}  // namespace

int TvbkCalcTimeHandler::MonthDays(int AMonth)
{
    if (AMonth < 1 || AMonth > 24)
        throw EDateEncodeError("Invalid argument to date encode");
    // Month 14 gives index 13 % 12 = 1, the 28 days of February.
    return kMonthDays[(AMonth - 1) % 12];
}

void TvbkCalcTimeHandler::InitTime(int AMonthFrom, int AMonthTo)
{
    FMonthFrom = AMonthFrom;
    FMonthTo = AMonthTo;
    FMaxDays = 0;
    FCurYear = 2007;
    FCurMonth = AMonthFrom;
    FCurDay = 1;
    for (int m = AMonthFrom; m <= AMonthTo; ++m)
        FMaxDays += MonthDays(m);
    FFirstDate = EncodeDate(2007, AMonthFrom, 1);
    // The month after the period; after month 24 (December 2008) that is
    // January 2009.
    const int next = AMonthTo + 1;
    // FLastDate is the first day after the period. For AMonthTo = 12, next is 13, which gives year
    // 2007 + 1 and month 1: 1 January 2008.
    FLastDate = EncodeDate(2007 + (next - 1) / 12, (next - 1) % 12 + 1, 1);
    FHourCnt = 1;
    FCurHour = 1;
    FTimeSec = 3600;
}

void TvbkCalcTimeHandler::InitDate(TDateTime ADate)
{
    int year = 0, month = 0, day = 0, hour = 0, min = 0, sec = 0, msec = 0;
    DecodeDateTime(ADate, year, month, day, hour, min, sec, msec);
    FCurDate = ADate;
    FMonthFrom = month;
    FMonthTo = month;
    FCurMonth = month;
    FCurYear = 2007;
    FCurDay = day;
    FMaxDays = DaysInAMonth(year, month);
    FFirstDate = ADate;
    FLastDate = ADate;
    FHourCnt = 1;
    FCurHour = hour;
    FTimeSec = 3600;
}

void TvbkCalcTimeHandler::SetCurMonth(int Value)
{
    FCurMonth = Value;
    FCurYear = 2007;
    if (Value > 12) {
        FCurMonth = Value - 12;
        FCurYear = 2008;
    }
}

void TvbkCalcTimeHandler::SetCurDay(int Value)
{
    FCurDay = Value;
    FCurDate = EncodeDate(FCurYear, FCurMonth, Value);
    FWeekDay = DayOfTheWeek(FCurDate);
    // Counted on the calendar's own month lengths, so that in 2008 too the
    // day of the year runs from 1 to 365 like the hour counter and the day
    // means of the weather year (the calendar has no 29 February).
    int dayOfYear = Value;
    // For 1 March the loop adds 31 and 28 to the 1, giving day 60 in both years.
    for (int m = 1; m < FCurMonth; ++m)
        dayOfYear += kMonthDays[m - 1];
    FDayOfTheYear = dayOfYear;
}

void TvbkCalcTimeHandler::UpdateDateTime(std::uint16_t AHour)
{
    FCurHour = AHour;
    FCurDate = EncodeDateTime(FCurYear, FCurMonth, FCurDay, AHour, 0, 0, 0);
}

void TvbkCalcTimeHandler::UpdateRatingPoint(int APoint)
{
    if (APoint < 0)
        throw EDateEncodeError("Invalid argument to date encode");
    if (APoint < 24) {
        UpdateDateTime(static_cast<std::uint16_t>(APoint));
        return;
    }
    // An hour above 23 cannot be encoded, so whole days are added to the date-time: point 30
    // becomes 06:00 on the next day, while FCurHour stays 30.
    FCurDate = EncodeDateTime(FCurYear, FCurMonth, FCurDay, APoint % 24, 0, 0, 0) + APoint / 24;
    FCurHour = APoint;
}

void TvbkCalcTimeHandler::IncHour()
{
    ++FHourCnt;
    FTimeSec += 3600;
    if (FProgressCalculating)
        FProgressCalculating->StepIt();
    if (FStopWatch)
        FStopWatch->update();
    // The counter returns to 1 after hour 8760, while FTimeSec keeps growing.
    if (FHourCnt > kHoursPerYear)
        FHourCnt = 1;
}
