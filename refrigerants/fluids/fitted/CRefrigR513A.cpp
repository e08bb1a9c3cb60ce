/*
 * Supplies the thermodynamic and transport properties of the blend R513A from explicit curve fits.
 * The constructor sets limits, critical point, reference values and environmental data, while a
 * constant table holds the fitted coefficients. Each property method lets Fitted() join the two
 * into an evaluator and forwards its arguments to it. States given by temperature and volume go
 * through the equation of state; the saturated liquid has curves of its own. Some numbers stand
 * both in the constructor and in the table, and the two copies have to agree.
 */
#include "CRefrigR513A.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR513A::TRefrigR513A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 56;
    // The same number is typed as .Ch in R513AData, and FSRef matches .Cs. Nothing links the
    // copies, so a new enthalpy or entropy reference has to go into both places.
    FHRef = 191889.7653897112;
    FSRef = 1925.9255286709392;
    // FTCK and TTriple recur as literals in .TanTTriple and .TanSpan, where the span is 368.063 -
    // 135.184 = 232.879 K. A change made here alone leaves the table on the old temperatures.
    FTCK = 368.06313386908266;
    TTriple = 135.18407587576942;
    FTMIN = 173.14999999999998;
    // FTMax is FTCK + 100 K and FPMax is three times FPCK: 3 x 3647786.78 = 10943360.35 Pa. Both
    // are typed out, so they do not follow a change of the critical point.
    FTMax = 468.06313386908266;
    FPCK = 3647786.7820526524;
    PTriple = 4.282579451686458;
    FPMax = 10943360.346157957;
    FVCK = 0.0020390257270316396;
    // A comparison with NaN is false even against itself, so a reader has to test this with
    // std::isnan. Fitted() does not hand it to the evaluator.
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 108.42621650000001;
    // The molar gas constant divided by the molar mass: 8314.4626 / 108.4262 = 76.6831 J/(kg K).
    // FRMOL and RGas therefore have to change together.
    RGas = 76.68313887905514;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    // A negative number cannot be a lifetime, so it must not enter a calculation as years.
    FAtmLifetimeYr = -1.0;
    FGWP_20 = 1823.0;
    FGWP = 673.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(34.0, 145.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R513AData{
    .Cu = 171168.9827518718,
    .Ch = 191889.7653897112,
    .Cs = 1925.9255286709392,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.095041925715322412, -33.719203353169007, -39569.003303903926, 8688625.3479130212,
             -1726058468.969486, 4.2794239939008892e-05, 0.13067194404325297, -90.742374221893712,
             -1.1695361345460476e-07, 5.3652832964503898e-05, -3.7706266886788108e-11, 7.8391501642955984e-08,
             2.2740474892616715e-11, -30790.924599063452, 40804870.251106471, -7659301733.2028322,
             0.058386885964086144, -45.357311676576387, 12438.728231496403},
            1.7244631406861516e-06},
    .IdealGas = TCv0Symmetric<4>{{20186742979630.59, -820710657282.52893, 15064263894.08037,
                                  -183991467.49436951, -558188.35696019791, 647.65643266028928,
                                  1.996432214280669, -0.0017229476921599035, 6.7841740527943783e-07}},
    .TanTTriple = 135.18407587576942,
    .TanSpan = 368.06313386908266 - 135.18407587576942,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpCritRatio{FittedConstTelling::R513APDewTVpCritRatio, FittedConstTelling::R513APDewTT0},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT = TFittedCritRatioRoot{{4.881709470039477, -44.99853668424289, 300.0153630888157,
                                   -1088.601599599198, 2327.352164756659, -2910.8102420733935,
                                   1967.3065121584168, -553.9977931825481}},
    .HBubT = TFittedTanPoly8{{55662.36614072257, -53440.17213343062, 2044807.5359575886, -6958657.036006561,
                              13442005.687967548, -15542821.711285226, 10567670.470509084, -3889863.212141845,
                              597940.4391832971}},
    .SBubT = TFittedTanPoly8{{275.8425684688863, 1089.3041264614524, 3814.5706189663792, -16997.084342216367,
                              34599.19575504463, -40655.11028978488, 27837.172422284017, -10288.553329656415,
                              1585.9553294065038}},
    .MuBubT = TFittedExpPoly6{{-5812.757769450639, 77689.29328366175, 1238.4114659984384, -7.428005738063267,
                               0.00982742375685614, -6.4666018598103904e-06}},
    .MuDewT = TFittedRecipDensity{{48383.63934151373, 0.041, 1010998.919845685, -1790710.8042650996,
                                   -2917710.2335752076, 12591356.949994909, -14751007.441819564,
                                   6283856.1453047525}},
    .MuGasT = TFittedExpPoly4{{-13.76644490664173, 65.16100141520089, 0.011328153593452123,
                               -1.3149968284845922e-05}},
    .CondBubT = TFittedRecipRoot{{12.694570811245372, 95.10929569888258, -239.78788793040258,
                                  -18.166554630269182, 432.31107188898807, -289.1490201673254}},
    .CondDewT = TFittedCritRatioRoot{{-27.06153972891038, 292.32463562051225, -1654.2177686311604,
                                      5501.160336175083, -11128.544358615427, 13478.258992195983,
                                      -8989.86684333122, 2541.6897048994006}},
    .CondGasT = TFittedTanPoly6{{-0.000502483623869189, 0.02545764380716175, -0.01318124205612269,
                                 0.002211918931334162, 0.0, 0.0, 0.0}},
};

}  // namespace

// Builds a new evaluator on each call, so it picks up the current values of the fields and there
// is no cached copy to refresh. The six constants are plain doubles matched by position: swapping
// two of them would still compile and give wrong properties.
TFittedMember TRefrigR513A::Fitted()
{
    return {R513AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

// The constants of this curve come from CFittedFormConstants.h, not from the table above, so the
// dew line cannot be refitted in this file alone.
double TRefrigR513A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR513A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// The phase argument is left unnamed in this and the other methods that take one: it has no effect
// on the result.
double TRefrigR513A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR513A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR513A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR513A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR513A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR513A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR513A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR513A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR513A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR513A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR513A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR513A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR513A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR513A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR513A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR513A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR513A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// The fit is explicit in T, so the volume guess is not needed and is ignored. Use this rather than
// HTV at the liquid volume, because the equation of state does not hold for the liquid.
double TRefrigR513A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR513A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR513A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
// H has to be the enthalpy at the same T and V, as HTV gives it; a value from another state would
// leave a wrong ideal-gas part.
double TRefrigR513A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
