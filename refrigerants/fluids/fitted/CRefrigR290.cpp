#include "CRefrigR290.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR290::TRefrigR290()
{
    FInternalNumber = 7;
    FHRef = 295912.72368479584;
    FSRef = 2836.3838322487986;
    FTCK = 369.89;
    TTriple = 85.525;
    FTMIN = 173.14999999999998;
    FTMax = 469.89;
    FPCK = 4251200.0;
    PTriple = 0.00017204592906531604;
    FPMax = 12753600.0;
    FVCK = 0.004535597866636188;
    VTriple = 0.001364023490580149;
    FRMOL = 44.095620000000004;
    RGas = 188.55529456213566;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.036;
    FGWP_20 = 0.072;
    FGWP = 0.02;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 41.0;
    FInitDiagramVals.TInitMax = 150.0;
    FInitDiagramVals.TInitStep = 10.0;
    FInitDiagramVals.TInitNumInt = 20.0;
    FInitDiagramVals.SInitStep = 50.0;
    FInitDiagramVals.HInitStep = 20.0;
    FInitDiagramVals.HInitNumInt = 20.0;
    FInitDiagramVals.HInitNul = 0.0;
    FInitDiagramVals.NumIsochorInit = 12;
    FInitDiagramVals.XDistInit = 0.1;
    FInitDiagramVals.OnlySupHeatInit = false;
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R290Data{
    .Cu = 246247.09426620262,
    .Ch = 295912.72368479584,
    .Cs = 2836.3838322487986,
    .Pressure = TBwrsCoeffs{FittedConstTelling::R290Bwrs[0], FittedConstTelling::R290Bwrs[1],
                            FittedConstTelling::R290Bwrs[2], FittedConstTelling::R290Bwrs[3],
                            FittedConstTelling::R290Bwrs[4], FittedConstTelling::R290Bwrs[5],
                            FittedConstTelling::R290Bwrs[6], FittedConstTelling::R290Bwrs[7],
                            FittedConstTelling::R290Bwrs[8], FittedConstTelling::R290Bwrs[9],
                            FittedConstTelling::R290Bwrs[10]},
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .IdealGas = TCv0LogQuartic{-112232.35820453416,
                               {2824.6195210302735, -15.478391686223878, 0.065027709247691523,
                                -9.6415547858730947e-05, 5.2652221232429257e-08}},
    .TanTTriple = 85.525,
    .TanSpan = 369.89 - 85.525,
    .PDewT = TFittedVpCritScaled{FittedConstTelling::R290PDewTVpCritScaled, FittedConstTelling::R290PDewTT0,
                                 FittedConstTelling::R290PDewTS},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT = TFittedCritRatioRoot{FittedConstTelling::R290VBubTCritRatioRoot},
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedRecipDensity{{A, beta, B0..B5}}
    .MuGasT = {},    // TFittedTanPoly8{{c0..c8}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly6{{c0..c6}}
};

}  // namespace

TFittedMember TRefrigR290::Fitted()
{
    return {R290Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR290::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR290::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR290::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR290::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR290::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR290::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR290::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR290::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR290::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR290::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR290::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR290::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR290::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR290::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR290::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR290::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR290::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR290::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR290::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR290::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR290::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR290::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR290::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
