/*
 * Computes pressure, enthalpy, entropy, their derivatives and saturation properties of a pure
 * fluid from an equation of state grouped by powers of density. TermsAt evaluates the temperature
 * groups and PressureOf joins them with the density powers; PTV takes the groups through a
 * one-entry cache, while HTV and StateDerivativesTV compute them anew. ResidualEnergy and
 * ResidualEntropy are integrals of that same pressure, so a changed term has to be carried into
 * them and into the derivatives by hand. The ideal-gas part comes from the virtual c0Integral and
 * c0HeatCapacity, which a fluid should override as a pair.
 */
#include "CReynoldsEquationPTV3.h"

#include "ReynoldsEquationSupport.h"

#include <array>
#include <bit>
#include <cmath>
#include <span>

TReynoldsEquationPTV3::TReynoldsEquationPTV3()
{
    FSupportLiq = true;
}

double TReynoldsEquationPTV3::PDewT(double T)
{
    if (!FHasVapourPressure)
        return NotDefValue;
    return ReynoldsSupport::SeriesVapourPressure(T, FTCK, FPCK, Tp, FS);
}

double TReynoldsEquationPTV3::DPDewDT(double T)
{
    if (!FHasVapourPressure)
        return NotDefValue;
    // Returns zero from just under the critical temperature upward, so the series slope is not
    // evaluated there; with FTCK = 350 K the limit is 349.99965 K.
    if (Divide(T, FTCK) > 0.999999)
        return 0.0;
    return ReynoldsSupport::SeriesVapourPressureSlope(T, PDewT(T), FTCK, Tp, FS);
}

namespace {

// The residual energy and entropy from the same powers and the integrals J
// of the exponential terms, which the state derivatives share.
double ResidualEnergy(const std::array<double, 19>& A, double Rho, double R2, double R3, double R4, double R5,
                      double T1, double T2, double T3, double T4, const double* J)
{
    // A group f(T) of rho^n contributes (f - T f') * rho^(n-1) / (n-1). A term in T^-m is thus
    // multiplied by m + 1 (A[3] / T^2 gives 3 A[3] / T^2), a constant stays, and a term linear in
    // T, such as A[0] * T, vanishes. The exponential groups follow the same rule with J in place
    // of the density factor.
    return Rho * (A[1] + 2.0 * A[2] * T1 + 3.0 * A[3] * T2 + 4.0 * A[4] * T3) + R2 / 2.0 * (A[6] + 2.0 * A[7] * T1) +
           R3 / 3.0 * A[9] + R4 / 4.0 * A[11] + R5 / 5.0 * A[12] +
           J[0] * (3.0 * A[13] * T2 + 4.0 * A[14] * T3 + 5.0 * A[15] * T4) +
           J[1] * (3.0 * A[16] * T2 + 4.0 * A[17] * T3 + 5.0 * A[18] * T4);
}

// -sum rho^(n-1)/(n-1) f'(T) - sum J_k g_k'(T)
double ResidualEntropy(const std::array<double, 19>& A, double Rho, double R2, double R3, double R4, double T2,
                       double T3, double T4, double T5, const double* J)
{
    // The constants A[1], A[6], A[9], A[11] and A[12] are absent because their temperature
    // derivative is zero. Inverse powers change sign: A[13] / T^2 differentiates to -2 A[13] /
    // T^3, which the leading minus makes positive.
    return -Rho * (A[0] - A[2] * T2 - 2.0 * A[3] * T3 - 3.0 * A[4] * T4) - R2 / 2.0 * (A[5] - A[7] * T2) -
           R3 / 3.0 * A[8] - R4 / 4.0 * A[10] + J[0] * (2.0 * A[13] * T3 + 3.0 * A[14] * T4 + 4.0 * A[15] * T5) +
           J[1] * (2.0 * A[16] * T3 + 3.0 * A[17] * T4 + 4.0 * A[18] * T5);
}

}  // namespace

[[gnu::always_inline]] inline TReynoldsEquationPTV3::TTemperatureTerms TReynoldsEquationPTV3::TermsAt(double T) const
{
    TTemperatureTerms X;
    X.T1 = Divide(1.0, T);
    X.T2 = X.T1 * X.T1;
    X.T3 = X.T2 * X.T1;
    X.T4 = X.T3 * X.T1;
    X.f2 = A[0] * T + A[1] + A[2] * X.T1 + A[3] * X.T2 + A[4] * X.T3;
    X.f3 = A[5] * T + A[6] + A[7] * X.T1;
    X.f4 = A[8] * T + A[9];
    X.f5 = A[10] * T + A[11];
    X.g3 = A[13] * X.T2 + A[14] * X.T3 + A[15] * X.T4;
    X.g5 = A[16] * X.T2 + A[17] * X.T3 + A[18] * X.T4;
    return X;
}

