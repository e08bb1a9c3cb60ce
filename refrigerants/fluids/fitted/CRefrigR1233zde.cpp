/*
 * Describes one fluid as a set of constants and a coefficient record, and answers its property
 * calls by handing them to a TFittedMember. The constructor sets the limits and reference values,
 * the record chooses a form for each operation, and Fitted() joins both for the length of a call.
 * Results that need another curve, such as the dew slope, return to this class through its virtual
 * methods. Quantities are in SI, except the molar mass and the diagram limits.
 */
#include "CRefrigR1233zde.h"

#include <limits>

TRefrigR1233zde::TRefrigR1233zde()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 59;
    // This value and FSRef stand again in the record as Ch and Cs, which HTV and STV add, so a
    // change here has to be made there too.
    FHRef = 202250.83148979134;
    FSRef = 1813.8200771874426;
    // Fitted() passes this member on, but TanSpan in the record repeats 439.6 as a literal, since
    // constexpr data cannot read a member. The two must agree, as must TTriple and TanTTriple.
    FTCK = 439.6;
    TTriple = 195.15;
    // Lies 10 K above the triple point, which keeps y of the tangent forms positive: tan(10 /
    // 244.45) is about 0.041. At 195.15 K y would be 0, and Power raises on a zero base.
    FTMIN = 205.15;
    // 100 K above the critical temperature: 439.6 + 100.
    FTMax = 539.6;
    FPCK = 3623700.0;
    PTriple = 273.30750707974136;
    // Three times the critical pressure: 3 * 3623700 = 10871100 Pa.
    FPMax = 10871100.0;
    FVCK = 0.0020823528228008374;
    VTriple = 0.0006719426694564688;
    FRMOL = 130.49620000000002;
    // The universal gas constant over the molar mass: 8314.4626 / 130.4962 = 63.7142 J/(kg K). It
    // has to change with FRMOL.
    RGas = 63.71421250580477;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.116;
    FGWP_20 = 14.0;
    FGWP = 3.88;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    // In bar and deg C, unlike the members above: 34 bar lies just under the critical 36.237 bar,
    // and 220 deg C is 493.15 K, below FTMax.
    FInitDiagramVals = FittedMemberDiagram(34.0, 220.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R1233zdeData{
    .Cu = 185345.40041215575,
    .Ch = 202250.83148979134,
    .Cs = 1813.8200771874426,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.17235441950268832, -187.16869327989079, 49396.10213755109, -17057756.259195019,
             828857620.29571354, -1.2106257955423666e-05, -0.095206239547744764, 91.581394098246619,
             2.2901089509454002e-07, -0.00014222583528298276, 3.0522913577073889e-10, -2.2822454337721255e-07,
             9.6599087897719219e-11, 28520.648816393641, -15809327.947423242, 666475062.23066676,
             0.18444677863543513, -166.9025697497778, 34838.214828016433},
            9.7359358559664057e-06},
    .IdealGas = TCv0LogQuartic{97368.700846039879,
                               {-2141.971773826257, 18.186545048120671, -0.049596991421306622,
                                6.8349877413863847e-05, -3.7295852648454772e-08}},
    .TanTTriple = 195.15,
    .TanSpan = 439.6 - 195.15,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpTriple{{11.09010661273278, -2.3604321656896965, 0.7549989200222094, 5.561137540727581,
                              47.94126836980073}},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT =
        TFittedRecipDensity{{1586693.7771028602, 0.9899999999999999, -1642767.9205692564, -133109.41896141108,
                             954886.1037158299, -1823222.3876316068, 1591408.0137500903, -536143.7779892834}},
    .HBubT = TFittedTanPoly8{{120720.70759055253, 132443.39877697887, 1221479.5373368508, -5493945.503738034,
                              13013526.905507063, -17508951.552998662, 13325855.645557834, -5342456.458434318,
                              876938.0846062633}},
    .SBubT = TFittedTanPoly8{{651.7962479508525, 1002.7409779203125, 2112.763116141707, -12235.641027600277,
                              29596.246591040042, -39815.265300672705, 30256.4340168359, -12117.768954788873,
                              1987.9158384018128}},
    .MuBubT = {},    // TFittedTanPoly8{{c0..c8}}
    .MuDewT = {},    // TFittedRecipDensity{{A, beta, B0..B5}}
    .MuGasT = {},    // TFittedTanPoly8{{c0..c8}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRoot{{c0..c5}}
    .CondGasT = {},  // TFittedTanPoly8{{c0..c8}}
};

}  // namespace

// Builds a new evaluator on each call, so it sees the constants as they stand at that moment. The
// evaluator refers to the record, which lasts for the whole program, and to this object, which it
// must not outlive.
TFittedMember TRefrigR1233zde::Fitted()
{
    // The order is that of TFittedMemberConsts. All six are doubles, so the compiler would not
    // notice two of them swapped.
    return {R1233zdeData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR1233zde::PDewT(double T)
{
    return Fitted().PDewT(T);
}
// Comes back to PDewT twice through the virtual call, once on each side of T.
double TRefrigR1233zde::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// The unnamed last argument is ignored here and in the other methods that take it, so T and V
// alone fix the state.
double TRefrigR1233zde::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
// Cu and Ch both enter the result, a fixed offset of 185345.40 + 202250.83 = 387596.23 J/kg.
double TRefrigR1233zde::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR1233zde::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR1233zde::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
// MuGasT is asked first; when it answers NotDefValue, that is returned before PDewT or MuDewT is
// called.
double TRefrigR1233zde::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR1233zde::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR1233zde::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR1233zde::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR1233zde::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR1233zde::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR1233zde::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// The record holds no bubble curve, so a value depends on the category not containing both Mixture
// and Zeotropic; PDewT then answers.
double TRefrigR1233zde::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR1233zde::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR1233zde::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR1233zde::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR1233zde::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR1233zde::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// The second argument is ignored, as in SBubT. The angle of the tangent form reaches 1 rad at Tc,
// where y is about 1.557.
double TRefrigR1233zde::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR1233zde::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
// At 273.15 K the ideal-gas integral is 0, which leaves the residual energy plus 185345.4 J/kg.
double TRefrigR1233zde::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR1233zde::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
