// The refrigerant states of a compressor's rating condition at one operating
// point: the suction gas at the rating suction temperature and the suction
// pressure, the liquid (or gas-cooler outlet) of the rating condition at the
// discharge pressure, and the end of an isentropic compression to the
// discharge pressure. Mass flow and the isentropic and volumetric
// efficiencies of an evaluation follow from them.
//
// A pack's compressors are evaluated one after the other at the same
// evaporating and condensing conditions, and their catalogue records mostly
// share one rating condition, so the same states are asked for again and
// again, and a year comes back to the same points hour after hour. The
// thread keeps sets of states in slots by the hash of their inputs and hands
// them out again for the same fluid and the same inputs exactly; they are the
// numbers the property calls give, so a kept set changes no result. Only a
// wrapper whose answers depend on nothing but its built-in fluid shares its
// states: SI units, not the outside library, the fluid's own reference state
// (no offsets), and its constants and iteration limits as the fluid class
// sets them, as a compressor record's own wrapper has them.
#pragma once

#include <cstdint>

class TRefrigerantWrapper;
struct TTestCondition;

struct TRatingStates {
    double v1 = 0.0;   // suction gas: volume (m3/kg), enthalpy (J/kg), entropy (J/(kg K))
    double h1 = 0.0;
    double s1 = 0.0;
    double h3 = 0.0;   // liquid or gas-cooler outlet of the rating condition (J/kg)
    double T2s = 0.0;  // isentropic end of compression: temperature (K), volume, enthalpy
    double v2s = 0.0;
    double h2s = 0.0;
};

// The dew pressure (Pa) at T (K) as the fluid gives it; kept like the
// states, as every compressor of a pack asks it at the same temperatures.
double RatingDewPressure(TRefrigerantWrapper& Refrig, double T);

// The states of a subcritical rating: suction gas at T1 (K) and Pe (Pa); the
// liquid at the bubble temperature of Pc less the rating's subcooling
// DTscRating (K); the isentropic end at Pc. False when the fluid cannot give
// one of them (the evaluation refuses the point); States is then undefined.
bool SubcriticalRatingStates(TRefrigerantWrapper& Refrig, double T1, double Pe, double Pc, double DTscRating,
                             TRatingStates& States);
// The states of a transcritical record: the outlet of the gas cooler at the
// rating condition's outlet temperature for gas-cooler pressure Pgc (Pa), the
// isentropic end at Pgc.
bool TranscriticalRatingStates(TRefrigerantWrapper& Refrig, double T1, double Pe, double Pgc,
                               const TTestCondition& Rating, TRatingStates& States);
