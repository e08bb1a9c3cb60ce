/*
 * Computes pressure, enthalpy, entropy and saturation properties of a pure fluid from its stored
 * coefficients. HTV and STV hold density integrals worked out by hand from the equation in PTV, so
 * a term changed there must be changed in both. Each public method first tests the flags of the
 * coefficient groups it needs and answers NotDefValue without them; the phase argument is ignored.
 */
#include "CReynoldsEquationPTV2.h"

#include "ReynoldsEquationSupport.h"

#include <span>

TReynoldsEquationPTV2::TReynoldsEquationPTV2()
{
    FSupportLiq = true;
}

double TReynoldsEquationPTV2::PDewT(double T)
{
    if (!FHasVapourPressure)
        return NotDefValue;
    return ReynoldsSupport::SeriesVapourPressure(T, FTCK, FPCK, TP, FS);
}

double TReynoldsEquationPTV2::DPDewDT(double T)
{
    if (!FHasVapourPressure)
        return NotDefValue;
    // Near and above the critical temperature the slope is cut to zero: with FTCK = 400 K the cut
    // starts just above 399.9996 K.
    if (Divide(T, FTCK) > 0.999999)
        return 0.0;
    return ReynoldsSupport::SeriesVapourPressureSlope(T, PDewT(T), FTCK, TP, FS);
}

double TReynoldsEquationPTV2::PTV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R6 = R3 * R3;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1;
    const double E = Exp(-Gamma * R2);
    return Rho * RGAS * T + (B0 * RGAS * T - A0 - C0 * T2 + D0 * T3 - E0 * T4) * R2 +
           (b * RGAS * T - a - d * T1) * R3 + Alfa * (a + d * T1) * R6 +
           (c * R3 * T2) * (1.0 + Gamma * R2) * E;
}

double TReynoldsEquationPTV2::IdealGasIntegral(double T, int Mode) const
{
    const double T0 = FTRef;
    const std::span<const double> C(G);
    if (Mode == 1)
        return ReynoldsSupport::PowerIntegralTerms(G[0] * Ln(Divide(T, T0)), C.subspan(1), T, T0);
    // Dividing cv0 by T lowers each power by one, so G[0] now integrates to -1/T, G[1] to the
    // logarithm, and the plain powers start at G[2].
    return ReynoldsSupport::PowerIntegralTerms(
        -G[0] * (Divide(1.0, T) - Divide(1.0, T0)) + G[1] * Ln(Divide(T, T0)), C.subspan(2), T, T0);
}

double TReynoldsEquationPTV2::HTV(double T, double V, std::uint8_t)
{
    if (!FHasEquation || !FHasIdealGas)
        return NotDefValue;
    const double I1 = IdealGasIntegral(T, 1);
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R5 = R2 * R2 * Rho;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1;
    const double E = Exp(-Gamma * R2);
    double J[2];
    ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 2, J);
    // The exponential term (c rho^3 / T^2)(1 + gamma rho^2) E integrates with J1 + gamma J2.
    const double JE = J[0] + Gamma * J[1];
    // Each term is the integral of (P - T dP/dT) / rho^2 over density from 0. C0 / T^2, for
    // example, gains the factor 1 + 2 = 3, while B0 R T and b R T, linear in T, drop out.
    const double Ur = Rho * (-A0 - 3.0 * C0 * T2 + 4.0 * D0 * T3 - 5.0 * E0 * T4) +
                      R2 / 2.0 * (-a - 2.0 * d * T1) + R5 / 5.0 * Alfa * (a + 2.0 * d * T1) +
                      JE * 3.0 * c * T2;
    const double P = PTV(T, V, 1);
    return I1 + Ur + P * V + FHRef + FH0;
}

double TReynoldsEquationPTV2::STV(double T, double V, std::uint8_t)
{
    if (!FHasEquation || !FHasIdealGas)
        return NotDefValue;
    const double I2 = IdealGasIntegral(T, 2);
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R5 = R2 * R2 * Rho;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1, T5 = T4 * T1;
    const double E = Exp(-Gamma * R2);
    double J[2];
    ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 2, J);
    const double JE = J[0] + Gamma * J[1];
    const double Sr = -Rho * (B0 * RGAS + 2.0 * C0 * T3 - 3.0 * D0 * T4 + 4.0 * E0 * T5) -
                      R2 / 2.0 * (b * RGAS + d * T2) + R5 / 5.0 * Alfa * d * T2 + JE * 2.0 * c * T3;
    // -RGAS * ln(rho) is the ideal gas's volume part. Sr integrates -(dP/dT) / rho^2 for the
    // remaining terms, so those free of T, such as A0, do not appear in it.
    return I2 - RGAS * Ln(Rho) + Sr + FSRef + FS0;
}

double TReynoldsEquationPTV2::VBubT(double T)
{
    if (!FHasLiquidDensity)
        return NotDefValue;
    return ReynoldsSupport::SeriesLiquidVolume(T, FTCK, DL);
}
