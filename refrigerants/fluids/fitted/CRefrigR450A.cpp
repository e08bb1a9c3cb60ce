#include "CRefrigR450A.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR450A::TRefrigR450A()
{
    FInternalNumber = 58;
    FHRef = 198231.36836955606;
    FSRef = 1955.6329184986816;
    FTCK = 377.62313566747923;
    TTriple = 163.70031594503666;
    FTMIN = 173.70031594503666;
    FTMax = 477.62313566747923;
    FPCK = 3822416.8819205426;
    PTriple = 154.36576395021893;
    FPMax = 11467250.645761628;
    FVCK = 0.0020307364616673307;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 108.6694409;
    RGas = 76.51150635486522;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 1742.0;
    FGWP = 643.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 36.0;
    FInitDiagramVals.TInitMax = 155.0;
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
constexpr TFittedMemberData R450AData{
    .Cu = 177879.09836084992,
    .Ch = 198231.36836955606,
    .Cs = 1955.6329184986816,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TMartinHouFitCoeffs{
            0.00033368363254199798,
            5.2959052416000212,
            {-137.4784350237835, 0.29814716679540548, -0.00021843234969051218, 1.9189921050737167e-08, 0.0},
            {0.16037768663361066, -0.00043739148822216297, 2.8754733277226605e-07, 3.4747981422240328e-11,
             0.0},
            {-1798.4311402903727, -1.1860196481261549, 0.002997872186085682, -6.7911261315169354e-07, 0.0},
            -1.0,
            0.0},
    .IdealGas =
        TCv0Symmetric<3>{{65504400511.434364, -3607595865.4860187, 99122420.75844878, 633077.2374381494,
                          -1825.1936161359404, 2.6772104233915011, -0.00092461778752378856}},
    .TanTTriple = 163.70031594503666,
    .TanSpan = 377.62313566747923 - 163.70031594503666,
    .PDewT = {},   // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},   // TFittedVpCritRatio{{c0..c7}, T0}
    .VBubT = {},   // TFittedRecipDensity{{A, beta, B0..B5}}
    .HBubT = {},   // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},   // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},  // TFittedRecipDensity{{A, beta, B0..B5}}
    .MuGasT = TFittedExpPoly4{FittedConstTelling::R450AMuGasTExpPoly4},
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedCritRatioRoot{{c0..c7}}
    .CondGasT = {},  // TFittedTanPoly6{{c0..c6}}
};

}  // namespace

TFittedMember TRefrigR450A::Fitted()
{
    return {R450AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR450A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR450A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR450A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR450A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR450A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR450A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR450A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR450A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR450A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR450A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR450A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR450A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR450A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR450A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR450A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR450A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR450A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR450A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR450A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR450A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR450A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR450A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR450A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
