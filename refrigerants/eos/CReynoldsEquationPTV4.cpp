/*
 * Computes pressure, enthalpy, entropy and saturation properties of a pure fluid from a
 * 32-coefficient equation of state with six exponential density groups. PTV holds the equation;
 * HTV and STV add its density integrals, written out term by term, to an ideal-gas part, so a term
 * changed in PTV must be followed up in both. c0Integral supplies the ideal-gas part by handing
 * the object's own coefficients to IdealGasIntegral, and a missing heat capacity group travels up
 * through it as NotDefValue.
 */
#include "CReynoldsEquationPTV4.h"

#include "ReynoldsEquationSupport.h"

TReynoldsEquationPTV4::TReynoldsEquationPTV4()
{
    FSupportLiq = true;
}

double TReynoldsEquationPTV4::PDewT(double T)
{
    if (!FHasVapourPressure)
        return NotDefValue;
    const double T1 = Divide(1.0, T);
    const double T3 = T * T * T;
    // The series gives ln P itself, so no critical pressure scales the result. For a fractional
    // Alpha the FS[3] term is real only up to T = FTCK.
    const double LnP = FS[0] * T1 + FS[1] + FS[2] * T + FS[3] * Power(FTCK - T, Alpha) + FS[4] * T3 +
                       FS[5] * T3 * T + FS[6] * T3 * T * T + FS[7] * T3 * T3 + FS[8] * Ln(T);
    return Exp(LnP);
}

double TReynoldsEquationPTV4::DPDewDT(double T)
{
    if (!FHasVapourPressure)
        return NotDefValue;
    const double T2 = T * T;
    // Derivative of ln P term by term; the FS[3] term takes a minus sign because FTCK - T falls as
    // T rises. Multiplying by P afterwards turns d(ln P)/dT into dP/dT.
    const double Slope = -Divide(FS[0], T2) + FS[2] - Alpha * FS[3] * Power(FTCK - T, Alpha - 1.0) +
                         3.0 * FS[4] * T2 + 4.0 * FS[5] * T2 * T + 5.0 * FS[6] * T2 * T2 +
                         6.0 * FS[7] * T2 * T2 * T + Divide(FS[8], T);
    return PDewT(T) * Slope;
}

double TReynoldsEquationPTV4::PTV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho, R5 = R4 * Rho, R6 = R5 * Rho, R7 = R6 * Rho,
                 R8 = R7 * Rho, R9 = R8 * Rho, R11 = R9 * R2, R13 = R11 * R2;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1;
    const double E = Exp(-Gamma * R2);
    // The exponential groups use only odd powers of density, 3 to 13. Divided by rho^2 for the
    // integrals in HTV and STV they become rho^1 to rho^11, and each of those times E has a closed
    // antiderivative. An even power would not fit the six J integrals.
    return Rho * RGas * T + R2 * (A[0] * T + A[1] * Power(T, 0.5) + A[2] + A[3] * T1 + A[4] * T2) +
           R3 * (A[5] * T + A[6] + A[7] * T1 + A[8] * T2) + R4 * (A[9] * T + A[10] + A[11] * T1) +
           R5 * A[12] + R6 * (A[13] * T1 + A[14] * T2) + R7 * A[15] * T1 + R8 * (A[16] * T1 + A[17] * T2) +
           R9 * A[18] * T2 +
           (R3 * (A[19] * T2 + A[20] * T3) + R5 * (A[21] * T2 + A[22] * T4) + R7 * (A[23] * T2 + A[24] * T3) +
            R9 * (A[25] * T2 + A[26] * T4) + R11 * (A[27] * T2 + A[28] * T3) +
            R13 * (A[29] * T2 + A[30] * T3 + A[31] * T4)) *
               E;
}

