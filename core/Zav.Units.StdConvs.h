// The program's standard set of units: 25 families with 374 units, always
// registered in one fixed order, so that family ids run 1 to 25 and unit ids
// 1 to 374 (the unit system stores unit ids in the settings file). Each
// family and each unit has a variable of its own holding its id once the set
// is registered (cbTemperature, tuKelvin, puBar, ...; see
// Zav.Units.StdConvsTable.inc for the names).
#pragma once

#include "Zav.Units.ConvUtils.h"

#define ZAV_STD_FAMILY(var, desc) extern TConvFamily var;
#define ZAV_STD_UNIT(var, desc, label, factor) extern TConvType var;
#define ZAV_STD_UNIT_PROCS(var, desc, label, to, from) extern TConvType var;
#include "Zav.Units.StdConvsTable.inc"
#undef ZAV_STD_FAMILY
#undef ZAV_STD_UNIT
#undef ZAV_STD_UNIT_PROCS

constexpr int StdConvFamilyCount = 25;
constexpr int StdConvTypeCount = 374;

// Registers the set once per process (a second call does nothing). A unit
// (or family) whose translated description equals an earlier one of its
// family is registered under its English description instead, so the ids
// never shift.
void RegisterStdConversions();
// Unregisters the 25 families when the set is registered. Registering again
// afterwards gives new, higher ids (the registry never reuses ids).
void UnregisterStdConversions();
bool StdConversionsRegistered();

// The platform's date-time number (days since 30 December 1899, 0:00, the
// time of day as the fraction's absolute value) and the astronomical Julian
// date. JulianDateToDateTime raises EConversionError for a Julian date that
// gives no valid calendar date (years 1 to 9999).
double DateTimeToJulianDate(double ADateTime);
double JulianDateToDateTime(double AJulianDate);