[[gnu::always_inline]] inline double TReynoldsEquationPTV3::PressureOf(const TTemperatureTerms& X, double T,
                                                                      double Rho, double R2, double R3, double R4,
                                                                      double R5, double R6, double E) const
{
    return Rho * RGas * T + R2 * X.f2 + R3 * X.f3 + R4 * X.f4 + R5 * X.f5 + R6 * A[12] + (R3 * X.g3 + R5 * X.g5) * E;
}

const TReynoldsEquationPTV3::TTemperatureTerms& TReynoldsEquationPTV3::IsothermAt(double T)
{
    // By the bits of T (-0 and 0 are different temperatures here) and the
    // fluid's state: whatever makes the fluid forget its kept answers makes
    // it forget these too.
    if (FIsotherm.Kept && FIsotherm.Stamp == StateStamp() &&
        std::bit_cast<std::uint64_t>(FIsotherm.T) == std::bit_cast<std::uint64_t>(T))
        return FIsotherm.Terms;
    const TTemperatureTerms X = TermsAt(T);
    FIsotherm.Stamp = StateStamp();
    FIsotherm.T = T;
    FIsotherm.Terms = X;
    // T1 needs no test, as T2 is its square and is finite only if T1 is. With Kept false the terms
    // are still returned, but the next call computes them again.
    FIsotherm.Kept = std::isfinite(X.T2) && std::isfinite(X.T3) && std::isfinite(X.T4) && std::isfinite(X.f2) &&
                     std::isfinite(X.f3) && std::isfinite(X.f4) && std::isfinite(X.f5) && std::isfinite(X.g3) &&
                     std::isfinite(X.g5);
    return FIsotherm.Terms;
}

double TReynoldsEquationPTV3::PTV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho, R5 = R4 * Rho, R6 = R5 * Rho;
    // X refers to the cache entry itself, which a call at another temperature overwrites, so it
    // must not be held beyond this method.
    const TTemperatureTerms& X = IsothermAt(T);
    const double E = Exp(-Gamma * R2);
    return PressureOf(X, T, Rho, R2, R3, R4, R5, R6, E);
}

double TReynoldsEquationPTV3::HTV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    // The answer of c0Integral is tested rather than FHasIdealGas, because an override need not
    // depend on that flag.
    const double I1 = c0Integral(T, 1);
    if (IsNotDefValue(I1))
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho, R5 = R4 * Rho, R6 = R5 * Rho;
    const TTemperatureTerms X = TermsAt(T);
    const double E = Exp(-Gamma * R2);
    double J[2];
    ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 2, J);
    const double Ur = ResidualEnergy(A, Rho, R2, R3, R4, R5, X.T1, X.T2, X.T3, X.T4, J);
    const double P = PressureOf(X, T, Rho, R2, R3, R4, R5, R6, E);
    return I1 + Ur + P * V + FHRef + FH0;
}

double TReynoldsEquationPTV3::STV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    const double I2 = c0Integral(T, 2);
    if (IsNotDefValue(I2))
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1, T5 = T4 * T1;
    const double E = Exp(-Gamma * R2);
    double J[2];
    ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 2, J);
    const double Sr = ResidualEntropy(A, Rho, R2, R3, R4, T2, T3, T4, T5, J);
    return I2 - RGas * Ln(Rho) + Sr + FSRef + FS0;
}

