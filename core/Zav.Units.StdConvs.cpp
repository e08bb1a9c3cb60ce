#include "Zav.Units.StdConvs.h"

#include "Zav.Base.CheckedMath.h"
#include "Zav.Units.StdConvsConsts.h"

#include <atomic>
#include <cmath>
#include <cstdio>

#define ZAV_STD_FAMILY(var, desc) TConvFamily var = 0;
#define ZAV_STD_UNIT(var, desc, label, factor) TConvType var = 0;
#define ZAV_STD_UNIT_PROCS(var, desc, label, to, from) TConvType var = 0;
#include "Zav.Units.StdConvsTable.inc"
#undef ZAV_STD_FAMILY
#undef ZAV_STD_UNIT
#undef ZAV_STD_UNIT_PROCS

namespace {

// The set is registered once per process; it is changed only on the main
// thread at start-up and at program end.
std::atomic<bool> GStdConvsRegistered{false};

double CelsiusToFahrenheitRule(double x)
{
    return (x * 9.0) / 5.0 + 32.0;
}

double FahrenheitToCelsiusRule(double x)
{
    return ((x - 32.0) * 5.0) / 9.0;
}

double KelvinToCelsius(double x)
{
    return x - 273.15;
}

double CelsiusToKelvin(double x)
{
    return x + 273.15;
}

double FahrenheitToCelsius(double x)
{
    return FahrenheitToCelsiusRule(x);
}

double CelsiusToFahrenheit(double x)
{
    return CelsiusToFahrenheitRule(x);
}

double RankineToCelsius(double x)
{
    return FahrenheitToCelsiusRule(x - 459.67);
}

double CelsiusToRankine(double x)
{
    return CelsiusToFahrenheitRule(x) + 459.67;
}

double ReaumurToCelsius(double x)
{
    double y = (x * 9.0) / 4.0 + 32.0;
    return ((y - 32.0) * 5.0) / 9.0;
}

double CelsiusToReaumur(double x)
{
    double y = (x * 9.0) / 5.0 + 32.0;
    return ((y - 32.0) * 4.0) / 9.0;
}

double JulianDateToDateTimeValue(double x)
{
    return JulianDateToDateTime(x);
}

double DateTimeValueToJulianDate(double x)
{
    return DateTimeToJulianDate(x);
}

constexpr double ModifiedJulianOffset = 2400000.5;

double ModifiedJulianDateToDateTimeValue(double x)
{
    return JulianDateToDateTime(x + ModifiedJulianOffset);
}

double DateTimeValueToModifiedJulianDate(double x)
{
    return DateTimeToJulianDate(x) - ModifiedJulianOffset;
}

// Julian day number of 30 December 1899, the day 0 of the date-time number.
constexpr double JulianDayOfDateTimeZero = 2415019.0;
constexpr double MillisecondsPerDay = 86400000.0;
// Day numbers of 1 January 0001 and 31 December 9999.
constexpr double MinDateTimeDay = -693593.0;
constexpr double MaxDateTimeDay = 2958465.0;

// Registers under the translated description, or under the English one when
// the translation repeats a description already registered in the family.
std::string UniqueTypeDescription(TConvFamily AFamily, const char* AEnglish, const char* ALabel)
{
    TConvType existing = 0;
    std::string text = StdConvsText(AEnglish);
    if (!DescriptionToConvType(AFamily, text, existing))
        return text;
    text = AEnglish;
    for (int n = 1; DescriptionToConvType(AFamily, text, existing); ++n)
    {
        text = AEnglish;
        text.append(" [").append(ALabel).append("]");
        if (n > 1)
            text.append(" ").append(std::to_string(n));
    }
    return text;
}

std::string UniqueFamilyDescription(const char* AEnglish)
{
    TConvFamily existing = 0;
    std::string text = StdConvsText(AEnglish);
    if (!DescriptionToConvFamily(text, existing))
        return text;
    text = AEnglish;
    for (int n = 2; DescriptionToConvFamily(text, existing); ++n)
        text = std::string(AEnglish) + " " + std::to_string(n);
    return text;
}

}  // namespace

double DateTimeToJulianDate(double ADateTime)
{
    CheckFinite(ADateTime, "DateTimeToJulianDate");
    // The calendar date is the integer part, the time of day the absolute
    // value of the fraction; the Julian day number of the date is its day
    // count plus that of day 0, and the Julian day starts at noon.
    double day = std::trunc(ADateTime);
    double timeOfDay = std::fabs(ADateTime - day);
    return day + JulianDayOfDateTimeZero + timeOfDay - 0.5;
}

double JulianDateToDateTime(double AJulianDate)
{
    auto fail = [AJulianDate]() {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%f Julian cannot be represented as a DateTime", AJulianDate);
        throw EConversionError(buf);
    };
    if (!std::isfinite(AJulianDate))
        fail();
    double julianDay = std::floor(AJulianDate);
    if (julianDay - JulianDayOfDateTimeZero < MinDateTimeDay - 2.0 ||
        julianDay - JulianDayOfDateTimeZero > MaxDateTimeDay + 2.0)
        fail();
    // Days and milliseconds after day 0, 0:00, counted straight through.
    double fraction = AJulianDate - julianDay;
    double ms = std::round((fraction - 0.5) * MillisecondsPerDay);
    double days = julianDay - (JulianDayOfDateTimeZero - 1.0);
    double dayShift = std::floor(ms / MillisecondsPerDay);
    days += dayShift;
    ms -= dayShift * MillisecondsPerDay;
    if (days < MinDateTimeDay || days > MaxDateTimeDay)
        fail();
    double timeOfDay = ms / MillisecondsPerDay;
    // Before day 0 the date-time number keeps the time of day as a positive
    // fraction below the (negative) date.
    return days < 0.0 ? days - timeOfDay : days + timeOfDay;
}

void RegisterStdConversions()
{
    if (GStdConvsRegistered)
        return;
    GStdConvsRegistered = true;
    TConvFamily family = 0;
#define ZAV_STD_FAMILY(var, desc) family = var = RegisterConversionFamily(UniqueFamilyDescription(desc));
#define ZAV_STD_UNIT(var, desc, label, factor) \
    var = RegisterConversionType(family, UniqueTypeDescription(family, desc, label), factor, label);
#define ZAV_STD_UNIT_PROCS(var, desc, label, to, from) \
    var = RegisterConversionTypeProcs(family, UniqueTypeDescription(family, desc, label), to, from, label);
#include "Zav.Units.StdConvsTable.inc"
#undef ZAV_STD_FAMILY
#undef ZAV_STD_UNIT
#undef ZAV_STD_UNIT_PROCS
}

void UnregisterStdConversions()
{
    if (!GStdConvsRegistered)
        return;
    GStdConvsRegistered = false;
#define ZAV_STD_FAMILY(var, desc) UnregisterConversionFamily(var);
#define ZAV_STD_UNIT(var, desc, label, factor)
#define ZAV_STD_UNIT_PROCS(var, desc, label, to, from)
#include "Zav.Units.StdConvsTable.inc"
#undef ZAV_STD_FAMILY
#undef ZAV_STD_UNIT
#undef ZAV_STD_UNIT_PROCS
}

bool StdConversionsRegistered()
{
    return GStdConvsRegistered;
}
