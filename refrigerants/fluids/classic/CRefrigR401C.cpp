#include "CRefrigR401C.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

std::string TRefrigR401C::ClassRNumber() { return CubicBlendTables::R401C.RNumber; }
std::string TRefrigR401C::ClassFormula() { return CubicBlendTables::R401C.Formula; }
std::string TRefrigR401C::ClassChemicalName() { return CubicBlendTables::R401C.RNumber; }
TCategorySet TRefrigR401C::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR401C::TRefrigR401C()
{
    using namespace CubicBlendTables;
    const TPRBlend& b = R401C;
    FInternalNumber = b.InternalNumber;
    FNumComponents = 3;
    FTMIN = 273.15 - 100.0;
    FTMax = 1273.15;
    FPMax = b.PMax;
    FRefTer = b.RefTer;
    FRefFys = b.RefFys;
    FRefGwp = PRBlendRefGwp;
    FGWP_20 = b.GWP20;
    FGWP = b.GWP;
    FChemicalType = {TRefComposition::HCFC, TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;
    const double deltas[] = {b.Delta12, b.Delta13, b.Delta23};
    StoreBlendConstants(b.X, 3, deltas, b.Component, 273.15);
    FInitDiagramVals = PRBlendDiagram(b.PInitMax);
    CalculateConsts();
}
