#include "CRefrigR454B.h"

#include <limits>

TRefrigR454B::TRefrigR454B()
{
    FInternalNumber = 52;
    FHRef = 243511.3475231618;
    FSRef = 2488.1669978889418;
    FTCK = 351.2537406772426;
    TTriple = 126.71715636810964;
    FTMIN = 173.14999999999998;
    FTMax = 451.2537406772426;
    FPCK = 5266938.468669096;
    PTriple = 8.436025435732915;
    FPMax = 15800815.406007288;
    FVCK = 0.0022571691415777316;
    VTriple = 0.0006851284239194861;
    FRMOL = 62.61363339999999;
    RGas = 132.78997187216422;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 1854.0;
    FGWP = 531.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 51.0;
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
constexpr TFittedMemberData R454BData{
    .Cu = 208051.34736847732,
    .Ch = 243511.3475231618,
    .Cs = 2488.1669978889418,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.0021004568445196262, 266.95512781319258, -287632.82124472212, 75843642.801379174,
             -9472673093.8326931, -0.0020787456871759814, 2.4603409669744107, -792.84591252273333,
             1.3900218852585614e-06, -0.00068251850769363335, -2.8253308074432363e-09, 1.7414821845692302e-06,
             -1.6822221553440519e-10, -124350.9024382736, 135473516.57955858, -20500784755.893402,
             0.068517755873515662, -70.181273452026304, 25299.187857601151},
            1.5397161488177158e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-127714235628.49898, 3556156793.7632828, -36491049.56474866, 70792.142796104003,
                          -915.67265405983949, 2.4683054489868836, -0.0010174476708902887}},
    .TanTTriple = 126.71715636810964,
    .TanSpan = 351.2537406772426 - 126.71715636810964,
    .PDewT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedRecipDensity{{A, beta, B0..B5}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedRecipRoot{{c0..c5}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly6{{c0..c6}}
};

}  // namespace

TFittedMember TRefrigR454B::Fitted()
{
    return {R454BData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR454B::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR454B::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR454B::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR454B::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR454B::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR454B::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR454B::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR454B::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR454B::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR454B::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR454B::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR454B::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR454B::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR454B::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR454B::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR454B::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR454B::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR454B::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR454B::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR454B::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR454B::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR454B::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR454B::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
