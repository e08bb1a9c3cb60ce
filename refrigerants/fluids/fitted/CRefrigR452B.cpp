/*
 * Evaluates the equation of state, saturation lines and transport properties of one refrigerant
 * blend from fitted coefficients. The constructor records the constants that describe the fluid,
 * while the curve shapes and their coefficients sit in a table built at compile time. Every
 * property method takes the same path: Fitted() binds table, constants and object into a
 * temporary, the temporary does the calculation, and its value goes back to the caller. The bubble
 * pressure draws its coefficients from a shared set of constants rather than from the table's own
 * text. Values are per kilogram and in SI units.
 */
#include "CRefrigR452B.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR452B::TRefrigR452B()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 60;
    // Both numbers also stand in R452BData, as Ch and Cs. If one copy is changed without the
    // other, the object reports a different reference level from the one used in the fit.
    FHRef = 240958.49304648282;
    FSRef = 2481.2761610513944;
    // The critical temperature is repeated in the table's TanSpan: 350.248 - 128.732 = 221.516 K.
    // The curves were fitted with that span, so a new temperature calls for new coefficients and
    // not just a new number.
    FTCK = 350.2476340776663;
    TTriple = 128.73209481291607;
    // -100 °C, about 44 K above the triple temperature.
    FTMIN = 173.14999999999998;
    // Critical temperature plus 100 K: 350.248 + 100 = 450.248.
    FTMax = 450.2476340776663;
    FPCK = 5220129.810053757;
    PTriple = 12.230078966761196;
    // Three times the critical pressure: 3 * 5220129.8 = 15660389.4 Pa, so states well above the
    // critical point are still within the limit.
    FPMax = 15660389.430161271;
    FVCK = 0.0022535458567010244;
    // This is the volume of the liquid at the triple point: 1 / 0.00067679 is about 1478 kg/m3,
    // against about 444 kg/m3 at the critical volume. It is not among the constants Fitted()
    // passes on.
    VTriple = 0.0006767925513232015;
    FRMOL = 63.5252553;
    // 8.314462618 / 0.0635252553 kg/mol = 130.884 J/(kg K). RGas goes into each property
    // evaluation through Fitted(), while FRMOL does not, so correcting the molar mass alone would
    // leave the results unchanged.
    RGas = 130.88436368708307;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 2275.0;
    FGWP = 779.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    // In the usual refrigerant safety classes, A stands for lower toxicity and 2L for flammable
    // gases that burn slowly, so this blend must not be handled as non-flammable.
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals = FittedMemberDiagram(50.0, 130.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R452BData{
    .Cu = 206038.7221201452,
    .Ch = 240958.49304648282,
    .Cs = 2481.2761610513944,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.0083902399248761434, 248.10186110548011, -274725.97942800727, 72983381.080546036,
             -9184472260.6665363, -0.0020626225296231757, 2.4823623011771963, -830.13029734057932,
             1.3329369258747214e-06, -0.00065779813603576026, -2.8803098648937487e-09, 1.8270483059063573e-06,
             -2.0072314882147802e-10, -108814.81372716023, 132371563.08518511, -20293373709.931591,
             0.06439462759636265, -65.073918588141552, 24195.670560634178},
            1.4892696687329378e-06},
    .IdealGas = TCv0Symmetric<4>{{11530729027867.805, -268208763543.49487, -1037962618.0035486,
                                  153719188.27292806, 1554898.4908279767, -7133.0489811103989,
                                  9.8563439914395286, -0.0073017107562592266, 2.5018935471968413e-06}},
    .TanTTriple = 128.73209481291607,
    .TanSpan = 350.2476340776663 - 128.73209481291607,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{5.7971386646457574, 14.362379295398947, -7.1970612467679524, 8.157732900994823,
                              1.6637382421652747}},
    .PBubT = TFittedExpPoly6{FittedConstTelling::R452BPBubTExpPoly6},
    .VBubT = TFittedRecipRootSqrt{{411.6717915560599, 2204.60330006602, 7601.701274155315, -5085.812978153957,
                                   2395.4891980811576, -5568.4604881164105, -165.59098092070434}},
    .HBubT = TFittedTanPoly8{{67210.91332226818, -778435.3446426041, 6547808.638298411, -20837286.133335125,
                              38226556.64171086, -42192945.14855891, 27570901.092443757, -9815589.328279095,
                              1466712.0004544046}},
    .SBubT = TFittedTanPoly8{{194.74733797575396, -588.7408563913976, 16162.017067031877, -56549.18904919784,
                              106287.21020689461, -118318.72819148122, 77610.20933962436, -27686.854357824017,
                              4142.287622513621}},
    .MuBubT =
        TFittedTanPoly6{{0.3365056916653757, -1.5871361829326824, 3.113236263837605, -3.2467391172174236,
                         1.8975329856884704, -0.5890724245004151, 0.07587165230831612}},
    .MuDewT = TFittedCritRatioRoot{{3276.0547014355766, -45792.815760998834, 311132.56635278184,
                                    -1151993.1014262724, 2476940.5924750427, -3087596.6691299444,
                                    2068700.79232305, -575439.988194471}},
    .MuGasT = TFittedTanPoly6{{5.510131181995906e-06, 1.1046526968295642e-05, -4.0547701508534256e-06,
                               5.900018376405666e-07, 0.0, 0.0, 0.0}},
    .CondBubT =
        TFittedRecipRootSqrt{{-28.00771302104359, 1561.880706216762, 6610.022019839488, -4224.120310734175,
                              2005.3704477959254, -5628.583909164533, -298.55502104235796}},
    .CondDewT =
        TFittedRecipRootSqrt{{674.412589477592, -15632.399978221587, -33666.31264960794, -2408.318327632204,
                              14390.737669404862, 42765.62415133455, -6785.401662891328}},
    .CondGasT = TFittedTanPoly6{{0.0072264375559361075, 0.004652156890547267, 0.001560758850094689,
                                 -0.0004914383123710676, 0.0, 0.0, 0.0}},
    // The transport data (the tables' approximate mixing rule) of the liquid's viscosity start at
    // 296 K, of its conductivity at 184 K, of the saturated vapour's at 150 K and 232 K.
    .MuBubTMin = 296.0,
    .CondBubTMin = 184.0,
    .MuDewTMin = 150.0,
    .CondDewTMin = 232.0,
};

}  // namespace

