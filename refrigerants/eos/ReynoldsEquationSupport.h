// Pieces shared by the three Reynolds equation-of-state families: the
// integrals of the exponential terms and the ideal-gas helper functions.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace ReynoldsSupport {

// J_1 .. J_K (into J[0] .. J[K-1]) with
//     J_k = integral from 0 to Rho of r^(2k-1) * exp(-Gamma r^2) dr,
// the density integrals of the terms Rho^(2k+1) g(T) exp(-Gamma Rho^2).
// E is exp(-Gamma Rho^2). They equal the closed forms
//     J_1 = (1 - E) / (2 Gamma),  J_k = ((k - 1) / Gamma) J_(k-1) - Rho^(2k-2) E / (2 Gamma),
// but are evaluated without the cancellation of that recurrence at low
// density (a series for J_K and the recurrence run downwards); Gamma = 0
// gives the limit Rho^(2k) / (2k).
void ExpTermIntegrals(double Rho, double Gamma, double E, int K, double* J);

// 1 / (exp(U) - 1) for U > 0, without overflow for large U.
double PlanckFraction(double U);

// U / (exp(U) - 1) - ln(1 - exp(-U)), the entropy function of a Planck-Einstein
// term, for U > 0.
double PlanckEntropy(double U);

// U^2 exp(U) / (exp(U) - 1)^2, the heat capacity of a Planck-Einstein term.
double PlanckHeatCapacity(double U);

// The vapour-pressure series of forms P-2 and P-3:
//     P = Pc exp((Tc / T - 1) sum_i F[i] (T / Tp - 1)^i), i = 0 .. 7,
// and Pc at and above 0.999999 Tc.
double SeriesVapourPressure(double T, double Tc, double Pc, double Tp, const std::array<double, 8>& F);

// dP/dT of that series, given the pressure P at T; 0 at and above 0.999999 Tc.
double SeriesVapourPressureSlope(double T, double P, double Tc, double Tp, const std::array<double, 8>& F);

// The saturated-liquid volume of the density series of all three forms:
//     rho = sum_i D[i] (1 - T / Tc)^(i/3), i = 0 .. 5, v = 1 / rho,
// and 1 / D[0] above 0.999999 Tc.
double SeriesLiquidVolume(double T, double Tc, const std::array<double, 6>& D);

// Start + sum_k C[k-1] (T^k - T0^k) / k, k = 1 .. C.size(), added in that
// order: the power terms of the ideal-gas integrals.
double PowerIntegralTerms(double Start, std::span<const double> C, double T, double T0);

}  // namespace ReynoldsSupport
