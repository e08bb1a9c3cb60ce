#include "CReynoldsEquationPTV3.h"

#include "ReynoldsEquationSupport.h"

#include <array>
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
    if (Divide(T, FTCK) > 0.999999)
        return 0.0;
    return ReynoldsSupport::SeriesVapourPressureSlope(T, PDewT(T), FTCK, Tp, FS);
}

namespace {

// The pressure from the density's and the inverse temperature's powers and
// the density exponential E, which the enthalpy shares.
[[gnu::always_inline]] inline double PressureOf(const std::array<double, 19>& A, double RGas, double T, double Rho, double R2, double R3,
                  double R4, double R5, double R6, double T1, double T2, double T3, double T4, double E)
{
    return Rho * RGas * T + R2 * (A[0] * T + A[1] + A[2] * T1 + A[3] * T2 + A[4] * T3) +
           R3 * (A[5] * T + A[6] + A[7] * T1) + R4 * (A[8] * T + A[9]) + R5 * (A[10] * T + A[11]) +
           R6 * A[12] +
           (R3 * (A[13] * T2 + A[14] * T3 + A[15] * T4) + R5 * (A[16] * T2 + A[17] * T3 + A[18] * T4)) * E;
}

}  // namespace

double TReynoldsEquationPTV3::PTV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho, R5 = R4 * Rho, R6 = R5 * Rho;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1;
    const double E = Exp(-Gamma * R2);
    return PressureOf(A, RGas, T, Rho, R2, R3, R4, R5, R6, T1, T2, T3, T4, E);
}

double TReynoldsEquationPTV3::HTV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    const double I1 = c0Integral(T, 1);
    if (IsNotDefValue(I1))
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho, R5 = R4 * Rho, R6 = R5 * Rho;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1;
    const double E = Exp(-Gamma * R2);
    double J[2];
    ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 2, J);
    const double Ur = Rho * (A[1] + 2.0 * A[2] * T1 + 3.0 * A[3] * T2 + 4.0 * A[4] * T3) +
                      R2 / 2.0 * (A[6] + 2.0 * A[7] * T1) + R3 / 3.0 * A[9] + R4 / 4.0 * A[11] +
                      R5 / 5.0 * A[12] + J[0] * (3.0 * A[13] * T2 + 4.0 * A[14] * T3 + 5.0 * A[15] * T4) +
                      J[1] * (3.0 * A[16] * T2 + 4.0 * A[17] * T3 + 5.0 * A[18] * T4);
    const double P = PressureOf(A, RGas, T, Rho, R2, R3, R4, R5, R6, T1, T2, T3, T4, E);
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
    // -sum rho^(n-1)/(n-1) f'(T) - sum J_k g_k'(T)
    const double Sr = -Rho * (A[0] - A[2] * T2 - 2.0 * A[3] * T3 - 3.0 * A[4] * T4) -
                      R2 / 2.0 * (A[5] - A[7] * T2) - R3 / 3.0 * A[8] - R4 / 4.0 * A[10] +
                      J[0] * (2.0 * A[13] * T3 + 3.0 * A[14] * T4 + 4.0 * A[15] * T5) +
                      J[1] * (2.0 * A[16] * T3 + 3.0 * A[17] * T4 + 4.0 * A[18] * T5);
    return I2 - RGas * Ln(Rho) + Sr + FSRef + FS0;
}

double TReynoldsEquationPTV3::VBubT(double T)
{
    if (!FHasLiquidDensity)
        return NotDefValue;
    return ReynoldsSupport::SeriesLiquidVolume(T, FTCK, DL);
}

double TReynoldsEquationPTV3::c0Integral(double T, std::uint8_t Mode)
{
    if (!FHasIdealGas)
        return NotDefValue;
    const double T0 = FTRef;
    const std::span<const double> C(G);
    if (Mode == 1)
        return ReynoldsSupport::PowerIntegralTerms(0.0, C, T, T0);
    return ReynoldsSupport::PowerIntegralTerms(G[0] * Ln(Divide(T, T0)), C.subspan(1), T, T0);
}
