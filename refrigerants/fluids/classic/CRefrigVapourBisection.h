// The vapour volume of a given entropy by bisection, for the fluids whose
// equation of state has no inverse in entropy of its own (R123, R508B).
#pragma once

#include "CRefrigerant.h"

// Volume of a vapour state of entropy S at temperature T by bisection between
// the dew-line vapour at the fluid's highest valid pressure and the vapour at
// its highest valid temperature and lowest pressure, until the entropy is
// within 1e-7 of S. NotDefValue when it takes more than Limit halvings or a
// state on the way is not defined.
double VapourVolumeOfEntropy(TRefrigerant& Fluid, double T, double S, int Limit);
