/*
 * Keeps the display unit chosen for each quantity and converts values and labels to match. Every
 * thread has its own selection, with the one before it kept alongside, so that numbers already
 * shown can be carried over after a change of units. InitUnitSystem has to run on a thread first:
 * it registers the conversions and selects the European units. Presets, SetCurrentUnit and
 * ReadUnitSystem then change the selection, which the conversion functions look up at each call.
 * Errors do not leave these conversions or labels: they become a failure value or "-".
 */
#include "Zav.Units.BasicUnits.h"

#include "Zav.Units.StdConvs.h"

#include <cstdint>

#ifndef ZAV_UNITS_EUROPEAN_ONLY
#include "Zav.Base.PlatformIniFiles.h"
#endif

namespace {

constexpr int QuantityCount = UnitQuantityCount;

// Both arrays are indexed by TUnitQuantity. On a new thread the units are all zero and FUseCOP is
// false until InitUnitSystem or a preset fills them.
struct TUnitSystemState {
    bool FUseCOP = false;
    bool Initialized = false;
    TConvType Current[QuantityCount] = {};
    TConvType Previous[QuantityCount] = {};
};

// Being thread-local, a change of units on one thread is not seen by another, and no locking is
// needed.
thread_local TUnitSystemState GUnitSystem;

// The unit's own initialisation runs on the main thread and shows COP there.
[[maybe_unused]] const bool GUnitSystemInitCOP = (GUnitSystem.FUseCOP = true, true);

int Index(TUnitQuantity q)
{
    return static_cast<int>(q);
}

TConvType Cur(TUnitQuantity q)
{
    return GUnitSystem.Current[Index(q)];
}

TConvType Prev(TUnitQuantity q)
{
    return GUnitSystem.Previous[Index(q)];
}

// The order must follow TUnitQuantity. The texts are also the key names in the settings file, so
// renaming one makes ReadUnitSystem miss the stored unit and keep the current one.
constexpr const char* QuantityKeys[QuantityCount] = {
    "TemperatureUnit", "TemperatureDiffUnit", "PressureUnit",        "PressureDiffUnit",
    "PowerUnit",       "CoolingCapacityUnit", "HeatingCapacityUnit", "HeatFlowRateUnit",
    "UAUnit",          "ElectricEnergyUnit",  "HeatEnergyUnit",      "MassUnit",
    "MassFlowUnit",    "VolumeUnit",          "VolumeFlowUnit",      "AreaUnit",
};

// Every conversion catches any error and gives the failure value; every
// label gives "-" on any error.
template <class F>
double Guard(F f)
{
    try {
        return f();
    } catch (...) {
        return UnitConvFailValue;
    }
}

template <class F>
std::string GuardStr(F f)
{
    try {
        return f();
    } catch (...) {
        return "-";
    }
}

std::string Label(TUnitQuantity q)
{
    // Can raise for a unit without a label, so callers wrap it in GuardStr. Combined labels wrap
    // the whole expression, so one failing part gives "-" and not half a label.
    return StripUnitBrackets(ConvTypeToUnitStr(Cur(q), true));
}

double FromSI(double x, TConvType si, TUnitQuantity q)
{
    return Guard([&] { return Convert(x, si, Cur(q)); });
}

// The SI unit of each quantity's ...FromSI; false for a quantity without
// one.
bool SIUnitOf(TUnitQuantity q, TConvType& si)
{
    // These units must agree with the ones passed by the ...FromSI functions below, or
    // TvbkFromSIConverter would give other results than they do. On false, si is left as it was.
    switch (q) {
    case TUnitQuantity::Temperature: si = tuKelvin; return true;
    case TUnitQuantity::TemperatureDiff: si = tduKelvin; return true;
    case TUnitQuantity::Pressure:
    case TUnitQuantity::PressureDiff: si = puPascal; return true;
    case TUnitQuantity::Power: si = pwuWatt; return true;
    case TUnitQuantity::CoolingCapacity:
    case TUnitQuantity::HeatingCapacity:
    case TUnitQuantity::HeatFlowRate: si = hfuWatt; return true;
    case TUnitQuantity::ElectricEnergy: si = euJoule; return true;
    case TUnitQuantity::Mass: si = muKilograms; return true;
    case TUnitQuantity::MassFlow: si = mfuKilogramPerSecond; return true;
    case TUnitQuantity::Volume: si = vuCubicMeters; return true;
    case TUnitQuantity::VolumeFlow: si = vfuCubicMeterPerSecond; return true;
    case TUnitQuantity::Area: si = auSquareMeters; return true;
    case TUnitQuantity::UA:
    case TUnitQuantity::HeatEnergy: break;
    }
    return false;
}

double ToSI(double x, TConvType si, TUnitQuantity q)
{
    return Guard([&] { return Convert(x, Cur(q), si); });
}

double FromPrev(double x, TUnitQuantity q)
{
    // Meaningful after a preset or SavePreviousUnits, once the current units have changed: going
    // from European to SI units, 2.5 bar becomes 250000 Pa.
    return Guard([&] { return Convert(x, Prev(q), Cur(q)); });
}

std::string UnitStr(TUnitQuantity q)
{
    return GuardStr([&] { return Label(q); });
}

// EER in BTU per watt-hour of a COP: 3600 J / 1055.056 J.
constexpr double EERPerCOP = 3.412141285851795;

// Units is filled by position in the order of TUnitQuantity, so a new quantity needs an entry at
// the same place in every preset.
struct TPreset {
    TConvType Units[QuantityCount];
    bool UseCOP;
};

void ApplyPreset(const TPreset& p)
{
    // Must come before the loop; afterwards the old units would already be overwritten and the
    // ...FromPrevUnit functions would convert nothing.
    SavePreviousUnits();
    for (int i = 0; i < QuantityCount; ++i)
        GUnitSystem.Current[i] = p.Units[i];
    GUnitSystem.FUseCOP = p.UseCOP;
}

}  // namespace

