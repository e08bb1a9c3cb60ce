// The user's unit system: for each of 16 quantities the unit in which
// numbers are shown and typed, plus the choice between COP and EER. Inside
// the program every value is SI; these functions convert between a
// quantity's internal unit and its display unit and give the display label.
//
// The unit system is per thread: only a thread that ran InitUnitSystem has
// one. On any other thread every conversion gives UnitConvFailValue and the
// labels are empty.
//
// Changing units: SavePreviousUnits (the presets do it themselves), set the
// new current units, let every window convert its numbers with the
// ...FromPrevUnit functions and renew its labels, then SavePreviousUnits
// again.
//
// Built with ZAV_UNITS_EUROPEAN_ONLY (the database editor's reduced unit
// system) only the European preset exists and the unit system is neither
// read from nor written to the settings file.
#pragma once

#include "Zav.Units.ConvUtils.h"

#include <memory>
#include <string>

// Returned by every conversion that fails (unregistered unit, units of two
// families, a thread without unit system); labels that fail give "-".
constexpr double UnitConvFailValue = -2e307;

// The quantities in their stored order.
enum class TUnitQuantity : int {
    Temperature,
    TemperatureDiff,
    Pressure,
    PressureDiff,
    Power,
    CoolingCapacity,
    HeatingCapacity,
    HeatFlowRate,
    UA,
    ElectricEnergy,
    HeatEnergy,
    Mass,
    MassFlow,
    Volume,
    VolumeFlow,
    Area,
};
constexpr int UnitQuantityCount = 16;

// Display units of the calling thread. The unit dialog calls
// SavePreviousUnits and then sets the units the user picked.
TConvType CurrentUnit(TUnitQuantity AQuantity);
void SetCurrentUnit(TUnitQuantity AQuantity, TConvType AUnit);
TConvType PreviousUnit(TUnitQuantity AQuantity);
// True: performance ratios shown as COP; false: as EER in BTU/(W·h).
bool UseCOP();
void SetUseCOP(bool AUseCOP);
// The family whose units a quantity takes, and its key in the settings file
// ("TemperatureUnit", ...).
TConvFamily UnitQuantityFamily(TUnitQuantity AQuantity);
const char* UnitQuantityKey(TUnitQuantity AQuantity);

// Many values of one quantity from SI into its current display unit, the
// two units looked up once: Convert(x) gives what the quantity's
// ...FromSI(x) gives, bit for bit (UnitConvFailValue where that fails), at
// a fraction of its cost. Made on the thread that converts; it keeps the
// display unit of the moment it was made. For the quantities with a
// ...FromSI of their own (all but UA and HeatEnergy, which convert as
// failed).
class TvbkFromSIConverter {
public:
    explicit TvbkFromSIConverter(TUnitQuantity AQuantity);
    double Convert(double x) const;

private:
    std::shared_ptr<const TConvTypeInfo> FFrom, FTo;  // null: fails
};

double TemperatureFromPrevUnit(double x);
double TemperatureFromSI(double x);
std::string TemperatureUnitStr();
double TemperatureToSI(double x);

double TemperatureDiffFromPrevUnit(double x);
double TemperatureDiffFromSI(double x);
std::string TemperatureDiffUnitStr();
double TemperatureDiffToSI(double x);

double PressureFromPrevUnit(double x);
double PressureFromSI(double x);
std::string PressureUnitStr();
double PressureToSI(double x);

double PressureDiffFromPrevUnit(double x);
double PressureDiffFromSI(double x);
std::string PressureDiffUnitStr();
double PressureDiffToSI(double x);

double PowerFromPrevUnit(double x);
double PowerFromSI(double x);
std::string PowerUnitStr();
double PowerToSI(double x);

double CoolingCapacityFromPrevUnit(double x);
double CoolingCapacityFromSI(double x);
std::string CoolingCapacityUnitStr();
double CoolingCapacityToSI(double x);

double HeatingCapacityFromPrevUnit(double x);
double HeatingCapacityFromSI(double x);
std::string HeatingCapacityUnitStr();
double HeatingCapacityToSI(double x);

double HeatFlowRateFromSI(double x);
std::string HeatFlowRateUnitStr();
double HeatFlowRateToSI(double x);

double ElectricEnergyFromPrevUnit(double x);
double ElectricEnergyFromSI(double x);
std::string ElectricEnergyUnitStr();

double MassFromPrevUnit(double x);
double MassFromSI(double x);
std::string MassUnitStr();
double MassToSI(double x);

double MassFlowFromSI(double x);
std::string MassFlowUnitStr();

double VolumeFromPrevUnit(double x);
double VolumeFromSI(double x);
std::string VolumeUnitStr();
double VolumeToSI(double x);

double VolumeFlowFromPrevUnit(double x);
double VolumeFlowFromSI(double x);
std::string VolumeFlowUnitStr();
double VolumeFlowToSI(double x);

double AreaFromPrevUnit(double x);
double AreaFromSI(double x);
std::string AreaUnitStr();
double AreaToSI(double x);

// Percent per temperature difference (internal: percent per kelvin).
double PctPerTemperatureDiffFromPrevUnit(double x);
double PctPerTemperatureDiffFromSI(double x);
double PctPerTemperatureDiffToSI(double x);
std::string PctPerTemperatureDiffUnitStr();

// Pressure difference per temperature difference (internal: bar per kelvin).
double PressureDiffPerTemperatureDiffFromPrevUnit(double x);
double PressureDiffPerTemperatureDiffFromSI(double x);
double PressureDiffPerTemperatureDiffToSI(double x);
std::string PressureDiffPerTemperatureDiffUnitStr();
// The same label with "²", for coefficients per squared temperature difference.
std::string PressureDiffPerTemperatureDiffSqrUnitStr();

double SpecificVolumeFromSI(double x);    // from m³/kg
double DensityFromSI(double x);           // from kg/m³
double SpecificEnthalpyFromSI(double x);  // from J/kg
std::string SpecificEnthalpyUnitStr();    // "kJ/kg"
double SpecificEntropyFromSI(double x);   // from J/(kg·K), also heat capacities
std::string SpecificEntropyUnitStr();     // "kJ/kg*K"

// x unchanged as COP, else as EER in BTU/(W·h).
double COPFromSI(double x);
std::string COPUnitStr();

// Removes one leading "[" and one trailing "]" when present.
std::string StripUnitBrackets(const std::string& s);

bool UnitSystemInitialized();
// Once per thread: registers the standard units (once per process) and sets
// European units as current and previous units.
void InitUnitSystem();
void SavePreviousUnits();
void SetEuropeanUnits();
#ifndef ZAV_UNITS_EUROPEAN_ONLY
void SetSIUnits();
void SetAmericanUnits();

class TvbkCustomIniFile;

// The unit system in a section of the settings file ("UnitSystem"): the
// version 1, the current unit id of every quantity under its key, and
// "FUseCOP".
void WriteUnitSystem(TvbkCustomIniFile& Ini, const std::string& Section);
// Reads the current units back; a missing section or a version below 1
// changes nothing. An id that is no unit of the quantity's family keeps the
// current unit. The previous units are not touched: call SavePreviousUnits
// first and convert the windows afterwards.
void ReadUnitSystem(const TvbkCustomIniFile& Ini, const std::string& Section);
#endif
// Unregisters the standard units and clears the calling thread's flag; at
// program end only.
void DoneUnitSystem();
