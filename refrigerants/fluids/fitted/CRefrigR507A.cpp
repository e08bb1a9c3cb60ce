#include "CRefrigR507A.h"

#include <limits>

TRefrigR507A::TRefrigR507A()
{
    FInternalNumber = 36;
    FHRef = 187390.84147768532;
    FSRef = 1906.7654392292334;
    FTCK = 343.765;
    TTriple = 200.0;
    FTMIN = 210.0;
    FTMax = 443.765;
    FPCK = 3704900.0;
    PTriple = 23232.992819809653;
    FPMax = 11114700.0;
    FVCK = 0.002037738924888943;
    VTriple = 0.0007158865890853136;
    FRMOL = 98.8592;
    RGas = 84.1040855883924;

    FRefTer = "CoolProp v6.6.0";
    FRefFys = "CoolProp v6.6.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 7290.0;
    FGWP = 4775.0;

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
constexpr TFittedMemberData R507AData{
    .Cu = 164826.49988950184,
    .Ch = 187390.84147768532,
    .Cs = 1906.7654392292334,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.12434238255501615, 260.00797781620412, -187831.31237184111, 42792322.833218411,
             -4654484918.0495815, 0.00056450465112928012, -0.42349204262981105, 104.87013617769449,
             -4.6669832706532528e-07, 0.00024194622394047672, 7.143541506757499e-10, -4.7091851002761627e-07,
             1.3661023677830787e-10, -3654.0840073608842, 3420537.6445010412, -590360474.30169606,
             -2.8947720251027258, 2082.7241755459568, -373584.40255383804},
            2.8393987013295853e-05},
    .IdealGas = TCv0LogQuartic{-9739.2559913393889,
                               {277.98640837651357, 1.4703995257324571, 0.0025108424457734521,
                                -6.0202756182375623e-06, 3.3558259997664256e-09}},
    .TanTTriple = 200.0,
    .TanSpan = 343.765 - 200.0,
    .PDewT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},     // none: PBubT is PDewT
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedTanPoly6{{c0..c6}}
    .MuDewT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuGasT = {},    // TFittedTanPoly8{{c0..c8}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

TFittedMember TRefrigR507A::Fitted()
{
    return {R507AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR507A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR507A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR507A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR507A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR507A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR507A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR507A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR507A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR507A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR507A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR507A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR507A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR507A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR507A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR507A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR507A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR507A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR507A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR507A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR507A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR507A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR507A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR507A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
