/*
 * Loads the constants of R744 into the members that its equations read, and evaluates its
 * ideal-gas heat capacity, transport properties, surface tension and gas-cooler fits. The
 * constructor has to run first, because the heat-capacity methods read G and FTRef and the gas
 * transport methods read FTCK. Below the critical temperature those transport methods combine a
 * dilute-gas value with a saturated-vapour value, using the dew pressure from PDewT. The
 * gas-cooler methods stand apart: they take pressure in Pa and work only from fitted polynomials
 * and constant tables.
 */
#include "CRefrigR744.h"

#include "CRefrigReynoldsCommon.h"

namespace {

namespace K = ReynoldsConstants;

// The basis polynomials of the first kind B0 ... BN at Z (not mapped to -1 ... 1).
void PinchBasis(double Z, int N, double* B)
{
    B[0] = 1.0;
    // B needs room for N + 1 entries; with N = 0 only B[0] may be written.
    if (N >= 1)
        B[1] = Z;
    // Each entry needs the two before it, so the order must rise. Z = 0.5 gives 1, 0.5, -0.5, -1.
    for (int k = 1; k < N; ++k)
        B[k + 1] = 2.0 * Z * B[k] - B[k - 1];
}

}  // namespace

TRefrigR744::TRefrigR744()
{
    FInternalNumber = 11;
    FHRef = K::R744_FHRef;
    FSRef = K::R744_FSRef;
    FTRef = K::R744_FTRef;
    FTCK = K::R744_FTCK;
    FTMIN = K::R744_FTMIN;
    FTMax = K::R744_FTMax;
    FPCK = K::R744_FPCK;
    FPMax = K::R744_FPMax;
    FVCK = K::R744_FVCK;
    FRMOL = K::R744_FRMOL;
    FRefTer = ReynoldsFluids::EquationsCitation;
    FRefFys = "Thermophysical Properties of Refrigerants. ASHRAE 1976.";
    FRefGwp =
        "The Earth\u2019s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. "
        "In Climate "
        "Change (2021) IPCC AR6. Full citation in manual.";
    FGWP = K::R744_FGWP;
    FGWP_20 = K::R744_FGWP_20;
    FChemicalType = TRefCompositionSet{};
    FSafetyLevel = TRefSafety::A1;

    for (int i = 0; i < 19; ++i)
        A[i] = K::R744_A[i];
    Gamma = K::R744_Gamma;
    // Needs FRMOL, so it must stay below that assignment.
    RGas = RefrigGasConstant / FRMOL;
    for (int i = 0; i < 8; ++i)
        FS[i] = K::R744_FS[i];
    Tp = K::R744_Tp;
    for (int i = 0; i < 6; ++i)
        DL[i] = K::R744_DL[i];
    for (int i = 0; i < 6; ++i)
        G[i] = K::R744_G[i];
    FHasEquation = FHasVapourPressure = FHasLiquidDensity = FHasIdealGas = true;

    ReynoldsFluids::ApplyDiagramDefaults(K::R744_Diagram, FInitDiagramVals, FInitDiagramValsTs,
                                         FInitDiagramValsHs);
}

double TRefrigR744::c0Integral(double T, std::uint8_t Mode)
{
    // cv0 = G1/T + G2 + G3 T + G4 T^2 + G5 T^3 + G6 T^4, from FTRef.
    const double T0 = FTRef;
    // Mode 1 integrates cv0 dT; any other mode integrates cv0 / T dT. Both are zero at T = FTRef.
    if (Mode == 1) {
        double Result = G[0] * Ln(Divide(T, T0));
        double Tn = 1.0, T0n = 1.0;
        for (int i = 2; i <= 6; ++i) {
            Tn *= T;
            T0n *= T0;
            // Tn holds T^(i - 1) here, so i = 3 adds G3 (T^2 - T0^2) / 2.
            Result += G[i - 1] * (Tn - T0n) / (i - 1);
        }
        return Result;
    }
    // Division by T turns the G1 term into G1 / T^2 and the G2 term into G2 / T, hence the
    // reciprocal and the logarithm.
    double Result = -G[0] * (Divide(1.0, T) - Divide(1.0, T0)) + G[1] * Ln(Divide(T, T0));
    double Tn = 1.0, T0n = 1.0;
    for (int i = 3; i <= 6; ++i) {
        Tn *= T;
        T0n *= T0;
        // The powers are one lower than in mode 1: i = 3 adds G3 (T - T0).
        Result += G[i - 1] * (Tn - T0n) / (i - 2);
    }
    return Result;
}

double TRefrigR744::c0HeatCapacity(double T)
{
    // G1/T + G2 + G3 T + G4 T^2 + G5 T^3 + G6 T^4
    double Result = Divide(G[0], T), Tn = 1.0;
    for (int i = 2; i <= 6; ++i) {
        // Added before Tn is raised, so that i = 2 contributes the plain constant G2.
        Result += G[i - 1] * Tn;
        Tn *= T;
    }
    return Result;
}

double TRefrigR744::MuBubT(double T)
{
    return (15.332896 - (0.1642056 * T - 0.00059350117 * T * T + 7.1950272e-07 * T * T * T)) / 1000.0;
}

