/*
 * Supplies the properties of the refrigerant R1234ze(E) from fitted equations whose coefficients
 * are all written out in this code. Constants set by the constructor and the constexpr table meet
 * in Fitted(), which joins them into a short-lived evaluator for each request. Gas-side methods
 * pass on temperature with volume or pressure, while the saturation methods need temperature only.
 * The phase flags and volume guesses in the signatures are accepted but have no effect on the
 * answer.
 */
#include "CRefrigR1234zee.h"

#include <limits>

TRefrigR1234zee::TRefrigR1234zee()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 53;
    FHRef = 194466.10204408976;
    FSRef = 1861.7474421769427;
    // The critical temperature is used in three places: here, in FTMax (382.513 + 100 = 482.513)
    // and in .TanSpan (382.513 - 169.0 = 213.513 K). They have to move together.
    FTCK = 382.513;
    TTriple = 169.0;
    // The lower limit lies 10 K above the triple point (169.0 + 10 = 179.0), so the range ends
    // before the liquid would freeze.
    FTMIN = 179.0;
    FTMax = 482.513;
    FPCK = 3634900.0;
    PTriple = 228.5655533607385;
    FPMax = 10904700.0;
    // Critical volume in m3/kg, the inverse of a density of about 489 kg/m3. It can be checked
    // against the other constants: FPCK x FVCK / (RGas x FTCK) = 7429.7 / 27888.0, or about 0.266,
    // a usual critical compressibility. A slip in units would show up here at once.
    FVCK = 0.0020439930086936092;
    // Given for the fluid but not among the values passed on by Fitted(), so a change here does
    // not reach the fitted equations through its list of constants.
    VTriple = 0.0006619120885719283;
    FRMOL = 114.0416;
    RGas = 72.907277852994;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.052;
    FGWP_20 = 4.94;
    FGWP = 1.37;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals = FittedMemberDiagram(34.0, 160.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R1234zeeData{
    .Cu = 174975.44321713515,
    .Ch = 194466.10204408976,
    .Cs = 1861.7474421769427,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.29437313335823095, -345.75345824911977, 136668.5388228994, -35598302.829017021,
             2442062355.8217888, 3.346799674160806e-06, -0.12177834870238485, 87.69191276011793,
             4.5429108438884004e-07, -0.00025832287587028256, 1.8512924511525163e-10, -8.3212708887169926e-08,
             5.1952501513232058e-11, 11814.11253874359, -3418647.0867254995, -898160668.03890395,
             0.018034830724530677, -20.031756977691071, 6521.2666530884362},
            4.9857124742726638e-06},
    .IdealGas =
        TCv0Symmetric<3>{{147286241238.72177, -7554812621.8095636, 199956900.91154587, 1268618.6254817729,
                          -3866.8710025581022, 4.3400627686067645, -0.0016498197934973109}},
    .TanTTriple = 169.0,
    .TanSpan = 382.513 - 169.0,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpTriple{{8.605701906752428, 2.1231755187164323, -1.054501594220273, 2.364801579973974,
                              1.4070383586236588}},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT =
        TFittedRecipDensity{{636.516083691995, 0.275, 5686.948632063549, -17505.32551448745,
                             26804.677397633768, -21561.9177261128, 7825.998437431515, -391.68192474409824}},
    .HBubT = TFittedTanPoly8{{71425.06384957362, 218352.92974529532, 425979.29479266645, -2039510.1769280247,
                              4828103.550769726, -6560110.660017891, 5064331.64959492, -2062561.314932969,
                              344338.90222076664}},
    .SBubT = TFittedTanPoly8{{406.72331288593887, 1429.8409197243793, 120.46196087207419, -4616.758371810695,
                              12164.148966253138, -16812.116675695877, 13023.433982526707, -5309.846920700265,
                              887.0322759874941}},
    .MuBubT = TFittedTanPoly8{{0.001797020811079055, -0.011058180634358847, 0.040495260359975575,
                               -0.09246039288143838, 0.1327926742992844, -0.11939080096166421,
                               0.06501361385604504, -0.019565064538614237, 0.0024928574960656805}},
    .MuDewT = TFittedCritRatioRoot{{1404.9999512914858, -12442.551353209165, 65798.31667302188,
                                    -200978.92242612643, 368757.7030717927, -401143.8891878293,
                                    237728.79428837224, -58377.249629862294}},
    .MuGasT = TFittedTanPoly8{{6.908240706458039e-06, 8.628727500837166e-06, 1.7474129743588968e-06,
                               -6.348932836757435e-06, 3.49311980109043e-06, 6.608948833381197e-08,
                               -8.102173796832948e-07, 3.1476693611839954e-07, -3.932651566977404e-08}},
    .CondBubT =
        TFittedRecipRootSqrt{{1.1471725638901107, 319.62756367759084, 400.23735847770183, 79.64923834555879,
                              -140.996132839447, -698.2372077884881, 46.107824807281176}},
    .CondDewT =
        TFittedRecipRootSqrt{{500.74530690495936, -23078.52199268439, -132709.14536081557, 113153.07912519225,
                              -69111.4934478706, 96717.12624995549, 16309.64227775759}},
    .CondGasT = TFittedTanPoly8{{0.0032763936415092496, 0.018724737793653728, -0.009326913728216712,
                                 0.01415685866583609, -0.016877283829871737, 0.008111129474967033,
                                 -0.0005141930604258791, -0.0006930434710119666, 0.0001489409331173071}},
};

}  // namespace

// The evaluator is returned by value and lives only until the end of the calling statement. The
// table has static storage and outlasts it, and the object passed as *this is alive during the
// call, so neither can disappear while a property is being worked out.
TFittedMember TRefrigR1234zee::Fitted()
{
    return {R1234zeeData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR1234zee::PDewT(double T)
{
    return Fitted().PDewT(T);
}
// The slope has no coefficient list of its own in the table, so a refit of .PDewT must be judged
// on its slope as well as its pressure. Through the Clapeyron relation, latent heat = T x (vapour
// volume - liquid volume) x dP/dT, an error in the slope goes straight into the latent heat.
double TRefrigR1234zee::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR1234zee::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR1234zee::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR1234zee::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR1234zee::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
// Takes a pressure, yet the table sets only .MuGasT for gas viscosity and no list for a pressure
// term. A refit of .MuGasT should therefore be checked against this method too.
double TRefrigR1234zee::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR1234zee::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR1234zee::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
// Depends on temperature alone, as an ideal gas has a heat capacity that does not vary with
// volume. The effect of volume enters through the methods that take V.
double TRefrigR1234zee::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR1234zee::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR1234zee::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR1234zee::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR1234zee::PBubT(double T)
{
    return Fitted().PBubT(T);
}
// Liquid volume on the saturation line comes from its own fit, not from solving PTV for the
// volume. The two need not agree exactly, so PTV at this volume may return a pressure that differs
// from PBubT.
double TRefrigR1234zee::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR1234zee::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR1234zee::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR1234zee::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR1234zee::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR1234zee::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR1234zee::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR1234zee::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
// H is an input and is not worked out here. It has to be the enthalpy at the same T and V, as HTV
// gives it, or the ideal-gas part will belong to no real state.
double TRefrigR1234zee::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
