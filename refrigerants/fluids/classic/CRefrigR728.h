// TRefrigR728: nitrogen, on the P-4 family (internal number 42).
//
// Its ideal-gas heat capacity is stored; the constants of its equation of state, vapour pressure
// and liquid density are fitted to the nitrogen reference tables (R728, see the .cpp). From the
// triple point (63.15 K) to 124.2 K (2 K below the tables' critical point) they meet the tables
// within 0.01 % in vapour pressure and saturated-liquid density, 0.25 % in latent heat, 0.15 % in
// saturated-vapour density and 0.05 % in vapour density; the normal boiling point is 77.355 K.
// It has no transport correlations.
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR728 : public TRefrigerantClassIdentity<TRefrigR728, TReynoldsFluid<TReynoldsEquationPTV4>> {
public:
    TRefrigR728();

    static std::string ClassRNumber() { return "R728"; }
    static std::string ClassFormula() { return "N2"; }
    static std::string ClassChemicalName() { return "Nitrogen"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
