// The transfer coefficient of one counterflow zone of a zone-model
// condenser, gas cooler or evaporator, and the capacity fraction of a
// transfer coefficient against its nominal value.
#pragma once

// An effectiveness at or above 1 (within 1e-5) becomes 1 - 0.1 / 10^min(Eps, 14):
// an infeasible zone needs a large but finite UA that keeps growing with Eps.
double GuardedEffectiveness(double Eps);

// The UA (W/K) of a counterflow zone that passes the heat Q (W) between a
// stream of capacity rate Cmin (W/K) and one of Cmin / Cr, with the inlet
// temperature difference DT (K; hot stream in minus cold stream in):
// effectiveness Eps = Q / (Cmin x DT) (guarded), then
// UA = Cmin / (Cr - 1) x ln((Eps - 1) / (Eps Cr - 1)), at Cr = 1 its limit
// Cmin Eps / (1 - Eps), at Cr = 0 -Cmin ln(1 - Eps). A zero Cmin x DT
// counts as an infeasible zone when Q > 0 and as a zone without duty (UA 0)
// otherwise. A logarithm of a non-positive number (an effectiveness the
// capacity rates cannot reach when Cr > 1) raises EMathError.
double CounterflowUA(double Q, double Cmin, double Cr, double DT);

// The share Need / Nominal of a nominal value; without a nominal value
// (0) 1 when something is needed and 0 otherwise, so a model that was
// never sized answers full capacity for a load it cannot carry.
double CapacityFraction(double Need, double Nominal);
