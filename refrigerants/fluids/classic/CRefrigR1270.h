// TRefrigR1270: propene, on the P-3 family (internal number 38).
//
// The constants of its equation of state, vapour pressure, liquid density and ideal gas are fitted
// to the propene reference tables (R1270, see the .cpp). From 213.15 K to 362.2 K (2 K below the
// tables' critical point) they meet the tables within 0.03 % in vapour pressure, 0.15 % in
// saturated-liquid density, 0.8 % in saturated-vapour density and 0.6 % in vapour density; the normal
// boiling point is 225.53 K. The latent heat keeps within 1 % up to 359.8 K only (up to 1.35 % low
// from 360 K to 362.4 K), so it is not given above 359.5 K. It has no transport correlations.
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
    // Latent heat: the base's Clapeyron form, NotDefValue above 359.5 K.
    double RT(double T) override;
};
