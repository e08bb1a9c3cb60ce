// The reference system's loads taken over by the other systems of a project
// before a calculation, so that every system serves the same duty (program
// settings "EqualCoolCap" and "EqualHeatCap", both true by default). The
// window's calculation command and the headless year run both take them
// over through these functions.
//
// Cooling: the suction sides of a system take the reference's cooling-load
// profile (its choice, dimensioning value, ambient at the dimensioning
// value, change with the ambient and ambient limit). A single-pack system
// corresponds to the low-temperature side of a two-pack system:
//
//   this system   reference     MT suction side           LT suction side
//   two-pack      two-pack      reference's MT            reference's LT
//   two-pack      single-pack   reference's MT, load 0    reference's MT
//   single-pack   two-pack      reference's LT            -
//   single-pack   single-pack   reference's MT            -
//
// Heating (systems of a heating type): the heat-pump discharge side takes
// the reference's heating-load profile and its choice of daily-mean or
// hourly ambient.
#pragma once

class TvbkPackSystem;
class TvbkPackSystemList;
class TvbkSafeIniFile;

// Where a suction side of a system takes its load from (the table above):
// the reference's MT or LT suction side, the reference's MT side without
// its load, or nowhere (the LT side of a single-pack system).
enum class TvbkReferenceLoadSource { rlsNone, rlsMT, rlsLT, rlsMTWithoutLoad };
struct TvbkReferenceLoadMap {
    TvbkReferenceLoadSource MT = TvbkReferenceLoadSource::rlsNone;
    TvbkReferenceLoadSource LT = TvbkReferenceLoadSource::rlsNone;
};
TvbkReferenceLoadMap ReferenceLoadMap(bool TwoPack, bool ReferenceTwoPack);

struct TvbkEqualLoadSettings {
    bool EqualCoolCap = true;  // "EqualCoolCap"
    bool EqualHeatCap = true;  // "EqualHeatCap"
};

// The two settings of section "General" of the program ini (true when
// missing).
TvbkEqualLoadSettings ReadEqualLoadSettings(const TvbkSafeIniFile& Ini);
void WriteEqualLoadSettings(TvbkSafeIniFile& Ini, const TvbkEqualLoadSettings& Settings);

void AssignReferenceCoolingCap(TvbkPackSystem& System, const TvbkPackSystem& Reference);
void AssignReferenceHeatingCap(TvbkPackSystem& System, const TvbkPackSystem& Reference);

// The first system of the list flagged as reference; nullptr when none is.
TvbkPackSystem* FindReferenceSystem(const TvbkPackSystemList& Systems);

// Every system other than the reference takes over its loads: systems of a
// heating type its heating load when Settings.EqualHeatCap, all others its
// cooling load when Settings.EqualCoolCap. Nothing without a reference.
void AssignReferenceCapacities(TvbkPackSystemList& Systems, const TvbkEqualLoadSettings& Settings);
