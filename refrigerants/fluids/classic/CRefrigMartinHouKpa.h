// The equation of state of the fluids with their own Martin-Hou-type
// equation in kPa and kJ (R134a, R410B):
//   P = 1000 (R T / w + sum_{i=2..5} (A_i + B_i T + C_i e) / w^i),
// w = V - b, e = exp(-k T / Tc), and the departure sums of its enthalpy and
// entropy.
#pragma once

namespace MartinHouKpa {

// w^n for integral n (w may be negative: no logarithm).
double IntPow(double w, int n);

// Sum over i = 2..5 of c_i / ((i - 1) w^(i - 1)).
double DepartureSum(const double (&c)[4], double w);

// The pressure in Pa at T (K) and V (m3/kg) from Rbk = {R, b, k} and the
// coefficients A, B, C of the terms in 1/w^2 .. 1/w^5.
double Pressure(const double (&Rbk)[3], const double (&A)[4], const double (&B)[4], const double (&C)[4],
                double Tc, double T, double V);

}  // namespace MartinHouKpa