double TReynoldsEquationPTV4::HTV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    const double I1 = c0Integral(T, 1);
    if (IsNotDefValue(I1))
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho, R5 = R4 * Rho, R6 = R5 * Rho, R7 = R6 * Rho,
                 R8 = R7 * Rho;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1;
    const double E = Exp(-Gamma * R2);
    double J[6];
    // J[k] belongs to the group of rho^(2k+3) in PTV, so J[0] serves rho^3 and J[5] serves rho^13;
    // the pairing must be kept.
    ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 6, J);
    // rho^(n-1)/(n-1) (f - T f') per power of rho, J_k (g - T g') per exponential term.
    const double Ur =
        Rho * (0.5 * A[1] * Power(T, 0.5) + A[2] + 2.0 * A[3] * T1 + 3.0 * A[4] * T2) +
        R2 / 2.0 * (A[6] + 2.0 * A[7] * T1 + 3.0 * A[8] * T2) + R3 / 3.0 * (A[10] + 2.0 * A[11] * T1) +
        R4 / 4.0 * A[12] + R5 / 5.0 * (2.0 * A[13] * T1 + 3.0 * A[14] * T2) + R6 / 6.0 * 2.0 * A[15] * T1 +
        R7 / 7.0 * (2.0 * A[16] * T1 + 3.0 * A[17] * T2) + R8 / 8.0 * 3.0 * A[18] * T2 +
        J[0] * (3.0 * A[19] * T2 + 4.0 * A[20] * T3) + J[1] * (3.0 * A[21] * T2 + 5.0 * A[22] * T4) +
        J[2] * (3.0 * A[23] * T2 + 4.0 * A[24] * T3) + J[3] * (3.0 * A[25] * T2 + 5.0 * A[26] * T4) +
        J[4] * (3.0 * A[27] * T2 + 4.0 * A[28] * T3) +
        J[5] * (3.0 * A[29] * T2 + 4.0 * A[30] * T3 + 5.0 * A[31] * T4);
    const double P = PTV(T, V, 1);
    // I1 + Ur is the internal energy, and P * V makes it the enthalpy; FHRef and FH0 only shift
    // the zero point.
    return I1 + Ur + P * V + FHRef + FH0;
}

double TReynoldsEquationPTV4::STV(double T, double V, std::uint8_t)
{
    if (!FHasEquation)
        return NotDefValue;
    const double I2 = c0Integral(T, 2);
    if (IsNotDefValue(I2))
        return NotDefValue;
    const double Rho = Divide(1.0, V);
    const double R2 = Rho * Rho, R3 = R2 * Rho, R4 = R3 * Rho, R5 = R4 * Rho, R6 = R5 * Rho, R7 = R6 * Rho,
                 R8 = R7 * Rho;
    const double T1 = Divide(1.0, T), T2 = T1 * T1, T3 = T2 * T1, T4 = T3 * T1, T5 = T4 * T1;
    const double E = Exp(-Gamma * R2);
    double J[6];
    ReynoldsSupport::ExpTermIntegrals(Rho, Gamma, E, 6, J);
    // -rho^(n-1)/(n-1) f' per power of rho, -J_k g' per exponential term.
    const double Sr =
        -Rho * (A[0] + 0.5 * A[1] * Power(T, -0.5) - A[3] * T2 - 2.0 * A[4] * T3) -
        R2 / 2.0 * (A[5] - A[7] * T2 - 2.0 * A[8] * T3) - R3 / 3.0 * (A[9] - A[11] * T2) +
        R5 / 5.0 * (A[13] * T2 + 2.0 * A[14] * T3) + R6 / 6.0 * A[15] * T2 +
        R7 / 7.0 * (A[16] * T2 + 2.0 * A[17] * T3) + R8 / 8.0 * 2.0 * A[18] * T3 +
        J[0] * (2.0 * A[19] * T3 + 3.0 * A[20] * T4) + J[1] * (2.0 * A[21] * T3 + 4.0 * A[22] * T5) +
        J[2] * (2.0 * A[23] * T3 + 3.0 * A[24] * T4) + J[3] * (2.0 * A[25] * T3 + 4.0 * A[26] * T5) +
        J[4] * (2.0 * A[27] * T3 + 3.0 * A[28] * T4) +
        J[5] * (2.0 * A[29] * T3 + 3.0 * A[30] * T4 + 4.0 * A[31] * T5);
    // -RGas * ln(rho) is the ideal gas's dependence on volume, and Sr holds just the departure
    // from it. A[2], A[6], A[10] and A[12] are absent from Sr, since their terms in PTV do not
    // depend on T.
    return I2 - RGas * Ln(Rho) + Sr + FSRef + FS0;
}

