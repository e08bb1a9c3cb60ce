/*
 * Extends a saturated-vapour property to another pressure, along a line in P or in ln P, falling
 * back to Sat near DilutePressure.
 */
#include "CRefrigDiluteGasInterpolation.h"

#include "Zav.Base.CheckedMath.h"

#include <cmath>

namespace DiluteGasInterpolation {

bool NearDilutePressure(double Ps)
{
    return std::fabs(Ps - DilutePressure) <= DiluteBand * DilutePressure;
}

double Linear(double Sat, double Dilute, double Ps, double P)
{
    if (NearDilutePressure(Ps))
        return Sat;
    // With Ps = 200000 and P = 150000 this gives the mean of Sat and Dilute.
    return Sat + Divide(Sat - Dilute, Ps - DilutePressure) * (P - Ps);
}

double Logarithmic(double Sat, double Dilute, double Ps, double P)
{
    if (NearDilutePressure(Ps))
        return Sat;
    return Sat + Divide(Sat - Dilute, Ln(Ps / DilutePressure)) * Ln(Divide(P, Ps));
}

}  // namespace DiluteGasInterpolation
