/*
 * Keeps a typed parameter as three SI numbers and picks the effective one on each read. Entries
 * pass through StoreEntry, which drops those that match the suggestion or default; loading and
 * Assign write the fields directly. The quantity classes supply only the conversion to and from
 * the display unit and its label, so a change of display unit alters what is shown, not what is
 * held.
 */
#include "Zav.Units.ValueWithUnit.h"

#include "Zav.Base.BinaryIniFile.h"
#include "Zav.Units.BasicUnits.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>

namespace {

// x rounded to thousandths, false when x * 1000 has no 64-bit integer.
bool RoundToThousandths(double x, double& r)
{
    // The range is checked before the cast, because casting a double outside the 64-bit range is
    // undefined. Example: 2.0625 gives 2062.5, the tie goes to the even 2062, and r becomes 2.062.
    double scaled = x * 1000.0;
    if (!std::isfinite(scaled) || scaled >= 9223372036854775807.0 || scaled < -9223372036854775808.0)
        return false;
    // Round to nearest, ties to even (the default rounding mode).
    std::int64_t n = static_cast<std::int64_t>(std::nearbyint(scaled));
    r = static_cast<double>(n) / 1000.0;
    return true;
}

bool Converts(double x)
{
    return std::isfinite(x) && x != UnitConvFailValue;
}

}  // namespace

TvbkValueWithUnit::TvbkValueWithUnit(double SIDefault)
    : FValue(ValueWithUnitUnset), FSuggested(ValueWithUnitUnset), FDefault(SIDefault)
{
}

void TvbkValueWithUnit::Assign(const TvbkValueWithUnit& AValue)
{
    FValue = AValue.FValue;
    FSuggested = AValue.FSuggested;
    FDefault = AValue.FDefault;
}

void TvbkValueWithUnit::LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section,
                                    const std::string& Key)
{
    // Bypasses StoreEntry, so a stored number equal to the default still counts as entered.
    FValue = AIni.ReadFloat(Section, Key, ValueWithUnitUnset);
}

void TvbkValueWithUnit::SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section,
                                  const std::string& Key) const
{
    AIni.WriteFloat(Section, Key, FValue);
}

bool TvbkValueWithUnit::SameValue3(double a, double b)
{
    double ra = 0.0, rb = 0.0;
    if (!RoundToThousandths(a, ra) || !RoundToThousandths(b, rb))
        return false;
    // Below about 1e9 the tolerance stays under 0.001, so neighbouring thousandths remain
    // different: 2.062 and 2.063 are 0.001 apart against a tolerance of about 2e-12.
    double tolerance = std::max(std::min(std::fabs(ra), std::fabs(rb)) * 1e-12, 1e-12);
    return std::fabs(ra - rb) <= tolerance;
}

bool TvbkValueWithUnit::SameEntry(double a, double b) const
{
    if (!SameValue3(a, b))
        return false;
    // Three decimals of a large SI unit (m³/s) can hide a visible difference
    // in the display unit (m³/h), so the display values must agree as well.
    double da = FromSI(a), db = FromSI(b);
    // Without two usable display values, the SI comparison above decides alone.
    if (!Converts(da) || !Converts(db))
        return true;
    // Example: 0.0100 and 0.0104 m³/s both round to 0.010, but in m³/h they are 36 and 37.44, so
    // they count as different.
    return SameValue3(da, db);
}

void TvbkValueWithUnit::StoreEntry(double a)
{
    // The default is compared only while no suggestion is set. With default 10 and suggestion 12,
    // entering 12 leaves the value unset, while entering 10 is kept, since dropping it would show
    // 12.
    if (!IsUnsetValue(FSuggested)) {
        FValue = SameEntry(a, FSuggested) ? ValueWithUnitUnset : a;
    } else {
        FValue = SameEntry(a, FDefault) ? ValueWithUnitUnset : a;
    }
}

double TvbkValueWithUnit::GetSIValue() const
{
    if (!IsUnsetValue(FValue))
        return FValue;
    if (!IsUnsetValue(FSuggested))
        return FSuggested;
    return FDefault;
}

void TvbkValueWithUnit::SetSIValue(double x)
{
    StoreEntry(x);
}

double TvbkValueWithUnit::GetValue() const
{
    return FromSI(GetSIValue());
}

void TvbkValueWithUnit::SetValue(double x)
{
    // Converted first, because StoreEntry compares in SI. A result of UnitConvFailValue reads as
    // unset, so the suggestion or default applies again.
    StoreEntry(ToSI(x));
}

bool TvbkValueWithUnit::IsDefault() const
{
    return IsUnsetValue(FValue);
}

void TvbkValueWithUnit::SetSuggested(double Suggested)
{
    // Held in SI, so it outlasts a change of display unit. An existing entry is not compared again
    // and stays entered even if it equals the new suggestion.
    FSuggested = ToSI(Suggested);
}

void TvbkValueWithUnit::ForceSuggested(double Suggested)
{
    FValue = ValueWithUnitUnset;
    SetSuggested(Suggested);
}

// Each use defines the three overrides of a class that the header declares with
// ZAV_VALUE_WITH_UNIT_CLASS, so a new quantity needs a line in both places.
#define ZAV_VALUE_WITH_UNIT_IMPL(name, from, to, label) \
    double name::FromSI(double x) const                 \
    {                                                   \
        return from(x);                                 \
    }                                                   \
    double name::ToSI(double x) const                   \
    {                                                   \
        return to(x);                                   \
    }                                                   \
    std::string name::GetUnitStr() const                \
    {                                                   \
        return label();                                 \
    }

// clang-format off
ZAV_VALUE_WITH_UNIT_IMPL(TvbkTemperature, TemperatureFromSI, TemperatureToSI, TemperatureUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkTemperatureDiff, TemperatureDiffFromSI, TemperatureDiffToSI, TemperatureDiffUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkPctPerTemperatureDiff, PctPerTemperatureDiffFromSI, PctPerTemperatureDiffToSI,
                         PctPerTemperatureDiffUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkPressure, PressureFromSI, PressureToSI, PressureUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkPressureDiff, PressureDiffFromSI, PressureDiffToSI, PressureDiffUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TzavPressureDiffPerTemperatureDiff, PressureDiffPerTemperatureDiffFromSI,
                         PressureDiffPerTemperatureDiffToSI, PressureDiffPerTemperatureDiffUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkPower, PowerFromSI, PowerToSI, PowerUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkCoolingCapacity, CoolingCapacityFromSI, CoolingCapacityToSI, CoolingCapacityUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkHeatingCapacity, HeatingCapacityFromSI, HeatingCapacityToSI, HeatingCapacityUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkHeatFlowRate, HeatFlowRateFromSI, HeatFlowRateToSI, HeatFlowRateUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkVolume, VolumeFromSI, VolumeToSI, VolumeUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkVolumeFlow, VolumeFlowFromSI, VolumeFlowToSI, VolumeFlowUnitStr)
ZAV_VALUE_WITH_UNIT_IMPL(TvbkArea, AreaFromSI, AreaToSI, AreaUnitStr)
// clang-format on

double TvbkNoUnit::FromSI(double x) const
{
    // With no conversion, SameEntry compares the same two numbers twice.
    return x;
}

double TvbkNoUnit::ToSI(double x) const
{
    return x;
}

std::string TvbkNoUnit::GetUnitStr() const
{
    return "-";
}
