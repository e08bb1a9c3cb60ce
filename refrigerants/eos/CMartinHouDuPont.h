// TMartinHouDuPont: a reduced Martin-Hou equation (four virial-like terms, no
// exponential term) in kPa and kJ, with reduced-property saturation relations
// for the dew and bubble lines, the saturated-liquid density and the
// saturated-liquid enthalpy of a near-azeotropic blend.
//
// Every operation takes and returns SI. A coefficient that is not known is
// NotDefValue; an operation that needs it answers NotDefValue.
#pragma once

#include "CMartinHou.h"
#include "CRefrigerant.h"

#include <array>
#include <cstdint>

// Coefficients of a fluid on the DuPont form. Index 0 to 3 of AP, BP, CP
// belong to the terms in 1/(v - BV)^2 to 1/(v - BV)^5.
struct TMartinHouDuPontCoefficients {
    double R, BV, K;                   // kJ/(kg K), m3/kg, -
    std::array<double, 4> AP, BP, CP;  // kPa (m3/kg)^i; BP per K
    std::array<double, 4> CPg;         // cp0 = CPg0 + CPg1 T + CPg2 T^2 + CPg3 T^3, kJ/(kg K)
    std::array<double, 5> DL;          // reduced saturated-liquid density
    std::array<double, 6> PF;          // bubble line
    double XPF;
    std::array<double, 6> PG;  // dew line
    double XPG;
    std::array<double, 6> HL;  // saturated-liquid enthalpy, kJ/kg
    double XHL;
    double HRef, SRef;  // kJ/kg, kJ/(kg K): into FHRef, FSRef
};

class TMartinHouDuPont : public TRefrigerant {
public:
    double PDewT(double T) override;
    // Not provided by this form: NotDefValue.
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double PBubT(double T) override;
    // Saturated-liquid volume. Within 1e-6 Tc below Tc the critical volume;
    // above Tc NotDefValue.
    double VBubT(double T) override;
    // Latent heat at constant pressure: the vapour at T and its dew pressure
    // less the saturated liquid at the bubble temperature of that pressure.
    double RT(double T) override;
    double HBubT(double T, double VGuess) override;
    // The base's saturation-temperature iteration on this form's PBubT.
    double TBubP(double P, double TGuess) override;

protected:
    TMartinHouDuPont() = default;

    void StoreCoefficients(const TMartinHouDuPontCoefficients& C);
    bool PressureGiven() const;
    bool CaloricGiven() const;
    // Pc exp((C0 + C1 x + ... + C5 x^5) / Tr), x = 1 - Tr - Shift.
    double ReducedSaturationPressure(double T, const std::array<double, 6>& C, double Shift) const;

    double R = NotDefValue;
    double BV = NotDefValue;
    double K = NotDefValue;
    std::array<double, 4> AP{NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 4> BP{NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 4> CP{NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 4> CPg{NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 5> DL{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    std::array<double, 6> PF{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    double XPF = NotDefValue;
    std::array<double, 6> PG{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    double XPG = NotDefValue;
    std::array<double, 6> HL{NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue, NotDefValue};
    double XHL = NotDefValue;
};
