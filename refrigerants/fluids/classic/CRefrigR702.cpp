#include "CRefrigR702.h"

#include "CRefrigReynoldsCommon.h"

namespace {
namespace K = ReynoldsConstants;

constexpr const char* HydrogenGwpCitation =
    "Sand, M., Skeie, R. B., Sandstad, M. et al.: A multi-model assessment of the Global Warming Potential "
    "of "
    "hydrogen. Communications Earth & Environment 4, 203 (2023).";
}  // namespace

TRefrigR702::TRefrigR702()
{
    const auto& C = K::R702_Critical;
    const auto& E = K::R702_Environment;
    FInternalNumber = 50;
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
    FRefGwp = HydrogenGwpCitation;
    FGWP = E.GWP;
    FGWP_20 = E.GWP_20;
    FAtmLifetimeYr = E.AtmLifetimeYr;
    FChemicalType = E.ChemicalType;
    FSafetyLevel = E.SafetyLevel;
    FSupportLiq = E.SupportLiq;

    RGas = K::R702_R;
    Gamma = K::R702_Gamma;
}

double TRefrigR702::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR702::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR702::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR702::c0Integral(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR702::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR702::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR702::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR702::CondBubT(double)
{
    return NotDefValue;
}
