#include "CRefrigR740.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;
}  // namespace

TRefrigR740::TRefrigR740()
{
    const auto& C = K::R740_Critical;
    const auto& E = K::R740_Environment;
    FInternalNumber = 41;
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

    RGas = K::R740_R;
    Gamma = K::R740_Gamma;
    Tp = K::R740_Tp;
    DL[0] = 1.0 / FVCK;
    FHasIdealGas = true;  // the constant cv0 of c0Integral

    ReynoldsFluids::ApplyDiagramDefaults(K::R740_Diagram, FInitDiagramVals, FInitDiagramValsTs,
                                         FInitDiagramValsHs);
}

double TRefrigR740::c0Integral(double T, std::uint8_t Mode)
{
    if (Mode == 1)
        return K::R740_Cv * (T - FTRef);
    return K::R740_Cv * Ln(Divide(T, FTRef));
}

double TRefrigR740::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR740::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR740::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR740::CondBubT(double)
{
    return NotDefValue;
}
