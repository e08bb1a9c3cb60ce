#include "CRefrigR1270.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;
}  // namespace

TRefrigR1270::TRefrigR1270()
{
    const auto& C = K::R1270_Critical;
    const auto& E = K::R1270_Environment;
    FInternalNumber = 38;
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

    RGas = K::R1270_R;
    Gamma = K::R1270_Gamma;
    Tp = K::R1270_Tp;
    DL[0] = 1.0 / FVCK;

    ReynoldsFluids::ApplyDiagramDefaults(K::R1270_Diagram, FInitDiagramVals, FInitDiagramValsTs,
                                         FInitDiagramValsHs);
}

double TRefrigR1270::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1270::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1270::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR1270::CondBubT(double)
{
    return NotDefValue;
}
