#include "CRefrigR729.h"

#include "CReynoldsFluid.h"

#include <cmath>

namespace {

namespace K = ReynoldsConstants;

// The saturated-liquid conductivity from 120 K to the critical point: k = sum e_i w^i (W/(m K)) with
// w = (1 - T/Tc)^(1/3). The reference tables hold no air; tools/classicfit/fit_liquid_transport.py
// takes the shape from nitrogen, oxygen and argon at the same reduced temperature (R728, R732 and R740
// saturation.csv, k_liq_W_mK, weighted by the mole fractions; see tests/data/fluids/PROVENANCE.md),
// fits it within 3.2 % from 120 K to 0.998 Tc and scales it by 0.647 so that it meets the correlation
// below 120 K there (that correlation lies 35 % below the components' estimate at 120 K).
constexpr double AirCondLiqHigh[4] = {7.3077413927e-02, -3.2447032172e-01, 8.6992665735e-01, -6.1998259530e-01};

// ln(P / Pc) = c1 x + c2 x^2 + c3 ln(T / Tc), x = 1/Tc - 1/T.
double AirSaturationPressure(const double* C, double T, double Tc, double Pc)
{
    const double X = Divide(1.0, Tc) - Divide(1.0, T);
    return Pc * Exp(C[0] * X + C[1] * X * X + C[2] * Ln(Divide(T, Tc)));
}

// d ln P / dT of that form.
double AirSaturationLogSlope(const double* C, double T, double Tc)
{
    const double X = Divide(1.0, Tc) - Divide(1.0, T);
    const double T2 = T * T;
    return Divide(C[0], T2) + Divide(2.0 * C[1] * X, T2) + Divide(C[2], T);
}

constexpr std::array<double, 8> ToArray(const double (&G)[8])
{
    return {G[0], G[1], G[2], G[3], G[4], G[5], G[6], G[7]};
}

constexpr std::array<double, 8> NitrogenG = ToArray(K::R728_G);
constexpr std::array<double, 8> OxygenG = ToArray(K::R732_G);

// Passes of the bubble-temperature iteration.
constexpr int AirBubblePasses = 51;

}  // namespace

TRefrigR729::TRefrigR729()
{
    StoreFluidRecords(44, K::R729_Critical, K::R729_Environment, K::R729_Diagram);

    RGas = K::R729_R;
    Gamma = K::R729_Gamma;
    for (int i = 0; i < 32; ++i)
        A[i] = K::R729_A[i];
    for (int i = 0; i < 6; ++i)
        DL[i] = K::R729_DL[i];
    // The dew and bubble lines and the ideal-gas mix are air's own forms.
    FHasEquation = FHasLiquidDensity = FHasVapourPressure = FHasIdealGas = true;
}

double TRefrigR729::c0Integral(double T, std::uint8_t Mode)
{
    const double T0 = FTRef;
    const double N = IdealGasIntegral(NitrogenG, K::R729_BetaN2, T0, T, Mode);
    const double O = IdealGasIntegral(OxygenG, K::R729_BetaO2, T0, T, Mode);
    const double Ar = Mode == 1 ? K::R729_CvAr * (T - T0) : K::R729_CvAr * Ln(Divide(T, T0));
    return K::R729_MoleFractions[0] * N + K::R729_MoleFractions[1] * O + K::R729_MoleFractions[2] * Ar;
}

double TRefrigR729::PDewT(double T)
{
    return AirSaturationPressure(K::R729_Dew, T, FTCK, FPCK);
}

double TRefrigR729::DPDewDT(double T)
{
    return PDewT(T) * AirSaturationLogSlope(K::R729_Dew, T, FTCK);
}

double TRefrigR729::PBubT(double T)
{
    return AirSaturationPressure(K::R729_Bubble, T, FTCK, FPCK);
}

