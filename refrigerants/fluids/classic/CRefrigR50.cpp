#include "CRefrigR50.h"

#include "CReynoldsFluid.h"
#include "ReynoldsEquationSupport.h"

#include <cmath>

namespace {

namespace K = ReynoldsConstants;

// A1 ... A32, fitted by tools/classicfit/fit_reynolds.py to the methane reference tables
// (R50/saturation.csv and single_phase.csv; see tests/data/fluids/PROVENANCE.md), with the fluid's own
// critical point, gas constant and gamma held fixed (the printed FS and DL are not used: methane
// keeps its own saturation forms):
//   fit_reynolds.py p4 TABLES/R50 190.555 4598800 0.006233248 518.253475866 1.5 3.72992471469e-05
//       energy tcut=ref dewweight=10
constexpr double FitA[32] = {
    -4.2371976187e+00, 2.8067574133e+02, -4.6034989699e+03, 2.2799871493e+05, -1.3375799508e+07,
    1.4961908181e-02, -1.0760646246e+01, 2.1480893521e+03, 2.3356364390e+05, -5.0282300568e-05,
    5.5062157099e-02, -9.1381760729e+00, -1.6797912864e-05, -8.5829900752e-05, -1.0830710041e-03,
    3.2363340957e-07, -2.8877603791e-10, -2.2058997734e-09, 5.8487063544e-12, -1.3264709794e+05,
    -3.0945249900e+07, -1.1957532466e+01, 1.2635781354e+05, -5.1037321554e-05, -4.9529387989e-03,
    -1.4784983668e-09, -9.2487479156e-06, 6.3217261743e-15, -5.1042531773e-13, -7.7181671879e-20,
    8.9889660335e-18, -1.1173415426e-15};

// The saturated-liquid viscosity from 140 K to the critical point, fitted by
// tools/classicfit/fit_liquid_transport.py to the methane reference table (R50/saturation.csv,
// mu_liq_Pa_s; see tests/data/fluids/PROVENANCE.md): ln(mu / Pa s) = sum c_i w^i with
// w = (1 - T/Tc)^(1/3), within 0.6 % of the table from 150 K to Tc. The correlation below 140 K lies
// 5 % above the table at 140 K; from 140 K to 150 K the fit is raised by
// MuLiqBlend ((150 - T)/10)^2 of itself, so that the two branches meet at 140 K.
constexpr double MuLiqHigh[4] = {-1.1072092620e+01, 1.5004468665e+00, 2.2255849663e-01, 1.5650580581e+00};
constexpr double MuLiqBlend = 5.7387229409e-02;

// The saturated-liquid conductivity polynomials: the first up to 160 K, the
// second above (also the saturated-vapour conductivity).
double MethaneLiquidConductivity(double T)
{
    if (T <= 160.0)
        return ((1.24015e-09 * T - 6.62214e-08) * T + 0.000113673) * T - 0.00163609;
    return ((5.92593e-08 * T - 2.09524e-05) * T + 0.00236995) * T - 0.0655016;
}

}  // namespace

TRefrigR50::TRefrigR50()
{
    StoreFluidRecords(45, K::R50_Critical, K::R50_Environment, K::R50_Diagram);

    RGas = K::R50_R;
    Gamma = K::R50_Gamma;
    Alpha = K::R50_Alpha;
    for (int i = 0; i < 4; ++i)
        FS[i] = K::R50_FS[i];
    for (int i = 0; i < 3; ++i)
        DL[i] = K::R50_DL[i];
    StoreIdealGas(K::R50_G, K::R50_Beta);
    for (int i = 0; i < 32; ++i)
        A[i] = FitA[i];
    FHasEquation = FHasVapourPressure = FHasLiquidDensity = true;
}

double TRefrigR50::PDewT(double T)
{
    const double Tt = K::R50_TTriple;
    const double D = Divide(1.0 - Divide(Tt, T), 1.0 - Divide(Tt, FTCK));
    return K::R50_PTriple * Exp(D * (FS[0] + FS[1] * D + FS[2] * D * D + FS[3] * Power(1.0 - D, Alpha)));
}

double TRefrigR50::DPDewDT(double T)
{
    const double Tt = K::R50_TTriple;
    const double D = Divide(1.0 - Divide(Tt, T), 1.0 - Divide(Tt, FTCK));
    const double D1 = Divide(Tt, T * T * (1.0 - Divide(Tt, FTCK)));
    return PDewT(T) * D1 *
           (FS[0] + 2.0 * FS[1] * D + 3.0 * FS[2] * D * D + FS[3] * Power(1.0 - D, Alpha) -
            Alpha * FS[3] * D * Power(1.0 - D, Alpha - 1.0));
}

