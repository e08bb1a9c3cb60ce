/*
 * Describes the refrigerant blend R407A: scalar constants set in the constructor, fitted
 * coefficients in the constant R407AData, and thin property methods over both. Each property call
 * goes through Fitted(), which pairs the coefficients with the current scalar fields and hands the
 * evaluation to TFittedMember. The transport fits here rest on data that start at different
 * temperatures, so the coefficient block also carries lower limits for four of them. Some of these
 * limits lie above the lowest temperature of the blend itself, which matters to callers working
 * with cold liquid or vapour.
 */
#include "CRefrigR407A.h"

#include <limits>

TRefrigR407A::TRefrigR407A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 18;
    // Equal to .Ch in R407AData, with FSRef equal to .Cs. The two copies are independent literals,
    // so edit them as pairs.
    FHRef = 203350.94106409987;
    FSRef = 2130.210238570716;
    FTCK = 355.3976386101402;
    // Appears again as .TanTTriple and inside .TanSpan, 355.3976 - 154.0603 = 201.3373 K. The fits
    // were made for that span, so changing the temperature alone in any one place breaks the match
    // with the coefficients.
    TTriple = 154.06034094586127;
    // Minus 100 degrees Celsius, some 19 K above TTriple. The stored double is not the one written
    // as 173.15, so compare with a tolerance and not with ==.
    FTMIN = 173.14999999999998;
    // Critical temperature plus 100 K, 355.3976 + 100 = 455.3976, held as a separate literal.
    FTMax = 455.3976386101402;
    FPCK = 4513950.714103636;
    PTriple = 123.01128049072211;
    // Three times FPCK: 3 * 4513950.714 = 13541852.142 Pa.
    FPMax = 13541852.14231091;
    FVCK = 0.0020097385787285643;
    // No value is given for this blend. NaN spreads through arithmetic and makes ordered
    // comparisons false, and it does not even equal itself, so a reader of this field has to test
    // it with std::isnan.
    VTriple = std::numeric_limits<double>::quiet_NaN();
    // In g/mol, and a harmonic mean because the shares are by mass: 1 / (0.2 / 52.02 + 0.4 /
    // 120.02 + 0.4 / 102.03) is about 90.11 for R32, R125 and R134a. RGas is 8314.4626 divided by
    // this figure, 92.2694 J/(kg K).
    FRMOL = 90.1107325;
    RGas = 92.2693933045101;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 4890.0;
    // Mass-weighted over 20 percent R32, 40 percent R125 and 40 percent R134a: 0.2 * 771 + 0.4 *
    // 3740 + 0.4 * 1530 = 2262.2, rounded to 2262.
    FGWP = 2262.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(43.0, 135.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R407AData{
    .Cu = 178560.4598052723,
    .Ch = 203350.94106409987,
    .Cs = 2130.210238570716,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.011554031678180256, 141.21675162663922, -144161.87627146649, 35900956.202389196,
             -4615143883.575264, -0.00023290086629254163, 0.504848331680542, -271.26199252971929,
             1.1436368625690569e-07, -5.7531695635071053e-05, -6.6888003815429778e-10, 5.9263039440320725e-07,
             -1.0994061172321988e-10, -5522.595176559179, 45130065.877690278, -8443565201.9679861,
             0.027401728969762684, -28.651862642629645, 10166.917994445188},
            1.2747051962359633e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-68003135979.136536, 2094997552.2954774, -30600418.911811825, -81962.498459764829,
                          132.53303720562363, 1.2910163835289024, -0.0004445293641630402}},
    .TanTTriple = 154.06034094586127,
    .TanSpan = 355.3976386101402 - 154.06034094586127,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{-16.50642866723102, 27.63836590864802, -0.6299247910532727, 28.641083392870367,
                              1.0204993565277667}},
    .PBubT = TFittedVpTriple{{14.916306164440451, -7.215264324142181, 2.820329263611687, 10.473319040361424,
                              7.94980075870406}},
    .VBubT =
        TFittedRecipRootSqrt{{438.27878399673926, 65.60518531562121, -12245.348416424133, 13180.35840131262,
                              -8588.965441833776, 7150.725323867315, 2170.645068687281}},
    .HBubT = TFittedTanPoly8{{56025.855864172234, 25519.26453681178, 1853287.85817678, -7477747.136016154,
                              16251666.840229435, -20470609.45018486, 14845098.273003554, -5744901.824919445,
                              918841.6538346985}},
    .SBubT = TFittedTanPoly8{{389.34617758363066, 1043.6519656276682, 3871.7398327294422, -19580.912674554707,
                              44223.498639660516, -56324.83651470781, 41044.29125349557, -15928.929085427684,
                              2552.685647036104}},
    .MuBubT = TFittedRecipRoot{{31883.754968061752, -71515.40766432366, -8431.495996408277, 264290.3650550299,
                                -410439.4281289752, 167124.58523791598}},
    .MuDewT =
        TFittedCritRatioRoot{{1553.995988115841, -14364.353505928204, 78372.97400463787, -248652.03840980612,
                              477612.16336185567, -546977.0078975386, 342470.1865847202, -89381.23441575558}},
    .MuGasT = TFittedTanPoly6{{6.473950005245583e-06, 9.456395031200807e-06, -3.2445575771260745e-06,
                               4.4253696539888957e-07, 0.0, 0.0, 0.0}},
    .CondBubT = TFittedRecipRoot{{-469.9217249189775, 5820.340401655789, -26649.71923269122,
                                  58692.173849884784, -62556.875072459305, 25859.870814038954}},
    .CondDewT =
        TFittedRecipRootSqrt{{-406.4319391984576, 5889.114280015846, -16970.0668021809, 40864.2416931747,
                              -34543.20165048327, -3815.3232136463785, 10394.996516140727}},
    .CondGasT = TFittedTanPoly8{{0.004018793121002055, 0.013157976016760308, -0.0033225575424355473,
                                 0.0003795292020350622, 0.0, 0.0, 0.0, 0.0, 0.0}},
    // The transport data (the tables' approximate mixing rule) of the liquid's viscosity start at
    // 270 K, of its conductivity at 219 K, of the saturated vapour's at 159 K and 217 K.
    .MuBubTMin = 270.0,
    .CondBubTMin = 219.0,
    .MuDewTMin = 159.0,
    .CondDewTMin = 217.0,
};

}  // namespace

// R407AData is a constant at namespace scope, shared by all objects of the class and never
// changed, while the six scalars come from this object. The scalars are matched by position, so
// keep their order when editing. The result is a temporary that each property method uses for a
// single evaluation.
TFittedMember TRefrigR407A::Fitted()
{
    return {R407AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR407A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
// R407AData has no separate coefficients for the slope, so a refit of .PDewT has to be checked
// here too.
double TRefrigR407A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR407A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR407A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR407A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
// Only the first four of the seven coefficients are nonzero; the zeros fill up the fixed length of
// the form.
double TRefrigR407A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR407A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR407A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR407A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR407A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR407A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR407A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR407A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR407A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR407A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
// The data behind this fit start at 270 K although FTMIN is 173.15 K, so for almost 97 K of the
// blend's range there is no liquid viscosity data. .MuBubTMin carries that limit.
double TRefrigR407A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
// Data start at 219 K, about 46 K above FTMIN.
double TRefrigR407A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
// The limit of 159 K lies below FTMIN, so this fit has data over the whole lower range, unlike
// CondDewT, whose data start at 217 K.
double TRefrigR407A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR407A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR407A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
// Like HBubT, a fit in T alone; the unnamed second argument has no influence.
double TRefrigR407A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR407A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR407A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
