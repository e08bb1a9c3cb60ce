#include "CRefrigR1150.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py to the ethene reference tables (R1150/saturation.csv,
// single_phase.csv and ideal_gas.csv; see tests/data/fluids/PROVENANCE.md), with the fluid's own
// critical point, gas constant, Tp and gamma held fixed:
//   fit_reynolds.py p3 TABLES/R1150 282.65 5075000 0.004615314 296.367 200 2.1e-05 energy
//       tcut=ref dewweight=10 supmax=0.5
// From 150 K to 280 K the tables are met within the tolerances of the fluid tests, except the
// densest vapour of the 280 K isotherm (4.77 MPa, next to the dew line 2.4 K below the tables'
// critical point), whose enthalpy relative to the first state at 150 K is 400 J/kg off: 1.7 times
// the tolerance there (1 % of that difference, 3.8 kJ/kg, + 200 J/kg); along the isotherm it is
// within 0.46 times the tolerance.
constexpr double FitA[19] = {
    9.2310396942e-01, -5.9386852797e+02, -1.7685222683e+04, -3.6773611400e+06, -6.0739168595e+08,
    -5.8096957174e-04, 2.7041300976e-01, 3.2477882464e+02, 6.0319194580e-06, -2.5202270153e-03,
    2.1618951757e-08, -1.3843370160e-05, 1.7788485069e-08, -5.1458854869e+04, 3.0583019846e+07,
    -6.8410373665e+09, 2.8026236072e-01, -5.1285498971e+02, 1.6423800389e+05};
constexpr double FitFS[8] = {
    -5.8335365376e+00, -1.1080491531e-01, -1.4880190261e+00, -9.7985434121e-02, -1.5192180437e+00,
    5.6231092941e+00, -4.4857183008e+00, -7.2951592863e+01};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    2.3843193759e+02, 7.7882982097e+02, -1.4204684172e+03, 1.4785055314e+03, -5.3096971659e+02};
// G1 ... G5; the rest are 0.
constexpr double FitG[5] = {
    1.3234629566e+03, -6.8366841850e+00, 3.2827473606e-02, -4.1286437054e-05, 1.5408537754e-08};
}  // namespace

TRefrigR1150::TRefrigR1150()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    const auto& C = K::R1150_Critical;
    const auto& E = K::R1150_Environment;
    FInternalNumber = 39;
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
    FRefFys = E.RefFys;
    FRefGwp = E.RefGwp;
    FGWP = E.GWP;
    FGWP_20 = E.GWP_20;
    FAtmLifetimeYr = E.AtmLifetimeYr;
    FChemicalType = E.ChemicalType;
    FSafetyLevel = E.SafetyLevel;
    FSupportLiq = E.SupportLiq;

    RGas = K::R1150_R;
    Gamma = K::R1150_Gamma;
    Tp = K::R1150_Tp;
    DL[0] = 1.0 / FVCK;
    for (int i = 0; i < 19; ++i)
        A[i] = FitA[i];
    for (int i = 0; i < 8; ++i)
        FS[i] = FitFS[i];
    for (int i = 0; i < 5; ++i)
        DL[i + 1] = FitDL[i];
    for (int i = 0; i < 5; ++i)
        G[i] = FitG[i];
    FHasEquation = FHasVapourPressure = FHasLiquidDensity = FHasIdealGas = true;

    ReynoldsFluids::ApplyDiagramDefaults(K::R1150_Diagram, FInitDiagramVals, FInitDiagramValsTs,
                                         FInitDiagramValsHs);
}

double TRefrigR1150::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1150::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1150::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR1150::CondBubT(double)
{
    return NotDefValue;
}
