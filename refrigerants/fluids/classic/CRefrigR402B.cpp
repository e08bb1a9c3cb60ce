#include "CRefrigR402B.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

std::string TRefrigR402B::ClassRNumber() { return CubicBlendTables::R402B.RNumber; }
std::string TRefrigR402B::ClassFormula() { return CubicBlendTables::R402B.Formula; }
std::string TRefrigR402B::ClassChemicalName() { return CubicBlendTables::R402B.RNumber; }
TCategorySet TRefrigR402B::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR402B::TRefrigR402B()
{
    using namespace CubicBlendTables;
    const TPRBlend& b = R402B;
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
    FChemicalType = {TRefComposition::HCFC, TRefComposition::HFC, TRefComposition::HC};
    FSafetyLevel = TRefSafety::A1;
    const double deltas[] = {b.Delta12, b.Delta13, b.Delta23};
    StoreBlendConstants(b.X, 3, deltas, b.Component, 273.15);
    FInitDiagramVals = PRBlendDiagram(b.PInitMax);
    CalculateConsts();
}
