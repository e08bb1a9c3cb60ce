#include "CRefrigR732.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;
}  // namespace

TRefrigR732::TRefrigR732()
{
    const auto& C = K::R732_Critical;
    const auto& E = K::R732_Environment;
    FInternalNumber = 43;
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

    RGas = K::R732_R;
    Gamma = K::R732_Gamma;
    Alpha = K::R732_Alpha;
    DL[0] = 1.0 / FVCK;
    for (int i = 0; i < 8; ++i)
        G[i] = K::R732_G[i];
    Beta = K::R732_Beta;
    FHasIdealGas = true;

    ReynoldsFluids::ApplyDiagramDefaults(K::R732_Diagram, FInitDiagramVals, FInitDiagramValsTs,
                                         FInitDiagramValsHs);
}

double TRefrigR732::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR732::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR732::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR732::CondBubT(double)
{
    return NotDefValue;
}
