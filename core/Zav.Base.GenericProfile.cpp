/*
 * Computes, stores, imports and exports time profiles: a repeating list of items, each with a
 * start time and a stored value. CountItems checks duration and interval, Rebuild lays out the
 * list, and PositionWalk places the running position at the start time. Lookups turn an index or a
 * time into a sequence index, map it into the list by modulo and pass the stored value through
 * ValueRule, which applies dimensioning value, constant contribution, ambient factor and special
 * day. Loads and imports change a copy through Transact, so a failure leaves the profile as it
 * was.
 */
#include "Zav.Base.GenericProfile.h"

#include "Zav.Base.AnsiCodePage.h"
#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Base.InputFile.h"
#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.LocaleFormat.h"
#include "Zav.Base.StringList.h"
#include "Zav.Units.BasicUnits.h"
#include "Zav.Units.ValueWithUnit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

namespace {

// Seconds per unit, indexed by the number of the unit from second to year. A month counts 28 days
// here (2419200 s) and a year 365 days; interval units use the first six entries.
constexpr std::int32_t DurationUnitSecTable[7] = {1, 60, 3600, 86400, 604800, 2419200, 31536000};
// Largest span of an import in units: for sec, min, hour, day, week,
// month, year.
constexpr std::int32_t ImportMaxCount[7] = {60, 60, 24, 50, 60, 60, 10};
// February has 28 days in every year: the profile calendar knows no leap years, so the twelve
// months add up to exactly YearSec.
constexpr std::int32_t MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::int64_t YearSec = 31536000;
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();

// Seconds from the first of January to the first of month m (0 = January).
constexpr std::int64_t MonthOffsetSec(int m)
{
    // Example: m = 2 adds 31 and 28 days, 59 * 86400 = 5097600, the start of March.
    std::int64_t s = 0;
    for (int i = 0; i < m; ++i)
        s += std::int64_t{MonthDays[i]} * 86400;
    return s;
}
constexpr std::int64_t MonthOffsets[13] = {
    MonthOffsetSec(0),  MonthOffsetSec(1),  MonthOffsetSec(2), MonthOffsetSec(3), MonthOffsetSec(4),
    MonthOffsetSec(5),  MonthOffsetSec(6),  MonthOffsetSec(7), MonthOffsetSec(8), MonthOffsetSec(9),
    MonthOffsetSec(10), MonthOffsetSec(11), MonthOffsetSec(12)};

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division rounds towards zero, which would put times just before 0 into item 0.
    // FloorDiv(-1, 12) starts with q = 0 and remainder -1; the signs differ, so the result is -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b)
{
    // For a positive b the result lies in 0 to b - 1, also for a negative a, so it can serve as an
    // array index: FloorMod(-1, 12) is 11.
    return a - FloorDiv(a, b) * b;
}

// Profile time of the first of calendar month M, counted from January of
// year 0 (negative M lie in earlier years).
std::int64_t MonthStartSec(std::int64_t M)
{
    // Example: M = -1 is December of year -1: -31536000 + 334 * 86400 = -2678400, which is 31 days
    // before time 0.
    return FloorDiv(M, 12) * YearSec + MonthOffsets[FloorMod(M, 12)];
}

// The calendar month (counted as in MonthStartSec) in which profile time T
// lies.
std::int64_t MonthIndexAt(std::int64_t T)
{
    // Rounding down keeps rem within 0 to YearSec - 1 for negative times too. The scan from
    // December then stops at the last month that starts at or before rem: 5097599 gives February,
    // 5097600 gives March.
    std::int64_t y = FloorDiv(T, YearSec);
    std::int64_t rem = T - y * YearSec;
    int m = 11;
    while (m > 0 && MonthOffsets[m] > rem)
        --m;
    return y * 12 + m;
}

bool ValidDurationUnit(std::int32_t u)
{
    // Units arrive here as plain integers from files; they are checked before they index a table
    // or are cast to the enum.
    return u >= 0 && u <= 6;
}

bool ValidIntervalUnit(std::int32_t u)
{
    // A year is allowed as a duration unit but not as an interval unit, hence the smaller limit.
    return u >= 0 && u <= 5;
}

// A refused duration or interval: what is wrong, and the stored settings
// ("Duration", "DurationUnit", "Interval", "IntervalUnit") that make it so.
struct TDurIntFault {
    std::string Message;
    std::vector<std::string> Keys;
};

constexpr const char* IntervalUnitNames[6] = {"seconds", "minutes", "hours", "days", "weeks", "months"};

// The latest profile time that a year's run asks for: ProfileRunLookups
// items from the latest start InitProfile accepts (the 32-bit range of
// seconds).
std::int64_t RunReachSec(bool AMonths, std::int64_t AIntervalSec, std::int32_t AInterval)
{
    // Calendar months have no fixed length, so the latest start is first mapped to the item it
    // lies in and the run is counted on from there; other units can simply divide by the interval.
    // The run's first item counts too, hence the - 1.
    if (AMonths) {
        std::int64_t startSeq = FloorDiv(MonthIndexAt(Int32Max), AInterval);
        return MonthStartSec((startSeq + ProfileRunLookups - 1) * AInterval);
    }
    return (Int32Max / AIntervalSec + ProfileRunLookups - 1) * AIntervalSec;
}

// Number of items that duration and interval give; 0 and the fault when
// they are refused.
std::int64_t CountItems(std::int32_t ADurationUnit, std::int32_t AIntervalUnit, std::int32_t ADuration,
                        std::int32_t AInterval, TDurIntFault& AFault)
{
    // Returns 0 so that a refusal can be passed straight on. An accepted setting gives at least
    // one item, so 0 is free to mean refused.
    auto refuse = [&](std::string AMessage, std::vector<std::string> AKeys) -> std::int64_t {
        AFault = {std::move(AMessage), std::move(AKeys)};
        return 0;
    };
    // The units come first because the tables below are indexed with them. The lower limits
    // follow, which keep the divisions further down away from 0.
    if (!ValidDurationUnit(ADurationUnit))
        return refuse("Unknown profile duration unit " + std::to_string(ADurationUnit), {"DurationUnit"});
    if (!ValidIntervalUnit(AIntervalUnit))
        return refuse("Unknown profile interval unit " + std::to_string(AIntervalUnit), {"IntervalUnit"});
    if (ADuration < 1)
        return refuse("The profile duration must be at least 1 (it is " + std::to_string(ADuration) + ")",
                      {"Duration"});
    if (AInterval < 1)
        return refuse("The profile interval must be at least 1 (it is " + std::to_string(AInterval) + ")",
                      {"Interval"});
    // The products are formed in 64 bits and then held to the 32-bit range, because Rebuild stores
    // them as 32-bit seconds. 68 years are 2144448000 s and pass, 69 years are 2175984000 s and
    // are refused.
    std::int64_t durSec = std::int64_t{ADuration} * DurationUnitSecTable[ADurationUnit];
    std::int64_t intSec = std::int64_t{AInterval} * DurationUnitSecTable[AIntervalUnit];
    if (durSec > Int32Max)
        return refuse("The profile duration of " + std::to_string(ADuration) + " units is too long",
                      {"Duration", "DurationUnit"});
    if (intSec > Int32Max)
        return refuse("The profile interval of " + std::to_string(AInterval) + " units is too long",
                      {"Interval", "IntervalUnit"});
    bool months = static_cast<TIntervalUnit>(AIntervalUnit) == TIntervalUnit::iuMonth;
    // A run asks for the items of a year of hours one by one, whatever the
    // interval; their times must stay within the times a lookup answers.
    if (RunReachSec(months, intSec, AInterval) > MaxProfileTimeSec)
        return refuse("The profile interval of " + std::to_string(AInterval) + " " +
                          IntervalUnitNames[AIntervalUnit] + " is too long: the " +
                          std::to_string(ProfileRunLookups) +
                          " items of a year's run would reach beyond the profile times of about 31700 years",
                      {"Interval", "IntervalUnit"});
    std::int64_t count;
    // The last item may reach beyond the duration, so both ways round up. One day in steps of 7
    // hours: (86400 + 25199) / 25200 = 4 items, at 0, 7, 14 and 21 hours. One year in steps of 5
    // months: the last second lies in month 11, 11 / 5 + 1 = 3 items, at months 0, 5 and 10.
    if (months)
        count = FloorDiv(MonthIndexAt(durSec - 1), AInterval) + 1;
    else
        count = (durSec + intSec - 1) / intSec;
    // Checked on the count alone, before GenerateEmpty reserves memory for the list.
    if (count > MaxProfileItems)
        return refuse("A profile of " + std::to_string(count) + " items exceeds the limit of " +
                          std::to_string(MaxProfileItems) + " items (one per minute of a year)",
                      {"Duration", "Interval"});
    return count;
}

// The settings of a fault as "key "A"" or "keys "A" and "B"".
std::string FaultKeys(const TDurIntFault& AFault)
{
    std::string r = AFault.Keys.size() == 1 ? "key " : "keys ";
    for (size_t i = 0; i < AFault.Keys.size(); ++i) {
        if (i > 0)
            r += i + 1 == AFault.Keys.size() ? " and " : ", ";
        r += "\"" + AFault.Keys[i] + "\"";
    }
    return r;
}

void CheckDurInt(TDurationUnit ADurationUnit, TIntervalUnit AIntervalUnit, std::int32_t ADuration,
                 std::int32_t AInterval)
{
    // For settings that come from program code: the message goes out without the key names, which
    // LoadFromIni and ImportFromExcel add for their files.
    TDurIntFault fault;
    if (CountItems(static_cast<std::int32_t>(ADurationUnit), static_cast<std::int32_t>(AIntervalUnit),
                   ADuration, AInterval, fault) == 0)
        throw EProfileError(fault.Message);
}

// The item of an older file's value key "Value_" + i (the name in any
// letter case, i as written, below ACount); -1 for any other key.
std::int32_t OldValueKeyIndex(const std::string& AKey, std::int32_t ACount)
{
    // The prefix is folded once and kept for later calls, since the function runs for each key of
    // a section.
    static const std::string prefix = vbkIniFoldName("Value_");
    if (AKey.size() <= prefix.size() || vbkIniFoldName(AKey.substr(0, prefix.size())) != prefix)
        return -1;
    const char* b = AKey.data() + prefix.size();
    const char* e = AKey.data() + AKey.size();
    std::int32_t i = 0;
    auto [p, ec] = std::from_chars(b, e, i);
    // Turning the number back into text refuses other spellings of the same index: "Value_12"
    // gives 12, but "Value_012" gives -1. Numbers too large for 32 bits fail in from_chars.
    if (ec != std::errc() || p != e || i < 0 || i >= ACount || std::to_string(i) != std::string(b, e))
        return -1;
    return i;
}

std::unique_ptr<TvbkValueWithUnit> MakeCapacity(TProfileKind AKind, double ADefault)
{
    // Any kind other than heating ends as a cooling capacity, so MakeLevel and MakeDifference deal
    // with temperatures before they call this.
    if (AKind == TProfileKind::pkHeatingCapacity)
        return std::make_unique<TvbkHeatingCapacity>(ADefault);
    return std::make_unique<TvbkCoolingCapacity>(ADefault);
}

// A temperature for temperature profiles, else a capacity of the kind.
std::unique_ptr<TvbkValueWithUnit> MakeLevel(TProfileKind AKind, double ADefault)
{
    if (AKind == TProfileKind::pkTemperature)
        return std::make_unique<TvbkTemperature>(ADefault);
    return MakeCapacity(AKind, ADefault);
}

// A temperature difference for temperature profiles, else a capacity.
std::unique_ptr<TvbkValueWithUnit> MakeDifference(TProfileKind AKind, double ADefault)
{
    if (AKind == TProfileKind::pkTemperature)
        return std::make_unique<TvbkTemperatureDiff>(ADefault);
    return MakeCapacity(AKind, ADefault);
}

std::unique_ptr<TvbkValueWithUnit> CloneInto(std::unique_ptr<TvbkValueWithUnit> AFresh,
                                             const TvbkValueWithUnit& ASource)
{
    // The caller picks the concrete class by building AFresh, and the source supplies the
    // contents. A copy through the base type alone would not know which class to create.
    AFresh->Assign(ASource);
    return AFresh;
}

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

std::string Trim(const std::string& s)
{
    size_t b = 0, e = s.size();
    while (b < e && IsBlankChar(s[b]))
        ++b;
    while (e > b && IsBlankChar(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string RemoveBlanks(const std::string& s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (!IsBlankChar(c))
            r += c;
    return r;
}

std::vector<std::string> SplitFields(const std::string& s, char sep)
{
    // The result has at least one field, even for an empty text, so callers may read field 0
    // without a check. A trailing separator gives an empty last field: "a;b;" splits into "a", "b"
    // and "".
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        if (p == std::string::npos) {
            fields.push_back(s.substr(start));
            return fields;
        }
        fields.push_back(s.substr(start, p - start));
        start = p + 1;
    }
}

// The lines of a text file that are not empty after trimming.
std::vector<std::string> NonEmptyLines(const std::string& AFileName)
{
    TvbkStringList list;
    // The file's bytes are converted to UTF-8 before they are split. Lines are returned untrimmed,
    // so the callers strip the blanks themselves.
    list.SetText(AnsiToUtf8(vbkReadFileBytes(AFileName, TvbkInputFormat::Profile)));
    std::vector<std::string> lines;
    for (const auto& line : list.Lines())
        if (!Trim(line).empty())
            lines.push_back(line);
    return lines;
}

std::string BaseNameOf(const std::string& AFileName)
{
    return std::filesystem::path(AFileName).stem().string();
}

double ConvertNumber(const std::string& AText, char ADecimalSeparator, const std::string& AWhere)
{
    double v = 0;
    if (!vbkTextToFloat(AText, ADecimalSeparator, v))
        throw EProfileError("\"" + vbkQuoteExcerpt(AText) + "\" is not a valid number (" + AWhere + ")");
    return v;
}

std::int32_t ConvertInteger(const std::string& AText, const std::string& AWhere)
{
    std::int32_t v = 0;
    const char* b = AText.data();
    const char* e = b + AText.size();
    // from_chars takes a minus sign but no plus sign, so a leading "+" is stepped over first.
    if (b != e && *b == '+')
        ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    // The whole text has to be consumed: "12x", an empty text and a number beyond 32 bits are all
    // refused. A header field missing from an imported file arrives here as an empty text.
    if (ec != std::errc() || p != e || b == e)
        throw EProfileError("\"" + vbkQuoteExcerpt(AText) + "\" is not a valid integer (" + AWhere + ")");
    return v;
}

// The digits and decimal exponent of x rounded to APrecision significant
// digits, trailing zeros removed.
void Digits(double x, int APrecision, std::string& ADigits, int& AExponent)
{
    char buf[64];
    // Rounding in the "e" form puts a carry into the exponent at once: 9.9999 with precision 3
    // prints as "1.00e+01" and gives digits "1", exponent 1. 0.00125 gives "125" and -3.
    std::snprintf(buf, sizeof buf, "%.*e", APrecision - 1, std::fabs(x));
    const char* e = std::strchr(buf, 'e');
    ADigits.clear();
    for (const char* p = buf; p != e; ++p)
        if (*p >= '0' && *p <= '9')
            ADigits += *p;
    AExponent = std::atoi(e + 1);
    // At least one digit stays, since FormatGeneral reads digits[0].
    while (ADigits.size() > 1 && ADigits.back() == '0')
        ADigits.pop_back();
}

// The general number format: fixed notation unless the number has more
// integer digits than APrecision or is below 0.00001, then "1.5E-6".
std::string FormatGeneral(double x, int APrecision, char ADecimalSeparator)
{
    if (x == 0)
        return "0";
    if (std::isnan(x))
        return "NAN";
    if (std::isinf(x))
        return x < 0 ? "-INF" : "INF";
    std::string digits;
    int exp = 0;
    Digits(x, APrecision, digits, exp);
    std::string r = x < 0 ? "-" : "";
    // exp is the power of ten of the first digit. With precision 15, 1E15 is the first power of
    // ten written with an exponent, and 0.00001 (exp = -5) is still written out.
    if (exp >= APrecision || exp < -5) {
        r += digits[0];
        if (digits.size() > 1) {
            r += ADecimalSeparator;
            r += digits.substr(1);
        }
        r += "E" + std::to_string(exp);
        return r;
    }
    // Example: 0.00125 has digits "125" and exp -3, so two zeros follow the separator.
    if (exp < 0) {
        r += '0';
        r += ADecimalSeparator;
        r += std::string(static_cast<size_t>(-exp - 1), '0');
        r += digits;
        return r;
    }
    // Example: 1234.5 has digits "12345" and exp 3, so four digits stand before the separator.
    // 1500 has just "15" left after the zeros were removed and is padded with two zeros.
    size_t intDigits = static_cast<size_t>(exp) + 1;
    if (digits.size() <= intDigits) {
        r += digits + std::string(intDigits - digits.size(), '0');
    } else {
        r += digits.substr(0, intDigits);
        r += ADecimalSeparator;
        r += digits.substr(intDigits);
    }
    return r;
}

// Fixed notation with two decimals of x rounded to ten significant digits;
// numbers with more than ten integer digits take the general format.
std::string FormatFixed2(double x, char ADecimalSeparator)
{
    if (!std::isfinite(x) || std::fabs(x) >= 1e10)
        return FormatGeneral(x, 10, ADecimalSeparator);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9e", x);
    // Rounding happens twice on purpose of the ten-digit rule: 0.374999999999 first becomes 0.375
    // and then "0.38", where rounding straight to two decimals would give "0.37".
    double rounded = std::strtod(buf, nullptr);
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string r = buf;
    // Small negative numbers such as -0.001 would otherwise be written with a minus sign before a
    // zero.
    if (r == "-0.00")
        r = "0.00";
    std::replace(r.begin(), r.end(), '.', ADecimalSeparator);
    return r;
}

char UserListSeparator(char ADecimalSeparator)
{
    // The list separator has to differ from the decimal separator, or a number would split into
    // two fields. ImportFromExcel recognises the same two pairs.
    return ADecimalSeparator == ',' ? ';' : ',';
}

void WriteLines(const std::string& AFileName, const std::vector<std::string>& ALines)
{
    // The complete text is built and converted first, so the target file is touched by a single
    // replace at the end.
    std::string text;
    for (const auto& line : ALines) {
        text += line;
        text += "\r\n";
    }
    vbkReplaceFileContents(AFileName, Utf8ToAnsi(text));
}

[[noreturn]] void ZeroDivision(const std::string& AMessage)
{
    throw EMathError(TMathErrorKind::ZeroDivide, AMessage);
}

}  // namespace

std::int32_t ProfileDurationUnitSec(TDurationUnit u)
{
    return DurationUnitSecTable[static_cast<int>(u)];
}

std::int32_t ProfileIntervalUnitSec(TIntervalUnit u)
{
    return DurationUnitSecTable[static_cast<int>(u)];
}

// ---------------------------------------------------------------------------
// TvbkSISpecialProfileDay

TvbkSISpecialProfileDay::TvbkSISpecialProfileDay(TProfileKind AProfileKind)
    : FProfileKind(AProfileKind),
      FConstVal(MakeLevel(AProfileKind, AProfileKind == TProfileKind::pkTemperature ? 273.15 : 0.0)),
      FPlusVal(MakeDifference(AProfileKind, 0.0))
{
}

TvbkSISpecialProfileDay::~TvbkSISpecialProfileDay() = default;

// The two value objects are owned by pointer, so a copy builds new ones of the source's kind and
// fills them; two days never share a value object through copying.
TvbkSISpecialProfileDay::TvbkSISpecialProfileDay(const TvbkSISpecialProfileDay& AOther)
    : SpecialDayHandling(AOther.SpecialDayHandling),
      MultVal(AOther.MultVal),
      FProfileKind(AOther.FProfileKind),
      FConstVal(CloneInto(MakeLevel(AOther.FProfileKind, 0.0), *AOther.FConstVal)),
      FPlusVal(CloneInto(MakeDifference(AOther.FProfileKind, 0.0), *AOther.FPlusVal))
{
}

TvbkSISpecialProfileDay& TvbkSISpecialProfileDay::operator=(const TvbkSISpecialProfileDay& AOther)
{
    if (this != &AOther) {
        // The copy is made before anything changes: if it throws, this day keeps its old contents.
        // The swap also takes over the profile kind and the value objects, which Assign leaves
        // alone.
        TvbkSISpecialProfileDay copy(AOther);
        std::swap(SpecialDayHandling, copy.SpecialDayHandling);
        std::swap(MultVal, copy.MultVal);
        std::swap(FProfileKind, copy.FProfileKind);
        std::swap(FConstVal, copy.FConstVal);
        std::swap(FPlusVal, copy.FPlusVal);
    }
    return *this;
}

void TvbkSISpecialProfileDay::Default()
{
    SpecialDayHandling = TSpecialDayHandling::sdhAsProfile;
    // SI temperatures are in kelvin, so 273.15 is 0 degrees Celsius, the same start value as in
    // the constructor.
    FConstVal->SetSIValue(FProfileKind == TProfileKind::pkTemperature ? 273.15 : 0.0);
    FPlusVal->SetSIValue(0.0);
    MultVal = 1;
}

void TvbkSISpecialProfileDay::Assign(const TvbkSISpecialProfileDay& ADay)
{
    // Takes over the settings but keeps this day's own kind and value objects.
    SpecialDayHandling = ADay.SpecialDayHandling;
    FConstVal->Assign(*ADay.FConstVal);
    FPlusVal->Assign(*ADay.FPlusVal);
    MultVal = ADay.MultVal;
}

// ---------------------------------------------------------------------------
// TvbkGenericProfile: life cycle

TvbkGenericProfile::TvbkGenericProfile(TProfileKind AProfileKind) : FProfileKind(AProfileKind)
{
    // The value objects and the seven special days must exist before SetDefaultProfile, which
    // resets the days and, through Rebuild, generates the items.
    CreateValues();
    SetDefaultProfile(true);
    FProfileName.clear();
    FChangeByTambSign = 1;
}

TvbkGenericProfile::~TvbkGenericProfile() = default;

TvbkGenericProfile::TvbkGenericProfile(const TvbkGenericProfile& AOther) : FProfileKind(AOther.FProfileKind)
{
    CopyFrom(AOther);
}

TvbkGenericProfile& TvbkGenericProfile::operator=(const TvbkGenericProfile& AOther)
{
    if (this != &AOther)
        CopyFrom(AOther);
    return *this;
}

void TvbkGenericProfile::CreateValues()
{
    // Neutral start values: 301.15 K is 28 degrees Celsius, 293.15 K is 20 degrees, and the load
    // changes by 1 percent per degree. The special days get the profile's kind, so their values
    // have the matching type.
    FDimValue = MakeLevel(FProfileKind, 0.0);
    FConstValue = MakeDifference(FProfileKind, 0.0);
    FTambAtDim = std::make_unique<TvbkTemperature>(301.15);
    FChangeByTamb = std::make_unique<TvbkPctPerTemperatureDiff>(1.0);
    FTambLimit = std::make_unique<TvbkTemperature>(293.15);
    FSpecialDays.assign(7, TvbkSISpecialProfileDay(FProfileKind));
}

void TvbkGenericProfile::CopyFrom(const TvbkGenericProfile& AOther)
{
    // Everything is copied into fresh objects first, so a failure leaves
    // this profile as it was.
    auto dim = CloneInto(MakeLevel(AOther.FProfileKind, 0.0), *AOther.FDimValue);
    auto constValue = CloneInto(MakeDifference(AOther.FProfileKind, 0.0), *AOther.FConstValue);
    auto tambAtDim = CloneInto(std::make_unique<TvbkTemperature>(301.15), *AOther.FTambAtDim);
    auto changeByTamb = CloneInto(std::make_unique<TvbkPctPerTemperatureDiff>(1.0), *AOther.FChangeByTamb);
    auto tambLimit = CloneInto(std::make_unique<TvbkTemperature>(293.15), *AOther.FTambLimit);
    std::vector<TvbkSISpecialProfileDay> days = AOther.FSpecialDays;
    std::vector<TvbkSIProfileItem> values = AOther.FValues;
    std::string nonRelativeUnit = AOther.FNonRelativeUnit;
    std::string profileName = AOther.FProfileName;
    std::string bsimFileName = AOther.FBSimFileName;

    // From here on there are just plain assignments and moves of the objects prepared above. A
    // field added to the class needs a line here as well, or copies and everything that runs
    // through Transact would lose it.
    FPrevTime = AOther.FPrevTime;
    FCurSeq = AOther.FCurSeq;
    FStartTimeSec = AOther.FStartTimeSec;
    FStartIndex = AOther.FStartIndex;
    FValueIndex = AOther.FValueIndex;
    FTimeIndex = AOther.FTimeIndex;
    FNextValIndex = AOther.FNextValIndex;
    FNextTimeIndex = AOther.FNextTimeIndex;
    FDTime = AOther.FDTime;
    FPeriodSec = AOther.FPeriodSec;
    FNonRelativeUnit = std::move(nonRelativeUnit);
    FValues = std::move(values);
    FDimValue = std::move(dim);
    FConstValue = std::move(constValue);
    FTambAtDim = std::move(tambAtDim);
    FChangeByTamb = std::move(changeByTamb);
    FTambLimit = std::move(tambLimit);
    FWeekVary = AOther.FWeekVary;
    FSpecialDays = std::move(days);
    FIntervalUnit = AOther.FIntervalUnit;
    FInterval = AOther.FInterval;
    FDurationUnit = AOther.FDurationUnit;
    FDuration = AOther.FDuration;
    FRelative = AOther.FRelative;
    FProfileName = std::move(profileName);
    FDurationSec = AOther.FDurationSec;
    FIntervalSec = AOther.FIntervalSec;
    FDayStart = AOther.FDayStart;
    FCurDayOfTheWeek = AOther.FCurDayOfTheWeek;
    FDefault = AOther.FDefault;
    FConstantProfile = AOther.FConstantProfile;
    FBSimProfile = AOther.FBSimProfile;
    FBSimFileName = std::move(bsimFileName);
    FChangeByTambSign = AOther.FChangeByTambSign;
    FProfileKind = AOther.FProfileKind;
}

template <class F>
void TvbkGenericProfile::Transact(F AChange)
{
    // If AChange throws, the exception leaves before the final assignment and the half-changed
    // copy is dropped. AChange has to work on its argument: anything it did to this object
    // directly would be overwritten by the copy.
    TvbkGenericProfile work(*this);
    AChange(work);
    // The change went through: the work copy takes this profile's place
    // without another copy of its items.
    *this = std::move(work);
}

void TvbkGenericProfile::Assign(const TvbkGenericProfile& AProfile)
{
    if (this == &AProfile)
        return;
    // Unlike CopyFrom this builds a new profile from the settings. Start time, week day and walk
    // position are not taken over; they stay as the constructor sets them, at time 0 with the week
    // day following the date.
    TvbkGenericProfile work(AProfile.FProfileKind);
    work.FNonRelativeUnit = AProfile.FNonRelativeUnit;
    work.FDimValue->Assign(*AProfile.FDimValue);
    work.FConstValue->Assign(*AProfile.FConstValue);
    work.FTambAtDim->Assign(*AProfile.FTambAtDim);
    work.FChangeByTamb->Assign(*AProfile.FChangeByTamb);
    work.FTambLimit->Assign(*AProfile.FTambLimit);
    work.FChangeByTambSign = AProfile.FChangeByTambSign;
    work.FIntervalUnit = AProfile.FIntervalUnit;
    work.FInterval = AProfile.FInterval;
    work.FDurationUnit = AProfile.FDurationUnit;
    work.FDuration = AProfile.FDuration;
    work.FRelative = AProfile.FRelative;
    work.FProfileName = AProfile.FProfileName;
    work.FWeekVary = AProfile.FWeekVary;
    work.FDefault = AProfile.FDefault;
    work.FConstantProfile = AProfile.FConstantProfile;
    work.FBSimProfile = AProfile.FBSimProfile;
    work.FBSimFileName = AProfile.FBSimFileName;
    // Rebuild reads duration, interval, FRelative and the dimensioning value, so those are set
    // before it. It also resets the handling of the special days and refills the items, so days
    // and values are copied after it.
    work.Rebuild();
    for (size_t d = 0; d < work.FSpecialDays.size(); ++d)
        work.FSpecialDays[d].Assign(AProfile.FSpecialDays[d]);
    // The rebuild gives the same item times as the source's; the stored
    // values are copied from item 0 on.
    for (size_t i = 0; i < work.FValues.size() && i < AProfile.FValues.size(); ++i) {
        work.FValues[i].TimeSec = AProfile.FValues[i].TimeSec;
        // While the source counts as default its lookups answer 100 whatever its items hold, so
        // 100 is what gets copied.
        work.FValues[i].Value = AProfile.FDefault ? 100.0 : AProfile.FValues[i].Value;
    }
    work.PositionWalk();
    *this = std::move(work);
}

// ---------------------------------------------------------------------------
// Items, sequence and start

void TvbkGenericProfile::Rebuild()
{
    // Throws before any field is changed. It also guarantees that the two 32-bit products that
    // follow do not overflow.
    CheckDurInt(FDurationUnit, FIntervalUnit, FDuration, FInterval);
    FDurationSec = FDuration * ProfileDurationUnitSec(FDurationUnit);
    // Month intervals follow the calendar; their nominal length counts 28
    // days per month.
    FIntervalSec = FInterval * ProfileIntervalUnitSec(FIntervalUnit);
    FDayStart = ProfileDayStart;
    GenerateEmpty();
}

void TvbkGenericProfile::GenerateEmpty()
{
    TDurIntFault fault;
    std::int64_t count = CountItems(static_cast<std::int32_t>(FDurationUnit),
                                    static_cast<std::int32_t>(FIntervalUnit), FDuration, FInterval, fault);
    if (count == 0)
        throw EProfileError(fault.Message);
    std::vector<TvbkSIProfileItem> items;
    items.reserve(static_cast<size_t>(count));
    // New items mean full load: 100 percent for a relative profile, the dimensioning value itself
    // for an absolute one. FRelative and FDimValue must therefore be up to date before the list is
    // generated.
    double value = FRelative ? 100.0 : FDimValue->GetSIValue();
    bool months = FIntervalUnit == TIntervalUnit::iuMonth;
    for (std::int64_t k = 0;; ++k) {
        // Items start at whole multiples of the interval, or of calendar months, while the start
        // lies before the end of the duration. This gives the number of items CountItems has
        // worked out.
        std::int64_t t = months ? MonthStartSec(k * FInterval) : k * FIntervalSec;
        if (t >= FDurationSec)
            break;
        items.push_back({static_cast<std::int32_t>(t), value});
    }
    FValues = std::move(items);
    // The list repeats after whole intervals, not after the duration: one day in steps of 7 hours
    // has 4 items and a period of 28 hours. For month intervals this is a nominal length that
    // GetProfileTime does not use.
    FPeriodSec = static_cast<std::int64_t>(FValues.size()) * FIntervalSec;
    // Changed times make the old special day handling void. The constant, addition and factor of
    // each day are kept.
    for (auto& day : FSpecialDays)
        day.SpecialDayHandling = TSpecialDayHandling::sdhAsProfile;
    PositionWalk();
}

std::int64_t TvbkGenericProfile::SeqTime(std::int64_t SeqIndex) const
{
    // Sequence indexes count items endlessly in both directions, with item 0 at time 0. Index 14
    // of an hourly profile is 50400 s; negative indexes give times before 0.
    if (FIntervalUnit == TIntervalUnit::iuMonth)
        return MonthStartSec(SeqIndex * FInterval);
    return SeqIndex * FIntervalSec;
}

std::int64_t TvbkGenericProfile::SeqIndexAt(std::int64_t TimeSec) const
{
    // The inverse of SeqTime: any time within an item gives that item's index, and a time before 0
    // rounds down to the item that contains it.
    if (FIntervalUnit == TIntervalUnit::iuMonth)
        return FloorDiv(MonthIndexAt(TimeSec), FInterval);
    return FloorDiv(TimeSec, FIntervalSec);
}

std::int32_t TvbkGenericProfile::ListIndex(std::int64_t SeqIndex) const
{
    // Folds the endless sequence into the list, with -1 becoming the last item. The list must not
    // be empty, which CountItems ensures for every generated list.
    return static_cast<std::int32_t>(FloorMod(SeqIndex, static_cast<std::int64_t>(FValues.size())));
}

double TvbkGenericProfile::StoredValue(std::int32_t ListIdx) const
{
    // While FDefault is set the items' own numbers are ignored, so code that changes an item has
    // to clear the flag, as SetSIProfileValueIdx does.
    return FDefault ? 100.0 : FValues[static_cast<size_t>(ListIdx)].Value;
}

double TvbkGenericProfile::SeqStoredValue(std::int64_t SeqIndex) const
{
    return StoredValue(ListIndex(SeqIndex));
}

void TvbkGenericProfile::PositionWalk()
{
    // Example: hourly items over one day with the start at 30 hours give start = 30 and n = 24.
    // The walk begins at list item 6 with FDTime = 86400, and the first time returned is 21600 +
    // 86400 = 108000 s, which is 30 hours.
    std::int64_t start = SeqIndexAt(FStartTimeSec);
    std::int64_t n = static_cast<std::int64_t>(FValues.size());
    FStartIndex = static_cast<std::int32_t>(start);
    FValueIndex = FTimeIndex = ListIndex(start);
    FDTime = FloorDiv(start, n) * FPeriodSec;
    FNextValIndex = FNextTimeIndex = 0;
    FPrevTime = FStartTimeSec;
    FCurSeq = start;
}

void TvbkGenericProfile::InitProfile(double TStartSec, std::int32_t AStartMonth)
{
    if (AStartMonth < 1 || AStartMonth > 12)
        throw EProfileError("The start month " + std::to_string(AStartMonth) + " is not between 1 and 12");
    // Not-a-number, infinity and large values are refused before the cast below, because
    // converting a double that does not fit the integer type is undefined.
    if (!std::isfinite(TStartSec) || std::fabs(TStartSec) > static_cast<double>(Int32Max))
        throw EProfileError("The start time of the profile is out of range");
    // TStartSec counts from the first of the start month. Fractions of a second are cut off, and
    // the sum is checked again because the month's offset can push it out of the 32-bit range.
    std::int64_t start = MonthOffsets[AStartMonth - 1] + static_cast<std::int64_t>(std::trunc(TStartSec));
    if (start > Int32Max || start < Int32Min)
        throw EProfileError("The start time of the profile is out of range");
    // A relative profile whose items are all 100 counts as default, which lets GetSIProfileValue
    // answer without a search. An absolute profile does not qualify, since 100 would be a plain
    // value there.
    bool allDefault = FRelative;
    for (const auto& item : FValues)
        if (std::fabs(item.Value - 100.0) > 1e-12) {
            allDefault = false;
            break;
        }
    FDefault = allDefault;
    // 0 lets ActiveSpecialDay find the week day from the date, so a day chosen earlier with
    // SetCurDayOfTheWeek has to be set again after each InitProfile.
    FCurDayOfTheWeek = 0;
    FDTime = 0;
    FStartTimeSec = static_cast<std::int32_t>(start);
    // Comes last because it reads FStartTimeSec; it sets FDTime and both running positions to
    // match the new start.
    PositionWalk();
}

// ---------------------------------------------------------------------------
// Index-based lookups

std::int64_t TvbkGenericProfile::CheckedSeqTime(std::int64_t SeqIndex, std::int32_t Index) const
{
    // The index is bounded by the shortest item first (28 days for a
    // month), so the time is never computed out of its range.
    std::int64_t shortest = FIntervalUnit == TIntervalUnit::iuMonth ? std::int64_t{FInterval} * 28 * 86400
                                                                    : std::int64_t{FIntervalSec};
    std::int64_t maxSeq = MaxProfileTimeSec / shortest + 1;
    std::int64_t t = 0;
    bool within = SeqIndex <= maxSeq && SeqIndex >= -maxSeq;
    if (within) {
        t = SeqTime(SeqIndex);
        within = t <= MaxProfileTimeSec && t >= -MaxProfileTimeSec;
    }
    if (!within)
        throw EProfileError("Profile time of index " + std::to_string(Index) + " is out of range");
    return t;
}

std::int64_t TvbkGenericProfile::GetProfileTime(std::int32_t Index)
{
    // Calls with Index 0, 1, 2 and so on are answered from the running position without a
    // division. Any other index is computed directly and leaves the walk where it is. Month
    // intervals take the direct way, since FPeriodSec is no calendar length for them.
    if (Index == FNextTimeIndex && FIntervalUnit != TIntervalUnit::iuMonth) {
        std::int64_t t = FValues[static_cast<size_t>(FTimeIndex)].TimeSec + FDTime;
        // Tested before the position moves, so a refused call leaves the walk unchanged.
        if (t > MaxProfileTimeSec || t < -MaxProfileTimeSec)
            throw EProfileError("Profile time of index " + std::to_string(Index) + " is out of range");
        // After the last item the walk goes back to list item 0 and later times shift by one
        // period.
        if (++FTimeIndex == ItemCount()) {
            FTimeIndex = 0;
            FDTime += FPeriodSec;
        }
        ++FNextTimeIndex;
        return t;
    }
    return CheckedSeqTime(std::int64_t{FStartIndex} + Index, Index);
}

TDateTime TvbkGenericProfile::GetDateTime(std::int32_t Index)
{
    // Dates count in days, so the profile's seconds are divided by 86400 and added to the day on
    // which the profile begins.
    return FDayStart + static_cast<double>(GetProfileTime(Index)) / 86400.0;
}

double TvbkGenericProfile::GetSIProfileValueIdx(std::int32_t Index)
{
    std::int32_t j;
    // Values have their own running position, separate from that of the times, so a caller may ask
    // for values and times in turn or each on its own.
    if (Index == FNextValIndex) {
        j = FValueIndex;
        if (++FValueIndex == ItemCount())
            FValueIndex = 0;
        ++FNextValIndex;
    } else {
        j = ListIndex(std::int64_t{FStartIndex} + Index);
    }
    return StoredValue(j);
}

double TvbkGenericProfile::GetSIValueIdx(std::int32_t Index)
{
    // Value and time are fetched with the same index, so both running positions advance together
    // during a run.
    double a = GetSIProfileValueIdx(Index);
    double t = static_cast<double>(GetProfileTime(Index));
    return ValueRule(a, t, 1.0);
}

double TvbkGenericProfile::GetSIValueTambIdx(std::int32_t Index, double TAmbSI)
{
    double a = GetSIProfileValueIdx(Index);
    double t = static_cast<double>(GetProfileTime(Index));
    return ValueRule(a, t, AmbientFactor(TAmbSI));
}

double TvbkGenericProfile::GetUnitValueIdx(std::int32_t Index)
{
    // The value is computed completely in SI units first; the conversion to the user's units is
    // the last step.
    double v = GetSIValueIdx(Index);
    switch (FProfileKind) {
        case TProfileKind::pkCoolingCapacity:
            return CoolingCapacityFromSI(v);
        case TProfileKind::pkHeatingCapacity:
            return HeatingCapacityFromSI(v);
        case TProfileKind::pkTemperature:
            break;
    }
    return TemperatureFromSI(v);
}

// ---------------------------------------------------------------------------
// Value rules

double TvbkGenericProfile::ConstContribution() const
{
    double c = FConstValue->GetSIValue();
    // In a relative profile the constant is a percentage of the dimensioning value: 10 with a
    // dimensioning value of 5000 gives 500.
    return FRelative ? c / 100.0 * FDimValue->GetSIValue() : c;
}

const TvbkSISpecialProfileDay* TvbkGenericProfile::ActiveSpecialDay(double TimeSec) const
{
    // Special days apply to a profile that lasts exactly one day; longer profiles already hold
    // their own days. The null result tells the callers to use the plain rule.
    if (!FWeekVary || FDurationUnit != TDurationUnit::duDay || FDuration != 1)
        return nullptr;
    std::int32_t day = FCurDayOfTheWeek;
    if (day == 0) {
        // Date serial 2 (1 January 1900) was a Monday.
        auto date = static_cast<std::int64_t>(std::floor(FDayStart + TimeSec / 86400.0));
        // Day 1 is Monday and day 7 Sunday: serial 2 gives 0 + 1 = 1, serial 8 gives 6 + 1 = 7.
        // FloorMod keeps the result in this range for dates before that Monday too.
        day = static_cast<std::int32_t>(FloorMod(date - 2, 7)) + 1;
    }
    return &FSpecialDays[static_cast<size_t>(day - 1)];
}

double TvbkGenericProfile::ValueRule(double AStored, double TimeSec, double Factor) const
{
    double D = FDimValue->GetSIValue();
    double c = ConstContribution();
    // In a relative profile the percentage covers the part above the constant contribution, so 100
    // percent with factor 1 reaches the dimensioning value exactly. D = 5000, c = 500 and a stored
    // 50 give 0.5 * 4500 = 2250, and 2750 after c is added at the end.
    double a = FRelative ? Factor * AStored / 100.0 * (D - c) : Factor * AStored;
    if (const TvbkSISpecialProfileDay* day = ActiveSpecialDay(TimeSec)) {
        switch (day->SpecialDayHandling) {
            case TSpecialDayHandling::sdhAsProfile:
                break;
            case TSpecialDayHandling::sdhConstant:
                // Replaces the profile's part completely, including the ambient factor. The
                // constant contribution is still added below: D = 5000, a constant of 20 percent
                // and c = 500 give 1500.
                a = FRelative ? D * day->ConstVal().GetSIValue() / 100.0 : day->ConstVal().GetSIValue();
                break;
            case TSpecialDayHandling::sdhProfilePlus:
                // In a relative profile the addition is a percentage of the item's own part: an
                // addition of 10 turns 2250 into 2475. In an absolute profile it is added as it
                // is.
                a = FRelative ? a * (1.0 + day->PlusVal().GetSIValue() / 100.0)
                              : a + day->PlusVal().GetSIValue();
                break;
            case TSpecialDayHandling::sdhProfileMult:
                a *= day->MultVal;
                break;
        }
    }
    return a + c;
}

double TvbkGenericProfile::AmbientFactor(double TAmbSI) const
{
    double k = FChangeByTamb->GetSIValue();
    double T0 = FTambAtDim->GetSIValue();
    double TL = FTambLimit->GetSIValue();
    // A negative sign means a load that falls as it gets warmer and is 0 above the limit. With k =
    // 2 and T0 = 263.15, an ambient temperature of 283.15 gives 1 - 0.02 * 20 = 0.6.
    if (FChangeByTambSign < 0) {
        if (TAmbSI > TL)
            return 0.0;
        return 1.0 - k / 100.0 * (TAmbSI - T0);
    }
    // For the rising load the limit is a floor on the temperature: with k = 1, T0 = 301.15 and a
    // limit of 293.15, every colder temperature gives 1 - 0.01 * 8 = 0.92. A sign of 0 is treated
    // as positive.
    if (TAmbSI < TL)
        TAmbSI = TL;
    return 1.0 + k / 100.0 * (TAmbSI - T0);
}

double TvbkGenericProfile::ItemSIValue(std::int32_t ListIdx) const
{
    // Takes a list index rather than an index from the start, and moves no running position, so
    // the exports can use it on a const profile.
    return ValueRule(StoredValue(ListIdx), FValues[static_cast<size_t>(ListIdx)].TimeSec, 1.0);
}

// ---------------------------------------------------------------------------
// Setting values

void TvbkGenericProfile::SetSIProfileValueIdx(std::int32_t Index, double ASIValue)
{
    // Index counts from the first item of the list, whereas the lookups add the start index to
    // theirs; the loads and imports fill the list in this order. An index outside the list wraps
    // round.
    FValues[static_cast<size_t>(ListIndex(Index))].Value = ASIValue;
    FDefault = false;
}

double TvbkGenericProfile::ValueToProfileValue(double ASIValue, std::int32_t AIndex) const
{
    std::int32_t j = ListIndex(AIndex);
    double D = FDimValue->GetSIValue();
    double c = ConstContribution();
    // Solves ValueRule with factor 1 for the stored value: first the constant contribution comes
    // off, then the effect of the special day, then the percentage. D = 5000, c = 500 and a wanted
    // 2750 give 2250 * 100 / 4500 = 50.
    double u = ASIValue - c;
    if (const TvbkSISpecialProfileDay* day = ActiveSpecialDay(FValues[static_cast<size_t>(j)].TimeSec)) {
        switch (day->SpecialDayHandling) {
            case TSpecialDayHandling::sdhAsProfile:
                break;
            case TSpecialDayHandling::sdhConstant:
                u = FRelative ? D : u - day->ConstVal().GetSIValue();
                break;
            case TSpecialDayHandling::sdhProfilePlus:
                if (FRelative) {
                    double f = 1.0 + day->PlusVal().GetSIValue() / 100.0;
                    // With an addition of -100 percent every stored value gives the same result,
                    // so there is nothing to solve for. The factor 0 below is refused for the same
                    // reason.
                    if (f == 0.0)
                        ZeroDivision("The profile value cannot be set on a day with an addition of -100 %");
                    u /= f;
                } else {
                    u -= day->PlusVal().GetSIValue();
                }
                break;
            case TSpecialDayHandling::sdhProfileMult:
                if (day->MultVal == 0.0)
                    ZeroDivision("The profile value cannot be set on a day with the factor 0");
                u /= day->MultVal;
                break;
        }
    }
    if (FRelative) {
        // If the constant contribution already equals the dimensioning value, the percentage has
        // no effect on an ordinary day and cannot be worked out.
        if (D - c == 0.0)
            ZeroDivision(
                "The relative profile value cannot be set: the dimensioning value equals the constant "
                "contribution");
        return u * 100.0 / (D - c);
    }
    return u;
}

void TvbkGenericProfile::SetSIValueIdx(std::int32_t Index, double ASIValue)
{
    SetSIProfileValueIdx(Index, ValueToProfileValue(ASIValue, Index));
}

void TvbkGenericProfile::SetUnitValueIdx(std::int32_t Index, double Value)
{
    double si;
    switch (FProfileKind) {
        case TProfileKind::pkCoolingCapacity:
            si = CoolingCapacityToSI(Value);
            break;
        case TProfileKind::pkHeatingCapacity:
            si = HeatingCapacityToSI(Value);
            break;
        default:
            si = TemperatureToSI(Value);
            break;
    }
    // Tested before the item is written, so a failed conversion does not end up as a profile
    // value.
    if (si == UnitConvFailValue)
        throw EProfileError("The profile value cannot be converted: no unit system on this thread");
    SetSIValueIdx(Index, si);
}

// ---------------------------------------------------------------------------
// Time-based lookups

double TvbkGenericProfile::GetSIProfileValue(double TimeSec)
{
    // These profiles have one value for all times, so the time is not even checked: 100 percent or
    // the dimensioning value.
    if (FConstantProfile || FDefault || FValues.empty())
        return FRelative ? 100.0 : FDimValue->GetSIValue();
    if (!std::isfinite(TimeSec) || std::fabs(TimeSec) > static_cast<double>(MaxProfileTimeSec))
        throw EProfileError("The profile time is out of range");
    // The walk moves on from the item of the time asked last; an earlier
    // time starts it again. Each item is located directly, so a jump costs
    // no more than a step.
    if (TimeSec < FPrevTime)
        FCurSeq = 0;
    // Rounds down to whole seconds, also before 0, to find the item; the fraction stays in TimeSec
    // for the interpolation.
    std::int64_t t = static_cast<std::int64_t>(std::floor(TimeSec));
    // The usual case, a time within the item found last, needs no search. FCurSeq belongs to this
    // function's walk and is independent of the positions of the index-based lookups.
    if (t < SeqTime(FCurSeq) || t >= SeqTime(FCurSeq + 1))
        FCurSeq = SeqIndexAt(t);
    double t0 = static_cast<double>(SeqTime(FCurSeq));
    double t1 = static_cast<double>(SeqTime(FCurSeq + 1));
    double v0 = SeqStoredValue(FCurSeq);
    double v1 = SeqStoredValue(FCurSeq + 1);
    FPrevTime = TimeSec;
    // Interpolates between the start values of two neighbouring items, where the index-based
    // lookups return the stored value itself. Hourly items 50 and 100 asked 15 minutes into the
    // first give 50 + 50 * 900 / 3600 = 62.5. After the last item the line runs towards the first
    // item of the next period.
    return v0 + (v1 - v0) * (TimeSec - t0) / (t1 - t0);
}

double TvbkGenericProfile::GetSIValue(double TimeSec)
{
    return ValueRule(GetSIProfileValue(TimeSec), TimeSec, 1.0);
}

double TvbkGenericProfile::GetSIValueTAmb(double TimeSec, double TAmbSI)
{
    return ValueRule(GetSIProfileValue(TimeSec), TimeSec, AmbientFactor(TAmbSI));
}

// ---------------------------------------------------------------------------
// Properties

void TvbkGenericProfile::SetProfileDurInt(TDurationUnit ADurationUnit, TIntervalUnit AIntervalUnit,
                                          std::int32_t ADuration, std::int32_t AInterval)
{
    // Returns early to keep the items: any real change goes through Rebuild, which discards all
    // stored values and the special day handling.
    if (ADurationUnit == FDurationUnit && AIntervalUnit == FIntervalUnit && ADuration == FDuration &&
        AInterval == FInterval)
        return;
    // All four settings are checked as a set before the first one is assigned, so a refused
    // combination leaves the profile as it was.
    CheckDurInt(ADurationUnit, AIntervalUnit, ADuration, AInterval);
    FDurationUnit = ADurationUnit;
    FIntervalUnit = AIntervalUnit;
    FDuration = ADuration;
    FInterval = AInterval;
    Rebuild();
}

void TvbkGenericProfile::SetIntervalUnit(TIntervalUnit Value)
{
    // Each single setter is checked together with the three current settings. To move to a
    // combination whose intermediate steps would be refused, call SetProfileDurInt with all four
    // at once.
    SetProfileDurInt(FDurationUnit, Value, FDuration, FInterval);
}

void TvbkGenericProfile::SetInterval(std::int32_t Value)
{
    SetProfileDurInt(FDurationUnit, FIntervalUnit, FDuration, Value);
}

void TvbkGenericProfile::SetDurationUnit(TDurationUnit Value)
{
    SetProfileDurInt(Value, FIntervalUnit, FDuration, FInterval);
}

void TvbkGenericProfile::SetDuration(std::int32_t Value)
{
    SetProfileDurInt(FDurationUnit, FIntervalUnit, Value, FInterval);
}

void TvbkGenericProfile::SetRelative(bool Value)
{
    if (Value == FRelative)
        return;
    // Percentages become absolute values through the dimensioning value: 50 percent of 4000 is
    // stored as 2000.
    if (!Value) {
        double D = FDimValue->GetSIValue();
        for (auto& item : FValues)
            item.Value = item.Value * D / 100.0;
        // A default profile is a relative one; its values are now absolute.
        FDefault = false;
    } else {
        // Starts from the lowest double rather than 0, so the maximum comes from the items
        // themselves. The largest item then becomes 100 and the others follow in proportion: 250
        // beside 500 becomes 50.
        double m = -std::numeric_limits<double>::max();
        for (const auto& item : FValues)
            m = std::max(m, item.Value);
        if (m == 0.0)
            ZeroDivision("The profile cannot be made relative: its largest value is 0");
        for (auto& item : FValues)
            item.Value = 100.0 * item.Value / m;
    }
    FRelative = Value;
}

void TvbkGenericProfile::SetCurDayOfTheWeek(std::int32_t Value)
{
    // 1 to 7 fix the week day from Monday to Sunday for all lookups; 0 takes it from the date.
    if (Value < 0 || Value > 7)
        throw EProfileError("The week day " + std::to_string(Value) + " is not between 0 and 7");
    FCurDayOfTheWeek = Value;
}

void TvbkGenericProfile::SetDefaultProfile(bool Value)
{
    // Clearing the flag alone makes the stored numbers of the items count again; no other setting
    // changes.
    if (!Value) {
        FDefault = false;
        return;
    }
    FProfileName.clear();
    for (auto& day : FSpecialDays)
        day.Default();
    FConstantProfile = true;
    FNonRelativeUnit.clear();
    // Must be set before Rebuild, which then fills the 24 hourly items with 100. The dimensioning
    // value and the ambient settings are not touched by the reset.
    FRelative = true;
    FDurationUnit = TDurationUnit::duDay;
    FDuration = 1;
    FIntervalUnit = TIntervalUnit::iuHour;
    FInterval = 1;
    FWeekVary = false;
    // Rebuild creates the items, InitProfile then places the walk at time 0 on that list, so the
    // order matters.
    Rebuild();
    InitProfile(0, 1);
    FDefault = true;
}

TvbkSISpecialProfileDay& TvbkGenericProfile::GetSpecialDay(std::int32_t Index)
{
    // Reuses the range check of the const version. Casting the const away is allowed because this
    // object itself is not const here.
    const TvbkGenericProfile& self = *this;
    return const_cast<TvbkSISpecialProfileDay&>(self.GetSpecialDay(Index));
}

const TvbkSISpecialProfileDay& TvbkGenericProfile::GetSpecialDay(std::int32_t Index) const
{
    if (Index < 1 || Index > 7)
        throw EProfileError("The special day " + std::to_string(Index) + " is not between 1 and 7");
    // Days are numbered 1 to 7 for callers, the vector runs from 0 to 6.
    return FSpecialDays[static_cast<size_t>(Index - 1)];
}

void TvbkGenericProfile::SetBSimProperties(bool IsRelative, double MaxVal, const std::string& AFileName)
{
    if (!IsRelative)
        FDimValue->SetSIValue(MaxVal);
    FConstValue->SetSIValue(0.0);
    FTambAtDim->SetSIValue(301.15);
    FChangeByTamb->SetSIValue(0.0);
    FTambLimit->SetSIValue(273.15 - 100.0);
    FIntervalUnit = TIntervalUnit::iuHour;
    FInterval = 1;
    FDurationUnit = TDurationUnit::duYear;
    FDuration = 1;
    FRelative = IsRelative;
    if (!IsRelative)
        FDefault = false;
    FWeekVary = false;
    FProfileName = BaseNameOf(AFileName);
    FConstantProfile = false;
    FBSimProfile = true;
    FBSimFileName = AFileName;
    // One year in hours gives 365 * 24 = 8760 items, filled with 100 or MaxVal according to the
    // fields set above. The stored values themselves have to be supplied afterwards.
    Rebuild();
}

std::string TvbkGenericProfile::FormatStr() const
{
    // Columns: sec/min/hour, day, week, month, year.
    int col;
    switch (FDurationUnit) {
        case TDurationUnit::duDay:
            col = 1;
            break;
        case TDurationUnit::duWeek:
            col = 2;
            break;
        case TDurationUnit::duMonth:
            col = 3;
            break;
        case TDurationUnit::duYear:
            col = 4;
            break;
        default:
            col = 0;
            break;
    }
    // Rows are the interval units from second to month, columns the duration groups chosen above.
    // An empty string stands where no format is defined, such as for intervals of a week in a
    // profile of a day.
    static const char* const Table[6][5] = {
        {"nn:ss", "dddd hh:nn:ss", "", "dddd dd hh:nn:ss", "mmmm dddd dd hh:nn:ss"},
        {"", "hh:nn", "dddd hh:nn", "dddd dd hh:nn", "dddd mmmm dd hh:nn"},
        {"", "hh:nn", "dddd hh:nn", "dddd dd hh:nn", "dddd mmmm dd hh:nn"},
        {"", "", "dddd", "dddd dd", "dddd mmmm dd"},
        {"", "", "", "dddd dd", "dddd mmmm dd"},
        {"mmmm", "mmmm", "mmmm", "mmmm", "mmmm"},
    };
    // Durations of seconds, minutes and hours share column 0, whose minute row is empty, so
    // minutes within an hour are answered separately.
    if (FIntervalUnit == TIntervalUnit::iuMin && FDurationUnit == TDurationUnit::duHour)
        return "hh:nn";
    return Table[static_cast<int>(FIntervalUnit)][col];
}

double TvbkGenericProfile::SIMean() const
{
    double D = FDimValue->GetSIValue();
    if (FValues.empty())
        return D;
    double sum = 0;
    for (const auto& item : FValues)
        sum += item.Value;
    // The plain mean of the stored values, without the constant contribution, the special days or
    // the ambient factor. Relative items of 50 and 100 with a dimensioning value of 4000 give 75
    // percent, 3000.
    double mean = sum / static_cast<double>(FValues.size());
    return FRelative ? mean * D / 100.0 : mean;
}

double TvbkGenericProfile::MinSIValue() const
{
    double D = FDimValue->GetSIValue();
    if (FValues.empty())
        return D;
    // Searches the stored values and scales the result afterwards; like SIMean it leaves out the
    // constant contribution and the special days.
    double m = FValues.front().Value;
    for (const auto& item : FValues)
        m = std::min(m, item.Value);
    if (FRelative)
        m = m * D / 100.0;
    return m > 1.7976931348623158e307 ? 0.0 : m;
}

// ---------------------------------------------------------------------------
// Storage in the binary ini container

void TvbkGenericProfile::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const
{
    // The key names and the numbers of the enums form the file format that LoadFromIni reads, so
    // neither may change without it. The start time, the chosen week day and the default flag are
    // not written.
    FDimValue->SaveToIni(AIni, Section, "DimValue");
    FConstValue->SaveToIni(AIni, Section, "ConstValue");
    FTambAtDim->SaveToIni(AIni, Section, "TambAtDim");
    FChangeByTamb->SaveToIni(AIni, Section, "ChangeByTamb");
    FTambLimit->SaveToIni(AIni, Section, "TambLimit");
    AIni.WriteInteger(Section, "ChangeByTambSign", FChangeByTambSign);
    AIni.WriteInteger(Section, "IntervalUnit", static_cast<std::int32_t>(FIntervalUnit));
    AIni.WriteInteger(Section, "Interval", FInterval);
    AIni.WriteInteger(Section, "DurationUnit", static_cast<std::int32_t>(FDurationUnit));
    AIni.WriteInteger(Section, "Duration", FDuration);
    AIni.WriteBool(Section, "Relative", FRelative);
    AIni.WriteBool(Section, "WeekVary", FWeekVary);
    AIni.WriteString(Section, "ProfileName", FProfileName);
    AIni.WriteBool(Section, "ConstantProfile", FConstantProfile);
    AIni.WriteBool(Section, "BSimProfile", FBSimProfile);
    AIni.WriteString(Section, "BSimFileName", FBSimFileName);
    for (int n = 1; n <= 7; ++n) {
        const TvbkSISpecialProfileDay& day = FSpecialDays[static_cast<size_t>(n - 1)];
        std::string suffix = std::to_string(n);
        AIni.WriteInteger(Section, "SpecialDay_" + suffix, static_cast<std::int32_t>(day.SpecialDayHandling));
        AIni.WriteFloat(Section, "ConstVal_" + suffix, day.ConstVal().GetSIValue());
        AIni.WriteFloat(Section, "PlusVal_" + suffix, day.PlusVal().GetSIValue());
        AIni.WriteFloat(Section, "MultVal_" + suffix, day.MultVal);
    }
    // The values go out as one block of raw doubles in list order. Item times are not stored,
    // because Rebuild works them out again from duration and interval.
    std::vector<std::uint8_t> bytes(FValues.size() * sizeof(double));
    for (size_t i = 0; i < FValues.size(); ++i) {
        double v = FDefault ? 100.0 : FValues[i].Value;
        std::memcpy(bytes.data() + i * sizeof(double), &v, sizeof(double));
    }
    AIni.WriteBinaryStream(Section, "Values", bytes);
}

void TvbkGenericProfile::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section)
{
    Transact([&](TvbkGenericProfile& p) {
        bool temperature = p.FProfileKind == TProfileKind::pkTemperature;
        // Older files hold temperatures in degrees Celsius.
        auto celsius = [](TvbkValueWithUnit& v) {
            // Kelvin values of real profiles lie well above 100, so a smaller number is taken as
            // Celsius: 20 becomes 293.15, while a stored 293.15 stays.
            if (v.GetSIValue() < 100.0)
                v.SetSIValue(v.GetSIValue() + 273.15);
        };
        p.FValues.clear();
        p.FDimValue->LoadFromIni(AIni, Section, "DimValue");
        p.FConstValue->LoadFromIni(AIni, Section, "ConstValue");
        p.FTambAtDim->LoadFromIni(AIni, Section, "TambAtDim");
        p.FChangeByTamb->LoadFromIni(AIni, Section, "ChangeByTamb");
        p.FTambLimit->LoadFromIni(AIni, Section, "TambLimit");
        // The dimensioning value is a temperature for this kind alone. The constant contribution
        // is a difference, which is the same number in kelvin and in Celsius, so it is not
        // converted.
        if (temperature)
            celsius(*p.FDimValue);
        celsius(*p.FTambAtDim);
        celsius(*p.FTambLimit);

        // The defaults for missing keys describe one year in steps of one hour with a load that
        // rises with the ambient temperature.
        p.FChangeByTambSign = AIni.ReadInteger(Section, "ChangeByTambSign", 1);
        std::int32_t intervalUnit = AIni.ReadInteger(Section, "IntervalUnit", 2);
        std::int32_t interval = AIni.ReadInteger(Section, "Interval", 1);
        std::int32_t durationUnit = AIni.ReadInteger(Section, "DurationUnit", 6);
        std::int32_t duration = AIni.ReadInteger(Section, "Duration", 1);
        TDurIntFault fault;
        // The numbers from the file are checked while they are still integers, before the casts to
        // the enums, and the message names the keys to correct.
        if (CountItems(durationUnit, intervalUnit, duration, interval, fault) == 0)
            throw EProfileError(fault.Message + " (" + FaultKeys(fault) + " of profile section \"" + Section +
                                "\")");
        p.FIntervalUnit = static_cast<TIntervalUnit>(intervalUnit);
        p.FInterval = interval;
        p.FDurationUnit = static_cast<TDurationUnit>(durationUnit);
        p.FDuration = duration;
        p.FRelative = AIni.ReadBool(Section, "Relative", true);
        p.FWeekVary = AIni.ReadBool(Section, "WeekVary", false);
        p.FProfileName = AIni.ReadString(Section, "ProfileName", "");
        // A profile without a name is treated as constant, whatever the key says.
        p.FConstantProfile = AIni.ReadBool(Section, "ConstantProfile", false) || p.FProfileName.empty();
        p.FBSimProfile = AIni.ReadBool(Section, "BSimProfile", false);
        p.FBSimFileName = AIni.ReadString(Section, "BSimFileName", "");

        // Needs the settings read so far and must run before the special days and values are read,
        // because it resets the day handling and creates the items that the values go into.
        p.Rebuild();
        // Relative profiles hold percentages, which are never Celsius.
        bool absoluteTemperature = temperature && !p.FRelative;
        for (int n = 1; n <= 7; ++n) {
            TvbkSISpecialProfileDay& day = p.FSpecialDays[static_cast<size_t>(n - 1)];
            std::string suffix = std::to_string(n);
            std::int32_t handling = AIni.ReadInteger(Section, "SpecialDay_" + suffix, 0);
            // Checked before the cast, so the switches over the handling meet no unknown value
            // from a file.
            if (handling < 0 || handling > 3)
                throw EProfileError("Unknown handling " + std::to_string(handling) + " of special day " +
                                    suffix + " in profile section \"" + Section + "\"");
            day.SpecialDayHandling = static_cast<TSpecialDayHandling>(handling);
            // A missing constant reads as 0, which the Celsius rule then turns into 273.15 for an
            // absolute temperature profile.
            day.ConstVal().SetSIValue(AIni.ReadFloat(Section, "ConstVal_" + suffix, 0.0));
            if (absoluteTemperature)
                celsius(day.ConstVal());
            day.PlusVal().SetSIValue(AIni.ReadFloat(Section, "PlusVal_" + suffix, 0.0));
            day.MultVal = AIni.ReadFloat(Section, "MultVal_" + suffix, 1.0);
        }

        std::int32_t n = p.ItemCount();
        std::vector<double> values(static_cast<size_t>(n), 0.0);
        if (AIni.ValueExists(Section, "Values")) {
            std::vector<std::uint8_t> bytes;
            AIni.ReadBinaryStream(Section, "Values", bytes);
            // The stored block may be shorter or longer than the list: with 24 items and 80 bytes
            // the first 10 values are taken and the others stay 0; surplus bytes are ignored.
            size_t stored = std::min(bytes.size() / sizeof(double), values.size());
            for (size_t i = 0; i < stored; ++i)
                std::memcpy(&values[i], bytes.data() + i * sizeof(double), sizeof(double));
        } else {
            // The older form, one float key "Value_" + i per item. Only the
            // keys the section holds are read: a long profile whose values
            // are missing costs no more than the keys that are there.
            TvbkStringList keys;
            AIni.ReadSection(Section, keys);
            for (const std::string& key : keys.Lines()) {
                std::int32_t i = OldValueKeyIndex(key, n);
                if (i >= 0)
                    values[static_cast<size_t>(i)] = AIni.ReadFloat(Section, key, 0.0);
            }
        }
        // The setter also clears FDefault, so a loaded profile answers with its own numbers until
        // InitProfile finds that all of them are 100.
        for (std::int32_t i = 0; i < n; ++i) {
            double v = values[static_cast<size_t>(i)];
            if (absoluteTemperature && v < 100.0)
                v += 273.15;
            p.SetSIProfileValueIdx(i, v);
        }
    });
}

bool TvbkGenericProfile::LoadProfile(const std::string& AFileName)
{
    TvbkBinaryIniFile ini(AFileName, false);
    // A file that cannot be loaded or lacks the section gives false. Invalid settings inside the
    // section raise EProfileError from LoadFromIni instead, so callers have to expect both.
    if (!ini.LoadFromFile(AFileName, TvbkInputFormat::Profile) || !ini.SectionExists("Profile"))
        return false;
    LoadFromIni(ini, "Profile");
    return true;
}

bool TvbkGenericProfile::SaveProfile(const std::string& AFileName) const
{
    TvbkBinaryIniFile ini(AFileName, true);
    // A failure while the section is being filled gives false, and UpdateFile is not reached with
    // incomplete contents. An exception from UpdateFile itself is passed on.
    try {
        SaveToIni(ini, "Profile");
    } catch (...) {
        ini.PreventOverwrite();
        return false;
    }
    ini.UpdateFile();
    return true;
}

// ---------------------------------------------------------------------------
// File import and export

void TvbkGenericProfile::ImportFromTextFile(const std::string& AFileName, TDurationUnits ValidDurationUnits,
                                            bool ConstDuration, TIntervalUnit AIntervalUnit,
                                            std::int32_t AInterval)
{
    std::vector<std::string> lines = NonEmptyLines(AFileName);
    TDurIntFault fault;
    // Tried with a duration of one second, which is valid in itself, so a refusal here can come
    // from the interval alone.
    if (CountItems(static_cast<std::int32_t>(TDurationUnit::duSec), static_cast<std::int32_t>(AIntervalUnit),
                   1, AInterval, fault) == 0)
        throw EProfileError(fault.Message);
    if ((ValidDurationUnits & AllDurationUnits) == 0)
        throw EProfileError("No duration unit is allowed for the import");

    // The span of the data chooses the duration unit.
    std::int64_t span =
        static_cast<std::int64_t>(lines.size()) * AInterval * ProfileIntervalUnitSec(AIntervalUnit);
    int unit = -1;
    std::int64_t duration = 0;
    // The largest allowed unit that fits into the span at least once, and not more often than its
    // limit, wins. 48 hourly lines span 172800 s: year, month and week are too long, so the result
    // is 2 days. Whole units count, so 90 lines of one minute give 1 hour.
    for (int u = 6; u >= 0; --u) {
        if ((ValidDurationUnits & (TDurationUnits{1} << u)) == 0)
            continue;
        std::int64_t sec = DurationUnitSecTable[u];
        if (sec <= span && span <= sec * ImportMaxCount[u]) {
            unit = u;
            duration = span / sec;
            break;
        }
    }
    if (unit < 0) {
        // No unit fits: the largest allowed one, at least one and at most
        // its largest count of units.
        for (int u = 6; u >= 0 && unit < 0; --u)
            if (ValidDurationUnits & (TDurationUnits{1} << u))
                unit = u;
        // Example: 48 hourly lines with hours as the sole allowed unit exceed the limit of 24, so
        // the duration becomes 24 hours. The lower bound 1 covers data shorter than one unit.
        duration = std::clamp<std::int64_t>(span / DurationUnitSecTable[unit], 1, ImportMaxCount[unit]);
    }

    TvbkFormatSettings format = vbkUserFormatSettings();
    std::vector<double> numbers;
    numbers.reserve(lines.size());
    // All lines are converted before the profile is touched, and a single bad one refuses the
    // file. The sign is dropped, so loads written as negative numbers are imported as positive
    // ones.
    for (size_t i = 0; i < lines.size(); ++i)
        numbers.push_back(
            std::fabs(ConvertNumber(Trim(lines[i]), format.DecimalSeparator,
                                    "line " + std::to_string(i + 1) + " of \"" + AFileName + "\"")));

    Transact([&](TvbkGenericProfile& p) {
        auto durationUnit = static_cast<TDurationUnit>(unit);
        // ConstDuration keeps the profile's present number of units, but the unit itself still
        // follows from the data.
        if (ConstDuration)
            p.SetProfileDurInt(durationUnit, AIntervalUnit, p.FDuration, AInterval);
        else
            p.SetProfileDurInt(durationUnit, AIntervalUnit, static_cast<std::int32_t>(duration), AInterval);
        // Lines beyond the last item are ignored, and they do not take part in the maximum either.
        size_t count = std::min(static_cast<size_t>(p.ItemCount()), numbers.size());
        double m = 0;
        for (size_t i = 0; i < count; ++i)
            m = std::max(m, numbers[i]);
        if (m == 0.0)
            ZeroDivision("The file \"" + AFileName + "\" holds no value other than 0");
        // Set directly instead of through SetRelative, which would rescale the old items that are
        // replaced right below.
        p.FRelative = true;
        // The largest value becomes 100 percent and the dimensioning value: lines of 200 and 400
        // give 50 and 100 with a dimensioning value of 400. Items without a line get 100.
        for (std::int32_t i = 0; i < p.ItemCount(); ++i)
            p.SetSIProfileValueIdx(
                i, static_cast<size_t>(i) < count ? 100.0 * numbers[static_cast<size_t>(i)] / m : 100.0);
        p.FConstValue->SetSIValue(0.0);
        p.FDimValue->SetSIValue(m);
        p.FWeekVary = false;
        p.FProfileName = BaseNameOf(AFileName);
    });
}

void TvbkGenericProfile::ImportFromExcel(const std::string& AFileName)
{
    std::vector<std::string> lines = NonEmptyLines(AFileName);
    if (lines.empty())
        throw EProfileError("The file \"" + AFileName + "\" is empty");
    std::string first = RemoveBlanks(lines[0]);
    // The separators are detected from the file, not taken from the user's settings, so an export
    // from a computer with the other convention can be read.
    char sep = ';', dec = ',';
    if (SplitFields(first, ';').size() < 2) {
        sep = ',';
        dec = '.';
        if (SplitFields(first, ',').size() < 2)
            throw EProfileError("The file \"" + AFileName +
                                "\" is not a profile export: its first line has no "
                                "second field");
    }
    // Seven header lines are required; the values start with the eighth.
    if (lines.size() < 7)
        throw EProfileError("The file \"" + AFileName +
                            "\" is not a profile export: its header is incomplete");
    auto where = [&](size_t line) {
        return "line " + std::to_string(line + 1) + " of \"" + AFileName + "\"";
    };
    // The first field is the label and the second the value; whatever follows is ignored. A
    // missing value gives an empty text, which the conversions refuse with the line's position.
    auto headerField = [&](size_t line) {
        std::vector<std::string> fields = SplitFields(RemoveBlanks(lines[line]), sep);
        return fields.size() < 2 ? std::string() : fields[1];
    };
    std::int32_t duration = ConvertInteger(headerField(0), where(0));
    std::int32_t durationUnit = ConvertInteger(headerField(1), where(1));
    std::int32_t interval = ConvertInteger(headerField(2), where(2));
    std::int32_t intervalUnit = ConvertInteger(headerField(3), where(3));
    std::int32_t relative = ConvertInteger(headerField(4), where(4));
    double constValue = ConvertNumber(headerField(5), dec, where(5));
    double dimValue = ConvertNumber(headerField(6), dec, where(6));
    TDurIntFault fault;
    // Checked before the change begins, so that the message can name the header lines at fault.
    // SetProfileDurInt would refuse the same settings without that detail.
    if (CountItems(durationUnit, intervalUnit, duration, interval, fault) == 0) {
        // The header lines of the settings, as the export writes them.
        std::string lines;
        for (const std::string& key : fault.Keys) {
            int line = key == "Duration" ? 1 : key == "DurationUnit" ? 2 : key == "Interval" ? 3 : 4;
            lines += (lines.empty() ? "" : " and ") + std::to_string(line);
        }
        throw EProfileError(fault.Message + " (" + (fault.Keys.size() == 1 ? "line " : "lines ") + lines +
                            " of \"" + AFileName + "\")");
    }

    Transact([&](TvbkGenericProfile& p) {
        p.SetProfileDurInt(static_cast<TDurationUnit>(durationUnit), static_cast<TIntervalUnit>(intervalUnit),
                           duration, interval);
        p.FRelative = relative != 0;
        if (!p.FRelative)
            p.FDefault = false;
        // The constant contribution and the dimensioning value must be in place before the lines
        // are read, because ValueToProfileValue calculates with both.
        p.FConstValue->SetSIValue(constValue);
        p.FDimValue->SetSIValue(dimValue);
        p.FProfileName = BaseNameOf(AFileName);
        // Every line holds the SI value of an item, which goes back to the
        // stored value; items without a line get the default value.
        double fallback = p.FRelative ? 100.0 : p.FDimValue->GetSIValue();
        std::vector<double> stored(static_cast<size_t>(p.ItemCount()), fallback);
        // Line index 7 belongs to item 0. With a dimensioning value of 5000 and a constant of 10
        // percent, a line of 2750 is stored as 50. A line that is not a number leaves the item at
        // its fallback.
        for (size_t i = 0; i < stored.size() && 7 + i < lines.size(); ++i) {
            std::string field = SplitFields(RemoveBlanks(lines[7 + i]), sep)[0];
            double v = 0;
            if (vbkTextToFloat(field, dec, v))
                stored[i] = p.ValueToProfileValue(v, static_cast<std::int32_t>(i));
        }
        for (size_t i = 0; i < stored.size(); ++i)
            p.SetSIProfileValueIdx(static_cast<std::int32_t>(i), stored[i]);
    });
}

void TvbkGenericProfile::ExportToExcel(const std::string& AFileName, const TvbkStringList* Comments) const
{
    char dec = vbkUserFormatSettings().DecimalSeparator;
    std::string s(1, UserListSeparator(dec));
    // Order and number of these seven lines are fixed: ImportFromExcel finds each setting by its
    // line and takes the second field. The lists of unit names behind them are for the reader.
    std::vector<std::string> lines = {
        "Duration =" + s + std::to_string(FDuration) + s,
        "Duration unit =" + s + std::to_string(static_cast<int>(FDurationUnit)) + s +
            "0=Sec,1=Min,2=Hour,3=Day,4=Week,5=Month,6=Year",
        "Interval =" + s + std::to_string(FInterval) + s,
        "Interval unit =" + s + std::to_string(static_cast<int>(FIntervalUnit)) + s +
            "0=Sec,1=Min,2=Hour,3=Day,4=Week,5=Month",
        "Relative =" + s + (FRelative ? "1" : "0") + s + "0=False,1=True",
        "Constant contribution =" + s + FormatFixed2(FConstValue->GetSIValue(), dec) + s,
        "Dimensioning value =" + s + FormatFixed2(FDimValue->GetSIValue(), dec) + s,
    };
    // Each comment is appended as a further field of its header line, where the import does not
    // look; comments after the seventh are left out.
    if (Comments)
        for (int k = 0; k < 7 && k < Comments->Count(); ++k)
            lines[static_cast<size_t>(k)] += s + (*Comments)[k];
    // Writes the finished SI values, with constant contribution and special day included, and not
    // the stored percentages; the import turns them back. Fifteen digits keep the rounding error
    // small.
    for (std::int32_t i = 0; i < ItemCount(); ++i)
        lines.push_back(FormatGeneral(ItemSIValue(i), 15, dec));
    WriteLines(AFileName, lines);
}

void TvbkGenericProfile::ExportToText(const std::string& AFileName) const
{
    char dec = vbkUserFormatSettings().DecimalSeparator;
    std::vector<std::string> lines;
    lines.reserve(FValues.size());
    // One value per line without a header, in the form ImportFromTextFile reads. Interval and
    // units are not in the file, so the importing side has to supply them.
    for (std::int32_t i = 0; i < ItemCount(); ++i)
        lines.push_back(FormatGeneral(ItemSIValue(i), 15, dec));
    WriteLines(AFileName, lines);
}
