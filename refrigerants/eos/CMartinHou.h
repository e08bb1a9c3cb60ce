// TMartinHou: the Martin-Hou equation of state in SI, with an ideal-gas
// isobaric heat capacity of nine terms.
//
// The family supplies the equation of state with enthalpy and entropy (PTV,
// HTV, STV); each fluid on it brings its own saturation relations (PDewT,
// DPDewDT, VBubT) and the four transport correlations. The equation itself
// (pressure and the departure integrals) is shared with the UK form
// (CMartinHouUK.h) through TMartinHouTerms below.
//
// A coefficient that is not known is NotDefValue; PTV, HTV and STV then
// answer NotDefValue instead of computing with it.
#pragma once

#include "CRefrigerant.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

// The coefficients of the Martin-Hou equation in one unit system, and the
// equation evaluated with them. Index 0 to 3 of AP, BP, CP belong to the
// terms in 1/(v - b)^2 to 1/(v - b)^5, index 4 to the exponential term.
struct TMartinHouTerms {
    const std::array<double, 5>& AP;
    const std::array<double, 5>& BP;
    const std::array<double, 5>& CP;
    double R, b, K, Alpha, CDot, Tc;

    // True when the exponential term is on at volume v: Alpha > 0 and
    // Alpha * v < 40 (v itself, not v - b).
    bool ExponentialOn(double v) const { return Alpha > 0.0 && Alpha * v < 40.0; }
    // exp(-K T / Tc)
    double E(double T) const;
    // The equation: R T/(v - b) + sum (AP + BP T + CP E)/(v - b)^i
    // + (AP5 + BP5 T + CP5 E) / (e^(Alpha v) (1 + CDot e^(Alpha v))).
    double Pressure(double T, double v) const;
    // Departure integrals sum X[i-2] / ((i - 1)(v - b)^(i-1)) for X = AP, BP,
    // CP, plus X[4] times the integral of the exponential term.
    void Integrals(double v, double& SA, double& SB, double& SC) const;
    // Integral of the exponential term, G = exp(-Alpha v):
    // G / Alpha for CDot = 0, else (G - CDot ln(1 + G / CDot)) / Alpha.
    double ExponentialIntegral(double v) const;
    // True when every coefficient the pressure needs is given (the
    // exponential coefficients only when Alpha > 0).
    bool Given() const;
};

// True when none of Values is NotDefValue.
inline bool MartinHouGiven(std::span<const double> Values)
{
    for (const double X : Values)
        if (IsNotDefValue(X))
            return false;
    return true;
}
inline bool MartinHouGiven(std::initializer_list<double> Values)
{
    return MartinHouGiven(std::span<const double>(Values.begin(), Values.size()));
}

// C[0] + C[1] x + C[2] x^2 + ..., or NotDefValue when a coefficient is not
// given.
double MartinHouPoly(std::span<const double> C, double x);

// What every fluid on a Martin-Hou form stores in its constructor besides
// its family's coefficients (TRefrigerant::StoreFluidData).
struct TMartinHouFluidData {
    const char* RNumber;
    const char* Formula;
    const char* ChemicalName;
    std::uint8_t Category;  // TCategorySet bits
    std::int32_t InternalNumber;
    double TCK, TMIN, TMax, PCK, PMax, VCK, RMOL;
    double GWP, GWP_20, AtmLifetimeYr;
    std::uint16_t ChemicalType;  // TRefCompositionSet bits
    TRefSafety SafetyLevel;
    const char* RefTer;
    const char* RefFys;
    const char* RefGwp;
    TInitDiagramVals InitDiagramVals;
    TInitDiagramValsTs InitDiagramValsTs;
    TInitDiagramValsHs InitDiagramValsHs;
};

// Coefficients of a fluid on the standard form, as its source gives them.
struct TMartinHouCoefficients {
    std::array<double, 5> AP, BP, CP;
    double R, b, K, Alpha, CDot;
    std::array<double, 9> CPg;
    double HRef, SRef;  // into FHRef (J/kg) and FSRef (J/(kg K))
};

class TMartinHou : public TRefrigerant {
public:
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;

protected:
    TMartinHou() = default;

    // Stores the coefficients (HRef, SRef into FHRef, FSRef). A fluid whose
    // source is in other units converts the fields afterwards, given values
    // only (ScaleGiven).
    void StoreCoefficients(const TMartinHouCoefficients& C);
    // X := X * Factor unless X is not given.
    static void ScaleGiven(double& X, double Factor);

    TMartinHouTerms Terms() const { return {AP, BP, CP, R, b, K, Alpha, CDot, FTCK}; }
    bool PressureGiven() const;
    bool CaloricGiven() const;

    // Pa (m3/kg)^i; the BP per K
    std::array<double, 5> AP{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 5> BP{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 5> CP{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    double R = NotDefValue;  // J/(kg K)
    double b = NotDefValue;  // m3/kg
    double K = NotDefValue;
    double Alpha = NotDefValue;  // kg/m3; 0 switches the exponential term off
    double CDot = NotDefValue;
    // cp0 = CPg[0] + CPg[1] T + CPg[2] T^2 + CPg[3] T^3 + CPg[4] T^4
    //     + CPg[5]/T + CPg[6]/T^2 + CPg[7]/T^3 + CPg[8]/T^4, J/(kg K)
    std::array<double, 9> CPg{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue,
                              NotDefValue, NotDefValue, NotDefValue, NotDefValue};
};
