#include "CRefrigR407F.h"

#include <limits>

TRefrigR407F::TRefrigR407F()
{
    FInternalNumber = 49;
    FHRef = 213696.74692666743;
    FSRef = 2233.069066231978;
    FTCK = 355.7525040610983;
    TTriple = 149.49626465418248;
    FTMIN = 173.14999999999998;
    FTMax = 455.7525040610983;
    FPCK = 4749114.9510569945;
    PTriple = 69.63919834082769;
    FPMax = 14247344.853170983;
    FVCK = 0.0021020846840838444;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 82.0582693;
    RGas = 101.3238847093257;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 4485.0;
    FGWP = 1965.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 45.0;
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
constexpr TFittedMemberData R407FData{
    .Cu = 186588.8980606433,
    .Ch = 213696.74692666743,
    .Cs = 2233.069066231978,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.0077266300230775312, 167.10850120054391, -175552.06317935791, 45236036.229865223,
             -5840792064.6161766, -0.00059764455512802931, 0.92123485727796151, -403.61407342319814,
             3.4869762311241159e-07, -0.00017200870674958157, -1.1102272898864723e-09, 8.719653048604237e-07,
             -1.4604386928558087e-10, -26534.358614206325, 66941570.940840147, -11720176164.539619,
             0.032178882187378181, -36.517837502949845, 13554.872059169338},
            1.3083698323710738e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-72478095911.677536, 2164841720.6146832, -28990186.3793047, -48686.83795094263,
                          -39.75593399720556, 1.4443129507759369, -0.00049789141097670219}},
    .TanTTriple = 149.49626465418248,
    .TanSpan = 355.7525040610983 - 149.49626465418248,
    .PDewT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedTanPoly8{{c0..c8}}
    .MuDewT = {},    // TFittedRecipDensity{{A, beta, B0..B5}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedRecipRoot{{c0..c5}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

TFittedMember TRefrigR407F::Fitted()
{
    return {R407FData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR407F::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR407F::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR407F::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR407F::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR407F::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR407F::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR407F::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR407F::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR407F::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR407F::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR407F::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR407F::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR407F::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR407F::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR407F::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR407F::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR407F::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR407F::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR407F::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR407F::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR407F::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR407F::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR407F::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
