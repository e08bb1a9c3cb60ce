// TRefrigR732: oxygen, on the P-4 family (internal number 43).
//
// Its ideal-gas heat capacity is stored; the constants of its equation of state, vapour pressure
// and liquid density are fitted to the oxygen reference tables (R732, see the .cpp). From the
// triple point (54.36 K) to 152.6 K (2 K below its critical point) they meet the tables within
// 0.01 % in vapour pressure, 0.05 % in saturated-liquid density, 0.55 % in latent heat, 0.35 % in
// saturated-vapour density and 0.15 % in vapour density; the normal boiling point is 90.188 K.
// It has no transport correlations.
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR732 : public TRefrigerantClassIdentity<TRefrigR732, TReynoldsFluid<TReynoldsEquationPTV4>> {
public:
    TRefrigR732();

    static std::string ClassRNumber() { return "R732"; }
    static std::string ClassFormula() { return "O2"; }
    static std::string ClassChemicalName() { return "Oxygen"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
