#include "CRefrigR600.h"

#include <limits>

TRefrigR600::TRefrigR600()
{
    FInternalNumber = 8;
    FHRef = 294406.52285554586;
    FSRef = 2563.6609500313425;
    FTCK = 425.125;
    TTriple = 134.895;
    FTMIN = 173.14999999999998;
    FTMax = 525.125;
    FPCK = 3796000.0;
    PTriple = 0.6656579104376946;
    FPMax = 11388000.0;
    FVCK = 0.004385964912267071;
    VTriple = 0.0013606204303415151;
    FRMOL = 58.1222;
    RGas = 143.05140923777833;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp = "reference for gwp data";

    FAtmLifetimeYr = 0.019;
    FGWP_20 = 0.022;
    FGWP = 0.006;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 36.0;
    FInitDiagramVals.TInitMax = 205.0;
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
constexpr TFittedMemberData R600Data{
    .Cu = 257645.0442837664,
    .Ch = 294406.52285554586,
    .Cs = 2563.6609500313425,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TBwrsCoeffs{0.0023724474495589558, 299.20646940368863, 41414652.005708084, 5571451037.0110283,
                    593757836631.46631, -6.1909971240022563e-06, -0.715526772756511, -115.22412878226483,
                    1.3537710539059062e-09, -15025.9043696099, 0.00021189080579940754},
    .IdealGas = TCv0LogQuartic{-147479.88981044156,
                               {3585.7665525551929, -19.961237422303391, 0.078496102030626236,
                                -0.00011554438237863126, 6.2767836607834228e-08}},
    .TanTTriple = 134.895,
    .TanSpan = 425.125 - 134.895,
    .PDewT = {},     // TFittedVpCritScaled{{c0..c7}, T0, s}
    .PBubT = {},     // none: PBubT is PDewT
    .VBubT = {},     // TFittedRecipDensity{{A, beta, B0..B5}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedRecipDensity{{A, beta, B0..B5}}
    .MuGasT = {},    // TFittedTanPoly8{{c0..c8}}
    .CondBubT = {},  // TFittedRecipRoot{{c0..c5}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

TFittedMember TRefrigR600::Fitted()
{
    return {R600Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR600::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR600::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR600::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR600::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR600::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR600::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR600::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR600::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR600::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR600::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR600::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR600::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR600::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR600::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR600::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR600::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR600::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR600::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR600::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR600::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR600::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR600::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR600::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