// Returns false when a needed coefficient group is absent. P, PT and PV are written before the
// last check, so after false the caller must not use any of the outputs.
bool TReynoldsEquationPTV3::StateDerivativesTV(double T, double V, bool Entropy, double& P, double& PT, double& PV,
                                               double& Y, double& YT, double& YV)
{
    if (!FHasEquation || !FHasIdealGas)
        return false;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho, R5 = R4 * Rho, R6 = R5 * Rho;
    const TTemperatureTerms X = TermsAt(T);
    const double T1 = X.T1, T2 = X.T2, T3 = X.T3, T4 = X.T4, T5 = T4 * T1;
    const double f2 = X.f2, f3 = X.f3, f4 = X.f4, f5 = X.f5, g3 = X.g3, g5 = X.g5;
    const double E = Exp(-Gamma * R2);
    P = PressureOf(X, T, Rho, R2, R3, R4, R5, R6, E);
    const double df2 = A[0] - A[2] * T2 - 2.0 * A[3] * T3 - 3.0 * A[4] * T4;
    const double df3 = A[5] - A[7] * T2;
    const double dg3 = -2.0 * A[13] * T3 - 3.0 * A[14] * T4 - 4.0 * A[15] * T5;
    const double dg5 = -2.0 * A[16] * T3 - 3.0 * A[17] * T4 - 4.0 * A[18] * T5;
    PT = Rho * RGas + R2 * df2 + R3 * df3 + R4 * A[8] + R5 * A[10] + E * (R3 * dg3 + R5 * dg5);
    const double dPdRho = RGas * T + 2.0 * Rho * f2 + 3.0 * R2 * f3 + 4.0 * R3 * f4 + 5.0 * R4 * f5 +
                          6.0 * R5 * A[12] + E * (3.0 * R2 * g3 + 5.0 * R4 * g5 - 2.0 * Gamma * Rho * (R3 * g3 + R5 * g5));
    // With rho = 1/V, drho/dV is -rho^2.
    PV = -R2 * dPdRho;
    // the residual energy's derivative by T (its density integrals J do not
    // depend on T) and the ideal gas's heat capacity
    double J[2];
    ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 2, J);
    // The derivative of f - T f' is -T f'', so 3 A[3] / T^2 becomes -6 A[3] / T^3.
    const double dUr = Rho * (-2.0 * A[2] * T2 - 6.0 * A[3] * T3 - 12.0 * A[4] * T4) - R2 * A[7] * T2 +
                       J[0] * (-6.0 * A[13] * T3 - 12.0 * A[14] * T4 - 20.0 * A[15] * T5) +
                       J[1] * (-6.0 * A[16] * T3 - 12.0 * A[17] * T4 - 20.0 * A[18] * T5);
    const double Cv = c0HeatCapacity(T) + dUr;
    // the values as HTV and STV compute them
    const double I = c0Integral(T, Entropy ? 2 : 1);
    if (IsNotDefValue(I) || IsNotDefValue(Cv))
        return false;
    if (Entropy) {
        Y = I - RGas * Ln(Rho) + ResidualEntropy(A, Rho, R2, R3, R4, T2, T3, T4, T5, J) + FSRef + FS0;
        YT = Cv * T1;
        // Maxwell relation: ds/dv at constant T equals dP/dT at constant v.
        YV = PT;
    } else {
        Y = I + ResidualEnergy(A, Rho, R2, R3, R4, R5, T1, T2, T3, T4, J) + P * V + FHRef + FH0;
        YT = Cv + V * PT;
        // dh/dv is du/dv + P + V * PV with du/dv = T * PT - P, so the two P cancel.
        YV = T * PT + V * PV;
    }
    return true;
}

double TReynoldsEquationPTV3::VBubT(double T)
{
    if (!FHasLiquidDensity)
        return NotDefValue;
    return ReynoldsSupport::SeriesLiquidVolume(T, FTCK, DL);
}

double TReynoldsEquationPTV3::c0HeatCapacity(double T)
{
    if (!FHasIdealGas)
        return NotDefValue;
    double Result = 0.0, Tk = 1.0;  // T^(k-1)
    for (const double Gk : G) {
        Result += Gk * Tk;
        Tk *= T;
    }
    return Result;
}

double TReynoldsEquationPTV3::c0Integral(double T, std::uint8_t Mode)
{
    if (!FHasIdealGas)
        return NotDefValue;
    const double T0 = FTRef;
    const std::span<const double> C(G);
    if (Mode == 1)
        return ReynoldsSupport::PowerIntegralTerms(0.0, C, T, T0);
    // Division by T turns the constant G[0] into a logarithm and moves the other powers down by
    // one. With G[0] = 500 and G[1] = 2 alone, from 300 to 400 K, Mode 1 gives 50000 + 70000 =
    // 120000 and this branch 143.8 + 200 = 343.8.
    return ReynoldsSupport::PowerIntegralTerms(G[0] * Ln(Divide(T, T0)), C.subspan(1), T, T0);
}
