#include "CRefrigR170.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py to the ethane reference tables (R170/saturation.csv,
// single_phase.csv and ideal_gas.csv; see tests/data/fluids/PROVENANCE.md), with the fluid's own
// critical point, gas constant, TP and gamma held fixed:
//   fit_reynolds.py p2 TABLES/R170 305.88 5010200 0.004595799 276.7735 200 1.293618e-05 energy
//       tcut=ref supmax=0.5 liqweight=0.3 dewweight=100
// The saturated liquid comes from the liquid-density equation and the latent heat from the vapour
// pressure's slope; the equation of state follows the vapour and the saturated vapour, and the
// liquid roughly. From 170 K to 240 K (the low stage of cascades) the tables are met within the
// tolerances of the fluid tests. Above, the eleven constants cannot follow the tables as closely:
// from 245 K the enthalpy along the isotherms near the dew line is up to 2.4 times the tolerance
// (1 % + 200 J/kg) off, from 279 K the latent heat up to +8 % and from 292 K the dew density up to
// +10 % (at 303 K, 2 K below the tables' critical point), from 302.7 K the dew pressure up to
// +0.7 %; the liquid root of the equation of state drifts from the saturated-liquid density by more
// than 2 % from 232 K, by +30 % at 303 K. Below 170 K the vapour pressure's slope, and so the latent
// heat, is up to 1.4 % low.
constexpr double FitA0 = 6.7949680635e+02, FitB0 = 3.8158120133e-03, FitC0 = 1.7500562609e+07,
                 FitD0 = 1.5308416313e+09, FitE0 = 1.1777650057e+11;
constexpr double Fita = 4.1832520784e-01, Fitb = 8.4687033606e-06, Fitc = 8.9438456235e+04,
                 Fitd = 6.3152160105e+01, FitAlfa = 1.2019404732e-08;
constexpr double FitFS[8] = {
    -5.9289637924e+00, 1.1045418353e-02, -1.0605925183e+00, -2.6768945092e+00,
    -1.9119046856e+01, 6.1246017657e+01, 1.7693315022e+02, -5.2328943870e+02};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    6.6095868756e+01, 1.6207911677e+03, -3.3746169551e+03, 3.5491644951e+03, -1.3677944915e+03};
constexpr double FitG[6] = {
    -7.8670035701e+04, 2.4943164797e+03, -1.2859582020e+01, 5.3506359211e-02,
    -7.5069414114e-05, 3.8630251715e-08};
}  // namespace

TRefrigR170::TRefrigR170()
{
    const auto& C = K::R170_Critical;
    const auto& E = K::R170_Environment;
    FInternalNumber = 40;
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

    RGAS = K::R170_R;
    Gamma = K::R170_Gamma;
    TP = K::R170_TP;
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

    ReynoldsFluids::ApplyDiagramDefaults(K::R170_Diagram, FInitDiagramVals, FInitDiagramValsTs,
                                         FInitDiagramValsHs);
}

double TRefrigR170::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR170::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR170::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR170::CondBubT(double)
{
    return NotDefValue;
}

// The eleven constants cannot follow the tables near the critical point, nor the vapour pressure's
// slope at the cold end of the tables: from 279 K up and below 152 K the Clapeyron latent heat departs
// from them by more than 1 % (up to +8 % at 303 K, -1.4 % at 150 K), so the latent heat, and with it
// the saturated-liquid enthalpy and entropy, are not given there (tools/classicfit/fit_reynolds.py,
// the check of the fit).
double TRefrigR170::RT(double T)
{
    if (T > 278.0 || T < 152.0)
        return NotDefValue;
    return TRefrigerant::RT(T);
}
