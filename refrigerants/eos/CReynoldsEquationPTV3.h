// TReynoldsEquationPTV3: the P-3 equation-of-state family of pure fluids.
//
// Nineteen temperature coefficients and one exponential constant, with the
// vapour-pressure series (Tc/T - 1) * sum F_i (T/Tp - 1)^(i-1), the
// saturated-liquid density series in (1 - T/Tc)^(1/3) and an ideal-gas
// heat capacity cv0 = sum G_i T^(i-1), integrated by the virtual c0Integral.
// The family holds no data of any fluid: a fluid class stores the
// coefficients in its constructor and marks which groups it has stored. An
// operation whose coefficient group the fluid has not stored answers
// NotDefValue rather than a value from zero coefficients.
#pragma once

#include "CRefrigerant.h"

#include <array>
#include <cstdint>

class TReynoldsEquationPTV3 : public TRefrigerant {
public:
    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double PTV(double T, double V, std::uint8_t xLiqGas) override;
    double HTV(double T, double V, std::uint8_t xLiqGas) override;
    double STV(double T, double V, std::uint8_t xLiqGas) override;
    // The derivatives in closed form, with the ideal gas's heat capacity
    // of c0HeatCapacity.
    bool StateDerivativesTV(double T, double V, bool Entropy, double& P, double& PT, double& PV, double& Y,
                            double& YT, double& YV) override;
    double VBubT(double T) override;

    // Mode 1: integral of cv0(t) dt from FTRef to T, J/kg; any other Mode:
    // integral of cv0(t)/t dt from FTRef to T, J/(kg K).
    virtual double c0Integral(double T, std::uint8_t Mode);
    // The ideal gas's heat capacity cv0 at T, whose integral c0Integral
    // (Mode 1) is; a fluid with its own c0Integral gives its own.
    virtual double c0HeatCapacity(double T);

protected:
    // Runs the base's defaults, then FSupportLiq := true.
    TReynoldsEquationPTV3();

    std::array<double, 19> A{};  // A[0] = A1 ... A[18] = A19
    double Gamma = 0.0;          // gamma of the exponential terms
    double RGas = 0.0;           // specific gas constant, J/(kg K)
    std::array<double, 8> FS{};  // F1 ... F8 of the vapour-pressure series
    double Tp = 0.0;             // reference temperature of the series, K
    std::array<double, 6> DL{};  // D1 ... D6 of the liquid density, kg/m3
    std::array<double, 8> G{};   // G1 ... G8 of cv0, J/(kg K)

    // Coefficient groups the fluid has stored (all false until it stores them).
    bool FHasEquation = false;        // A, Gamma, RGas: PTV, HTV, STV
    bool FHasVapourPressure = false;  // FS, Tp: PDewT, DPDewDT
    bool FHasLiquidDensity = false;   // DL: VBubT
    bool FHasIdealGas = false;        // G: c0Integral

private:
    // The terms of the equation that depend on the temperature alone: the
    // inverse temperature's powers and the pressure's groups,
    // p = rho R T + sum rho^n f_n(T) + E (rho^3 g3(T) + rho^5 g5(T)).
    struct TTemperatureTerms {
        double T1 = 0.0, T2 = 0.0, T3 = 0.0, T4 = 0.0;
        double f2 = 0.0, f3 = 0.0, f4 = 0.0, f5 = 0.0, g3 = 0.0, g5 = 0.0;
    };
    TTemperatureTerms TermsAt(double T) const;
    // The pressure from those terms, the density's powers and the density
    // exponential E.
    double PressureOf(const TTemperatureTerms& X, double T, double Rho, double R2, double R3, double R4, double R5,
                      double R6, double E) const;

    // The terms kept for the pressure, for the temperature they were last
    // computed at, in the fluid's state then: a volume search asks for the
    // pressure at one temperature again and again. (The enthalpy and the
    // state derivatives compute them afresh: they are mostly asked at a new
    // temperature, where the keeping costs more than it spares.) Only finite
    // terms are kept, so that a kept set stands for a computation that
    // raised no fault.
    struct TIsotherm {
        bool Kept = false;
        std::uint64_t Stamp = 0;
        double T = 0.0;
        TTemperatureTerms Terms;
    };
    TIsotherm FIsotherm;
    const TTemperatureTerms& IsothermAt(double T);
};
