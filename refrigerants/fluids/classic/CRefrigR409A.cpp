#include "CRefrigR409A.h"

#include "CubicBlendTables.h"

TRefrigR409A::TRefrigR409A()
{
    StoreBlend(CubicBlendTables::R409A, {TRefComposition::HCFC});
    // The liquid root of the cubic equation misses the fitted saturated liquid's volume by up to
    // 14 % at the bubble line: the liquid is not supported, callers take the bubble-line route.
    FSupportLiq = false;
}

double TRefrigR409A::VBubT(double T)
{
    return Guarded([&] { return SaturatedLiquidVolume(CubicBlendTables::R409A.VBub, TCK(), T); });
}
