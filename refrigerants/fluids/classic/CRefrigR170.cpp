#include "CRefrigR170.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;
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
