#include "CRefrigR409A.h"

#include "CubicBlendTables.h"

TRefrigR409A::TRefrigR409A()
{
    StoreBlend(CubicBlendTables::R409A, {TRefComposition::HCFC});
}

double TRefrigR409A::VBubT(double T)
{
    return Guarded([&] { return SaturatedLiquidVolume(CubicBlendTables::R409A.VBub, TCK(), T); });
}
