#include "CRefrigR408A.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

TRefrigR408A::TRefrigR408A()
{
    StoreBlend(CubicBlendTables::R408A, {TRefComposition::HCFC, TRefComposition::HFC});
    // The liquid root of the cubic equation misses the fitted saturated liquid's volume by up to
    // 20 % at the bubble line: the liquid is not supported, callers take the bubble-line route.
    FSupportLiq = false;
}

namespace {

// c0 * exp(c1 + c2 / T + c3 ln T + c4 T)
double SaturationCorrelation(const double (&C)[5], double T)
{
    return C[0] * Exp(C[1] + Divide(C[2], T) + C[3] * Ln(T) + C[4] * T);
}

}  // namespace

double TRefrigR408A::PDewT(double T)
{
    return Guarded([&] { return SaturationCorrelation(CubicBlendTables::R408APDewT, T); });
}

double TRefrigR408A::PBubT(double T)
{
    return Guarded([&] { return SaturationCorrelation(CubicBlendTables::R408APBubT, T); });
}

double TRefrigR408A::VBubT(double T)
{
    return Guarded([&] { return SaturatedLiquidVolume(CubicBlendTables::R408A.VBub, TCK(), T); });
}
