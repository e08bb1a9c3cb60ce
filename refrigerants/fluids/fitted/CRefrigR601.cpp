/*
 * Supplies the properties of pentane, R601, a pure hydrocarbon, by evaluating fitted equations
 * instead of calling a property library at run time. Constants and limits are set once in the
 * constructor, and the coefficients are fixed at compile time in a table visible in this file
 * alone. Fitted() brings both together for each request, and the property methods pass their
 * arguments on to the evaluator it returns. Vapour values rest on the equation of state, and
 * values on the saturated-liquid line on curves in temperature alone, so a change to one group
 * does not carry over to the other.
 */
#include "CRefrigR601.h"

#include <limits>

TRefrigR601::TRefrigR601()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 48;
    // Written a second time as .Ch in R601Data, with FSRef as .Cs. Keep both pairs identical when
    // the reference state changes.
    FHRef = 150812.28195864832;
    FSRef = 1100.374825985079;
    // Also a literal in .TanSpan, which is 469.7 - 143.47 = 326.23 K; TTriple is repeated there
    // and in .TanTTriple. The saturation curves were fitted with those values, so new temperatures
    // call for new coefficients and not just new literals.
    FTCK = 469.7;
    TTriple = 143.47;
    // Equals -100 °C and lies 29.68 K above the triple point.
    FTMIN = 173.14999999999998;
    // Worked out from the critical point as 469.7 + 100 = 569.7 K; FPMax likewise is 3 x 3367500 =
    // 10102500 Pa. Neither is computed in code, so both need editing by hand.
    FTMax = 569.7;
    FPCK = 3367500.0;
    PTriple = 0.07802794743188886;
    FPMax = 10102500.0;
    FVCK = 0.004317834338304526;
    // About 764 kg/m3 as a density. It is stored on the object but is not among the constants
    // given to the evaluator.
    VTriple = 0.001309503138771434;
    FRMOL = 72.14878;
    // From the molar mass in kg/kmol: 8314.4626 / 72.14878 = 115.2405 J/(kg K). A gas constant per
    // mole in this place would make pressures wrong by the factor of the molar mass.
    RGas = 115.2405157509247;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp = "Unavailable, very short lifetime.";

    FAtmLifetimeYr = 0.01;
    FGWP_20 = 5.0;
    FGWP = 5.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals = FittedMemberDiagram(32.0, 250.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R601Data{
    .Cu = 121730.9811284501,
    .Ch = 150812.28195864832,
    .Cs = 1100.374825985079,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TBwrsCoeffs{0.0060197456178525781, 676.1923002868084, -75618258.764555693, -39808426911.707184,
                    -4442086938618.166, -4.6204222655258211e-05, -5.4515012933035427, 1278.6277763111354,
                    -5.9255071482139347e-10, 78136.042191333763, 1.1626273889186738e-05},
    .IdealGas =
        TCv0Symmetric<3>{{-86730692327.456619, 4733852278.0429506, -106670446.06485602, -382614.40285716689,
                          229.80746914084463, 3.3427133921586161, -0.00099649044791121121}},
    .TanTTriple = 143.47,
    .TanSpan = 469.7 - 143.47,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpCritScaled{{-6.730263612698982, 0.2011749293818259, -0.45276561701197865,
                                  0.052149915296011914, 0.04872783522344993, -0.01836857588778826,
                                  -0.17874687296852407, -0.10869221576823898},
                                 321.22499995,
                                 0.006753334461169451},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT =
        TFittedCritRatioRoot{{0.6055154146886244, 18.68723531773545, -114.73378325868387, 398.53764085904254,
                              -810.2960812272715, 963.210242847085, -619.6229343349004, 166.79473051563647}},
    .HBubT = TFittedTanPoly8{{-323955.4330679402, 139851.43203820262, 3987479.6868538675, -15742297.46264279,
                              34120368.49985803, -42904135.38926447, 30988655.46888037, -11921581.210800214,
                              1893015.4665019142}},
    .SBubT = TFittedTanPoly8{{-1538.1233272911452, 3382.864370918496, 3451.041014898109, -26569.290047494214,
                              64472.4808760814, -84348.37645121319, 62126.379206784186, -24181.33190899776,
                              3869.698379981538}},
    .MuBubT =
        TFittedRecipRootSqrt{{116688.36996084526, -1872841.4445696701, -9009168.479589174, 6770805.975819882,
                              -3469169.4007809493, 6935594.921256943, 541094.1266771302}},
    .MuDewT =
        TFittedRecipDensity{{116018.92088350041, 0.057999999999999996, -1303207.947356621, 15491255.30428531,
                             -58920755.28356495, 104352967.38953193, -89607707.62309806, 30683020.038758665}},
    .MuGasT = TFittedTanPoly8{{3.075037741936113e-06, 8.863553016745266e-06, -4.698634609634618e-06,
                               1.993509576329426e-06, 1.8316369377432373e-06, -3.836468437654423e-06,
                               2.3980991727521233e-06, -6.526880649333545e-07, 6.621401757951983e-08}},
    .CondBubT =
        TFittedRecipRootSqrt{{2.13058159486242, -1.5192272535256577, -782.6690766756263, 718.2055589214606,
                              -415.30769926246165, 401.1896752221687, 85.94845577390623}},
    .CondDewT = TFittedCritRatioRoot{{-25.70701842149941, 278.3395583769304, -1597.8885118296198,
                                      5382.025374663042, -10940.836407431136, 13182.014607806215,
                                      -8654.300902334531, 2384.150845359309}},
    .CondGasT = TFittedTanPoly8{{0.003755040996368782, 0.016152460604496207, 0.00328093599109623,
                                 0.03556615342382555, -0.06919199085617095, 0.05422215775577275,
                                 -0.021948428110050124, 0.004536369711517756, -0.00037899300588081937}},
};

}  // namespace

// The one place where the coefficient table meets the object. Another fluid's table would compile
// here too, as it has the same type, so check the table name when copying this code for a new
// fluid.
TFittedMember TRefrigR601::Fitted()
{
    return {R601Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR601::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR601::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// For a thin vapour the result should lie near R T / V: 115.24 x 300 / 1 = 34572 Pa at 300 K and 1
// m3/kg. A large gap there points to a wrong coefficient or unit.
double TRefrigR601::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR601::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR601::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR601::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
// Takes pressure rather than volume, unlike the equation-of-state methods above. Both arguments
// are doubles, so passing a volume by mistake compiles without a warning.
double TRefrigR601::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR601::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR601::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR601::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR601::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
// As with other antiderivatives, use the difference between two states, in which any constant
// cancels, and not a single value.
double TRefrigR601::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR601::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR601::PBubT(double T)
{
    return Fitted().PBubT(T);
}
// This and the other saturated-liquid curves describe the line up to the critical point; above
// FTCK = 469.7 K there is no saturated liquid for them to describe.
double TRefrigR601::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR601::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR601::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR601::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR601::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// No iteration takes place, so the guess for the volume has no influence and any number may be
// passed.
double TRefrigR601::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR601::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR601::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
// Needs H for the same T and V, so call HTV first and pass its result on with the arguments
// unchanged.
double TRefrigR601::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
