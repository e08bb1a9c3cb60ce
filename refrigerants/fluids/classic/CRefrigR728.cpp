#include "CRefrigR728.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;

// Fitted by tools/classicfit/fit_reynolds.py (p4) to the nitrogen tables (R728/saturation.csv and
// single_phase.csv of the CoolProp 8.0.0 reference tables), with the fluid's own critical point, gas
// constant, alpha and gamma held fixed.
constexpr double FitA[32] = {
    -6.2664360923e-01, 4.8599952809e+01, -7.2167491425e+02, 2.2565116028e+04, -9.7063062744e+05,
    1.6766498092e-03, -9.1352963296e-01, 1.0932745314e+02, -1.0937985414e+05, -3.3504525740e-06,
    2.9918910952e-03, -3.1020129222e-01, -7.4999383568e-07, -1.2521318437e-06, 2.7834190649e-04,
    2.7869194749e-09, -1.4759926564e-12, -3.2192114406e-10, 1.4462276630e-13, 1.1753232520e+05,
    -1.0567280188e+06, 7.2826473747e-01, 7.2039401678e+02, 2.4413874215e-06, -3.5535974730e-05,
    4.4352711644e-12, -6.5466576820e-09, 2.6099882017e-18, 2.8813781418e-16, 5.8238139084e-24,
    -1.7925670885e-22, 2.7544374558e-21};
constexpr double FitFS[9] = {
    -5.1569311291e+02, -8.4510056630e+01, -5.4989205533e-02, 2.7554529356e-03, 1.3772716115e-05,
    -2.1799747018e-07, 1.0920605641e-09, -2.0966680435e-12, 2.3088687789e+01};
// D1 is 1/VCK; D2 ... D6 fitted.
constexpr double FitDL[5] = {
    4.7462919170e+02, 2.3305407667e+02, 1.8531635008e+02, -3.6514254191e+02, 2.6090672872e+02};
}  // namespace

TRefrigR728::TRefrigR728()
{
    const auto& C = K::R728_Critical;
    const auto& E = K::R728_Environment;
    FInternalNumber = 42;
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

    RGas = K::R728_R;
    Gamma = K::R728_Gamma;
    Alpha = K::R728_Alpha;
    DL[0] = 1.0 / FVCK;
    for (int i = 0; i < 32; ++i)
        A[i] = FitA[i];
    for (int i = 0; i < 9; ++i)
        FS[i] = FitFS[i];
    for (int i = 0; i < 5; ++i)
        DL[i + 1] = FitDL[i];
    FHasEquation = FHasVapourPressure = FHasLiquidDensity = true;
    for (int i = 0; i < 8; ++i)
        G[i] = K::R728_G[i];
    Beta = K::R728_Beta;
    FHasIdealGas = true;

    ReynoldsFluids::ApplyDiagramDefaults(K::R728_Diagram, FInitDiagramVals, FInitDiagramValsTs,
                                         FInitDiagramValsHs);
}

double TRefrigR728::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR728::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR728::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR728::CondBubT(double)
{
    return NotDefValue;
}
