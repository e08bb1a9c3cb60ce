// Real roots of a cubic equation, for the compressibility cubic of the
// mixture model. Stateless; may run on any thread.
#pragma once

// Real roots of A*x^3 + B*x^2 + C*x + D = 0: X1 the smallest, X2 the middle,
// X3 the largest. When the cubic has one real root, all three are that root.
// Nothing is reported; the caller picks the root it wants.
void SolveCubic(double A, double B, double C, double D, double& X1, double& X2, double& X3);

// exp(Y * ln X) for X > 0.
double PowerPos(double X, double Y);