TConvType CurrentUnit(TUnitQuantity AQuantity)
{
    return Cur(AQuantity);
}

void SetCurrentUnit(TUnitQuantity AQuantity, TConvType AUnit)
{
    // Previous is not touched here; call SavePreviousUnits first when shown values are to be
    // converted afterwards.
    GUnitSystem.Current[Index(AQuantity)] = AUnit;
}

TConvType PreviousUnit(TUnitQuantity AQuantity)
{
    return Prev(AQuantity);
}

bool UseCOP()
{
    return GUnitSystem.FUseCOP;
}

void SetUseCOP(bool AUseCOP)
{
    GUnitSystem.FUseCOP = AUseCOP;
}

TConvFamily UnitQuantityFamily(TUnitQuantity AQuantity)
{
    switch (AQuantity) {
        case TUnitQuantity::Temperature:
            return cbTemperature;
        case TUnitQuantity::TemperatureDiff:
            return cbTemperatureDifference;
        case TUnitQuantity::Pressure:
        // Pressure and pressure difference share a family but have separate selections, while
        // temperatures and temperature differences are separate families because of the scale
        // offsets.
        case TUnitQuantity::PressureDiff:
            return cbPressure;
        case TUnitQuantity::Power:
            return cbPower;
        case TUnitQuantity::CoolingCapacity:
        case TUnitQuantity::HeatingCapacity:
        case TUnitQuantity::HeatFlowRate:
            return cbHeatFlowRate;
        case TUnitQuantity::UA:
            return cbCapacityFlow;
        case TUnitQuantity::ElectricEnergy:
        case TUnitQuantity::HeatEnergy:
            return cbEnergy;
        case TUnitQuantity::Mass:
            return cbMass;
        case TUnitQuantity::MassFlow:
            return cbMassFlow;
        case TUnitQuantity::Volume:
            return cbVolume;
        case TUnitQuantity::VolumeFlow:
            return cbVolumeFlow;
        case TUnitQuantity::Area:
            return cbArea;
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

const char* UnitQuantityKey(TUnitQuantity AQuantity)
{
    int i = Index(AQuantity);
    // Unlike Cur and Prev, this checks the range and gives an empty text for a value outside it.
    return i >= 0 && i < QuantityCount ? QuantityKeys[i] : "";
}

// clang-format off
double TemperatureFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::Temperature); }
// With degrees Celsius selected, 300 K gives 26.85.
double TemperatureFromSI(double x) { return FromSI(x, tuKelvin, TUnitQuantity::Temperature); }
std::string TemperatureUnitStr() { return UnitStr(TUnitQuantity::Temperature); }
double TemperatureToSI(double x) { return ToSI(x, tuKelvin, TUnitQuantity::Temperature); }

