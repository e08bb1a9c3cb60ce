#include "CRefrigR449A.h"

#include <limits>

TRefrigR449A::TRefrigR449A()
{
    FInternalNumber = 55;
    FHRef = 206740.33654279824;
    FSRef = 2184.021954763211;
    FTCK = 355.223292027994;
    TTriple = 139.63836656442953;
    FTMIN = 173.14999999999998;
    FTMax = 455.223292027994;
    FPCK = 4499651.622009014;
    PTriple = 17.630093068670107;
    FPMax = 13498954.866027042;
    FVCK = 0.0020859795095376356;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 87.2128981;
    RGas = 95.33524053364762;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 3383.0;
    FGWP = 1504.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 43.0;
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
constexpr TFittedMemberData R449AData{
    .Cu = 181167.94345543536,
    .Ch = 206740.33654279824,
    .Cs = 2184.021954763211,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.017407389373684384, 113.12885152673611, -136695.22707952475, 34528179.010977514,
             -4546286739.46873, -0.00030508009240226119, 0.56881000624169775, -249.41021566937036,
             7.5749715012707174e-08, -3.8773983554819264e-05, -5.8427153044059008e-10, 4.6002875114739966e-07,
             -5.6685219200387353e-11, -40354.614922146546, 56966294.745445527, -9695454151.7469101,
             0.04812913974388211, -43.498216788104287, 13018.968774712293},
            1.4421361838879268e-06},
    .IdealGas = TCv0Einstein{{2365708481.4985538, -58212601.141887501, 563346.4746332916, -2550.7108590346897,
                              8.9946017153413536, -0.0092154035703003265, 3.8999245130964813e-06},
                             0.0,
                             1e-12},
    .TanTTriple = 139.63836656442953,
    .TanSpan = 355.223292027994 - 139.63836656442953,
    .PDewT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .PBubT = {},     // TFittedVpTriple{{a0, a1, a2, a3, e}}
    .VBubT = {},     // TFittedRecipRootSqrt{{c0..c6}}
    .HBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .SBubT = {},     // TFittedTanPoly8{{c0..c8}}
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedTanPoly6{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

TFittedMember TRefrigR449A::Fitted()
{
    return {R449AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR449A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR449A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR449A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR449A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR449A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR449A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR449A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR449A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR449A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR449A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR449A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR449A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR449A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR449A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR449A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR449A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR449A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR449A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR449A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR449A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR449A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR449A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR449A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
