#include "CRefrigR452B.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR452B::TRefrigR452B()
{
    FInternalNumber = 60;
    FHRef = 240958.49304648282;
    FSRef = 2481.2761610513944;
    FTCK = 350.2476340776663;
    TTriple = 128.73209481291607;
    FTMIN = 173.14999999999998;
    FTMax = 450.2476340776663;
    FPCK = 5220129.810053757;
    PTriple = 12.230078966761196;
    FPMax = 15660389.430161271;
    FVCK = 0.0022535458567010244;
    VTriple = 0.0006767925513232015;
    FRMOL = 63.5252553;
    RGas = 130.88436368708307;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 2275.0;
    FGWP = 779.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 50.0;
    FInitDiagramVals.TInitMax = 130.0;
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
constexpr TFittedMemberData R452BData{
    .Cu = 206038.7221201452,
    .Ch = 240958.49304648282,
    .Cs = 2481.2761610513944,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.0083902399248761434, 248.10186110548011, -274725.97942800727, 72983381.080546036,
             -9184472260.6665363, -0.0020626225296231757, 2.4823623011771963, -830.13029734057932,
             1.3329369258747214e-06, -0.00065779813603576026, -2.8803098648937487e-09, 1.8270483059063573e-06,
             -2.0072314882147802e-10, -108814.81372716023, 132371563.08518511, -20293373709.931591,
             0.06439462759636265, -65.073918588141552, 24195.670560634178},
            1.4892696687329378e-06},
    .IdealGas = TCv0Symmetric<4>{{11530729027867.805, -268208763543.49487, -1037962618.0035486,
                                  153719188.27292806, 1554898.4908279767, -7133.0489811103989,
                                  9.8563439914395286, -0.0073017107562592266, 2.5018935471968413e-06}},
    .TanTTriple = 128.73209481291607,
    .TanSpan = 350.2476340776663 - 128.73209481291607,
    .PDewT = {},  // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = TFittedExpPoly6{FittedConstTelling::R452BPBubTExpPoly6},
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedTanPoly6{{c0..c6}}
    .MuDewT = {},    // TFittedCritRatioRoot{{c0..c7}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly6{{c0..c6}}
};

}  // namespace

TFittedMember TRefrigR452B::Fitted()
{
    return {R452BData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR452B::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR452B::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR452B::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR452B::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR452B::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR452B::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR452B::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR452B::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR452B::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR452B::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR452B::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR452B::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR452B::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR452B::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR452B::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR452B::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR452B::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR452B::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR452B::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR452B::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR452B::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR452B::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR452B::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
