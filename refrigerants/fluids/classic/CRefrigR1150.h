// TRefrigR1150: ethene, on the P-3 family (internal number 39).
//
// The constants of its equation of state, vapour pressure, liquid density and ideal gas are fitted
// to reference tables (see the .cpp). It has no transport correlations.
#pragma once

#include "CReynoldsEquationPTV3.h"

class TRefrigR1150 : public TRefrigerantClassIdentity<TRefrigR1150, TReynoldsEquationPTV3> {
public:
    TRefrigR1150();

    static std::string ClassRNumber() { return "R1150"; }
    static std::string ClassFormula() { return "CH2=CH2"; }
    static std::string ClassChemicalName() { return "Ethene (ethylene)"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