TvbkFromSIConverter::TvbkFromSIConverter(TUnitQuantity AQuantity)
{
    // As Convert: both units registered and of one family, else every
    // value fails.
    TConvType si = 0;
    std::shared_ptr<const TConvTypeInfo> from, to;
    try {
        // The order matters: SIUnitOf sets si before it is looked up, and the families are
        // compared only once both lookups have filled their pointers.
        if (SIUnitOf(AQuantity, si) && GetConvInfo(si, from) && GetConvInfo(Cur(AQuantity), to) &&
            from->ConvFamily() == to->ConvFamily()) {
            // Both pointers are set together, so Convert needs to test only FFrom. The unit is
            // fixed from here on: a later change of units does not affect an existing converter.
            FFrom = std::move(from);
            FTo = std::move(to);
        }
    } catch (...) {
        FFrom.reset();
        FTo.reset();
    }
}

double TvbkFromSIConverter::Convert(double x) const
{
    if (!FFrom)
        return UnitConvFailValue;
    // Goes through the family's common unit with the stored unit data, so a long series of values
    // needs no lookup for each one.
    return Guard([&] { return FTo->FromCommon(FFrom->ToCommon(x)); });
}

double TemperatureDiffFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::TemperatureDiff); }
// Uses the difference family, so no offset is applied: a difference of 10 K is 18 degrees
// Fahrenheit, while a temperature of 10 K is -441.67.
double TemperatureDiffFromSI(double x) { return FromSI(x, tduKelvin, TUnitQuantity::TemperatureDiff); }
std::string TemperatureDiffUnitStr() { return UnitStr(TUnitQuantity::TemperatureDiff); }
double TemperatureDiffToSI(double x) { return ToSI(x, tduKelvin, TUnitQuantity::TemperatureDiff); }

double PressureFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::Pressure); }
double PressureFromSI(double x) { return FromSI(x, puPascal, TUnitQuantity::Pressure); }
std::string PressureUnitStr() { return UnitStr(TUnitQuantity::Pressure); }
double PressureToSI(double x) { return ToSI(x, puPascal, TUnitQuantity::Pressure); }

double PressureDiffFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::PressureDiff); }
// Follows the selection for pressure differences, which may be another unit than the one for
// pressures.
double PressureDiffFromSI(double x) { return FromSI(x, puPascal, TUnitQuantity::PressureDiff); }
std::string PressureDiffUnitStr() { return UnitStr(TUnitQuantity::PressureDiff); }
double PressureDiffToSI(double x) { return ToSI(x, puPascal, TUnitQuantity::PressureDiff); }

double PowerFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::Power); }
double PowerFromSI(double x) { return FromSI(x, pwuWatt, TUnitQuantity::Power); }
std::string PowerUnitStr() { return UnitStr(TUnitQuantity::Power); }
double PowerToSI(double x) { return ToSI(x, pwuWatt, TUnitQuantity::Power); }

double CoolingCapacityFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::CoolingCapacity); }
double CoolingCapacityFromSI(double x) { return FromSI(x, hfuWatt, TUnitQuantity::CoolingCapacity); }
std::string CoolingCapacityUnitStr() { return UnitStr(TUnitQuantity::CoolingCapacity); }
double CoolingCapacityToSI(double x) { return ToSI(x, hfuWatt, TUnitQuantity::CoolingCapacity); }

double HeatingCapacityFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::HeatingCapacity); }
double HeatingCapacityFromSI(double x) { return FromSI(x, hfuWatt, TUnitQuantity::HeatingCapacity); }
std::string HeatingCapacityUnitStr() { return UnitStr(TUnitQuantity::HeatingCapacity); }
double HeatingCapacityToSI(double x) { return ToSI(x, hfuWatt, TUnitQuantity::HeatingCapacity); }

