// TReynoldsEquationPTV2: the P-2 equation-of-state family of pure fluids.
//
// The eleven-constant Benedict-Webb-Rubin equation in Starling's form, with
// the vapour-pressure series (Tc/T - 1) * sum F_i (T/Tp - 1)^(i-1), the
// saturated-liquid density series in (1 - T/Tc)^(1/3) and the ideal-gas heat
// capacity cv0 = G1/T + G2 + G3 T + ... + G6 T^4, whose integrals are part of
// HTV and STV. The family holds no data of any fluid: a fluid class stores
// the coefficients in its constructor and marks which groups it has stored.
// An operation whose coefficient group the fluid has not stored answers
// NotDefValue rather than a value from zero coefficients.
#pragma once

#include "CRefrigerant.h"

#include <array>
#include <cstdint>

class TReynoldsEquationPTV2 : public TRefrigerant {
public:
    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    double VBubT(double T) override;

protected:
    // Runs the base's defaults, then FSupportLiq := true.
    TReynoldsEquationPTV2();

    double RGAS = 0.0;  // specific gas constant, J/(kg K)
    double A0 = 0.0, B0 = 0.0, C0 = 0.0, D0 = 0.0, E0 = 0.0;
    double a = 0.0, b = 0.0, c = 0.0, d = 0.0, Alfa = 0.0, Gamma = 0.0;
    std::array<double, 8> FS{};  // F1 ... F8 of the vapour-pressure series
    double TP = 0.0;             // reference temperature of the series, K
    std::array<double, 6> DL{};  // D1 ... D6 of the liquid density, kg/m3
    std::array<double, 6> G{};   // G1 ... G6 of cv0, J/(kg K)

    // Coefficient groups the fluid has stored (all false until it stores them).
    bool FHasEquation = false;        // RGAS and the eleven constants: PTV, HTV, STV
    bool FHasVapourPressure = false;  // FS, TP: PDewT, DPDewDT
    bool FHasLiquidDensity = false;   // DL: VBubT
    bool FHasIdealGas = false;        // G: the ideal-gas parts of HTV and STV

private:
    // I1 (Mode 1, J/kg) and I2 (other Mode, J/(kg K)) from FTRef to T.
    double IdealGasIntegral(double T, int Mode) const;
};
