// TMartinHouUK: the Martin-Hou equation of state with its coefficients in
// English engineering units (degR, psia, ft3/lb, Btu/lb), converted to SI at
// the boundary of every operation.
//
// Besides the equation of state with enthalpy and entropy (PTV, HTV, STV)
// the family supplies the vapour-pressure equation and its slope (PDewT,
// DPDewDT) and the saturated-liquid density (VBubT). A fluid on it supplies
// the four transport correlations; SaturatedVapourValue is the interpolation
// between dilute gas and saturated vapour that they share.
//
// Enthalpies carry a shift of +1000000 J/kg and entropies of +1000 J/(kg K)
// on top of the reference offsets FH0 and FS0.
//
// A coefficient that is not known is NotDefValue; an operation that needs it
// answers NotDefValue.
#pragma once

#include "CMartinHou.h"
#include "CRefrigerant.h"

#include <array>
#include <cstdint>

// Coefficients of a fluid on the UK form.
struct TMartinHouUKCoefficients {
    std::array<double, 5> AP, BP, CP;  // psia (ft3/lb)^i; BP per degR
    double R, b, K, Alpha, CDot;       // psia ft3/(lb degR), ft3/lb, -, lb/ft3, -
    std::array<double, 5> CPg;         // Btu/(lb degR), cv0 = CPg0 + CPg1 T + CPg2 T^2 + CPg3 T^3 + CPg4/T^2
    double RF, TCKR;                   // degF-to-degR offset of the fluid, critical temperature in degR
    std::array<double, 7> DL;          // saturated-liquid density, lb/ft3
    std::array<double, 6> SP;          // vapour pressure A, B, C, D, E, F
    double HRef, SRef;                 // Btu/lb, Btu/(lb degR): into FHRef, FSRef
};

class TMartinHouUK : public TRefrigerant {
public:
    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    // Saturated-liquid volume. Within 1e-6 Tc below the form's critical
    // temperature the critical density DL[0] alone; above it NotDefValue.
    double VBubT(double T) override;

    // Unit factors of the form (these values).
    static constexpr double PsiaToPa = 6894.76;
    static constexpr double FtLbPerM3Kg = 0.062437961;  // v' = v / this
    static constexpr double LbFt3ToKgM3 = 16.01891;
    static constexpr double BtuLbToJKg = 2326.0;
    static constexpr double BtuLbRToJKgK = 4186.8;
    static constexpr double J = 0.185053;        // psia ft3 into Btu
    static constexpr double HShift = 1000000.0;  // J/kg
    static constexpr double SShift = 1000.0;     // J/(kg K)

    // The vapour transport scheme of the fluids on this form: below TCK the
    // value at pressure P is interpolated between the dilute-gas value Dilute
    // (at 100000 Pa) and the saturated-vapour value Saturated at the dew
    // pressure Ps, linearly in P or in ln P, and extrapolated the same way
    // outside that interval. Within 1 % of Ps around Ps = 100000 Pa, where
    // the interpolation has no width, the saturated value.
    static double SaturatedVapourValue(double Dilute, double Saturated, double P, double Ps, bool InLnP);

protected:
    TMartinHouUK() = default;

    void StoreCoefficients(const TMartinHouUKCoefficients& C);
    // Temperature in degR: (T - 273.15) 1.8 + 32 + RF.
    double TPrime(double T) const { return (T - 273.15) * 1.8 + 32.0 + RF; }
    TMartinHouTerms Terms() const { return {AP, BP, CP, R, b, K, Alpha, CDot, TCKR}; }
    bool PressureGiven() const;
    bool CaloricGiven() const;
    bool VapourPressureGiven() const;

    std::array<double, 5> AP{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 5> BP{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 5> CP{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    double R = NotDefValue;
    double b = NotDefValue;
    double K = NotDefValue;
    double Alpha = NotDefValue;
    double CDot = NotDefValue;
    std::array<double, 5> CPg{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    double RF = NotDefValue;
    double TCKR = NotDefValue;
    std::array<double, 7> DL{NotDefValue, NotDefValue, NotDefValue, NotDefValue,
                             NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 6> SP{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
};
