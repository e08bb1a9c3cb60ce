// TRefrigR50: methane, on the P-4 family (internal number 45), with its own
// vapour-pressure, liquid-density and ideal-gas forms and its own transport
// correlations.
//
// The coefficients A1 ... A32 of its equation of state are fitted to the
// methane reference tables (R50, see the .cpp). Saturation pressure, liquid
// density, ideal-gas integrals and transport properties stand on their own
// constants (the liquid viscosity above 140 K is fitted to the tables too). Against the tables, from 95 K to 188.6 K (2 K below the
// critical point): vapour pressure within 0.5 % (its own form is up to
// 0.59 % high from the triple point, 90.69 K, to 95 K), saturated-liquid
// density within 0.25 %, saturated-vapour density within 0.5 % and vapour
// density within 0.1 %; the normal boiling point is 111.63 K (the tables'
// 111.67 K). The latent heat keeps within 1 % up to 187.6 K only (1.26 %
// low at 188.4 K), so it is not given above 187.0 K.
#pragma once

#include "CReynoldsFluid.h"

class TRefrigR50 : public TRefrigerantClassIdentity<TRefrigR50, TReynoldsFluid<TReynoldsEquationPTV4>> {
public:
    TRefrigR50();

    static std::string ClassRNumber() { return "R50"; }
    static std::string ClassFormula() { return "CH4"; }
    static std::string ClassChemicalName() { return "Methane"; }
    static TCategorySet ClassCategory() { return {TCategories::Pure, TCategories::Natural}; }

    // Below TCK only: at and above it the powers of (1 - d) fail.
    double PDewT(double T) override;
    double DPDewDT(double T) override;
    // Dilute gas up to 1000 K (NotDefValue above), interpolated to the
    // saturated vapour below TCK.
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    // Below TCK only.
    double VBubT(double T) override;
    // Its own correlation up to 140 K, fitted to the tables above (see the .cpp).
    double MuBubT(double T) override;
    // Up to 185 K; NotDefValue above.
    double CondBubT(double T) override;
    double c0Integral(double T, std::uint8_t Mode) override;
    // Latent heat: the base's Clapeyron form, NotDefValue above 187.0 K.
    double RT(double T) override;
};
