// TRefrigR170: ethane, on the P-2 family (internal number 40).
//
// The constants of its equation of state, vapour pressure, liquid density and ideal gas are fitted
// to reference tables (see the .cpp: the vapour from 150 K to 303.3 K, the saturation lines to
// 301 K, the latent heat from 152 K to 277.4 K). It has no transport correlations.
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR170 : public TRefrigerantClassIdentity<TRefrigR170, TReynoldsFluid<TReynoldsEquationPTV2>> {
public:
    TRefrigR170();

    static std::string ClassRNumber() { return "R170"; }
    static std::string ClassFormula() { return "CH3CH3"; }
    static std::string ClassChemicalName() { return "Ethane"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    // The fitted vapour pressure from 150 K on, the lowest temperature of its tables; below it the
    // series runs away (1 GPa at 90 K) and the saturation lines are not given.
    double PDewT(double T) override;
    // Latent heat: the base's Clapeyron form, NotDefValue where the fitted constants do not reach
    // the accuracy of the reference tables (1 %).
    double RT(double T) override;
};
