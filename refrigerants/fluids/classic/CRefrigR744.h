// TRefrigR744: carbon dioxide, the refrigerant of the transcritical packs
// and heat pumps.
//
// On the P-3 family with its own ideal-gas heat capacity (the P-2 form
// G1/T + G2 + ... + G6 T^4), its own transport correlations, a surface-tension
// correlation and the only implementation of the gas-cooler operations.
// Internal number 11.
#pragma once

#include "CReynoldsEquationPTV3.h"

class TRefrigR744 : public TRefrigerantClassIdentity<TRefrigR744, TReynoldsEquationPTV3> {
public:
    TRefrigR744();

    static std::string ClassRNumber() { return "R744"; }
    static std::string ClassFormula() { return "CO2"; }
    static std::string ClassChemicalName() { return "Carbon dioxide"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;

    // Temperature (K) above the pseudo-critical temperature at which the
    // isobar Pgc (Pa) has the slope dT/dh = DTDHSink (K per J/kg): where the
    // gas cooler's pinch lies. A fit over 74 ... 200 bar; outside its bounds
    // it extrapolates without any error.
    double GetGasCoolerPinch_DTDH_P(double DTDHSink, double Pgc) override;
    // Pseudo-critical temperature (K) at the supercritical pressure Pgc (Pa).
    double GetGasCoolerPseudoTc(double Pgc) override;
    // Pressure (Pa) whose pseudo-critical temperature is TcPseudo (K).
    double GetGasCoolerPseudoPc(double TcPseudo) override;

    double c0Integral(double T, std::uint8_t Mode) override;
    double c0HeatCapacity(double T) override;

    // Surface tension of the saturated liquid, N/m.
    double SigmaBubT(double T);
};
