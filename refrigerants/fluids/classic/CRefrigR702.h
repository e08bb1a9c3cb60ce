// TRefrigR702: hydrogen, on the P-4 family (internal number 50).
//
// Hydrogen offers the equation of state alone: saturation, liquid, ideal-gas and transport
// operations answer NotDefValue (and so do its enthalpy and entropy, which need the ideal gas).
// The coefficients of its equation of state are fitted to reference tables (see the .cpp).
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR702 : public TRefrigerantClassIdentity<TRefrigR702, TReynoldsFluid<TReynoldsEquationPTV4>> {
public:
    TRefrigR702();

    static std::string ClassRNumber() { return "R702"; }
    static std::string ClassFormula() { return "H2"; }
    static std::string ClassChemicalName() { return "Hydrogen"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    double c0Integral(double T, std::uint8_t Mode) override;
};