double TRefrigR729::TBubP(double P, double /*TGuess*/)
{
    double T = 0.7 * FTCK;
    double F = PBubT(T) - P;
    for (int i = 0; i < AirBubblePasses; ++i) {
        const double S = (PBubT(T + 0.05) - P - F) / 0.05;
        double Step;
        if (S != 0.0) {
            const double C = i < 5 ? 0.2 : 1.0;
            T = T - C * F / S;
            Step = std::fabs(F / S);
        } else {
            T += 0.02;
            if (T > FTCK)
                T = FTCK - 0.01;
            Step = 0.02;
        }
        F = PBubT(T) - P;
        if (Step < 0.01 && std::fabs(Divide(F, P)) < 0.001)
            return T;
    }
    return NotDefValue;
}

double TRefrigR729::HBubT(double T, double VGuess)
{
    const double V = VLiqTP(T, PBubT(T), VGuess);
    if (IsNotDefValue(V))
        return NotDefValue;
    return HTV(T, V, 1);
}

double TRefrigR729::SBubT(double T, double VGuess)
{
    const double V = VLiqTP(T, PBubT(T), VGuess);
    if (IsNotDefValue(V))
        return NotDefValue;
    return STV(T, V, 1);
}

double TRefrigR729::RT(double T)
{
    const double Pd = PDewT(T);
    const double HVapour = HTP(T, Pd, 1, -1);
    const double TLiquid = TBubP(Pd, -1);
    if (IsNotDefValue(HVapour) || IsNotDefValue(TLiquid))
        return NotDefValue;
    const double HLiquid = HBubT(TLiquid, -1);
    if (IsNotDefValue(HLiquid))
        return NotDefValue;
    return HVapour - HLiquid;
}

double TRefrigR729::MuBubT(double T)
{
    if (T < 110.0 || T > FTCK)
        return NotDefValue;
    return (T * (0.0222914 - 0.000104342 * T) - 1.09577) * 0.001;
}

double TRefrigR729::MuGasTP(double T, double P)
{
    if (T < 80.0)
        return NotDefValue;
    const double Mu0 =
        Divide(Sqrt(T) * 1e-06, Divide(Divide(Divide(106417.0, T) - 2111.475, T) + 85.22974, T) + 0.671692);
    if (T >= FTCK)
        return Mu0;
    const double MuS =
        T < 105.0 ? (0.0001 * T - 0.0025) * 0.001 : ((2.19199e-05 * T - 0.00485119) * T + 0.27642) * 0.001;
    return ReynoldsFluids::SatVapourLogarithmic(Mu0, MuS, P, PDewT(T));
}

double TRefrigR729::CondBubT(double T)
{
    if (T < FTMIN || T > FTCK)
        return NotDefValue;
    if (T < 120.0)
        return T * (-0.001736 - 1.998e-06 * T) + 0.28425;
    const double W = std::cbrt(1.0 - Divide(T, FTCK));
    return AirCondLiqHigh[0] + W * (AirCondLiqHigh[1] + W * (AirCondLiqHigh[2] + W * AirCondLiqHigh[3]));
}

double TRefrigR729::CondGasTP(double T, double P)
{
    if (T < 60.0 || T > 1000.0)
        return NotDefValue;
    double K1, K2, K3, K4;
    if (T < 300.0) {
        K1 = 385.859, K2 = 91144.0, K3 = -2686670.0, K4 = 5.52604e7;
    } else if (T < 600.0) {
        K1 = 328.052, K2 = 167320.0, K3 = -3.02953e7, K4 = 3.05862e9;
    } else {
        K1 = 539.544, K2 = -332903.0, K3 = 3.59756e8, K4 = -9.67202e10;
    }
    const double Lambda0 = Divide(Sqrt(T), K1 + Divide(K2 + Divide(K3 + Divide(K4, T), T), T));
    if (T >= FTCK)
        return Lambda0;
    const double LambdaS = T < 120.0 ? ((4.80186e-08 * T - 1.0975e-05) * T + 0.000934024) * T - 0.021605
                                     : ((1.5959e-05 * T - 0.00594414) * T + 0.738191) * T - 30.54929;
    if (T < 80.0)
        return LambdaS;
    return ReynoldsFluids::SatVapourLinear(Lambda0, LambdaS, P, PDewT(T));
}