double HeatFlowRateFromSI(double x) { return FromSI(x, hfuWatt, TUnitQuantity::HeatFlowRate); }
std::string HeatFlowRateUnitStr() { return UnitStr(TUnitQuantity::HeatFlowRate); }
double HeatFlowRateToSI(double x) { return ToSI(x, hfuWatt, TUnitQuantity::HeatFlowRate); }

double ElectricEnergyFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::ElectricEnergy); }
double ElectricEnergyFromSI(double x) { return FromSI(x, euJoule, TUnitQuantity::ElectricEnergy); }
std::string ElectricEnergyUnitStr() { return UnitStr(TUnitQuantity::ElectricEnergy); }

double MassFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::Mass); }
double MassFromSI(double x) { return FromSI(x, muKilograms, TUnitQuantity::Mass); }
std::string MassUnitStr() { return UnitStr(TUnitQuantity::Mass); }
double MassToSI(double x) { return ToSI(x, muKilograms, TUnitQuantity::Mass); }

double MassFlowFromSI(double x) { return FromSI(x, mfuKilogramPerSecond, TUnitQuantity::MassFlow); }
std::string MassFlowUnitStr() { return UnitStr(TUnitQuantity::MassFlow); }

double VolumeFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::Volume); }
double VolumeFromSI(double x) { return FromSI(x, vuCubicMeters, TUnitQuantity::Volume); }
std::string VolumeUnitStr() { return UnitStr(TUnitQuantity::Volume); }
double VolumeToSI(double x) { return ToSI(x, vuCubicMeters, TUnitQuantity::Volume); }

double VolumeFlowFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::VolumeFlow); }
double VolumeFlowFromSI(double x) { return FromSI(x, vfuCubicMeterPerSecond, TUnitQuantity::VolumeFlow); }
std::string VolumeFlowUnitStr() { return UnitStr(TUnitQuantity::VolumeFlow); }
double VolumeFlowToSI(double x) { return ToSI(x, vfuCubicMeterPerSecond, TUnitQuantity::VolumeFlow); }

double AreaFromPrevUnit(double x) { return FromPrev(x, TUnitQuantity::Area); }
double AreaFromSI(double x) { return FromSI(x, auSquareMeters, TUnitQuantity::Area); }
std::string AreaUnitStr() { return UnitStr(TUnitQuantity::Area); }
double AreaToSI(double x) { return ToSI(x, auSquareMeters, TUnitQuantity::Area); }
// clang-format on

// "kg" as both numerator units is a neutral numerator.
double PctPerTemperatureDiffFromPrevUnit(double x)
{
    return Guard([&] {
        return ConvertRatio(x, muKilograms, Prev(TUnitQuantity::TemperatureDiff), muKilograms,
                            Cur(TUnitQuantity::TemperatureDiff));
    });
}

double PctPerTemperatureDiffFromSI(double x)
{
    // The temperature difference stands in the denominator, so the number shrinks as the degree
    // gets smaller: 1.8 % per kelvin is 1 % per degree Fahrenheit.
    return Guard([&] {
        return ConvertRatio(x, muKilograms, tduKelvin, muKilograms, Cur(TUnitQuantity::TemperatureDiff));
    });
}

double PctPerTemperatureDiffToSI(double x)
{
    return Guard([&] {
        return ConvertRatio(x, muKilograms, Cur(TUnitQuantity::TemperatureDiff), muKilograms, tduKelvin);
    });
}

std::string PctPerTemperatureDiffUnitStr()
{
    return GuardStr([] { return "%/" + Label(TUnitQuantity::TemperatureDiff); });
}

double PressureDiffPerTemperatureDiffFromPrevUnit(double x)
{
    return Guard([&] {
        return ConvertRatio(x, Prev(TUnitQuantity::PressureDiff), Prev(TUnitQuantity::TemperatureDiff),
                            Cur(TUnitQuantity::PressureDiff), Cur(TUnitQuantity::TemperatureDiff));
    });
}

double PressureDiffPerTemperatureDiffFromSI(double x)
{
    return Guard([&] {
        // The fixed side is bar per kelvin, not pascal per kelvin, although PressureDiffFromSI
        // starts from pascals. 1 bar/K becomes about 8.06 psi per degree Fahrenheit.
        return ConvertRatio(x, puBar, tduKelvin, Cur(TUnitQuantity::PressureDiff),
                            Cur(TUnitQuantity::TemperatureDiff));
    });
}

