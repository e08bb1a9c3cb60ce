// The vapour transport interpolation of the fluids on their own equations
// (R134a, R717, R718): below the critical temperature a vapour value at
// pressure P lies on the line through the dilute-gas value at 100000 Pa and
// the saturated-vapour value at the dew pressure Ps. Within 1 % of 100000 Pa
// around Ps = 100000 Pa the line has no usable slope (its denominator
// vanishes near the normal boiling point): there the saturated-vapour value
// is the answer.
#pragma once

namespace DiluteGasInterpolation {

// Pressure of the dilute-gas value, Pa.
inline constexpr double DilutePressure = 100000.0;
// Half width of the band around DilutePressure, as a fraction of it.
inline constexpr double DiluteBand = 0.01;

// True when Ps lies within the band around DilutePressure.
bool NearDilutePressure(double Ps);

// Linear in pressure: Sat + (Sat - Dilute) / (Ps - 100000) (P - Ps).
double Linear(double Sat, double Dilute, double Ps, double P);

// Linear in the logarithm of pressure: Sat + (Sat - Dilute) / ln(Ps / 100000) ln(P / Ps).
double Logarithmic(double Sat, double Dilute, double Ps, double P);

}  // namespace DiluteGasInterpolation