// R452BData has static storage and is initialised at compile time, so this also works for an
// object created during the start-up of the program. Its designated initialisers have to follow
// the order in which TFittedMemberData declares the fields, and a field that is left out takes its
// default. The evaluator is made afresh for each call, which keeps it in step with the object's
// constants.
TFittedMember TRefrigR452B::Fitted()
{
    return {R452BData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR452B::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR452B::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR452B::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR452B::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
// The reference entropy enters as Cs in the table, not through FSRef, which is not passed to the
// evaluator by Fitted(). Changing FSRef alone is therefore no way to shift the entropy scale of
// the fit.
double TRefrigR452B::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR452B::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR452B::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR452B::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR452B::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR452B::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR452B::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR452B::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR452B::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// The table points to FittedConstTelling::R452BPBubTExpPoly6 for this curve, so its coefficients
// have to be edited there. PDewT uses a different curve type, and the two should be refitted
// against the same tables to keep bubble and dew pressure consistent.
double TRefrigR452B::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR452B::VBubT(double T)
{
    return Fitted().VBubT(T);
}
// The liquid viscosity data start at 296 K, so they cover just the top 54 K below the critical
// temperature of 350.2 K. At 273.15 K, a common evaporating temperature, the fit has no data
// behind it.
double TRefrigR452B::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR452B::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR452B::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
// The vapour's conductivity data start at 232 K but its viscosity data at 150 K. The second start
// lies below FTMIN, so within the working range the limit matters for this method and not for
// MuDewT.
double TRefrigR452B::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR452B::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR452B::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR452B::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR452B::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
