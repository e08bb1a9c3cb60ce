// Correlations shared by the fluids on the UK form of the Martin-Hou
// equations (R11, R12, R13, R14, R21, R113, R114, R500, RC318): the vapour
// and liquid transport forms they have in common and the quadratic
// saturated-liquid density. Every form answers NotDefValue where one of its
// coefficients is not given.
#pragma once

#include "CRefrigerant.h"

#include <array>
#include <span>

namespace MartinHouUKTransport {

// Dilute-gas viscosity sqrt(T)/(a/T - b/T^2 + c) uPa s, in Pa s.
double DiluteGasViscosity(const std::array<double, 3>& C, double T);

// Vapour viscosity, Pa s: the dilute gas (DiluteGasViscosity of Dilute) at
// and above the fluid's TCK; below it TMartinHouUK::SaturatedVapourValue
// between the dilute gas and the saturated vapour, a cubic in T in mPa s
// (Saturated), at the fluid's dew pressure, in ln P where InLnP.
double VapourViscosity(TRefrigerant& Fluid, const std::array<double, 3>& Dilute,
                       const std::array<double, 4>& Saturated, double T, double P, bool InLnP);

// Vapour conductivity, W/(m K): the dilute gas sqrt(T'')/(a/T'' + b/T''^2 + c)
// with T'' = 1.8 T at and above the fluid's TCK; below it linear in P
// between the dilute gas and the saturated vapour, a polynomial in
// 1.8 T - 457.67 (Saturated), at the fluid's dew pressure.
double VapourConductivityRankine(TRefrigerant& Fluid, const std::array<double, 3>& Dilute,
                                 std::span<const double> Saturated, double T, double P);

// Vapour conductivity sqrt(T)/(a/T - b/T^2 + c/T^3 - d), W/(m K).
double VapourConductivityInverseCubic(const std::array<double, 4>& C, double T);

// Liquid viscosity exp(a/T + b)/1000, Pa s.
double LiquidViscosityArrhenius(const std::array<double, 2>& C, double T);
// Liquid viscosity exp(c/T - d/T^2 + e)/1000, Pa s.
double LiquidViscosityInverseQuadratic(const std::array<double, 3>& C, double T);
// Liquid viscosity exp(C[0] + C[1] T + ...)/1000, Pa s.
double LiquidViscosityExpPoly(std::span<const double> C, double T);

// Liquid conductivity a - b (T - 273.15), W/(m K).
double LiquidConductivity(const std::array<double, 2>& C, double T);

// Saturated-liquid volume 1/(rho 16.01891), m3/kg, of the density
// rho = DL[0] + DL[1] t + DL[2] t^2 in lb/ft3 at the temperature t in degR
// (TPrime of the fluid); NotDefValue while the fluid's RF is not given.
double QuadraticLiquidVolume(double RF, const std::array<double, 7>& DL, double TPrime);

}  // namespace MartinHouUKTransport
