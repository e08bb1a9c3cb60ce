#include "CRefrigR600a.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py to the isobutane reference tables (R600a/saturation.csv,
// single_phase.csv and ideal_gas.csv; see tests/data/fluids/PROVENANCE.md), with the fluid's own
// critical point, gas constant, TP and gamma held fixed:
//   fit_reynolds.py p2 TABLES/R600a 409.07 3684547 0.0051412 143.0797 300 8.208362e-06 energy
//       tcut=ref dewweight=30 supmax=0.5 liqweight=0.3
// The saturated liquid comes from the liquid-density equation and the latent heat from the vapour
// pressure's slope; the equation of state follows the vapour and the saturated vapour closely and
// the liquid roughly: the density of its liquid root (the subcooled liquid) is 3 % low at 170 K and
// high above 220 K, by 2 % at 250 K, 7 % at 300 K, 13 % at 350 K and 29 % at 400 K, and its liquid
// enthalpy is only approximate. From 213 K to 355 K the tables are met within
// the tolerances of the fluid tests. Above, the enthalpy along the isotherms near the dew line is
// up to 2.6 times the tolerance off (1 % + 200 J/kg), from 397 K the latent heat up to +3.7 % and
// from 403.6 K the dew density up to -3.7 % (at 405.8 K, 2 K below the tables' critical point).
constexpr double FitA0 = 6.2825526415e+02, FitB0 = 5.6176497217e-03, FitC0 = -1.1461098908e+07,
                 FitD0 = -7.3656729623e+09, FitE0 = -4.9405325255e+11;
constexpr double Fita = -4.2489457602e-03, Fitb = 5.0233282493e-06, Fitc = 1.0975721249e+05,
                 Fitd = 1.3834826050e+02, FitAlfa = 6.9989198971e-09;
constexpr double FitFS[8] = {
    -6.3211259013e+00, 7.1455421996e-02, -1.9493007850e+00, -9.4951482699e-01,
    -3.0702266432e+00, 1.6083656740e+01, 5.6576132463e+01, 4.8818781595e+01};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    4.8035786010e+02, 2.6727542352e+02, -6.4646079170e+02, 7.5804636776e+02, -2.1702256268e+02};
constexpr double FitG[6] = {
    -1.2742418082e+05, 2.7942393859e+03, -1.4146734271e+01, 5.9393536968e-02,
    -8.5187527632e-05, 4.4138130099e-08};
}  // namespace

TRefrigR600a::TRefrigR600a()
{
    const auto& C = K::R600a_Critical;
    const auto& E = K::R600a_Environment;
    FInternalNumber = 9;
    FTCK = C.TCK;
    FPCK = C.PCK;
    FVCK = C.VCK;
    FRMOL = C.RMOL;
    FTMIN = C.TMIN;
    FTMax = C.TMax;
    FPMax = C.PMax;
    FTRef = C.TRef;
    FHRef = C.HRef;
    FSRef = C.SRef;
    FRefTer = ReynoldsFluids::EquationsCitation;
    FRefFys = E.RefFys;
    FRefGwp = E.RefGwp;
    FGWP = E.GWP;
    FGWP_20 = E.GWP_20;
    FAtmLifetimeYr = E.AtmLifetimeYr;
    FChemicalType = E.ChemicalType;
    FSafetyLevel = E.SafetyLevel;
    FSupportLiq = E.SupportLiq;

    RGAS = K::R600a_R;
    Gamma = K::R600a_Gamma;
    TP = K::R600a_TP;
    DL[0] = 1.0 / FVCK;
    A0 = FitA0;
    B0 = FitB0;
    C0 = FitC0;
    D0 = FitD0;
    E0 = FitE0;
    a = Fita;
    b = Fitb;
    c = Fitc;
    d = Fitd;
    Alfa = FitAlfa;
    for (int i = 0; i < 8; ++i)
        FS[i] = FitFS[i];
    for (int i = 0; i < 5; ++i)
        DL[i + 1] = FitDL[i];
    for (int i = 0; i < 6; ++i)
        G[i] = FitG[i];
    FHasEquation = FHasVapourPressure = FHasLiquidDensity = FHasIdealGas = true;

    ReynoldsFluids::ApplyDiagramDefaults(K::R600a_Diagram, FInitDiagramVals, FInitDiagramValsTs,
                                         FInitDiagramValsHs);
}

double TRefrigR600a::MuBubT(double T)
{
    if (T < 320.0)
        return Exp(Divide(801.1, T) - 4.50689) / 1000.0;
    return (1.45668 - (0.00984075 * T - 2.59535e-05 * T * T + 2.53367e-08 * T * T * T)) / 1000.0;
}

double TRefrigR600a::MuGasTP(double T, double P)
{
    const double Mu0 = Divide(Sqrt(T), Divide(490.637, T) - Divide(26977.0, T * T) + 0.942511) * 1e-06;
    if (T >= FTCK)
        return Mu0;
    const double MuS = (0.00135278 * T - 4.35798e-06 * T * T + 4.76981e-09 * T * T * T - 0.13451) * 0.001;
    return ReynoldsFluids::SatVapourLinear(Mu0, MuS, P, PDewT(T));
}

double TRefrigR600a::CondBubT(double T)
{
    if (T <= 350.0)
        return 0.21544 - (0.000401145 * T - 2.32906e-07 * T * T + 3.74087e-10 * T * T * T);
    return 9.55429 - (0.076224 * T - 0.00020526 * T * T + 1.85018e-07 * T * T * T);
}

double TRefrigR600a::CondGasTP(double T, double P)
{
    const double Lambda0 = Divide(
        Sqrt(T), 783.601 - (Divide(575705.0, T) - Divide(2.98347e8, T * T) + Divide(3.02838e10, T * T * T)));
    if (T >= FTCK)
        return Lambda0;
    const double F = (T - 273.15) * 1.8 + 32.0;
    const double LambdaS =
        F <= 215.0 ? (3.47492e-05 * F - 4.37063e-09 * F * F + 4.07925e-10 * F * F * F + 0.00695455) * 1.72958
                   : (0.129 - (0.00105 * F - 2.5e-06 * F * F)) * 1.72958;
    return ReynoldsFluids::SatVapourLinear(Lambda0, LambdaS, P, PDewT(T));
}

// Near the critical point the eleven constants cannot follow the tables: from 397 K up the
// Clapeyron latent heat departs from them by more than 1 % (up to +3.7 % at 405.8 K), so the latent
// heat, and with it the saturated-liquid enthalpy and entropy, are not given above 396.0 K
// (tools/classicfit/fit_reynolds.py, the check of the fit).
double TRefrigR600a::RT(double T)
{
    if (T > 396.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