double PressureDiffPerTemperatureDiffToSI(double x)
{
    return Guard([&] {
        // The exact reverse of the function above, so the result is again in bar per kelvin.
        return ConvertRatio(x, Cur(TUnitQuantity::PressureDiff), Cur(TUnitQuantity::TemperatureDiff), puBar,
                            tduKelvin);
    });
}

std::string PressureDiffPerTemperatureDiffUnitStr()
{
    return GuardStr(
        [] { return Label(TUnitQuantity::PressureDiff) + "/" + Label(TUnitQuantity::TemperatureDiff); });
}

std::string PressureDiffPerTemperatureDiffSqrUnitStr()
{
    return GuardStr([] {
        return Label(TUnitQuantity::PressureDiff) + "/" + Label(TUnitQuantity::TemperatureDiff) + "\u00B2";
    });
}

double SpecificVolumeFromSI(double x)
{
    // Built from the volume and mass selections, so changing either one changes the result;
    // DensityFromSI uses the same two the other way round.
    return Guard([&] {
        return ConvertRatio(x, vuCubicMeters, muKilograms, Cur(TUnitQuantity::Volume),
                            Cur(TUnitQuantity::Mass));
    });
}

double DensityFromSI(double x)
{
    return Guard([&] {
        return ConvertRatio(x, muKilograms, vuCubicMeters, Cur(TUnitQuantity::Mass),
                            Cur(TUnitQuantity::Volume));
    });
}

double SpecificEnthalpyFromSI(double x)
{
    return Guard([&] {
        // Takes the heat energy unit, not the electric one. The European preset has kilojoules for
        // heat and kilowatt-hours for electricity, so 250000 J/kg is shown as 250 kJ/kg.
        return ConvertRatio(x, euJoule, muKilograms, Cur(TUnitQuantity::HeatEnergy),
                            Cur(TUnitQuantity::Mass));
    });
}

std::string SpecificEnthalpyUnitStr()
{
    return GuardStr([] { return Label(TUnitQuantity::HeatEnergy) + "/" + Label(TUnitQuantity::Mass); });
}

double SpecificEntropyFromSI(double x)
{
    return Guard([&] {
        // The temperature part uses the difference unit, since entropy is counted per degree and a
        // scale offset must not enter.
        return ConvertRatio3(x, euJoule, muKilograms, tduKelvin, Cur(TUnitQuantity::HeatEnergy),
                             Cur(TUnitQuantity::Mass), Cur(TUnitQuantity::TemperatureDiff));
    });
}

std::string SpecificEntropyUnitStr()
{
    return GuardStr([] {
        return Label(TUnitQuantity::HeatEnergy) + "/" + Label(TUnitQuantity::Mass) + "*" +
               Label(TUnitQuantity::TemperatureDiff);
    });
}

double COPFromSI(double x)
{
    // A COP of 3 is shown as about 10.24 when FUseCOP is off. It is a plain factor that cannot
    // raise, so no guard is needed.
    return GUnitSystem.FUseCOP ? x : x * EERPerCOP;
}

std::string COPUnitStr()
{
    // Here "-" marks a number without a dimension, although it is the same text the other labels
    // give on an error.
    return GUnitSystem.FUseCOP ? "-" : "BTU/(W\u00B7h)";
}

std::string StripUnitBrackets(const std::string& s)
{
    std::string r = s;
    // Each side is handled on its own and loses at most one bracket: "[kg]" and "[kg" both give
    // "kg". The second test for an empty text is needed because "[" alone is empty by then.
    if (!r.empty() && r.front() == '[')
        r.erase(0, 1);
    if (!r.empty() && r.back() == ']')
        r.pop_back();
    return r;
}

bool UnitSystemInitialized()
{
    return GUnitSystem.Initialized;
}

void InitUnitSystem()
{
    // The flag belongs to the thread, so each thread goes through this once; a repeated call keeps
    // the units chosen in the meantime.
    if (GUnitSystem.Initialized)
        return;
    GUnitSystem.Initialized = true;
    RegisterStdConversions();
    // Called twice on purpose: the first call saves the empty start values as previous units, the
    // second replaces them with the European ones, so the ...FromPrevUnit functions work from the
    // start.
    SetEuropeanUnits();
    SetEuropeanUnits();
}

