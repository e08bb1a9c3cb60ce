// The calendar of a yearly run: the fixed non-leap year 2007 (months 13 to
// 24 are the months of 2008 with the same lengths, February 28 days), the
// current year, month, day, hour and date-time, the ISO week day, the day of
// the year and the 1-based hour counter (1 to 8760, wrapping) that indexes
// the hourly weather and profile values. Each hour it steps the progress bar
// and refreshes the stopwatch, either of which may be absent.
#pragma once

#include "UvbkStopWatchText.h"
#include "Zav.Platform.DateUtils.h"
#include "Zav.Platform.ProgressStep.h"

#include <cstdint>

class TvbkCalcTimeHandler {
public:
    // Days of months 1 to 12, used for every year of the calendar; month
    // numbers 13 to 24 take the length of month - 12. EDateEncodeError for
    // other month numbers.
    static int MonthDays(int AMonth);

    void InitTime(int AMonthFrom, int AMonthTo);
    void InitDate(TDateTime ADate);
    void UpdateDateTime(std::uint16_t AHour);
    // Tags rating point APoint (0 and up) of the current day: the hour is
    // APoint itself, the date-time the current day plus APoint hours (the
    // points after the 24th lie on the following days). Points 0 to 23 get
    // exactly what UpdateDateTime gives them.
    void UpdateRatingPoint(int APoint);
    void IncHour();

    TDateTime FirstDate() const { return FFirstDate; }
    void SetFirstDate(TDateTime Value) { FFirstDate = Value; }
    TDateTime LastDate() const { return FLastDate; }
    void SetLastDate(TDateTime Value) { FLastDate = Value; }
    int MonthFrom() const { return FMonthFrom; }
    void SetMonthFrom(int Value) { FMonthFrom = Value; }
    int MonthTo() const { return FMonthTo; }
    void SetMonthTo(int Value) { FMonthTo = Value; }
    int CurMonth() const { return FCurMonth; }
    void SetCurMonth(int Value);
    int CurYear() const { return FCurYear; }
    void SetCurYear(int Value) { FCurYear = Value; }
    TDateTime CurDate() const { return FCurDate; }
    void SetCurDate(TDateTime Value) { FCurDate = Value; }
    int WeekDay() const { return FWeekDay; }
    void SetWeekDay(int Value) { FWeekDay = Value; }
    int MaxDays() const { return FMaxDays; }
    void SetMaxDays(int Value) { FMaxDays = Value; }
    std::uint16_t HourCnt() const { return FHourCnt; }
    void SetHourCnt(std::uint16_t Value) { FHourCnt = Value; }
    int CurHour() const { return FCurHour; }
    void SetCurHour(int Value) { FCurHour = Value; }
    double TimeSec() const { return FTimeSec; }
    void SetTimeSec(double Value) { FTimeSec = Value; }
    int CurDay() const { return FCurDay; }
    void SetCurDay(int Value);
    int DayOfTheYear() const { return FDayOfTheYear; }
    TvbkProgressStep* ProgressCalculating() const { return FProgressCalculating; }
    void SetProgressCalculating(TvbkProgressStep* Value) { FProgressCalculating = Value; }
    TvbkStopWatchText* StopWatch() const { return FStopWatch; }
    void SetStopWatch(TvbkStopWatchText* Value) { FStopWatch = Value; }

private:
    TDateTime FFirstDate = 0;
    TDateTime FLastDate = 0;
    int FMonthFrom = 0;
    int FMonthTo = 0;
    int FCurMonth = 0;
    int FCurYear = 0;
    TDateTime FCurDate = 0;
    int FWeekDay = 0;
    int FMaxDays = 0;
    std::uint16_t FHourCnt = 0;
    int FCurHour = 0;
    double FTimeSec = 0;
    int FCurDay = 0;
    int FDayOfTheYear = 0;
    TvbkProgressStep* FProgressCalculating = nullptr;  // referenced
    TvbkStopWatchText* FStopWatch = nullptr;           // referenced
};
