// TReynoldsEquationPTV4: the P-4 equation-of-state family of pure fluids.
//
// The thirty-two-constant modified Benedict-Webb-Rubin equation, with the
// nine-term vapour-pressure equation
//     ln P = F1/T + F2 + F3 T + F4 (Tc - T)^Alpha + F5 T^3 + ... + F8 T^6 + F9 ln T,
// the saturated-liquid density series in (1 - T/Tc)^(1/3) and an ideal-gas
// heat capacity of powers T^-3 ... T^3 plus a Planck-Einstein term,
// integrated by the virtual c0Integral. The family holds no data of any
// fluid: a fluid class stores the coefficients in its constructor and marks
// which groups it has stored. An operation whose coefficient group the fluid
// has not stored answers NotDefValue rather than a value from zero
// coefficients.
#pragma once

#include "CRefrigerant.h"

#include <array>
#include <cstdint>

class TReynoldsEquationPTV4 : public TRefrigerant {
public:
    // No guard at the critical point: T >= TCK raises a floating-point error.
    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double VBubT(double T) override;

    // Mode 1: integral of cv0(t) dt from FTRef to T, J/kg; any other Mode:
    // integral of cv0(t)/t dt from FTRef to T, J/(kg K).
    virtual double c0Integral(double T, std::uint8_t Mode);

protected:
    // Runs the base's defaults, then FSupportLiq := true.
    TReynoldsEquationPTV4();

    std::array<double, 32> A{};  // A[0] = A1 ... A[31] = A32
    double Gamma = 0.0;          // gamma of the exponential terms
    double RGas = 0.0;           // specific gas constant, J/(kg K)
    std::array<double, 9> FS{};  // F1 ... F9 of the vapour-pressure equation
    double Alpha = 0.0;          // exponent of the (Tc - T) term
    std::array<double, 6> DL{};  // D1 ... D6 of the liquid density, kg/m3
    std::array<double, 8> G{};   // G1 ... G8 of cv0, J/(kg K)
    double Beta = 0.0;           // temperature of the Planck-Einstein term, K

    // Coefficient groups the fluid has stored (all false until it stores them).
    bool FHasEquation = false;        // A, Gamma, RGas: PTV, HTV, STV
    bool FHasVapourPressure = false;  // FS, Alpha: PDewT, DPDewDT
    bool FHasLiquidDensity = false;   // DL: VBubT
    bool FHasIdealGas = false;        // G, Beta: c0Integral

public:
    // The P-4 ideal-gas integral of the coefficients G1 ... G8 and Beta from
    // T0 to T (Mode 1: J/kg, other Mode: J/(kg K)). Also used by fluids that
    // mix the ideal gases of several components.
    static double IdealGasIntegral(const std::array<double, 8>& G, double Beta, double T0, double T,
                                   std::uint8_t Mode);
    // cv0(T) of the P-4 form.
    static double IdealGasHeatCapacity(const std::array<double, 8>& G, double Beta, double T);
};