double TReynoldsEquationPTV4::VBubT(double T)
{
    if (!FHasLiquidDensity)
        return NotDefValue;
    return ReynoldsSupport::SeriesLiquidVolume(T, FTCK, DL);
}

double TReynoldsEquationPTV4::IdealGasIntegral(const std::array<double, 8>& G, double Beta, double T0,
                                               double T, std::uint8_t Mode)
{
    const double Ti = Divide(1.0, T), T0i = Divide(1.0, T0);
    double Planck = 0.0;
    // A zero G[7] skips the Planck term altogether, so a fluid without it needs no Beta.
    if (G[7] != 0.0) {
        const double U = Divide(Beta, T), U0 = Divide(Beta, T0);
        Planck = Mode == 1 ? G[7] * Beta *
                                 (ReynoldsSupport::PlanckFraction(U) - ReynoldsSupport::PlanckFraction(U0))
                           : G[7] * (ReynoldsSupport::PlanckEntropy(U) - ReynoldsSupport::PlanckEntropy(U0));
    }
    // Mode 1 integrates the heat capacity, any other Mode the heat capacity over T, so the
    // logarithm belongs to G[2] here and to G[3] below. With G[3] = 700 alone, going from 300 to
    // 360 K gives 700 * 60 = 42000 here and 700 * ln 1.2 = 127.6 below.
    if (Mode == 1)
        return -(G[0] / 2.0) * (Ti * Ti - T0i * T0i) - G[1] * (Ti - T0i) + G[2] * Ln(Divide(T, T0)) +
               G[3] * (T - T0) + (G[4] / 2.0) * (T * T - T0 * T0) +
               (G[5] / 3.0) * (T * T * T - T0 * T0 * T0) +
               (G[6] / 4.0) * (T * T * T * T - T0 * T0 * T0 * T0) + Planck;
    return -(G[0] / 3.0) * (Ti * Ti * Ti - T0i * T0i * T0i) - (G[1] / 2.0) * (Ti * Ti - T0i * T0i) -
           G[2] * (Ti - T0i) + G[3] * Ln(Divide(T, T0)) + G[4] * (T - T0) + (G[5] / 2.0) * (T * T - T0 * T0) +
           (G[6] / 3.0) * (T * T * T - T0 * T0 * T0) + Planck;
}

// The integrand of IdealGasIntegral: powers T^-3 to T^3 in the order of G, then the Planck term.
// The two must change together, or heat capacity and enthalpy would disagree.
double TReynoldsEquationPTV4::IdealGasHeatCapacity(const std::array<double, 8>& G, double Beta, double T)
{
    const double Ti = Divide(1.0, T);
    double Cv =
        G[0] * Ti * Ti * Ti + G[1] * Ti * Ti + G[2] * Ti + G[3] + G[4] * T + G[5] * T * T + G[6] * T * T * T;
    if (G[7] != 0.0)
        Cv += G[7] * ReynoldsSupport::PlanckHeatCapacity(Divide(Beta, T));
    return Cv;
}

double TReynoldsEquationPTV4::c0Integral(double T, std::uint8_t Mode)
{
    if (!FHasIdealGas)
        return NotDefValue;
    // Integration starts at FTRef, so both modes give zero at T = FTRef.
    return IdealGasIntegral(G, Beta, FTRef, T, Mode);
}
