#include "CRefrigR728.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;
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
