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
    // The inverse of the fitted vapour pressure (the equation's phase
    // equilibrium missed it by up to 1.7 K and found none below 250 K). The
    // bubble line stays the equation's equilibrium: from 240 K to 330 K it
    // lies 31 % to 2 % above the fitted pressure.
    double TDewP(double P, double TGuess) override;
};
