/*
 * Supplies the thermodynamic and transport properties of one refrigerant blend from fitted
 * explicit equations. The constructor sets the critical, triple-point, limit and descriptive
 * values on the object, while a compile-time table holds the coefficient lists. Property calls go
 * through Fitted(), which joins the table with six of the object's constants into an evaluator
 * that does the arithmetic. Some temperatures and reference values stand in both places, so a
 * change to one must be carried over to the other by hand.
 */
#include "CRefrigR454C.h"

#include <limits>

TRefrigR454C::TRefrigR454C()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 61;
    // FHRef and FSRef repeat the table's Ch and Cs digit for digit; changing one side alone would
    // leave the fluid with two different reference values.
    FHRef = 203187.57641257643;
    FSRef = 2072.29951159341;
    // The table's TanSpan is this temperature minus TTriple, 358.8185 - 119.3266 = 239.4919 K. It
    // is spelled out there in literals because a constexpr table cannot read the object's members,
    // so a new critical temperature has to be entered in both places.
    FTCK = 358.81850576760286;
    TTriple = 119.32662318976176;
    // This is -100 °C, well above the triple point at 119.33 K, so the lower limit of use must not
    // be taken for the triple point.
    FTMIN = 173.14999999999998;
    // The critical temperature plus 100 K: 358.8185 + 100 = 458.8185 K.
    FTMax = 458.81850576760286;
    FPCK = 4318770.502072897;
    PTriple = 0.4443477790205784;
    // Three times the critical pressure: 3 x 4318770.5 = 12956311.5 Pa.
    FPMax = 12956311.50621869;
    FVCK = 0.002166400153655155;
    // NaN compares unequal even to itself, so a reader of this field has to test it with
    // std::isnan, and arithmetic on it gives NaN again. Fitted() does not hand this field to the
    // evaluator.
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 90.775721;
    // The universal gas constant over the molar mass, 8314.4626 / 90.775721 = 91.59346 J/(kg K);
    // it has to change together with FRMOL.
    RGas = 91.59346272777057;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 580.0;
    FGWP = 166.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals = FittedMemberDiagram(41.0, 140.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R454CData{
    .Cu = 178642.82952038554,
    .Ch = 203187.57641257643,
    .Cs = 2072.29951159341,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.12318234882844481, -27.451942640175599, -67636.149130450271, 18659561.310525566,
             -3029368960.8828607, -8.7054711103061536e-05, 0.22858114372424893, -76.015800415954303,
             -1.4165288441238115e-07, 7.8344114068494363e-05, 1.370170541271632e-10, -1.1014556364529584e-07,
             9.1732396900712694e-11, -53596.607898975672, 44996979.02402769, -7443243857.3661108,
             0.062733028709121341, -53.969809546785989, 13646.021298127607},
            1.8264515051248848e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-170174198489.23776, 5470402110.2658882, -84450898.111476123, -266293.73977650638,
                          299.79358493143116, 1.6448711255632971, -0.00076606961650641815}},
    .TanTTriple = 119.32662318976176,
    .TanSpan = 358.81850576760286 - 119.32662318976176,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{8.472709933468577, 10.998023591499248, -3.435295961118086, 9.380048877575538,
                              1.1734428782121107}},
    .PBubT = TFittedVpTriple{{22.13248423238351, -8.648075039649214, 2.5988056032452063, 5.6931216929195845,
                              5.352008474714294}},
    .VBubT =
        TFittedRecipRootSqrt{{474.22656698642606, 5364.871818262286, 34458.388838692976, -27940.33838138043,
                              14514.623562469571, -23128.45310035881, -1893.4287237670178}},
    .HBubT = TFittedTanPoly8{{40225.768866515435, -127043.37556119535, 2414640.846222576, -7546076.792050333,
                              13547750.840142878, -14747102.284984704, 9552687.402148718, -3383305.342753414,
                              504481.0986331213}},
    .SBubT = TFittedTanPoly8{{108.16694806638662, 1362.8878394545125, 3863.6776389250053, -17345.22247280643,
                              33927.638505136405, -38181.76923621753, 25159.99497607327, -9005.27972310747,
                              1352.4867371723615}},
    .MuBubT = TFittedTanPoly8{{0.48191020601778545, -3.015106301502773, 8.269842390308416, -12.96452885321728,
                               12.692806216889409, -7.941235683793521, 3.0988729490552624,
                               -0.6892628759322871, 0.06687655052883329}},
    .MuDewT =
        TFittedCritRatioRoot{{1967.2827300095478, -19738.852128836632, 111716.07230435236, -365578.606083304,
                              720909.3605599108, -844502.5193541535, 540176.4830768819, -144457.74620016312}},
    .MuGasT = TFittedTanPoly6{{4.77807653995745e-06, 1.2000488632958358e-05, -4.358090130443596e-06,
                               6.243099309103944e-07, 0.0, 0.0, 0.0}},
    .CondBubT =
        TFittedRecipRootSqrt{{7469.666387109896, -264335.654534592, -1182683.580058944, 811630.9722756691,
                              -411439.0369362258, 971627.6395467912, 71721.86513457933}},
    .CondDewT =
        TFittedRecipRootSqrt{{-397.0530548271605, 2655.226605318065, -24667.809943099368, 35490.53552683653,
                              -25495.19584701843, 6638.832290006057, 6784.886422980186}},
    .CondGasT = TFittedTanPoly8{{0.0011948884303029472, 0.016821805688978307, -0.004444472431437186,
                                 0.000541017557633007, 0.0, 0.0, 0.0, 0.0, 0.0}},
    // The transport data (the tables' approximate mixing rule) of the liquid's viscosity start at
    // 290 K, of its conductivity at 234 K, of the saturated vapour's at 150 K and 217 K.
    .MuBubTMin = 290.0,
    .CondBubTMin = 234.0,
    .MuDewTMin = 150.0,
    .CondDewTMin = 217.0,
};

}  // namespace

// Builds a new evaluator on each call, so it picks up the constants as they stand at that moment.
// The six numbers are matched by position and are all doubles: swapping two of them would still
// compile and give wrong properties.
TFittedMember TRefrigR454C::Fitted()
{
    return {R454CData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

// Dew and bubble pressure have separate coefficient lists in the table, so at one temperature the
// two curves can give different pressures.
double TRefrigR454C::PDewT(double T)
{
    return Fitted().PDewT(T);
}
// The table has no list for the slope, so a refit of the PDewT coefficients has to be checked here
// as well.
double TRefrigR454C::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// The unnamed last argument is ignored: a liquid and a vapour flag give the same pressure for the
// same T and V. HTV, STV and UTV drop it in the same way.
double TRefrigR454C::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR454C::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR454C::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR454C::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
// The table lists coefficients over temperature only; there is no separate list for the effect of
// pressure.
double TRefrigR454C::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR454C::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR454C::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR454C::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR454C::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR454C::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR454C::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR454C::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR454C::VBubT(double T)
{
    return Fitted().VBubT(T);
}
// The viscosity data begin at 290 K, so at 280 K, for example, there is no data behind the fit.
double TRefrigR454C::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR454C::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR454C::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR454C::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// The second argument is ignored, because the saturated-liquid enthalpy is an explicit function of
// temperature and needs no starting volume.
double TRefrigR454C::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR454C::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR454C::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR454C::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
