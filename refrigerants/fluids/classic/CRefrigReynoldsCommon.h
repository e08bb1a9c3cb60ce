// Helpers shared by the fluid classes on the Reynolds equations of state:
// the saturated-vapour interpolation of their vapour transport correlations,
// the diagram defaults and the citations they have in common.
#pragma once

#include "CRefrigReynoldsConstants.h"
#include "CRefrigerant.h"

namespace ReynoldsFluids {

// Source of the equation forms and constants of the fluids on these families.
inline constexpr const char* EquationsCitation =
    "W. C. Reynolds: Thermodynamic Properties in SI. Department of Mechanical Engineering, Stanford "
    "University, "
    "1979.";

// Pressure of the dilute-gas value of the vapour transport correlations, Pa.
inline constexpr double DiluteGasPressure = 100000.0;

// Within this fraction of Ps around DiluteGasPressure the interpolation
// between the dilute gas and the saturated vapour is ill-conditioned (its
// denominator vanishes at Ps = 100000 Pa); there the saturated-vapour value
// is the answer.
inline constexpr double DiluteGasBand = 0.01;

// Below the critical temperature: the straight line in pressure through Y0
// at 100000 Pa and Ys at the saturation pressure Ps. NotDefValue when any
// input is not defined.
double SatVapourLinear(double Y0, double Ys, double P, double Ps);

// As SatVapourLinear, in the logarithm of the pressure:
// Ys + (Ys - Y0) ln(P / Ps) / ln(Ps / 100000).
double SatVapourLogarithmic(double Y0, double Ys, double P, double Ps);

// Copies a fluid's diagram defaults into the three records (the records not
// marked as set keep their zero values).
void ApplyDiagramDefaults(const ReynoldsConstants::TReynoldsDiagramDefaults& D, TInitDiagramVals& Ph,
                          TInitDiagramValsTs& Ts, TInitDiagramValsHs& Hs);

}  // namespace ReynoldsFluids
