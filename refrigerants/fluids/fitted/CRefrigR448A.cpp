#include "CRefrigR448A.h"

#include <limits>

TRefrigR448A::TRefrigR448A()
{
    FInternalNumber = 54;
    FHRef = 207396.21099681576;
    FSRef = 2203.0307058586914;
    FTCK = 355.8342571147325;
    TTriple = 141.07330845818703;
    FTMIN = 173.14999999999998;
    FTMax = 455.8342571147325;
    FPCK = 4594533.615595521;
    PTriple = 21.331392693288223;
    FPMax = 13783600.846786564;
    FVCK = 0.002095336182620786;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 86.2834452;
    RGas = 96.36220017324946;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 3322.0;
    FGWP = 1494.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 44.0;
    FInitDiagramVals.TInitMax = 135.0;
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
constexpr TFittedMemberData R448AData{
    .Cu = 181477.96268902082,
    .Ch = 207396.21099681576,
    .Cs = 2203.0307058586914,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.00028137965995434297, 133.30220596060232, -145037.50061944796, 35853987.605617903,
             -4631867806.0641699, -0.00018149087213030677, 0.46232754523753233, -227.8841666817531,
             -4.5201588889418308e-08, 1.4356257810561613e-05, -4.9519519945982968e-10, 4.3358265502655453e-07,
             -6.4782632147116594e-11, -35215.403535486119, 54275494.467221648, -9377906538.8850403,
             0.053616323242022333, -46.690001730796439, 13243.628873520203},
            1.4550740682209579e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-98421084589.275803, 2914927750.5514998, -38334781.833453171, -66010.734710334727,
                          -84.267360508319086, 1.6114696478775878, -0.00062540426296582281}},
    .TanTTriple = 141.07330845818703,
    .TanSpan = 355.8342571147325 - 141.07330845818703,
    .PDewT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedRecipRoot{{c0..c5}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly6{{c0..c6}}
};

}  // namespace

TFittedMember TRefrigR448A::Fitted()
{
    return {R448AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR448A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR448A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR448A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR448A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR448A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR448A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR448A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR448A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR448A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR448A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR448A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR448A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR448A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR448A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR448A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR448A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR448A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR448A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR448A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR448A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR448A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR448A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR448A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
