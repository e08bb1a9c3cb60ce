#include "CRefrigR401A.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

std::string TRefrigR401A::ClassRNumber() { return CubicBlendTables::R401A.RNumber; }
std::string TRefrigR401A::ClassFormula() { return CubicBlendTables::R401A.Formula; }
std::string TRefrigR401A::ClassChemicalName() { return CubicBlendTables::R401A.RNumber; }
TCategorySet TRefrigR401A::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR401A::TRefrigR401A()
{
    StoreBlend(CubicBlendTables::R401A,
               {TRefComposition::HCFC, TRefComposition::HFC}, CubicBlendTables::R401ACritical);
    // The liquid root of the cubic equation misses the fitted saturated liquid's volume by up to
    // 2 % at the bubble line: the liquid is not supported, callers take the bubble-line route.
    FSupportLiq = false;
}

double TRefrigR401A::PBubT(double T)
{
    return Guarded([&] { return SaturationPressure(CubicBlendTables::R401APBubT, T); });
}

double TRefrigR401A::PDewT(double T)
{
    return Guarded([&] { return SaturationPressure(CubicBlendTables::R401APDewT, T); });
}

double TRefrigR401A::VBubT(double T)
{
    return Guarded([&] { return SaturatedLiquidVolume(CubicBlendTables::R401AVBubT, T); });
}
