#include "CRefrigR407C.h"

#include <limits>

TRefrigR407C::TRefrigR407C()
{
    FInternalNumber = 20;
    FHRef = 210715.08283273844;
    FSRef = 2087.5662747633005;
    FTCK = 359.345;
    TTriple = 200.0;
    FTMIN = 210.0;
    FTMax = 459.345;
    FPCK = 4631700.0;
    PTriple = 19158.054515449792;
    FPMax = 13895100.0;
    FVCK = 0.0022054075092449578;
    VTriple = 0.0006809228037732698;
    FRMOL = 86.20360000000001;
    RGas = 96.45145467242668;

    FRefTer = "CoolProp v6.6.0";
    FRefFys = "CoolProp v6.6.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 4457.0;
    FGWP = 1908.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 44.0;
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
constexpr TFittedMemberData R407CData{
    .Cu = 185044.78735066962,
    .Ch = 210715.08283273844,
    .Cs = 2087.5662747633005,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TBwrsCoeffs{0.0012990457613402009, 92.050311765673626, 6324040.7245738711, 795655531.14838493,
                    270591232255.32764, 1.3576182746356683e-06, 0.15208905794460234, -69.423586329834663,
                    6.2676227744840459e-10, 1550.6844148702476, 1.0143224849486904e-05},
    .IdealGas = TCv0LogQuartic{-22493.47101518299,
                               {558.11806686423131, -0.41134163652759587, 0.0066120546519321524,
                                -9.9754465920804587e-06, 5.0698588348922357e-09}},
    .TanTTriple = 200.0,
    .TanSpan = 359.345 - 200.0,
    .PDewT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly6{{c0..c6}}
};

}  // namespace

TFittedMember TRefrigR407C::Fitted()
{
    return {R407CData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR407C::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR407C::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR407C::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR407C::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR407C::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR407C::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR407C::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR407C::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR407C::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR407C::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR407C::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR407C::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR407C::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR407C::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR407C::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR407C::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR407C::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR407C::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR407C::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR407C::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR407C::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR407C::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR407C::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
