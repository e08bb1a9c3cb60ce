/*
 * Gives the properties of one refrigerant blend by evaluating fitted curves. The constructor
 * stores the fluid's constants, a compile-time table selects a curve type with coefficients for
 * each property, and Fitted() combines the two for the duration of one call. The public property
 * methods are forwarders that drop arguments the fits do not need. Most coefficients stand in the
 * table itself, but those of the gas viscosity come from shared constants named in
 * FittedConstTelling. All state lies in the object's constants, which have to be set before the
 * first property call.
 */
#include "CRefrigR450A.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR450A::TRefrigR450A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 58;
    // Reference enthalpy and entropy, equal to Ch and Cs in R450AData. The table cannot take them
    // from here, since it is a compile-time constant, so the copies have to be kept equal by hand.
    FHRef = 198231.36836955606;
    FSRef = 1955.6329184986816;
    FTCK = 377.62313566747923;
    // The table uses this temperature twice, as TanTTriple and in TanSpan: 377.623 - 163.700 =
    // 213.923 K. A new value has to go into all three places.
    TTriple = 163.70031594503666;
    // The lower limit is the triple temperature plus 10 K: 163.700 + 10 = 173.700. It has to move
    // along when TTriple is changed.
    FTMIN = 173.70031594503666;
    // 100 K above the critical temperature: 377.623 + 100 = 477.623.
    FTMax = 477.62313566747923;
    FPCK = 3822416.8819205426;
    PTriple = 154.36576395021893;
    // Three times the critical pressure: 3 * 3822416.9 = 11467250.6 Pa.
    FPMax = 11467250.645761628;
    FVCK = 0.0020307364616673307;
    // No triple-point volume is given. A check such as VTriple == VTriple is false for NaN, and a
    // calculation that includes it ends in NaN without raising an error.
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 108.6694409;
    // Derived from the molar mass on the line above: 8.314462618 / 0.1086694409 kg/mol = 76.5115
    // J/(kg K). FRMOL is in g/mol, hence the factor of 1000 between the two.
    RGas = 76.51150635486522;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    // The negative value stands for "no lifetime"; test for it before showing or using the number.
    FAtmLifetimeYr = -1.0;
    FGWP_20 = 1742.0;
    FGWP = 643.0;

    // This goes with FLiquidEos = false above. The pressure equation is not relied on for liquid,
    // so liquid values come from the curves along the bubble line, which depend on temperature.
    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(36.0, 155.0);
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
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{11.868131397623628, -2.32402528532165, 0.5704759659959358,
                              -0.050542032459602114, 0.3449613772040186}},
    .PBubT =
        TFittedVpCritRatio{{-7.007580424746839, 0.4988768207375795, -1.4722364543947581, 1.4271413928877668,
                            -31.915701569924632, -59.934040276635805, 221.91857960688495, 513.0826292103507},
                           275.46172580625796},
    .VBubT =
        TFittedRecipDensity{{142.00686615159785, 0.019, 28374.076102972795, -141146.35925983253,
                             340187.3671370639, -449582.8767160101, 311989.40256344806, -88725.43200515168}},
    .HBubT = TFittedTanPoly8{{68035.6334444341, 226819.7965234429, 286212.8679054294, -1359797.4283357556,
                              3176805.9662232054, -4328786.9236845365, 3366041.512515855, -1381843.896773047,
                              232610.89201718243}},
    .SBubT = TFittedTanPoly8{{429.6553776593116, 1481.9485484297024, -259.8580699594517, -2849.9790445844005,
                              7885.790711452868, -11040.142979427468, 8639.06953177121, -3556.194650183394,
                              599.7940972970812}},
    .MuBubT =
        TFittedRecipRootSqrt{{35029.20293864676, -508231.0072270788, -2491540.1433107923, 1836142.2922317511,
                              -924658.3819738125, 1911098.4184417278, 144563.59973787083}},
    .MuDewT =
        TFittedRecipDensity{{41325.19552800393, 0.023, 1172751.0990203961, -2208082.2439676663,
                             -2922811.2280494417, 13744376.547387492, -16177914.948321668, 6819468.73687877}},
    .MuGasT = TFittedExpPoly4{FittedConstTelling::R450AMuGasTExpPoly4},
    .CondBubT =
        TFittedRecipRootSqrt{{16.66944510768317, -75.02514122401688, -765.5240841361864, 532.1469107803028,
                              -224.23169759809193, 493.4650627959225, 28.272885950267277}},
    .CondDewT = TFittedCritRatioRoot{{-31.173036837019602, 348.62311477566675, -1979.3582539504596,
                                      6519.790037539387, -12991.220047446139, 15460.797237545807,
                                      -10123.793584727151, 2809.3403477237357}},
    .CondGasT = TFittedTanPoly6{{0.0025163759748510696, 0.02042772568092353, -0.009141528595436757,
                                 0.0013985845874341732, 0.0, 0.0, 0.0}},
};

}  // namespace

// Brace initialisation fills the evaluator by position: table first, then the group of six
// constants, then this object. The inner order has to stay as it is, because exchanging FPCK and
// FVCK, for instance, would compile without a message. Unlike the coefficients, these six are read
// at run time, so an object whose constructor has not finished would supply undefined values.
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
// The pressure form here is a Martin-Hou fit. Its three lists of five coefficients each end in
// 0.0, so the last place of each list contributes nothing, but it has to stay to keep the
// remaining entries in position.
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
// The coefficients of this curve are not written out in R450AData but taken from
// FittedConstTelling::R450AMuGasTExpPoly4. A refit of the gas viscosity has to change them there.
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
// The table gives no starting temperatures for the transport data, so the four TMin fields keep
// the defaults of TFittedMemberData. This concerns CondBubT, MuDewT and CondDewT as well.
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
// The caller's second argument is discarded. The list behind this curve has terms up to 4.3e6 in
// size with mixed signs, for a result near 2e5 J/kg, so shortened coefficients would leave visible
// errors after the terms cancel.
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
// T, V and H are passed on in the same order. All three are doubles, so the order has to be
// checked by eye when either signature changes.
double TRefrigR450A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
