// TRefrigR1270: propene, on the P-3 family (internal number 38).
//
// The constants of its equation of state, vapour pressure, liquid density and ideal gas are fitted
// to reference tables (see the .cpp). It has no transport correlations.
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR1270 : public TRefrigerantClassIdentity<TRefrigR1270, TReynoldsFluid<TReynoldsEquationPTV3>> {
public:
    TRefrigR1270();

    static std::string ClassRNumber() { return "R1270"; }
    static std::string ClassFormula() { return "CH3CH=CH2"; }
    static std::string ClassChemicalName() { return "Propene (propylene)"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
