// TRefrigR740: argon, on the P-3 family (internal number 41).
//
// A constant ideal-gas heat capacity of 312.192 J/(kg K); the constants of its equation of state,
// vapour pressure and liquid density are fitted to the argon reference tables (R740, see the .cpp).
// From the triple point (83.81 K) to 148.7 K (2 K below the tables' critical point) they meet the
// tables within 0.01 % in vapour pressure, 0.02 % in saturated-liquid density, 0.15 % in latent
// heat and saturated-vapour density and 0.1 % in vapour density; the normal boiling point is
// 87.302 K. It has no transport correlations.
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR740 : public TRefrigerantClassIdentity<TRefrigR740, TReynoldsFluid<TReynoldsEquationPTV3>> {
public:
    TRefrigR740();

    static std::string ClassRNumber() { return "R740"; }
    static std::string ClassFormula() { return "A"; }
    static std::string ClassChemicalName() { return "Argon"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    double c0Integral(double T, std::uint8_t Mode) override;
    double c0HeatCapacity(double T) override;
};
