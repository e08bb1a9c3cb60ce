/*
 * Supplies the properties of the blend R515B from explicit fits, with the vapour on a pressure
 * equation of state and the saturated liquid on separate curves in temperature. Constructing the
 * object stores its limits and reference data, and the coefficients sit in a constant table
 * private to this file. A property call runs through Fitted(), which binds that table to the
 * object's constants, and then into the evaluator's method of the same name. The methods here add
 * no range check or correction of their own. Enthalpy and entropy of vapour and liquid come from
 * different fits and have to share one zero point.
 */
#include "CRefrigR515B.h"

#include <limits>

TRefrigR515B::TRefrigR515B()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 63;
    // FHRef and FSRef repeat .Ch and .Cs of R515BData digit for digit. Change each pair together,
    // or the object and its equation of state will state different reference values.
    FHRef = 190408.19678045015;
    FSRef = 1845.3893560383995;
    FTCK = 382.0349858725409;
    TTriple = 162.42957827154825;
    // This is -100 °C, 10.72 K above the triple point at 162.43 K, so the lower limit of use is
    // not the triple-point temperature.
    FTMIN = 173.14999999999998;
    // Follows from the critical point: 382.035 + 100 = 482.035 K, and FPMax is 3 x 3583889.68 =
    // 10751669.04 Pa. A new FTCK or FPCK means working out both again by hand.
    FTMax = 482.0349858725409;
    FPCK = 3583889.680988555;
    PTriple = 100.54244855741581;
    FPMax = 10751669.042965665;
    FVCK = 0.002034113793042286;
    // NaN spreads through arithmetic, so a sum or product that uses this volume becomes NaN too
    // instead of showing a plausible wrong number.
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 117.4846041;
    // Equals 8314.4626 / 117.4846 = 70.7707 J/(kg K), with FRMOL in kg/kmol. A new blend ratio
    // changes both values.
    RGas = 70.77065698687578;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 525.0;
    FGWP = 322.0;

    FSupportLiq = false;
    // One entry for each component of the blend: R227ea is the HFC and R1234ze(E) the HFO.
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(34.0, 160.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R515BData{
    .Cu = 171405.82651384137,
    .Ch = 190408.19678045015,
    .Cs = 1845.3893560383995,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TBwrsCoeffs{0.0023265445304046198, 130.929226304758, -8426016.3275651131, -4557610904.6191702,
                    -444721318007.47198, -9.9264775201905116e-06, -0.56097541100701076, 92.942649449655718,
                    -1.7520964634618196e-11, 2716.8227654528137, 4.6950136153842301e-06},
    .IdealGas = TCv0CubicInvSquare{{568.77471278812084, 0.40837489545766908, 0.0022994429368151602,
                                    -1.9571757367667949e-06, -4140338.2483559684}},
    .TanTTriple = 162.42957827154825,
    .TanSpan = 382.0349858725409 - 162.42957827154825,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpCritScaled{{-7.044223438716685, 0.1921901817446324, -0.020562259602883833,
                                  0.18376419675847155, -1.4626232669551287, -1.085356092945213,
                                  1.4598937318277205, 1.2744895587387024},
                                 277.26464105,
                                 0.00960479707671239},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT = TFittedRecipDensity{{51890.76167280963, 0.7719999999999999, -228403.03609447702,
                                  720311.580100096, -1513347.9035971318, 1889754.4500177552,
                                  -1277947.4419087693, 360380.41329302185}},
    .HBubT = TFittedTanPoly8{{63873.67472247096, 188570.85164836812, 734909.6138360463, -3387837.6166829327,
                              7946261.8386106035, -10636999.739865452, 8087354.826734661, -3247216.6449212977,
                              534833.8347875745}},
    .SBubT = TFittedTanPoly8{{377.64899281028244, 1425.8503562988762, 796.1186628387031, -7970.6355375008425,
                              20150.32020026706, -27357.2665529955, 20876.65419630922, -8394.418153865588,
                              1383.7262532910681}},
    .MuBubT = TFittedTanPoly8{{0.0020876362037958746, -0.013205960041789658, 0.048369159224764,
                               -0.10909807913728241, 0.1539240546489863, -0.135558159361889,
                               0.0721702757725044, -0.021198590968063622, 0.002631446358871358}},
    .MuDewT =
        TFittedCritRatioRoot{{1310.7214157467472, -11642.493447256435, 64896.64523161295, -214649.36296929262,
                              436748.8077598954, -538281.4094350807, 368606.5877311343, -107044.15991240856}},
    .MuGasT = TFittedTanPoly8{{6.0743462383964045e-06, 1.2054393507430583e-05, -5.406083859244657e-06,
                               8.530740273964855e-07, 0.0, 0.0, 0.0, 0.0, 0.0}},
    .CondBubT =
        TFittedRecipRootSqrt{{-39.923536057580726, 1492.980081534455, 4743.236890161786, -2443.211393423939,
                              957.1911387405893, -4607.779289645244, -97.22498566825865}},
    .CondDewT =
        TFittedRecipRootSqrt{{200.09406039817839, -7666.19699589098, -39844.32628469151, 32223.248047006964,
                              -19482.179659007325, 30442.048220805893, 4993.498974323593}},
    .CondGasT = TFittedTanPoly6{{0.001504042623503528, 0.02400873784424059, -0.011124304258681815,
                                 0.001795988134483162, 0.0, 0.0, 0.0}},
};

}  // namespace

// Joins R515BData to this object's constants. Keep the order gas constant, critical temperature,
// pressure and volume, then triple-point temperature and pressure, since the compiler cannot tell
// one double from another. The table is a namespace constant and so outlives each evaluator made
// here.
TFittedMember TRefrigR515B::Fitted()
{
    return {R515BData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR515B::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR515B::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// Pressure is explicit in T and V, so a caller who knows pressure and needs volume has to solve
// for V. The ideal gas gives a rough check at large volume: 70.77 x 300 / 1 = 21231 Pa at 300 K
// and 1 m3/kg.
double TRefrigR515B::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR515B::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR515B::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR515B::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR515B::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR515B::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR515B::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR515B::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR515B::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR515B::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR515B::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// There is no separate bubble-pressure list because the blend is treated as azeotropic: bubble and
// dew pressure coincide, and the temperature glide is zero.
double TRefrigR515B::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR515B::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR515B::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR515B::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR515B::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR515B::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// Latent heat is the dew-vapour enthalpy from HTV minus this value. Moving the zero of HTV by 1000
// J/kg without refitting this curve would put 1000 J/kg of error into each latent heat.
double TRefrigR515B::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
// Has to keep the same entropy zero as STV, for the same reason as HBubT. The second argument is
// ignored.
double TRefrigR515B::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR515B::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR515B::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
