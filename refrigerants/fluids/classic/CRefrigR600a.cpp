#include "CRefrigR600a.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;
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
