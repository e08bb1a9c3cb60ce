// R408A: a zeotropic three-component blend on the Soave-Redlich-Kwong equation.
#pragma once

#include "CRedlichKwongSoaveFluid.h"

#include <string>

class TRefrigR408A : public TRefrigerantClassIdentity<TRefrigR408A, TRedlichKwongSoaveFluid> {
public:
    TRefrigR408A();

    static std::string ClassRNumber() { return "R408A"; }
    static std::string ClassFormula() { return "R22/143a/125 (47/46/7)"; }
    static std::string ClassChemicalName() { return "R408A"; }
    static TCategorySet ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

    double PDewT(double T) override;  // fitted
    double PBubT(double T) override;  // fitted
    double VBubT(double T) override;  // fitted saturated-liquid volume
};
