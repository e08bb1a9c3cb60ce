#include "CRefrigR404A.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR404A::TRefrigR404A()
{
    FInternalNumber = 17;
    FHRef = 189068.82208345985;
    FSRef = 1919.2580975374376;
    FTCK = 345.27;
    TTriple = 200.0;
    FTMIN = 210.0;
    FTMax = 445.27;
    FPCK = 3734800.0;
    PTriple = 22649.187475165232;
    FPMax = 11204400.0;
    FVCK = 0.002073988408213316;
    VTriple = 0.0007210501266391367;
    FRMOL = 97.6038;
    RGas = 85.18584950585941;

    FRefTer = "CoolProp v6.6.0";
    FRefFys = "CoolProp v6.6.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 7208.0;
    FGWP = 4728.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 35.0;
    FInitDiagramVals.TInitMax = 125.0;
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
constexpr TFittedMemberData R404AData{
    .Cu = 166202.4776690175,
    .Ch = 189068.82208345985,
    .Cs = 1919.2580975374376,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.12390120951414015, 266.89010253164753, -195198.9838898149, 44877665.843160734,
             -4910489391.1377487, 0.00052557384615594749, -0.4067546664603634, 106.65539022866371,
             -3.7327089087484888e-07, 0.00019379418219234043, 6.5766523500667787e-10, -4.3661785225517968e-07,
             1.3283260140436703e-10, -8365.8718658664875, 6341360.9067877829, -1071243323.7231538,
             -2.5151254641134435, 1818.1464439685753, -328210.1088469848},
            2.5988253969524362e-05},
    .IdealGas = TCv0Symmetric<2>{FittedConstTelling::R404ACv0Symmetric},
    .TanTTriple = 200.0,
    .TanSpan = 345.27 - 200.0,
    .PDewT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuGasT = {},    // TFittedTanPoly8{{c0..c8}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

TFittedMember TRefrigR404A::Fitted()
{
    return {R404AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR404A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR404A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR404A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR404A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR404A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR404A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR404A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR404A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR404A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR404A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR404A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR404A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR404A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR404A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR404A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR404A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR404A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR404A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR404A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR404A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR404A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR404A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR404A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
