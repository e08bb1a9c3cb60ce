/*
 * Hands the R401C record and its HCFC and HFC groups to the Peng-Robinson blend base and replaces
 * no property method; the chemical name simply repeats the R number.
 */
#include "CRefrigR401C.h"

#include "CubicBlendTables.h"

std::string TRefrigR401C::ClassRNumber() { return CubicBlendTables::R401C.RNumber; }
std::string TRefrigR401C::ClassFormula() { return CubicBlendTables::R401C.Formula; }
std::string TRefrigR401C::ClassChemicalName() { return CubicBlendTables::R401C.RNumber; }
TCategorySet TRefrigR401C::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR401C::TRefrigR401C()
{
    StoreBlend(CubicBlendTables::R401C, {TRefComposition::HCFC, TRefComposition::HFC});
}