double TRefrigR50::VBubT(double T)
{
    const double X = Divide(FTCK - T, FTCK - K::R50_TTriple);
    const double RhoC = Divide(1.0, FVCK);
    const double X23 = Power(X, 2.0 / 3.0);
    const double Rho =
        RhoC + (K::R50_RhoTriple - RhoC) * Power(X, 0.36) *
                   Exp(DL[0] * (1.0 - X23) + DL[1] * (1.0 - X23 * X23) + DL[2] * (1.0 - X * X));
    return Divide(1.0, Rho);
}

double TRefrigR50::c0Integral(double T, std::uint8_t Mode)
{
    // cv0 = G1 + G2 T^(1/3) + G3 T^(2/3) + G4 T + G5 u^2 e^u / (e^u - 1)^2, u = Beta / T.
    const auto F = [this](double t) {
        const double t13 = Power(t, 1.0 / 3.0);
        return t * (G[0] + 0.75 * G[1] * t13 + 0.6 * G[2] * t13 * t13 + 0.5 * G[3] * t) +
               G[4] * Beta * ReynoldsSupport::PlanckFraction(Divide(Beta, t));
    };
    const auto H = [this](double t) {
        const double t13 = Power(t, 1.0 / 3.0);
        return G[0] * Ln(t) + t13 * (3.0 * G[1] + t13 * (1.5 * G[2] + t13 * G[3])) +
               G[4] * ReynoldsSupport::PlanckEntropy(Divide(Beta, t));
    };
    if (Mode == 1)
        return F(T) - F(FTRef);
    return H(T) - H(FTRef);
}

double TRefrigR50::MuBubT(double T)
{
    if (T <= 140.0)
        return Exp(Divide(266.385, T) - 4.54005) / 1000.0;
    // No liquid above the critical point.
    if (T > FTCK)
        return NotDefValue;
    const double W = std::cbrt(1.0 - Divide(T, FTCK));
    const double Mu = Exp(MuLiqHigh[0] + W * (MuLiqHigh[1] + W * (MuLiqHigh[2] + W * MuLiqHigh[3])));
    if (T >= 150.0)
        return Mu;
    const double X = (150.0 - T) / 10.0;
    return Mu * (1.0 + MuLiqBlend * X * X);
}

double TRefrigR50::MuGasTP(double T, double P)
{
    if (T > 1000.0)
        return NotDefValue;
    double D;
    if (T <= 250.0)
        D = Divide(Divide(Divide(293298.0, T) - 13.998, T) + 285.245, T) + 0.713607;
    else if (T <= 600.0)
        D = Divide(176.799 - Divide(1019.63, T), T) + 0.968631;
    else
        D = Divide(Divide(7736.25, T) + 150.995, T) + 0.987752;
    const double Mu0 = Divide(Sqrt(T), D) * 1e-06;
    if (T >= FTCK)
        return Mu0;
    const double MuS = T < 150.0
                           ? (((5.27778e-09 * T - 1.75833e-06) * T + 0.00022827) * T - 0.00643619) * 0.001
                           : (((5.63115e-08 * T - 2.62316e-05) * T + 0.00414532) * T - 0.215583) * 0.001;
    return ReynoldsFluids::SatVapourLinear(Mu0, MuS, P, PDewT(T));
}

double TRefrigR50::CondBubT(double T)
{
    if (T > 185.0)
        return NotDefValue;
    return MethaneLiquidConductivity(T);
}

double TRefrigR50::CondGasTP(double T, double P)
{
    if (T > 1000.0)
        return NotDefValue;
    double D;
    if (T <= 400.0)
        D = Divide(Divide(Divide(6.4046e8, T) - 15771300.0, T) + 184028.0, T) + 42.9248;
    else if (T <= 700.0)
        D = Divide(Divide(3.88395e7 - Divide(2.79282e9, T), T) + 28219.3, T) + 143.288;
    else
        D = Divide(Divide(Divide(3.63418e9, T) - 5.62199e7, T) + 276607.0, T) - 37.1342;
    const double Lambda0 = Divide(Sqrt(T), D);
    if (T >= FTCK)
        return Lambda0;
    return ReynoldsFluids::SatVapourLinear(Lambda0, MethaneLiquidConductivity(T), P, PDewT(T));
}

// Near the critical point its own vapour-pressure slope and the fitted equation of state cannot
// follow the tables: from 187.7 K up the latent heat departs from them by more than 1 % (1.26 % low
// at 188.4 K, 2.2 % at 190 K), so the latent heat, and with it the saturated-liquid enthalpy and
// entropy, are not given above 187.0 K.
double TRefrigR50::RT(double T)
{
    if (T > 187.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
