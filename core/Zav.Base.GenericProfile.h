// A yearly time profile: how a cooling load, a heating load or a
// temperature varies in time. The profile holds values at a fixed interval
// over a duration (one day, one week, one year, ...) that repeats without
// end, either as percentages of a dimensioning value (relative) or as
// absolute SI values, with optional special week days and an optional
// dependence on the ambient temperature. It is stored as one section of a
// binary ini container and imported and exported as plain and delimited
// text.
//
// Profile time 0 is 1 January 2007, 00:00, a Monday; there are no leap
// years. Items of an hourly one-year profile lie at 0, 3600, ..., and item k
// of the endless sequence is item k mod n of the list, one period further
// for every completed pass. With month intervals the items start at the
// first of the calendar months and every repetition follows the calendar.
//
// A run positions the profile with InitProfile and then asks for the
// indices 0, 1, 2, ... counted from the start; each of those lookups costs
// one step. A profile is used by one thread at a time.
//
// Durations and intervals are checked whenever they are set or loaded:
// both at least 1, their seconds within the 32-bit range, at most
// MaxProfileItems items, and an interval short enough that a year's run
// (ProfileRunLookups hourly lookups from any start InitProfile accepts)
// stays within MaxProfileTimeSec of profile time. So a profile that was
// set or loaded answers every lookup of a run. A refused setting throws
// EProfileError and leaves the profile as it was; so do a load, an import
// or a conversion that would divide by zero (those throw EMathError).
#pragma once

#include "Zav.Base.PlatformIniFiles.h"
#include "Zav.Units.ValueWithUnit.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TvbkBinaryIniFile;
class TvbkStringList;

// An invalid profile setting or file: the message says what is wrong.
class EProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Stored as their ordinal numbers.
enum class TProfileKind : std::int32_t { pkCoolingCapacity = 0, pkHeatingCapacity = 1, pkTemperature = 2 };
enum class TSpecialDayHandling : std::int32_t {
    sdhAsProfile = 0,
    sdhConstant = 1,
    sdhProfilePlus = 2,
    sdhProfileMult = 3
};
enum class TDurationUnit : std::int32_t { duSec = 0, duMin, duHour, duDay, duWeek, duMonth, duYear };
enum class TIntervalUnit : std::int32_t { iuSec = 0, iuMin, iuHour, iuDay, iuWeek, iuMonth };

// Sets of units: bit n stands for unit n.
using TDurationUnits = std::uint32_t;
using TIntervalUnits = std::uint32_t;
constexpr TDurationUnits DurationUnitBit(TDurationUnit u)
{
    return TDurationUnits{1} << static_cast<int>(u);
}
constexpr TIntervalUnits IntervalUnitBit(TIntervalUnit u)
{
    return TIntervalUnits{1} << static_cast<int>(u);
}
constexpr TDurationUnits AllDurationUnits = 0x7F;

// One item per minute of a year.
constexpr std::int32_t MaxProfileItems = 525600;
// The lookups of a year's run: one per hour.
constexpr std::int32_t ProfileRunLookups = 8760;
// Profile times the lookups answer: about 31700 years either way.
constexpr std::int64_t MaxProfileTimeSec = 1000000000000;
// Date serial of profile time 0 (1 January 2007, a Monday).
constexpr std::int32_t ProfileDayStart = 39083;

// Seconds of one unit (a month counts 28 days, a year 365 days).
std::int32_t ProfileDurationUnitSec(TDurationUnit u);
std::int32_t ProfileIntervalUnitSec(TIntervalUnit u);

struct TvbkSIProfileItem {
    std::int32_t TimeSec = 0;  // seconds from profile time 0
    double Value = 0;          // percent of the dimensioning value when relative, else SI
};

