#include "CRefrigR454C.h"

#include <limits>

TRefrigR454C::TRefrigR454C()
{
    FInternalNumber = 61;
    FHRef = 203187.57641257643;
    FSRef = 2072.29951159341;
    FTCK = 358.81850576760286;
    TTriple = 119.32662318976176;
    FTMIN = 173.14999999999998;
    FTMax = 458.81850576760286;
    FPCK = 4318770.502072897;
    PTriple = 0.4443477790205784;
    FPMax = 12956311.50621869;
    FVCK = 0.002166400153655155;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 90.775721;
    RGas = 91.59346272777057;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 580.0;
    FGWP = 166.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 41.0;
    FInitDiagramVals.TInitMax = 140.0;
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
constexpr TFittedMemberData R454CData{
    .Cu = 178642.82952038554,
    .Ch = 203187.57641257643,
    .Cs = 2072.29951159341,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.12318234882844481, -27.451942640175599, -67636.149130450271, 18659561.310525566,
             -3029368960.8828607, -8.7054711103061536e-05, 0.22858114372424893, -76.015800415954303,
             -1.4165288441238115e-07, 7.8344114068494363e-05, 1.370170541271632e-10, -1.1014556364529584e-07,
             9.1732396900712694e-11, -53596.607898975672, 44996979.02402769, -7443243857.3661108,
             0.062733028709121341, -53.969809546785989, 13646.021298127607},
            1.8264515051248848e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-170174198489.23776, 5470402110.2658882, -84450898.111476123, -266293.73977650638,
                          299.79358493143116, 1.6448711255632971, -0.00076606961650641815}},
    .TanTTriple = 119.32662318976176,
    .TanSpan = 358.81850576760286 - 119.32662318976176,
    .PDewT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedTanPoly8{{c0..c8}}
    .MuDewT = {},    // TFittedCritRatioRoot{{c0..c7}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

TFittedMember TRefrigR454C::Fitted()
{
    return {R454CData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR454C::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR454C::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR454C::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR454C::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR454C::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR454C::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR454C::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR454C::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR454C::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR454C::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR454C::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR454C::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR454C::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR454C::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR454C::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR454C::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR454C::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR454C::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR454C::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR454C::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR454C::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR454C::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR454C::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
