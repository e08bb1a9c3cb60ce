/*
 * Describes the refrigerant blend R407F, with scalar data in the constructor, coefficient lists in
 * R407FData and property methods that forward to a TFittedMember made by Fitted(). Vapour states
 * use the fitted pressure equation and ideal-gas part, while saturated liquid and transport values
 * have fits of their own. Those separate fits use several different forms, chosen property by
 * property, so coefficients cannot be moved from one field to another or taken from R407A. Four
 * transport fits also carry the temperature at which their data begin.
 */
#include "CRefrigR407F.h"

#include <limits>

TRefrigR407F::TRefrigR407F()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 49;
    // Must stay equal to .Ch in R407FData, just as FSRef must stay equal to .Cs, since both
    // describe one reference state.
    FHRef = 213696.74692666743;
    FSRef = 2233.069066231978;
    FTCK = 355.7525040610983;
    // Some 24 K below FTMIN, so the fitted span begins well under the stated lower limit.
    // .TanTTriple holds the same number and .TanSpan is 355.7525 - 149.4963 = 206.2562 K.
    TTriple = 149.49626465418248;
    FTMIN = 173.14999999999998;
    // 355.7525 + 100 K; recalculate it by hand if the critical temperature is revised.
    FTMax = 455.7525040610983;
    FPCK = 4749114.9510569945;
    PTriple = 69.63919834082769;
    // Three times FPCK, 3 * 4749114.951 = 14247344.853 Pa.
    FPMax = 14247344.853170983;
    FVCK = 0.0021020846840838444;
    // Not available, as for R407A, whereas R404A and R407C have a number. Code that handles these
    // blends alike has to allow for NaN, which would otherwise pass unnoticed into its results.
    VTriple = std::numeric_limits<double>::quiet_NaN();
    // Harmonic mean by mass share in g/mol: 1 / (0.3 / 52.02 + 0.3 / 120.02 + 0.4 / 102.03) is
    // about 82.06. The larger share of light R32 makes it lower than the 90.11 of R407A.
    FRMOL = 82.0582693;
    // 8314.4626 / 82.0583 = 101.3239 J/(kg K), so it has to follow any change of FRMOL.
    RGas = 101.3238847093257;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    // Mass-weighted with 20-year values for 30 percent R32, 30 percent R125 and 40 percent R134a:
    // 0.3 * 2690 + 0.3 * 6740 + 0.4 * 4140 = 4485. The same shares with 771, 3740 and 1530 give
    // 1965.3, stored below as 1965.
    FGWP_20 = 4485.0;
    FGWP = 1965.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(45.0, 135.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R407FData{
    .Cu = 186588.8980606433,
    .Ch = 213696.74692666743,
    .Cs = 2233.069066231978,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.0077266300230775312, 167.10850120054391, -175552.06317935791, 45236036.229865223,
             -5840792064.6161766, -0.00059764455512802931, 0.92123485727796151, -403.61407342319814,
             3.4869762311241159e-07, -0.00017200870674958157, -1.1102272898864723e-09, 8.719653048604237e-07,
             -1.4604386928558087e-10, -26534.358614206325, 66941570.940840147, -11720176164.539619,
             0.032178882187378181, -36.517837502949845, 13554.872059169338},
            1.3083698323710738e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-72478095911.677536, 2164841720.6146832, -28990186.3793047, -48686.83795094263,
                          -39.75593399720556, 1.4443129507759369, -0.00049789141097670219}},
    .TanTTriple = 149.49626465418248,
    .TanSpan = 355.7525040610983 - 149.49626465418248,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{-1.9630758394567531, 13.822395155735752, -0.7378082350177284,
                              14.878113732619843, 1.0445300489942124}},
    .PBubT = TFittedVpTriple{{15.763965478604991, -7.485648949565378, 2.861989276127488, 9.842864773872963,
                              7.344941716742664}},
    .VBubT =
        TFittedRecipRootSqrt{{314.55213543951635, 4596.693146098902, 10732.316072030444, -4220.909940288858,
                              957.7630771728919, -10688.921430349756, 328.8918087237487}},
    .HBubT = TFittedTanPoly8{{51284.13013523177, -41411.218708520944, 2342987.468220908, -8972164.568530243,
                              18832244.134487785, -23124779.05578419, 16457115.819462568, -6279381.416243722,
                              993585.2414566837}},
    .SBubT = TFittedTanPoly8{{348.3555078121205, 969.0912207758179, 5065.081681443272, -23582.390076656808,
                              51317.0059546584, -63688.91403184476, 45533.03950360808, -17419.029725648852,
                              2761.0711758598045}},
    .MuBubT = TFittedTanPoly8{{0.15111696495025864, -1.0289249650502434, 3.0612429209740393,
                               -5.174497411500531, 5.4234779666917925, -3.604467595550127, 1.481940581602192,
                               -0.34432996073418093, 0.03458976421624107}},
    .MuDewT =
        TFittedRecipDensity{{51999.77707199787, 0.056999999999999995, 727695.8061411995, -569370.2309948293,
                             -4892547.406965775, 13657759.454190139, -14401054.526276458, 5889652.599361455}},
    .MuGasT = TFittedTanPoly6{{6.2948388710671735e-06, 9.842338479995488e-06, -3.4270956680166583e-06,
                               4.7588246214166397e-07, 0.0, 0.0, 0.0}},
    .CondBubT = TFittedRecipRoot{{-358.89661628639965, 4336.418275403323, -19218.100116947342,
                                  40971.65325796905, -42311.190726606554, 16953.739367082395}},
    .CondDewT =
        TFittedRecipRootSqrt{{24900.432789802293, -700579.6697961709, -2532782.3108121497, 1430148.2819749385,
                              -606920.1739144393, 2309654.2907679426, 78063.4287481863}},
    .CondGasT = TFittedTanPoly8{{0.0040462959457639594, 0.012896682481354527, -0.0035733961928688138,
                                 0.0004921086152545272, 0.0, 0.0, 0.0, 0.0, 0.0}},
    // The transport data (the tables' approximate mixing rule) of the liquid's viscosity start at
    // 268 K, of its conductivity at 203 K, of the saturated vapour's at 154.5 K and 219 K.
    .MuBubTMin = 268.0,
    .CondBubTMin = 203.0,
    .MuDewTMin = 154.5,
    .CondDewTMin = 219.0,
};

}  // namespace

