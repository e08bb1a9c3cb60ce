#include "CRefrigR1234yf.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR1234yf::TRefrigR1234yf()
{
    FInternalNumber = 51;
    FHRef = 184497.25568785556;
    FSRef = 1814.3754030966606;
    FTCK = 367.85;
    TTriple = 122.77;
    FTMIN = 173.14999999999998;
    FTMax = 467.85;
    FPCK = 3382200.0;
    PTriple = 0.737968646289099;
    FPMax = 10146600.0;
    FVCK = 0.0021028130841506294;
    VTriple = 0.0006407590579841856;
    FRMOL = 114.04159279999999;
    RGas = 72.90728245598478;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.033;
    FGWP_20 = 1.81;
    FGWP = 0.501;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 32.0;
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
constexpr TFittedMemberData R1234yfData{
    .Cu = 164842.60764467932,
    .Ch = 184497.25568785556,
    .Cs = 1814.3754030966606,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.29583356299601915, -301.92229445657256, 93897.422766627933, -20953551.196077969,
             890513525.95821047, -1.6280320742204236e-05, -0.12473977007544849, 79.905027866718115,
             3.2673747112112895e-07, -8.5428000312430104e-05, 3.5625728587382907e-10, -3.2979644495817825e-07,
             1.4519687390078883e-10, 17618.777522419899, -7418889.7220415268, 115590892.35572305,
             0.30911331230128158, -221.73211158783053, 37719.775907296578},
            1.0402397964335634e-05},
    .IdealGas =
        TCv0Symmetric<3>{{-184027290119.09009, 6126014430.9836464, -101630020.19078577, -393378.8382458447,
                          770.59080596713318, 1.3371728857858338, -0.00068138179259622064}},
    .TanTTriple = 122.77,
    .TanSpan = 367.85 - 122.77,
    .PDewT = {},  // TFittedVpCritScaled{{c0..c7}, T0, s}
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT = {},  // TFittedCritRatioRoot{{c0..c7}}
    .HBubT = {},  // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},  // TFittedTanPoly8{{c0..c8}}
    .MuBubT = TFittedRecipPower{FittedConstTelling::R1234yfMuBubTRecipPower},
    .MuDewT = {},    // TFittedCritRatioRoot{{c0..c7}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedRecipRoot{{c0..c5}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

TFittedMember TRefrigR1234yf::Fitted()
{
    return {R1234yfData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR1234yf::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR1234yf::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR1234yf::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR1234yf::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR1234yf::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR1234yf::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR1234yf::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR1234yf::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR1234yf::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR1234yf::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR1234yf::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR1234yf::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR1234yf::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR1234yf::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR1234yf::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR1234yf::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR1234yf::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR1234yf::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR1234yf::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR1234yf::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR1234yf::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR1234yf::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR1234yf::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
