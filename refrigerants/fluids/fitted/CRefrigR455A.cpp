/*
 * Describes a zeotropic blend of three components by fitted equations, split between values set on
 * the object and a constant coefficient table. The constructor must have run before a property is
 * asked for, since Fitted() reads the gas constant and the critical and triple-point values from
 * the object and pairs them with the table. The property methods then forward their arguments to
 * that short-lived evaluator and return its answer. Vapour properties start from temperature and
 * volume, while the saturated-liquid ones need temperature alone.
 */
#include "CRefrigR455A.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR455A::TRefrigR455A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 62;
    // The same number as Ch in the table, just as FSRef matches Cs; the copies are not linked by
    // code and have to be edited together.
    FHRef = 204865.91498751997;
    FSRef = 2122.5843763661273;
    FTCK = 358.75869060194367;
    // Stands in the table too, as TanTTriple and inside TanSpan: 358.7587 - 122.4508 = 236.3079 K.
    // Editing only this line would leave the fitted forms scaled to the old value.
    TTriple = 122.45080922545937;
    FTMIN = 173.14999999999998;
    // Set 100 K above the critical temperature, 358.7587 + 100 = 458.7587 K; FPMax likewise is 3 x
    // 4653819.8 = 13961459.3 Pa. Neither is computed, so both need a new value when the critical
    // point changes.
    FTMax = 458.75869060194367;
    FPCK = 4653819.776792334;
    PTriple = 16.021919029230144;
    FPMax = 13961459.330377003;
    // In m3/kg, which fits the other units: FPCK x FVCK / (RGas x FTCK) = 10230.5 / 34108.6 =
    // 0.300, a plausible critical compressibility. A volume per mole or a pressure in bar would
    // throw this ratio far off.
    FVCK = 0.002198305461643267;
    // Corresponds to a liquid density of 1 / 0.000669355 = 1494 kg/m3.
    VTriple = 0.0006693550421543212;
    // Follows from the mass fractions 21.5/75.5/3 and the molar masses of the components: 1 /
    // (0.215/52.02 + 0.755/114.04 + 0.03/44.01) = 87.45 g/mol. RGas is 8314.4626 divided by this
    // figure, so a changed composition alters both.
    FRMOL = 87.4525992;
    RGas = 95.0739336973303;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    // A lifetime cannot be negative, so this must not be shown or used as a number of years.
    FAtmLifetimeYr = -1.0;
    FGWP_20 = 580.0;
    FGWP = 166.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals = FittedMemberDiagram(45.0, 140.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R455AData{
    .Cu = 179351.07502848786,
    .Ch = 204865.91498751997,
    .Cs = 2122.5843763661273,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.20976272665635817, -127.7499168996934, -24174.283369789275, 9898198.6429090872,
             -2354802775.254178, -0.0002844313936438922, 0.17598264804607577, 27.088555625887484,
             5.020210492808336e-07, -0.00015989443371319345, 5.4683161190460476e-11, -3.3833118477089034e-07,
             2.3997655973863338e-10, -49465.631786721715, 27964463.201565173, -4513488698.6532545,
             0.086728644464490648, -106.44206579201334, 26598.775316131014},
            3.9924900401884341e-06},
    .IdealGas = TCv0Quintic{{-191.01976898539877, 8.2838227102893178, -0.039739094038949777,
                             0.00012339747359746837, -1.903986415099231e-07, 1.1369335610175133e-10}},
    .TanTTriple = 122.45080922545937,
    .TanSpan = 358.75869060194367 - 122.45080922545937,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{27.12330004919934, -31.825055291950907, 17.23366724803781, -26.766842438275052,
                              2.517740776190367}},
    .PBubT = TFittedVpTriple{{13.167111835132035, 0.08835571317504363, -0.6680003233334971,
                              -6.310686327368322, 9.0987937791606}},
    .VBubT =
        TFittedCritRatioRoot{{-0.9675060748103347, 29.22795706230307, -135.59664801519077, 371.9237415508375,
                              -609.3281024963705, 585.668303923172, -302.61689171598204, 64.60824142456941}},
    .HBubT = TFittedTanPoly8{{106705.24212660355, -1080233.8819968437, 7965571.075520454, -24683049.12911001,
                              44473042.760399595, -48389644.16936403, 31248108.910144627, -11014305.706270691,
                              1631694.6925503241}},
    .SBubT = TFittedTanPoly8{{330.5984481971164, -1395.3264547267827, 19725.25702641237, -66073.07568292697,
                              121642.45052807283, -133464.79496016292, 86549.40073794535, -30584.54685471447,
                              4538.6735220534865}},
    .MuBubT = TFittedTanPoly8{{0.20917154333751534, -1.1935170870399137, 2.945899434656311,
                               -4.077786606582038, 3.432573324614735, -1.7760597269982132, 0.5389345799753992,
                               -0.08335166011144901, 0.004303731691159925}},
    .MuDewT =
        TFittedRecipDensity{{30168.723908562202, 0.01, 3998594.5197068695, -20489671.419862777,
                             45583294.553327896, -50567000.33715613, 25832862.10817401, -3870528.1716964263}},
    .MuGasT = TFittedTanPoly6{{5.02716364679483e-06, 1.175722614809974e-05, -4.205119492056866e-06,
                               5.95091485970272e-07, 0.0, 0.0, 0.0}},
    .CondBubT =
        TFittedTanPoly6{{31.068584137078055, -181.47584901972445, 438.04806329539423, -557.3278566576316,
                         394.1999439758752, -147.04266498173396, 22.612263172597203}},
    .CondDewT =
        TFittedExpLogGap{FittedConstTelling::R455ACondDewTExpLogGap, FittedConstTelling::R455ACondDewTTg},
    .CondGasT = TFittedTanPoly6{{0.0016437768916594557, 0.01636552571109909, -0.004080560115462539,
                                 0.0004589975044380784, 0.0, 0.0, 0.0}},
    // The transport data (the tables' approximate mixing rule) of the liquid's viscosity start at
    // 288 K, of its conductivity at 232 K, of the saturated vapour's at 150 K and 218 K.
    .MuBubTMin = 288.0,
    .CondBubTMin = 232.0,
    .MuDewTMin = 150.0,
    .CondDewTMin = 218.0,
};

}  // namespace

// The table has static storage and outlives each evaluator, but the evaluator also receives *this,
// so it should not be kept beyond the life of the object. The methods below use it within a single
// expression.
TFittedMember TRefrigR455A::Fitted()
{
    return {R455AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR455A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR455A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// Pressure is explicit in T and V, so no iteration is needed in this direction. The phase flag is
// left unnamed and has no influence.
double TRefrigR455A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR455A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR455A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR455A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR455A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR455A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR455A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
// Takes temperature alone, since the heat capacity of an ideal gas does not depend on volume; the
// phase flag is ignored.
double TRefrigR455A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR455A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR455A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR455A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// Has its own coefficient list apart from PDewT, as a zeotropic blend needs: at a given
// temperature it starts to boil and starts to condense at different pressures.
double TRefrigR455A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR455A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
// With the limit at 288 K, a call at 280 K answers NotDefValue, so callers must test for it before
// calculating with the result.
double TRefrigR455A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR455A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR455A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
// The one form here whose coefficients are not written in the table: they come from named
// constants in CFittedFormConstants.h, which is why that header is included.
double TRefrigR455A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR455A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR455A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
// Declared without override, unlike the property methods above it, so it is meant to be called on
// this class itself.
double TRefrigR455A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
// H is supplied by the caller and not recomputed here, so it has to belong to the same T and V.
double TRefrigR455A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