// The handling of one week day.
class TvbkSISpecialProfileDay {
public:
    explicit TvbkSISpecialProfileDay(TProfileKind AProfileKind);
    ~TvbkSISpecialProfileDay();
    TvbkSISpecialProfileDay(const TvbkSISpecialProfileDay& AOther);
    TvbkSISpecialProfileDay& operator=(const TvbkSISpecialProfileDay& AOther);

    TProfileKind ProfileKind() const { return FProfileKind; }
    // The value of a constant day: a capacity, or a temperature (percent of
    // the dimensioning value when the profile is relative).
    TvbkValueWithUnit& ConstVal() { return *FConstVal; }
    const TvbkValueWithUnit& ConstVal() const { return *FConstVal; }
    // The addition of a profile-plus day: a capacity or a temperature
    // difference (percent when the profile is relative).
    TvbkValueWithUnit& PlusVal() { return *FPlusVal; }
    const TvbkValueWithUnit& PlusVal() const { return *FPlusVal; }

    // As profile, ConstVal 273.15 K for temperatures else 0, PlusVal 0,
    // MultVal 1.
    void Default();
    // Copies handling, the two values and the factor.
    void Assign(const TvbkSISpecialProfileDay& ADay);

    TSpecialDayHandling SpecialDayHandling = TSpecialDayHandling::sdhAsProfile;
    double MultVal = 1;  // the factor of a profile-mult day

private:
    TProfileKind FProfileKind;
    std::unique_ptr<TvbkValueWithUnit> FConstVal;
    std::unique_ptr<TvbkValueWithUnit> FPlusVal;
};

class TvbkGenericProfile {
public:
    // A default profile of the kind: relative, one day of 24 hourly items
    // of 100 %.
    explicit TvbkGenericProfile(TProfileKind AProfileKind);
    ~TvbkGenericProfile();
    TvbkGenericProfile(const TvbkGenericProfile& AOther);
    TvbkGenericProfile& operator=(const TvbkGenericProfile& AOther);
    TvbkGenericProfile(TvbkGenericProfile&&) noexcept = default;
    TvbkGenericProfile& operator=(TvbkGenericProfile&&) noexcept = default;

    // Copies kind, settings, special days and the stored values.
    void Assign(const TvbkGenericProfile& AProfile);

    std::int32_t ItemCount() const { return static_cast<std::int32_t>(FValues.size()); }
    const TvbkSIProfileItem& Item(std::int32_t Index) const { return FValues.at(static_cast<size_t>(Index)); }

    // Positions the run at TStartSec seconds after the first of month
    // AStartMonth (1 to 12). Also decides DefaultProfile and clears
    // CurDayOfTheWeek.
    void InitProfile(double TStartSec, std::int32_t AStartMonth);

    // Index-based lookups, Index counted from the run start. Seconds of
    // profile time are 64-bit: the repetitions of a week or month interval
    // pass the 32-bit range within a year's run. A time beyond
    // MaxProfileTimeSec (never within a run) throws EProfileError.
    std::int64_t GetProfileTime(std::int32_t Index);
    TDateTime GetDateTime(std::int32_t Index);
    double GetSIProfileValueIdx(std::int32_t Index);
    double GetSIValueIdx(std::int32_t Index);
    double GetSIValueTambIdx(std::int32_t Index, double TAmbSI);
    double GetUnitValueIdx(std::int32_t Index);

    // Setters by absolute item index (reduced modulo the item count).
    void SetSIProfileValueIdx(std::int32_t Index, double ASIValue);
    void SetSIValueIdx(std::int32_t Index, double ASIValue);
    void SetUnitValueIdx(std::int32_t Index, double Value);
    // The stored value for which item AIndex gives ASIValue.
    double ValueToProfileValue(double ASIValue, std::int32_t AIndex) const;

    // Time-based lookups in profile time, interpolating between items.
    double GetSIProfileValue(double TimeSec);
    double GetSIValue(double TimeSec);
    double GetSIValueTAmb(double TimeSec, double TAmbSI);

