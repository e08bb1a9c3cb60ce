/*
 * Sets up the Peng-Robinson blend base with the R402B record, adding HC to the HCFC and HFC
 * groups; no fitted saturation curve replaces the base's own results.
 */
#include "CRefrigR402B.h"

#include "CubicBlendTables.h"

std::string TRefrigR402B::ClassRNumber() { return CubicBlendTables::R402B.RNumber; }
std::string TRefrigR402B::ClassFormula() { return CubicBlendTables::R402B.Formula; }
std::string TRefrigR402B::ClassChemicalName() { return CubicBlendTables::R402B.RNumber; }
TCategorySet TRefrigR402B::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR402B::TRefrigR402B()
{
    StoreBlend(CubicBlendTables::R402B, {TRefComposition::HCFC, TRefComposition::HFC, TRefComposition::HC});
}
