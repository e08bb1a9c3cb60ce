#include "CRefrigR1150.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;
}  // namespace

TRefrigR1150::TRefrigR1150()
{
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