    // New items from duration and interval (100 % when relative, else the
    // dimensioning value); every special day is set to as-profile.
    void GenerateEmpty();
    // Sets all four at once (nothing when unchanged) and rebuilds.
    void SetProfileDurInt(TDurationUnit ADurationUnit, TIntervalUnit AIntervalUnit, std::int32_t ADuration,
                          std::int32_t AInterval);
    // Prepares an hourly one-year profile for the values of a
    // building-simulation result file, which the caller then fills.
    void SetBSimProperties(bool IsRelative, double MaxVal, const std::string& AFileName);
    // Index 1 = Monday ... 7 = Sunday.
    TvbkSISpecialProfileDay& GetSpecialDay(std::int32_t Index);
    const TvbkSISpecialProfileDay& GetSpecialDay(std::int32_t Index) const;

    void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section);
    void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section) const;
    // Reads section "Profile" of the file; false (and the profile
    // unchanged) when the file does not load or has no such section.
    bool LoadProfile(const std::string& AFileName);
    // Writes the file with the single section "Profile". False when the
    // profile could not be written into the container (the old file stays);
    // errors of writing the file itself propagate.
    bool SaveProfile(const std::string& AFileName) const;

    // Plain text, one number per line in the user's number format.
    void ImportFromTextFile(const std::string& AFileName, TDurationUnits ValidDurationUnits,
                            bool ConstDuration, TIntervalUnit AIntervalUnit, std::int32_t AInterval);
    // Delimited text with seven header lines and one SI value per item.
    void ImportFromExcel(const std::string& AFileName);
    void ExportToExcel(const std::string& AFileName, const TvbkStringList* Comments) const;
    void ExportToText(const std::string& AFileName) const;

    // Properties.
    TProfileKind ProfileKind() const { return FProfileKind; }
    const std::string& NonRelativeUnit() const { return FNonRelativeUnit; }
    void SetNonRelativeUnit(const std::string& Value) { FNonRelativeUnit = Value; }
    TvbkValueWithUnit& DimValue() { return *FDimValue; }
    const TvbkValueWithUnit& DimValue() const { return *FDimValue; }
    TvbkValueWithUnit& ConstValue() { return *FConstValue; }
    const TvbkValueWithUnit& ConstValue() const { return *FConstValue; }
    TvbkValueWithUnit& TambAtDim() { return *FTambAtDim; }
    const TvbkValueWithUnit& TambAtDim() const { return *FTambAtDim; }
    TvbkValueWithUnit& ChangeByTamb() { return *FChangeByTamb; }
    const TvbkValueWithUnit& ChangeByTamb() const { return *FChangeByTamb; }
    TvbkValueWithUnit& TambLimit() { return *FTambLimit; }
    const TvbkValueWithUnit& TambLimit() const { return *FTambLimit; }
    bool WeekVary() const { return FWeekVary; }
    void SetWeekVary(bool Value) { FWeekVary = Value; }
    TIntervalUnit IntervalUnit() const { return FIntervalUnit; }
    void SetIntervalUnit(TIntervalUnit Value);
    std::int32_t Interval() const { return FInterval; }
    void SetInterval(std::int32_t Value);
    TDurationUnit DurationUnit() const { return FDurationUnit; }
    void SetDurationUnit(TDurationUnit Value);
    std::int32_t Duration() const { return FDuration; }
    void SetDuration(std::int32_t Value);
    bool Relative() const { return FRelative; }
    // Converts the stored values: to absolute a × D / 100; to relative
    // 100 × a / (largest stored value), refused when that is 0.
    void SetRelative(bool Value);
    const std::string& ProfileName() const { return FProfileName; }
    void SetProfileName(const std::string& Value) { FProfileName = Value; }
    std::int32_t DurationSec() const { return FDurationSec; }
    std::int32_t IntervalSec() const { return FIntervalSec; }
    std::int32_t DayStart() const { return FDayStart; }
    std::int32_t CurDayOfTheWeek() const { return FCurDayOfTheWeek; }
    void SetCurDayOfTheWeek(std::int32_t Value);
    bool DefaultProfile() const { return FDefault; }
    // True makes the default profile (one relative day of 100 %); false
    // only clears the flag.
    void SetDefaultProfile(bool Value);
    bool ConstantProfile() const { return FConstantProfile; }
    void SetConstantProfile(bool Value) { FConstantProfile = Value; }
    bool BSimProfile() const { return FBSimProfile; }
    void SetBSimProfile(bool Value) { FBSimProfile = Value; }
    const std::string& BSimFileName() const { return FBSimFileName; }
    void SetBSimFileName(const std::string& Value) { FBSimFileName = Value; }
    std::int32_t ChangeByTambSign() const { return FChangeByTambSign; }
    void SetChangeByTambSign(std::int32_t Value) { FChangeByTambSign = Value; }

    // Display format of the item times.
    std::string FormatStr() const;
    double SIMean() const;
    double MinSIValue() const;