double TRefrigR744::CondBubT(double T)
{
    return 0.77501 - (0.00542169 * T - 1.77897e-05 * T * T + 2.50323e-08 * T * T * T);
}

double TRefrigR744::SigmaBubT(double T)
{
    // The polynomial is in degrees Celsius, unlike the two liquid correlations above, which take
    // kelvin directly.
    const double t = T - 273.15;
    return ((4.81837027e-09 * t + 7.84492264e-07) * t - 0.000172716603) * t + 0.00432960701;
}

double TRefrigR744::MuGasTP(double T, double P)
{
    const double SqrtT = Sqrt(T);
    double Mu0;
    if (T <= 500.0)
        Mu0 = Divide(SqrtT,
                     Divide(144.833, T) + Divide(5559.13, T * T) - Divide(1029337.0, T * T * T) + 0.64883) *
              1e-06;
    else
        Mu0 = Divide(SqrtT, Divide(158.228, T) - Divide(848.31, T * T) + 0.63901) * 1e-06;
    // There is no saturated state from the critical temperature up, so P has no influence there.
    if (T >= FTCK)
        return Mu0;
    const double Ps = PDewT(T);
    const double MuS = (0.00691154 * T - 2.81036e-05 * T * T + 3.83723e-08 * T * T * T - 0.5576) * 0.001;
    return ReynoldsFluids::SatVapourLinear(Mu0, MuS, P, Ps);
}

double TRefrigR744::CondGasTP(double T, double P)
{
    // The branch limits 100 and 500 on Theta correspond to about 309.8 K and 532.0 K.
    const double Theta = 1.8 * T - 457.67;
    double Lambda0;
    if (Theta < 100.0) {
        const double Tau = 1.8 * T - 0.0005;
        Lambda0 = Divide(Sqrt(Tau), Divide(1559.05, Tau) - Divide(99028.2, Tau * Tau) - 0.12812);
    } else if (Theta < 500.0) {
        Lambda0 = Divide(Sqrt(Theta), Divide(105.739, Theta) - Divide(19793.2, Theta * Theta) +
                                          Divide(936092.0, Theta * Theta * Theta) + 0.97627);
    } else {
        Lambda0 = Divide(Sqrt(Theta), 1.03025 - (Divide(369.806, Theta) - Divide(405666.0, Theta * Theta) +
                                                 Divide(1.00877e8, Theta * Theta * Theta)));
    }
    Lambda0 = Lambda0 * 1.72958 / 1000.0;
    // Must precede the PDewT call, which serves only the subcritical blend.
    if (T >= FTCK)
        return Lambda0;
    const double Ps = PDewT(T);
    const double LambdaS = Divide(Divide(3.162260317 - (0.001882066 * T + 2.52625e-05 * T * T),
                                         1.0 - (0.005756698 * T - 8.17013e-06 * T * T)),
                                  1000.0);
    return ReynoldsFluids::SatVapourLinear(Lambda0, LambdaS, P, Ps);
}

double TRefrigR744::GetGasCoolerPseudoTc(double Pgc)
{
    // Pa to bar. 1e7 Pa gives p = 100 and a result of about 318.1 K.
    const double p = Pgc / 100000.0;
    return -0.00170628331 * p * p + 0.816516013 * p + 253.51230889999997;
}

double TRefrigR744::GetGasCoolerPseudoPc(double TcPseudo)
{
    // Roughly undoes GetGasCoolerPseudoTc: 318.1 K leads back to about 1e7 Pa. It is a separate
    // fit, so the round trip is not exact.
    return 1654.8954654498 * TcPseudo * TcPseudo - 837140.961831056 * TcPseudo + 108838220.423309;
}

double TRefrigR744::GetGasCoolerPinch_DTDH_P(double DTDHSink, double Pgc)
{
    constexpr int NY = K::R744_PinchNY;
    constexpr int NP = K::R744_PinchNP;
    // X and Y run from 0 at the low limit to 1 at the high limit. Inputs beyond the limits are not
    // clamped, so the polynomials extrapolate.
    const double X = (Pgc / 100000.0 - K::R744_PinchPlow) / (K::R744_PinchPhigh - K::R744_PinchPlow);
    const double Y = (DTDHSink - K::R744_PinchYlow) / (K::R744_PinchYhigh - K::R744_PinchYlow);
    double BX[NP + 1], BY[NY + 1];
    PinchBasis(X, NP, BX);
    PinchBasis(Y, NY, BY);
    // This local G hides the member array G of heat-capacity coefficients within the method.
    double G = 0.0;
    // Row j of the table is first summed over pressure into Dj, which then weights the basis
    // polynomial of order j in Y.
    for (int j = 0; j <= NY; ++j) {
        double Dj = K::R744_PinchC[j][0];
        for (int k = 1; k <= NP; ++k)
            Dj += K::R744_PinchC[j][k] * BX[k];
        G += (j == 0 ? 1.0 : BY[j]) * Dj;
    }
    // Maps the scaled sum back to a temperature, in kelvin: G = 0 yields PinchTlow + 273.15 and G
    // = 1 yields PinchThigh + 273.15.
    return CheckFinite(G * (K::R744_PinchThigh - K::R744_PinchTlow) + K::R744_PinchTlow + 273.15,
                       "GetGasCoolerPinch_DTDH_P");
}
