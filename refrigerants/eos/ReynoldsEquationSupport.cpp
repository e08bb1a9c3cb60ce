/*
 * Evaluates density integrals of exponential terms, Planck-Einstein functions, saturation series
 * and power integrals as free functions without stored state. To limit rounding loss, expm1 and
 * log1p replace differences from one. The saturation series switch to fixed values just below Tc.
 * SeriesVapourPressureSlope takes the pressure from its caller, which must be the series pressure
 * at the same T.
 */
#include "ReynoldsEquationSupport.h"

#include "Zav.Base.CheckedMath.h"

#include <cmath>

namespace ReynoldsSupport {

void ExpTermIntegrals(double Rho, double Gamma, double E, int K, double* J)
{
    if (K <= 0)
        return;
    const double Rho2 = Rho * Rho;
    // Zero density is settled here because the downward pass divides by Rho2.
    if (Rho2 == 0.0) {
        for (int k = 0; k < K; ++k)
            J[k] = 0.0;
        return;
    }
    const double X = Gamma * Rho2;
    if (X > 50.0) {
        // Dense enough for the upward recurrence to be exact (E is below 2e-22).
        J[0] = -std::expm1(-X) / (2.0 * Gamma);
        double Rho2k = 1.0;  // Rho^(2k-2)
        for (int k = 2; k <= K; ++k) {
            Rho2k *= Rho2;
            J[k - 1] = Divide((k - 1) * J[k - 2] - Rho2k * E / 2.0, Gamma);
        }
        return;
    }
    // J_K = Rho^(2K) E / 2 * sum over n >= 0 of X^n / (K (K + 1) ... (K + n)):
    // positive terms, no cancellation.
    double Rho2K = 1.0;
    for (int k = 0; k < K; ++k)
        Rho2K *= Rho2;
    // With K = 1, Gamma = 1 and Rho = 1 the sum is 1 + 1/2 + 1/6 + ... = e - 1, and times E / 2 it
    // gives 0.316, the closed form (1 - E) / 2.
    double Term = 1.0 / K;
    double Sum = Term;
    for (int n = 1; n < 400; ++n) {
        Term *= X / (K + n);
        Sum += Term;
        if (Term < 1e-17 * Sum)
            break;
    }
    J[K - 1] = Rho2K * E / 2.0 * Sum;
    // Downwards: J_(k-1) = (Gamma J_k + Rho^(2k-2) E / 2) / (k - 1).
    double Rho2k = Rho2K / Rho2;  // Rho^(2K-2)
    for (int k = K; k >= 2; --k) {
        J[k - 2] = (Gamma * J[k - 1] + Rho2k * E / 2.0) / (k - 1);
        Rho2k /= Rho2;
    }
}

double PlanckFraction(double U)
{
    // exp(-U) / (1 - exp(-U))
    return Divide(std::exp(-U), -std::expm1(-U));
}

double PlanckEntropy(double U)
{
    const double Em = std::exp(-U);
    return U * Divide(Em, -std::expm1(-U)) - std::log1p(-Em);
}

double PlanckHeatCapacity(double U)
{
    // U^2 e^-U / (1 - e^-U)^2
    const double D = -std::expm1(-U);
    return Divide(U * U * std::exp(-U), D * D);
}

double SeriesVapourPressure(double T, double Tc, double Pc, double Tp, const std::array<double, 8>& F)
{
    if (Divide(T, Tc) > 0.999999)
        return Pc;
    const double X = Divide(T, Tp) - 1.0;
    double S = 0.0;
    for (int i = 7; i >= 0; --i)
        S = S * X + F[i];
    return Pc * Exp((Divide(Tc, T) - 1.0) * S);
}

double SeriesVapourPressureSlope(double T, double P, double Tc, double Tp, const std::array<double, 8>& F)
{
    if (Divide(T, Tc) > 0.999999)
        return 0.0;
    const double X = Divide(T, Tp) - 1.0;
    double S = 0.0;
    for (int i = 7; i >= 0; --i)
        S = S * X + F[i];
    double S1 = 0.0;
    for (int i = 7; i >= 1; --i)
        S1 = S1 * X + i * F[i];
    // Product rule on ln(P / Pc): the first part differentiates Tc / T - 1, the second the series,
    // with dX/dT = 1 / Tp.
    return P * (-Divide(Tc, T * T) * S + Divide(Divide(Tc, T) - 1.0, Tp) * S1);
}

double SeriesLiquidVolume(double T, double Tc, const std::array<double, 6>& D)
{
    const double Tr = Divide(T, Tc);
    // Above Tc the base 1 - Tr would be negative under a fractional power; only the constant term
    // is used there.
    if (Tr > 0.999999)
        return Divide(1.0, D[0]);
    const double W = Power(1.0 - Tr, 1.0 / 3.0);
    double Rho = 0.0;
    for (int i = 5; i >= 0; --i)
        Rho = Rho * W + D[i];
    return Divide(1.0, Rho);
}

double PowerIntegralTerms(double Start, std::span<const double> C, double T, double T0)
{
    double Result = Start;
    double Tn = 1.0, T0n = 1.0;
    // For C = {a, b}, T = 3 and T0 = 1 the loop adds 2a and then 4b.
    for (std::size_t k = 1; k <= C.size(); ++k) {
        Tn *= T;
        T0n *= T0;
        Result += C[k - 1] * (Tn - T0n) / static_cast<int>(k);
    }
    return Result;
}

}  // namespace ReynoldsSupport
