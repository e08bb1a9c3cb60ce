#include "CRefrigR513A.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR513A::TRefrigR513A()
{
    FInternalNumber = 56;
    FHRef = 191889.7653897112;
    FSRef = 1925.9255286709392;
    FTCK = 368.06313386908266;
    TTriple = 135.18407587576942;
    FTMIN = 173.14999999999998;
    FTMax = 468.06313386908266;
    FPCK = 3647786.7820526524;
    PTriple = 4.282579451686458;
    FPMax = 10943360.346157957;
    FVCK = 0.0020390257270316396;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 108.42621650000001;
    RGas = 76.68313887905514;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 1823.0;
    FGWP = 673.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 34.0;
    FInitDiagramVals.TInitMax = 145.0;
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
constexpr TFittedMemberData R513AData{
    .Cu = 171168.9827518718,
    .Ch = 191889.7653897112,
    .Cs = 1925.9255286709392,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.095041925715322412, -33.719203353169007, -39569.003303903926, 8688625.3479130212,
             -1726058468.969486, 4.2794239939008892e-05, 0.13067194404325297, -90.742374221893712,
             -1.1695361345460476e-07, 5.3652832964503898e-05, -3.7706266886788108e-11, 7.8391501642955984e-08,
             2.2740474892616715e-11, -30790.924599063452, 40804870.251106471, -7659301733.2028322,
             0.058386885964086144, -45.357311676576387, 12438.728231496403},
            1.7244631406861516e-06},
    .IdealGas = TCv0Symmetric<4>{{20186742979630.59, -820710657282.52893, 15064263894.08037,
                                  -183991467.49436951, -558188.35696019791, 647.65643266028928,
                                  1.996432214280669, -0.0017229476921599035, 6.7841740527943783e-07}},
    .TanTTriple = 135.18407587576942,
    .TanSpan = 368.06313386908266 - 135.18407587576942,
    .PDewT = TFittedVpCritRatio{FittedConstTelling::R513APDewTVpCritRatio, FittedConstTelling::R513APDewTT0},
    .PBubT = {},     // none: PBubT is PDewT
    .VBubT = {},     // TFittedCritRatioRoot{{c0..c7}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedExpPoly6{{c0..c5}}
    .MuDewT = {},    // TFittedRecipDensity{{A, beta, B0..B5}}
    .MuGasT = {},    // TFittedExpPoly4{{c0..c3}}
    .CondBubT = {},  // TFittedRecipRoot{{c0..c5}}
    .CondDewT = {},  // TFittedCritRatioRoot{{c0..c7}}
    .CondGasT = {},  // TFittedTanPoly6{{c0..c6}}
};

}  // namespace

TFittedMember TRefrigR513A::Fitted()
{
    return {R513AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR513A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR513A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR513A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR513A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR513A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR513A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR513A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR513A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR513A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR513A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR513A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR513A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR513A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR513A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR513A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR513A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR513A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR513A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR513A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR513A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR513A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR513A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR513A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
