/*
 * Turns a duty into the counterflow UA it requires, by taking its share of the maximum Cmin x DT
 * as effectiveness, holding that below 1 and inverting the NTU relation; a separate helper relates
 * a need to its nominal value.
 */
#include "Zav.HeatExchanger.Counterflow.h"

#include "Zav.Base.CheckedMath.h"
#include "Zav.Base.SameValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

double GuardedEffectiveness(double Eps)
{
    // An effectiveness of 1 becomes 0.99 and 2 becomes 0.999. The cap at 14 keeps even infinity
    // below 1 in double precision; otherwise 1 - Eps would be zero in CounterflowUA.
    if (Eps >= 1.0 - 1e-5)
        return 1.0 - 0.1 / std::pow(10.0, std::min(Eps, 14.0));
    return Eps;
}

double CounterflowUA(double Q, double Cmin, double Cr, double DT)
{
    const double divisor = Cmin * DT;
    double eps;
    if (IsZero(divisor)) {
        if (!(Q > 0.0))
            return 0.0;
        eps = std::numeric_limits<double>::infinity();
    } else {
        eps = Q / divisor;
    }
    eps = GuardedEffectiveness(eps);
    if (SameValue(Cr, 1.0))
        return CheckFinite(Cmin * eps / (1.0 - eps), "CounterflowUA");
    // ln((Eps - 1) / (Eps Cr - 1)) as log1p of its distance from 1, exact
    // also for Cr close to 1.
    const double x = Divide(eps * (1.0 - Cr), eps * Cr - 1.0);
    if (x == -1.0)
        throw EMathError(TMathErrorKind::ZeroDivide, "CounterflowUA: logarithm of 0");
    if (!(x > -1.0))
        throw EMathError(TMathErrorKind::InvalidOp, "CounterflowUA: logarithm of a negative number");
    return CheckFinite(Cmin / (Cr - 1.0) * std::log1p(x), "CounterflowUA");
}

double CapacityFraction(double Need, double Nominal)
{
    if (IsZero(Nominal))
        return Need > 0.0 ? 1.0 : 0.0;
    return Need / Nominal;
}
