// TRefrigR600a: isobutane, on the P-2 family (internal number 9).
//
// The constants of its equation of state, vapour pressure, liquid density and ideal gas are fitted
// to reference tables (see the .cpp); its transport correlations are its own.
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR600a : public TRefrigerantClassIdentity<TRefrigR600a, TReynoldsFluid<TReynoldsEquationPTV2>> {
public:
    TRefrigR600a();

    static std::string ClassRNumber() { return "R600a"; }
    static std::string ClassFormula() { return "CH(CH3)3"; }
    static std::string ClassChemicalName() { return "2-methyl propane (isobutane)"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    // Latent heat: the base's Clapeyron form, NotDefValue where the fitted constants do not reach
    // the accuracy of the reference tables (1 %).
    double RT(double T) override;
};
