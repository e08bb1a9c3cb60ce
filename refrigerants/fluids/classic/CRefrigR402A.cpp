#include "CRefrigR402A.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

std::string TRefrigR402A::ClassRNumber() { return CubicBlendTables::R402A.RNumber; }
std::string TRefrigR402A::ClassFormula() { return CubicBlendTables::R402A.Formula; }
std::string TRefrigR402A::ClassChemicalName() { return CubicBlendTables::R402A.RNumber; }
TCategorySet TRefrigR402A::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR402A::TRefrigR402A()
{
    StoreBlend(CubicBlendTables::R402A,
               {TRefComposition::HCFC, TRefComposition::HFC, TRefComposition::HC}, CubicBlendTables::R402ACritical);
    // The liquid root of the cubic equation misses the fitted saturated liquid's volume by up to
    // 5 % at the bubble line: the liquid is not supported, callers take the bubble-line route.
    FSupportLiq = false;
}

double TRefrigR402A::PBubT(double T)
{
    return Guarded([&] { return SaturationPressure(CubicBlendTables::R402APBubT, T); });
}

double TRefrigR402A::PDewT(double T)
{
    return Guarded([&] { return SaturationPressure(CubicBlendTables::R402APDewT, T); });
}

double TRefrigR402A::VBubT(double T)
{
    return Guarded([&] { return SaturatedLiquidVolume(CubicBlendTables::R402AVBubT, T); });
}
