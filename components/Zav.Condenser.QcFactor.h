// The capacity factor of an evaporative condenser: how much more (or less)
// heat the sprayed coil rejects at a condensing and wet-bulb temperature
// than at its nominal point. A bivariate Chebyshev rational fit of ln Tc
// and Twb, valid from about 7 to 54 degC condensing and 0 to 32 degC wet
// bulb; outside that range the inputs are held at its edges.
#pragma once

// 1 / Z of the fit at Tc, Twb (degC). 0 where the fit gives no capacity
// (Z <= 0, which it does only for Tc at or below the wet bulb, or a zero
// denominator).
double QcFactorFit(double Tc, double Twb);

// QcFactorFit(Tc, Twb) / QcFactorFit(TcNom, TwbNom); 0 when the nominal
// point has no capacity.
double QcFactor(double Tc, double Twb, double TcNom, double TwbNom);
