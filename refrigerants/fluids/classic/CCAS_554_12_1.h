// Methyl propionate (CAS 554-12-1): methyl propionate, a pure fluid on the Soave-Redlich-Kwong equation.
// Its fitted vapour pressure, the equation's volumes and its latent heat meet the Clapeyron
// relation within 2 % from 231 K to 480 K and within 4 % from 240 K to 5 K below its critical
// temperature (measured, worst at 491 K).
#pragma once

#include "CRedlichKwongSoaveFluid.h"

#include <string>

class TCAS_554_12_1 : public TRefrigerantClassIdentity<TCAS_554_12_1, TRedlichKwongSoaveFluid> {
public:
    TCAS_554_12_1();

    static std::string ClassRNumber() { return "CAS_554_12_1"; }
    static std::string ClassFormula() { return "-"; }
    static std::string ClassChemicalName() { return "Methylester propanoic acid"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Synthetic}; }

    double PDewT(double T) override;  // fitted
};
