// R409A: a zeotropic three-component blend on the Soave-Redlich-Kwong equation.
#pragma once

#include "CRedlichKwongSoaveFluid.h"

#include <string>

class TRefrigR409A : public TRefrigerantClassIdentity<TRefrigR409A, TRedlichKwongSoaveFluid> {
public:
    TRefrigR409A();

    static std::string ClassRNumber() { return "R409A"; }
    static std::string ClassFormula() { return "R22/124/142b (60/25/15)"; }
    static std::string ClassChemicalName() { return "R409A"; }
    static TCategorySet ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

    double VBubT(double T) override;  // fitted saturated-liquid volume
};
