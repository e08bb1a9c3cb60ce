/*
 * Provides thermodynamic and transport properties of a refrigerant blend that is handled with a
 * single saturation pressure curve. The constructor fills in the object's constants, the table
 * below it carries the fitted coefficients, and Fitted() binds the two for the length of one call.
 * The property methods add no checks of their own on temperature, volume or pressure, so whatever
 * they are given goes straight to the evaluator. The triple and critical temperatures and the
 * reference values appear both on the object and in the table, and the copies have to agree.
 */
#include "CRefrigR507A.h"

#include <limits>

TRefrigR507A::TRefrigR507A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 36;
    // Repeated as Ch in the table, with FSRef repeated as Cs; a new reference point means editing
    // both pairs, and Cu along with them, since internal energy and enthalpy are tied by h = u + P
    // x V.
    FHRef = 187390.84147768532;
    FSRef = 1906.7654392292334;
    FTCK = 343.765;
    // Also the origin of the table's tangent forms: TanTTriple is 200 and TanSpan is 343.765 - 200
    // = 143.765 K. A change here without one there would make the object and the fits disagree.
    TTriple = 200.0;
    // Only 10 K above the triple-point temperature.
    FTMIN = 210.0;
    // 343.765 + 100 = 443.765 K, that is 100 K past the critical temperature.
    FTMax = 443.765;
    FPCK = 3704900.0;
    PTriple = 23232.992819809653;
    // 3 x 3704900 = 11114700 Pa, so it has to be reworked whenever FPCK changes.
    FPMax = 11114700.0;
    // Mass-based like RGas: FPCK x FVCK / (RGas x FTCK) = 7549.6 / 28912.0 = 0.261, a plausible
    // critical compressibility that shows the four values share one set of units.
    FVCK = 0.002037738924888943;
    VTriple = 0.0007158865890853136;
    FRMOL = 98.8592;
    // 8314.4626 / 98.8592 = 84.10409 J/(kg K), so it depends on FRMOL.
    RGas = 84.1040855883924;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 7290.0;
    FGWP = 4775.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(35.0, 125.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R507AData{
    .Cu = 164826.49988950184,
    .Ch = 187390.84147768532,
    .Cs = 1906.7654392292334,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.12434238255501615, 260.00797781620412, -187831.31237184111, 42792322.833218411,
             -4654484918.0495815, 0.00056450465112928012, -0.42349204262981105, 104.87013617769449,
             -4.6669832706532528e-07, 0.00024194622394047672, 7.143541506757499e-10, -4.7091851002761627e-07,
             1.3661023677830787e-10, -3654.0840073608842, 3420537.6445010412, -590360474.30169606,
             -2.8947720251027258, 2082.7241755459568, -373584.40255383804},
            2.8393987013295853e-05},
    .IdealGas = TCv0LogQuartic{-9739.2559913393889,
                               {277.98640837651357, 1.4703995257324571, 0.0025108424457734521,
                                -6.0202756182375623e-06, 3.3558259997664256e-09}},
    .TanTTriple = 200.0,
    .TanSpan = 343.765 - 200.0,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpTriple{{4.424322578366961, 0.8681394431782815, -0.22062529950228077, 0.9765275467062092,
                              1.336804474688113}},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT =
        TFittedRecipRootSqrt{{349.27007091549035, 6142.825404427497, 24348.873429783194, -15958.806591407723,
                              7484.360552711, -19609.143663000053, -852.4871275320588}},
    .HBubT = TFittedTanPoly8{{108641.97205112716, 115430.62478846578, 550993.6427391177, -2401056.3082216354,
                              5513539.651473086, -7310273.893860867, 5538761.756878505, -2224078.8922782936,
                              367223.50066430116}},
    .SBubT = TFittedTanPoly8{{611.3758155330448, 697.5715756422594, 1305.831875897129, -6929.958174007478,
                              16079.731963363229, -21242.04312630056, 16048.291663621032, -6434.536021230805,
                              1061.6736849009812}},
    .MuBubT = TFittedTanPoly6{{0.0005044050778285806, -0.0008734844504065665, 0.00021010570611324227,
                               0.0013891843516092711, -0.0020479306542347283, 0.0011675094400127076,
                               -0.00024553126058599506}},
    .MuDewT =
        TFittedRecipRootSqrt{{47084.91361937311, -1144701.3863124517, -8163487.236411029, 8456242.471271928,
                              -6172352.130109622, 5483190.5074242335, 2002944.134115425}},
    .MuGasT = TFittedTanPoly8{{7.787417757926141e-06, 6.877876205002491e-06, -7.409905975318323e-07,
                               -2.607268925615609e-06, 2.1511294216075254e-06, -8.07921476249572e-07,
                               1.6260546694476632e-07, -1.7521911324802904e-08, 9.212471663160049e-10}},
    .CondBubT =
        TFittedRecipRootSqrt{{31.71116959978212, -141.66434286228042, -445.85520902237954, 279.1303670436007,
                              -131.97013014009443, 393.34168528403194, 18.63408700624499}},
    .CondDewT =
        TFittedRecipRootSqrt{{122.19293350116745, -4595.757804493481, -28040.629802248433, 25581.574525806092,
                              -16803.146285644132, 19868.807677080295, 4938.49755194363}},
    .CondGasT = TFittedTanPoly8{{0.006065627858501503, 0.012579653646167688, -0.006714904719077111,
                                 0.0057511860493811755, -0.004647572414918873, 0.0015069434999547056,
                                 0.0002213230193521726, -0.00023309580883352493, 3.6709858955281235e-05}},
};

}  // namespace

// The braces fill the evaluator by position: table, six constants, object. VTriple, FTMIN, FTMax
// and FPMax are not among them, so the evaluator is not handed the working limits as arguments.
TFittedMember TRefrigR507A::Fitted()
{
    return {R507AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR507A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
// Tied to PDewT, as the table holds no coefficients for the slope itself; the two should be tested
// together after a refit.
double TRefrigR507A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// Meant for vapour states. For a liquid volume use VBubT, because this equation of state is not
// sound in the subcooled liquid, and the ignored last argument cannot select another branch.
double TRefrigR507A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR507A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR507A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR507A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
// Takes pressure as well as temperature, though the table's gas viscosity list is in temperature
// only; MuGasT is the variant without pressure.
double TRefrigR507A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR507A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR507A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR507A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
// Like c0IntT_T, this concerns the ideal-gas part alone and so needs no volume.
double TRefrigR507A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR507A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR507A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// The table's bubble field is empty, with a note that PDewT takes its place, so no pressure
// difference between boiling and condensing should be expected at a given temperature.
double TRefrigR507A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR507A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
// This table sets no lower temperature limits for the transport fits, so a caller should keep to
// FTMIN, 210 K, and above.
double TRefrigR507A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR507A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR507A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR507A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR507A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
// The unnamed second argument is not used; the fit gives saturated-liquid entropy directly from T.
double TRefrigR507A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR507A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
// Passes H on as given, so an enthalpy taken at another T or V would give a meaningless ideal-gas
// part.
double TRefrigR507A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