// Passes the fixed coefficients, six scalars in a set order and this object. A new object is made
// per call, so no result is kept between calls and an edited scalar field takes effect at the next
// one. The copies of the critical and triple temperatures inside R407FData do not change with it.
TFittedMember TRefrigR407F::Fitted()
{
    return {R407FData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR407F::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR407F::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR407F::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR407F::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR407F::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR407F::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR407F::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
// Four nonzero coefficients followed by five zeros that fill the length of the form.
double TRefrigR407F::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR407F::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR407F::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR407F::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR407F::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR407F::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR407F::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR407F::VBubT(double T)
{
    return Fitted().VBubT(T);
}
// The only one of the four sibling blends whose liquid viscosity uses TFittedTanPoly8. Its data
// start at 268 K, about 95 K above FTMIN, and a polynomial of high degree can swing widely outside
// the range it was fitted to.
double TRefrigR407F::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
// Data from 203 K upward, so about the lowest 30 K of the range are not backed by data.
double TRefrigR407F::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
// Uses TFittedRecipDensity, a form none of the sibling blends has here. Its data start at 154.5 K,
// below FTMIN.
double TRefrigR407F::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
// Data begin at 219 K, far above the 154.5 K of MuDewT, so near FTMIN a vapour viscosity may have
// data behind it where the conductivity has none.
double TRefrigR407F::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// Depends on T only; the dropped argument means that no correction for pressure or volume is made
// at this point.
double TRefrigR407F::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR407F::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR407F::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR407F::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
