#include "CRefrigR601.h"

#include <limits>

TRefrigR601::TRefrigR601()
{
    FInternalNumber = 48;
    FHRef = 150812.28195864832;
    FSRef = 1100.374825985079;
    FTCK = 469.7;
    TTriple = 143.47;
    FTMIN = 173.14999999999998;
    FTMax = 569.7;
    FPCK = 3367500.0;
    PTriple = 0.07802794743188886;
    FPMax = 10102500.0;
    FVCK = 0.004317834338304526;
    VTriple = 0.001309503138771434;
    FRMOL = 72.14878;
    RGas = 115.2405157509247;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp = "Unavailable, very short lifetime.";

    FAtmLifetimeYr = 0.01;
    FGWP_20 = 5.0;
    FGWP = 5.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 32.0;
    FInitDiagramVals.TInitMax = 250.0;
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
constexpr TFittedMemberData R601Data{
    .Cu = 121730.9811284501,
    .Ch = 150812.28195864832,
    .Cs = 1100.374825985079,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TBwrsCoeffs{0.0060197456178525781, 676.1923002868084, -75618258.764555693, -39808426911.707184,
                    -4442086938618.166, -4.6204222655258211e-05, -5.4515012933035427, 1278.6277763111354,
                    -5.9255071482139347e-10, 78136.042191333763, 1.1626273889186738e-05},
    .IdealGas =
        TCv0Symmetric<3>{{-86730692327.456619, 4733852278.0429506, -106670446.06485602, -382614.40285716689,
                          229.80746914084463, 3.3427133921586161, -0.00099649044791121121}},
    .TanTTriple = 143.47,
    .TanSpan = 469.7 - 143.47,
    .PDewT = {},     // TFittedVpCritScaled{{c0..c7}, T0, s}
    .PBubT = {},     // none: PBubT is PDewT
    .VBubT = {},     // TFittedCritRatioRoot{{c0..c7}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedRecipDensity{{A, beta, B0..B5}}
    .MuGasT = {},    // TFittedTanPoly8{{c0..c8}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedCritRatioRoot{{c0..c7}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

TFittedMember TRefrigR601::Fitted()
{
    return {R601Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR601::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR601::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR601::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR601::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR601::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR601::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR601::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR601::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR601::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR601::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR601::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR601::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR601::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR601::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR601::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR601::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR601::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR601::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR601::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR601::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR601::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR601::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR601::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
