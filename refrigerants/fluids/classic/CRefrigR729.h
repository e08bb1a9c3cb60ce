// TRefrigR729: air, a three-component mixture (nitrogen, oxygen, argon)
// computed as a pseudo-pure fluid on the P-4 family (internal number 44).
//
// Separate dew and bubble lines, the saturated liquid from the liquid root of
// the equation of state at the bubble pressure, an ideal-gas heat capacity
// mixed from those of the components, and transport correlations with range
// limits. The equation of state does not hold in the compressed liquid above
// the critical temperature (FSupportLiq false).
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR729 : public TRefrigerantClassIdentity<TRefrigR729, TReynoldsFluid<TReynoldsEquationPTV4>> {
public:
    TRefrigR729();

    static std::string ClassRNumber() { return "R729"; }
    static std::string ClassFormula() { return "N2/O2/A (76/23/1)"; }
    static std::string ClassChemicalName() { return "Air"; }
    static TCategorySet ClassCategory()
    {
        return {TCategories::Mixture, TCategories::Natural, TCategories::Zeotropic,
                TCategories::CalcAsAzeotropic};
    }

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double PBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    // Enthalpy of the saturated vapour at the dew pressure of T minus that of
    // the saturated liquid at the same pressure (at its bubble temperature).
    double RT(double T) override;
    double HBubT(double T, double VGuess) override;
    double SBubT(double T, double VGuess) override;
    // Fixed start 0.7 TCK (the guess is ignored) and at most 51 passes.
    double TBubP(double P, double TGuess) override;
    double c0Integral(double T, std::uint8_t Mode) override;
};