void SavePreviousUnits()
{
    // Only one earlier selection is kept. Two changes in a row lose the first, so shown values
    // have to be converted after each change.
    for (int i = 0; i < QuantityCount; ++i)
        GUnitSystem.Previous[i] = GUnitSystem.Current[i];
}

void SetEuropeanUnits()
{
    ApplyPreset({{tuDegreeCelsius, tduKelvin, puBar, puBar, pwuKilowatt, hfuKilowatt, hfuKilowatt,
                  hfuKilowatt, cfuKilowattPerKelvin, euKilowattHour, euKilojoule, muKilograms,
                  mfuKilogramPerHour, vuCubicMeters, vfuCubicMeterPerHour, auSquareMeters},
                 true});
}

#ifndef ZAV_UNITS_EUROPEAN_ONLY
void SetSIUnits()
{
    // With this preset the ...FromSI functions for single quantities leave values as they are,
    // since source and target unit agree.
    ApplyPreset({{tuKelvin, tduKelvin, puPascal, puPascal, pwuWatt, hfuWatt, hfuWatt, hfuWatt,
                  cfuWattPerKelvin, euJoule, euJoule, muKilograms, mfuKilogramPerSecond, vuCubicMeters,
                  vfuCubicMeterPerSecond, auSquareMeters},
                 true});
}

void SetAmericanUnits()
{
    ApplyPreset({{tuDegreeFahrenheit, tduDegreeFahrenheit, puPoundForcePerSquareInch,
                  puPoundForcePerSquareInch, pwuKilowatt, hfuKiloBritishThermalUnitPerHour,
                  hfuKiloBritishThermalUnitPerHour, hfuKiloBritishThermalUnitPerHour,
                  cfuBritishThermalUnitPerHourDegreeFahrenheit, euKilowattHour, euBritishThermalUnit,
                  muPounds, mfuPoundPerHour, vuFluidGallons, vfuGallonUSPerMinute, auSquareFeet},
                 false});
}

void WriteUnitSystem(TvbkCustomIniFile& Ini, const std::string& Section)
{
    Ini.WriteInteger(Section, "UnitSystemVersion", 1);
    // Units are stored as their numbers, so a number must stand for the same unit when the file is
    // read back. The previous units are not stored.
    for (int i = 0; i < QuantityCount; ++i)
        Ini.WriteInteger(Section, QuantityKeys[i], GUnitSystem.Current[i]);
    Ini.WriteBool(Section, "FUseCOP", GUnitSystem.FUseCOP);
}

void ReadUnitSystem(const TvbkCustomIniFile& Ini, const std::string& Section)
{
    // A section without a version reads as 0 and leaves the whole selection, including FUseCOP,
    // untouched.
    if (Ini.ReadInteger(Section, "UnitSystemVersion", 0) < 1)
        return;
    for (int i = 0; i < QuantityCount; ++i) {
        TUnitQuantity q = static_cast<TUnitQuantity>(i);
        // The current unit is the default, so a missing key changes nothing. Previous is not
        // updated by reading.
        std::int32_t stored = Ini.ReadInteger(Section, QuantityKeys[i], GUnitSystem.Current[i]);
        // Only a unit of the quantity's own family is taken over.
        std::shared_ptr<const TConvTypeInfo> info;
        // The range is checked before the cast, because a stored 65537 would otherwise wrap round
        // to 1 and select another unit. The lookup needs the conversions to be registered, so
        // InitUnitSystem has to come first.
        if (stored > 0 && stored <= UINT16_MAX && GetConvInfo(static_cast<TConvType>(stored), info) &&
            info->ConvFamily() == UnitQuantityFamily(q))
            GUnitSystem.Current[i] = static_cast<TConvType>(stored);
    }
    // A missing entry gives true here, not the current setting as with the units.
    GUnitSystem.FUseCOP = Ini.ReadBool(Section, "FUseCOP", true);
}
#endif

void DoneUnitSystem()
{
    UnregisterStdConversions();
    // Clearing the flag lets InitUnitSystem register the conversions again. The selection stays in
    // place until then and is reset to European units by that call.
    GUnitSystem.Initialized = false;
}
