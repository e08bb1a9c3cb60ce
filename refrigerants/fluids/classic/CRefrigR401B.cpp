/*
 * Loads the R401B table data into the Peng-Robinson blend base as an HCFC and HFC mixture; with no
 * property method overridden here, saturation and transport follow the base.
 */
#include "CRefrigR401B.h"

#include "CubicBlendTables.h"

std::string TRefrigR401B::ClassRNumber() { return CubicBlendTables::R401B.RNumber; }
std::string TRefrigR401B::ClassFormula() { return CubicBlendTables::R401B.Formula; }
std::string TRefrigR401B::ClassChemicalName() { return CubicBlendTables::R401B.RNumber; }
TCategorySet TRefrigR401B::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR401B::TRefrigR401B()
{
    StoreBlend(CubicBlendTables::R401B, {TRefComposition::HCFC, TRefComposition::HFC});
}