private:
    void CreateValues();
    void CopyFrom(const TvbkGenericProfile& AOther);
    void Rebuild();
    void PositionWalk();
    std::int64_t SeqIndexAt(std::int64_t TimeSec) const;
    std::int64_t SeqTime(std::int64_t SeqIndex) const;
    std::int64_t CheckedSeqTime(std::int64_t SeqIndex, std::int32_t Index) const;
    std::int32_t ListIndex(std::int64_t SeqIndex) const;
    double StoredValue(std::int32_t ListIdx) const;
    double ConstContribution() const;
    double ValueRule(double AStored, double TimeSec, double Factor) const;
    double AmbientFactor(double TAmbSI) const;
    const TvbkSISpecialProfileDay* ActiveSpecialDay(double TimeSec) const;
    double SeqStoredValue(std::int64_t SeqIndex) const;
    double ItemSIValue(std::int32_t ListIdx) const;
    template <class F>
    void Transact(F AChange);

    // Walk state of the time-based lookup: the time asked last and the
    // sequence item it fell into.
    double FPrevTime = 0;
    std::int64_t FCurSeq = 0;
    // Start and cursors of the index-based lookup.
    std::int32_t FStartTimeSec = 0;
    std::int32_t FStartIndex = 0;
    std::int32_t FValueIndex = 0;
    std::int32_t FTimeIndex = 0;
    std::int32_t FNextValIndex = 0;
    std::int32_t FNextTimeIndex = 0;
    std::int64_t FDTime = 0;
    std::int64_t FPeriodSec = 0;  // repetition period of uniform intervals

    std::string FNonRelativeUnit;
    std::vector<TvbkSIProfileItem> FValues;
    std::unique_ptr<TvbkValueWithUnit> FDimValue;
    std::unique_ptr<TvbkValueWithUnit> FConstValue;
    std::unique_ptr<TvbkValueWithUnit> FTambAtDim;
    std::unique_ptr<TvbkValueWithUnit> FChangeByTamb;
    std::unique_ptr<TvbkValueWithUnit> FTambLimit;
    bool FWeekVary = false;
    std::vector<TvbkSISpecialProfileDay> FSpecialDays;  // [0] = Monday ... [6] = Sunday
    TIntervalUnit FIntervalUnit = TIntervalUnit::iuHour;
    std::int32_t FInterval = 1;
    TDurationUnit FDurationUnit = TDurationUnit::duDay;
    std::int32_t FDuration = 1;
    bool FRelative = true;
    std::string FProfileName;
    std::int32_t FDurationSec = 86400;
    std::int32_t FIntervalSec = 3600;
    std::int32_t FDayStart = ProfileDayStart;
    std::int32_t FCurDayOfTheWeek = 0;
    bool FDefault = true;
    bool FConstantProfile = true;
    bool FBSimProfile = false;
    std::string FBSimFileName;
    std::int32_t FChangeByTambSign = 1;
    TProfileKind FProfileKind;
};
