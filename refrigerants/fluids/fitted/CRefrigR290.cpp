/*
 * Gives the properties of propane, R290, through explicit fitted equations. Its table mixes two
 * sources of coefficients: some lists are written out here, while the pressure equation and
 * several saturation fits are taken from FittedConstTelling. Each property method calls Fitted(),
 * which combines the table with the constants held by the object, and returns the evaluator's
 * answer unchanged. The constructor must therefore have set those constants before the first
 * request, and later changes to them affect the requests that follow.
 */
#include "CRefrigR290.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR290::TRefrigR290()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 7;
    // These two reference values are repeated as .Ch and .Cs in R290Data. Editing only one side
    // would leave the object reporting a reference that its enthalpy and entropy constants do not
    // share.
    FHRef = 295912.72368479584;
    FSRef = 2836.3838322487986;
    FTCK = 369.89;
    TTriple = 85.525;
    // Equal to -100 degrees Celsius, which is 87.6 K above the triple point. The fits are thus
    // meant for a much narrower range than the liquid itself covers.
    FTMIN = 173.14999999999998;
    FTMax = 469.89;
    FPCK = 4251200.0;
    PTriple = 0.00017204592906531604;
    // Three times the critical pressure: 3 x 4251200 = 12753600 Pa. It is not computed from FPCK,
    // so it has to be changed along with it.
    FPMax = 12753600.0;
    FVCK = 0.004535597866636188;
    VTriple = 0.001364023490580149;
    FRMOL = 44.095620000000004;
    // Specific to this fluid: 8314.46 / 44.0956 = 188.555 J/(kg K). Because Fitted() hands it over
    // with the critical constants, a molar gas constant entered here by mistake would spoil the
    // results.
    RGas = 188.55529456213566;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.036;
    // The 20-year figure is 3.6 times FGWP (0.072 / 0.02). With a lifetime of 0.036 years, about
    // 13 days, the gas is gone early in either period, so a longer period spreads the same effect
    // thinner. Swapping the two would reverse that order.
    FGWP_20 = 0.072;
    FGWP = 0.02;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals = FittedMemberDiagram(41.0, 150.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R290Data{
    .Cu = 246247.09426620262,
    .Ch = 295912.72368479584,
    .Cs = 2836.3838322487986,
    .Pressure = TBwrsCoeffs{FittedConstTelling::R290Bwrs[0], FittedConstTelling::R290Bwrs[1],
                            FittedConstTelling::R290Bwrs[2], FittedConstTelling::R290Bwrs[3],
                            FittedConstTelling::R290Bwrs[4], FittedConstTelling::R290Bwrs[5],
                            FittedConstTelling::R290Bwrs[6], FittedConstTelling::R290Bwrs[7],
                            FittedConstTelling::R290Bwrs[8], FittedConstTelling::R290Bwrs[9],
                            FittedConstTelling::R290Bwrs[10]},
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .IdealGas = TCv0LogQuartic{-112232.35820453416,
                               {2824.6195210302735, -15.478391686223878, 0.065027709247691523,
                                -9.6415547858730947e-05, 5.2652221232429257e-08}},
    .TanTTriple = 85.525,
    .TanSpan = 369.89 - 85.525,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpCritScaled{FittedConstTelling::R290PDewTVpCritScaled, FittedConstTelling::R290PDewTT0,
                                 FittedConstTelling::R290PDewTS},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT = TFittedCritRatioRoot{FittedConstTelling::R290VBubTCritRatioRoot},
    .HBubT = TFittedTanPoly8{{527757.0046482304, -7930203.881848603, 41492911.115571186, -110892002.7792404,
                              177147499.7727307, -174105589.31548122, 103125247.75246915, -33763315.7891435,
                              4693357.948322592}},
    .SBubT = TFittedTanPoly8{{560.8237290408542, -16655.173718650567, 103382.78875936236, -287704.0832203511,
                              466221.44939839345, -461194.93100088765, 274130.2661681238, -89941.35456139263,
                              12519.82396333556}},
    .MuBubT =
        TFittedRecipRootSqrt{{41966.738322474106, -12503.932700335265, 264633.41205261933, -79237.94378643134,
                              -11412.66420137396, -220403.2750848312, 16247.755639076906}},
    .MuDewT =
        TFittedRecipDensity{{75655.7798521098, 0.057999999999999996, 900822.5894177215, -883705.5214966119,
                             -4953697.378375018, 16172304.978008078, -19189574.250832573, 8555316.290512307}},
    .MuGasT = TFittedTanPoly8{{2.438611288988085e-06, 9.565318347923393e-06, -1.1405054753418257e-05,
                               2.2914771548420667e-05, -2.8517264386957353e-05, 1.9497899990832053e-05,
                               -7.401598049635264e-06, 1.4698465846018054e-06, -1.192288126389719e-07}},
    .CondBubT =
        TFittedRecipRootSqrt{{-8.958430907126523, 494.5055766257929, 1029.6934708787144, -203.9389459997993,
                              -68.55144547059936, -1285.8562358799704, 50.23966133287041}},
    .CondDewT =
        TFittedRecipRootSqrt{{95.99198478381007, -4381.951977264709, -25930.17183564249, 22471.865879770492,
                              -13955.731575447562, 18745.939796352875, 3569.5590622015143}},
    .CondGasT = TFittedTanPoly6{{0.0022304855395021404, 0.009756394094268093, 0.022060076125828904,
                                 -0.02201926606963573, 0.009173802565878278, -0.001837167692649046,
                                 0.00014359474761378819}},
};

}  // namespace

// Must stay below R290Data, which is local to this source and has to be declared before it is
// named. The braced return builds the evaluator in place from the values the object holds at that
// moment.
TFittedMember TRefrigR290::Fitted()
{
    return {R290Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR290::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR290::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// T is in kelvin, V in m3/kg and the result in Pa. Neither argument is checked here against FTMIN,
// FTMax or zero, so the caller has to keep them in range.
double TRefrigR290::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR290::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR290::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR290::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR290::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR290::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
// Gas conductivity at a given pressure. The table holds one gas conductivity list, .CondGasT, and
// a separate .CondDewT for saturated vapour, so the values of the two near the dew line come from
// different fits and may not meet exactly.
double TRefrigR290::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR290::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR290::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
// An antiderivative is fixed only up to a constant, so the useful quantity is the difference
// between two states. Both ends have to come from this same method for the constant to cancel.
double TRefrigR290::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR290::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR290::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR290::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR290::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR290::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR290::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR290::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// The unnamed second parameter is there to match the base class signature. Enthalpy follows from
// temperature directly, with no search for a liquid volume to start off.
double TRefrigR290::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR290::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
// Internal energy and enthalpy are tied by H - U = P x V. At the critical constants that gap is
// 4251200 x 0.0045356, about 19282 J/kg, which gives a quick check after a change to .Cu or .Ch.
double TRefrigR290::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR290::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
