// A model parameter that the user can type: a number of one quantity, held
// in the quantity's internal (SI) unit and shown in the current display unit
// of the calling thread's unit system.
//
// Three sources: the entered value wins, then the suggested value (computed
// from other inputs), then the default given at construction. An entry equal
// to the suggestion (or, without a suggestion, to the default) is not kept as
// entered, so that the value keeps following the suggestion. Unset fields
// hold ValueWithUnitUnset; anything below ValueWithUnitUnsetLimit counts as
// unset (so does UnitConvFailValue).
//
// Model classes read and write through GetSIValue/SetSIValue, which work in
// SI directly and need no unit system; input windows use GetValue/SetValue,
// GetUnitStr and IsDefault.
#pragma once

#include <string>

class TvbkBinaryIniFile;

constexpr double ValueWithUnitUnset = -4e10;
constexpr double ValueWithUnitUnsetLimit = -3e10;

inline bool IsUnsetValue(double x)
{
    return x < ValueWithUnitUnsetLimit;
}

class TvbkValueWithUnit {
public:
    explicit TvbkValueWithUnit(double SIDefault);
    virtual ~TvbkValueWithUnit() = default;
    TvbkValueWithUnit(const TvbkValueWithUnit&) = default;
    TvbkValueWithUnit& operator=(const TvbkValueWithUnit&) = default;

    // Internal unit to the current display unit and back.
    virtual double FromSI(double x) const = 0;
    virtual double ToSI(double x) const = 0;
    virtual std::string GetUnitStr() const = 0;
    // The entered number in SI under Key: a missing key leaves the value
    // unset; an unset value is stored as ValueWithUnitUnset. The suggestion
    // and the default are neither read nor written.
    virtual void LoadFromIni(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key);
    virtual void SaveToIni(TvbkBinaryIniFile& AIni, const std::string& Section, const std::string& Key) const;
    // Copies the entered, suggested and default numbers unchanged, whatever
    // the quantities of the two objects.
    virtual void Assign(const TvbkValueWithUnit& AValue);

    // The effective value in the display unit; writing it converts to SI and
    // drops an entry equal to the suggestion (or default).
    double GetValue() const;
    void SetValue(double x);
    // The effective value in SI; writing stores the SI number as entered
    // unless it equals the suggestion (or default).
    double GetSIValue() const;
    void SetSIValue(double x);
    // True when nothing is entered (or the entry equalled the suggestion).
    bool IsDefault() const;
    // The suggestion, given in the display unit; the entry is kept.
    void SetSuggested(double Suggested);
    // Drops the entry, then sets the suggestion.
    void ForceSuggested(double Suggested);

    // Equal when both round to the same number of thousandths (ties to
    // even); numbers that cannot be rounded count as different.
    static bool SameValue3(double a, double b);

protected:
    // An entry (SI) that would show as the suggestion or the default: equal
    // to three decimals in SI and, where the display unit converts, in the
    // display unit too.
    bool SameEntry(double a, double b) const;
    void StoreEntry(double a);

    double FValue;
    double FSuggested;
    double FDefault;
};

#define ZAV_VALUE_WITH_UNIT_CLASS(name)             \
    class name : public TvbkValueWithUnit {         \
    public:                                         \
        using TvbkValueWithUnit::TvbkValueWithUnit; \
        double FromSI(double x) const override;     \
        double ToSI(double x) const override;       \
        std::string GetUnitStr() const override;    \
    };

ZAV_VALUE_WITH_UNIT_CLASS(TvbkTemperature)                     // K
ZAV_VALUE_WITH_UNIT_CLASS(TvbkTemperatureDiff)                 // K
ZAV_VALUE_WITH_UNIT_CLASS(TvbkPctPerTemperatureDiff)           // percent per K
ZAV_VALUE_WITH_UNIT_CLASS(TvbkPressure)                        // Pa
ZAV_VALUE_WITH_UNIT_CLASS(TvbkPressureDiff)                    // Pa
ZAV_VALUE_WITH_UNIT_CLASS(TzavPressureDiffPerTemperatureDiff)  // bar per K
ZAV_VALUE_WITH_UNIT_CLASS(TvbkPower)                           // W
ZAV_VALUE_WITH_UNIT_CLASS(TvbkCoolingCapacity)                 // W
ZAV_VALUE_WITH_UNIT_CLASS(TvbkHeatingCapacity)                 // W
ZAV_VALUE_WITH_UNIT_CLASS(TvbkHeatFlowRate)                    // W
ZAV_VALUE_WITH_UNIT_CLASS(TvbkVolume)                          // m³
ZAV_VALUE_WITH_UNIT_CLASS(TvbkVolumeFlow)                      // m³/s
ZAV_VALUE_WITH_UNIT_CLASS(TvbkArea)                            // m²
ZAV_VALUE_WITH_UNIT_CLASS(TvbkNoUnit)                          // no unit, label "-"

#undef ZAV_VALUE_WITH_UNIT_CLASS
