/*
 * Describes the refrigerant blend R407C by constants and fitted coefficients. It differs from
 * R404A, R407A and R407F in its pressure equation and its ideal-gas form, yet the methods look the
 * same, because the choice of form lies in the types stored in R407CData. Fitted() combines that
 * data with the scalar fields set by the constructor, and each property method makes one call on
 * the result. Replacing a form therefore means changing a field of the data, not a method.
 */
#include "CRefrigR407C.h"

#include <limits>

TRefrigR407C::TRefrigR407C()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 20;
    // Repeated as .Ch in R407CData, and FSRef as .Cs; a change to one copy leaves the other
    // behind.
    FHRef = 210715.08283273844;
    FSRef = 2087.5662747633005;
    FTCK = 359.345;
    // The lower anchor of the fits. FTMIN stays 10 K above it, and .TanTTriple and .TanSpan repeat
    // it: 359.345 - 200 = 159.345 K.
    TTriple = 200.0;
    FTMIN = 210.0;
    // 359.345 + 100, a literal that stays put if FTCK is edited.
    FTMax = 459.345;
    FPCK = 4631700.0;
    PTriple = 19158.054515449792;
    // Three times the critical pressure, 3 * 4631700 Pa.
    FPMax = 13895100.0;
    FVCK = 0.0022054075092449578;
    // On the liquid side: 1 / 0.00068092 is about 1469 kg/m3, against 1 / 0.0022054, about 453
    // kg/m3, at the critical point.
    VTriple = 0.0006809228037732698;
    FRMOL = 86.20360000000001;
    // Specific gas constant in J/(kg K), 8314.4626 / 86.2036 = 96.4515. Using the molar constant
    // with the volumes here, which are per kilogram, would put pressures off by a large factor.
    RGas = 96.45145467242668;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    // Negative and so not a real lifetime; check for it before showing or using the number.
    FAtmLifetimeYr = -1.0;
    FGWP_20 = 4457.0;
    // Mass-weighted over 23 percent R32, 25 percent R125 and 52 percent R134a: 0.23 * 771 + 0.25 *
    // 3740 + 0.52 * 1530 = 1907.9, rounded to 1908. A change to the mixture would also alter
    // FRMOL, RGas and the fits.
    FGWP = 1908.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(44.0, 140.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R407CData{
    .Cu = 185044.78735066962,
    .Ch = 210715.08283273844,
    .Cs = 2087.5662747633005,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TBwrsCoeffs{0.0012990457613402009, 92.050311765673626, 6324040.7245738711, 795655531.14838493,
                    270591232255.32764, 1.3576182746356683e-06, 0.15208905794460234, -69.423586329834663,
                    6.2676227744840459e-10, 1550.6844148702476, 1.0143224849486904e-05},
    .IdealGas = TCv0LogQuartic{-22493.47101518299,
                               {558.11806686423131, -0.41134163652759587, 0.0066120546519321524,
                                -9.9754465920804587e-06, 5.0698588348922357e-09}},
    .TanTTriple = 200.0,
    .TanSpan = 359.345 - 200.0,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpTriple{{4.435307039559777, 1.8157262910798284, -0.7875209613397824, -8.628772265843645,
                              9.444021060456878}},
    .PBubT = TFittedVpTriple{{5.925595172285959, -0.6723154856843608, 0.24621400001765772,
                              -0.17236315909608707, 10.859408371196539}},
    .VBubT =
        TFittedRecipRootSqrt{{478.1619124428482, -2330.083248597344, -21104.67070665701, 14296.468969150907,
                              -4957.7335135297935, 15701.858245080273, -444.0239378433584}},
    .HBubT = TFittedTanPoly8{{107464.73338399053, 92925.84248548883, 1080704.8751436663, -4805404.601413121,
                              11216245.749092132, -14943421.952009605, 11327512.547845015, -4542837.583588836,
                              748334.923335363}},
    .SBubT = TFittedTanPoly8{{601.2503942570121, 710.5498098124073, 2620.6111870350683, -13319.655394763278,
                              31381.072155041875, -41745.76613323242, 31592.544967851427, -12657.602636719634,
                              2083.9326887721913}},
    .MuBubT = TFittedRecipRootSqrt{{35301.257728813776, -158578.75638240247, 145973.95363204356,
                                    -322856.97799732495, 196385.66820857895, 124275.33187298245,
                                    -17039.193149924005}},
    .MuDewT =
        TFittedRecipRootSqrt{{54857.28601652587, -1423045.855350354, -9914724.138896825, 10207737.359853366,
                              -7335822.092309597, 6659967.952493953, 2244657.4265753864}},
    .MuGasT = TFittedTanPoly6{{7.902817285295657e-06, 7.227633900610318e-06, -2.888769614304166e-07,
                               -2.896409032845625e-06, 1.9639177096995147e-06, -5.486155051188943e-07,
                               5.771855054772364e-08}},
    .CondBubT =
        TFittedRecipRootSqrt{{34.301377990099226, -247.3031937981724, -641.8732143672379, 292.90951664792635,
                              -98.20911891431287, 656.9113810351084, 5.27239575186967}},
    .CondDewT =
        TFittedRecipRootSqrt{{162.5436520381459, -6617.025316284489, -39776.262372168116, 35735.61151404436,
                              -23115.36164795245, 28362.705594431023, 6452.664573818129}},
    .CondGasT = TFittedTanPoly6{{0.0056113011792496195, 0.013230645092327242, -0.0020971439007171364,
                                 -0.003572527483686703, 0.002912906148947818, -0.0009178481711856533,
                                 0.00010759620656939553}},
};

}  // namespace

// Reads RGas, the critical point and the triple point from the object at each call, so the
// constructor must have set them first. The coefficients need no such care: they are a
// compile-time constant, ready before any object exists. The tangent span in the data is fixed as
// well and does not follow a later change of FTCK or TTriple.
TFittedMember TRefrigR407C::Fitted()
{
    return {R407CData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR407C::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR407C::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// The pressure form is TBwrsCoeffs with eleven numbers, where the sibling blends use
// TPolyExp20Coeffs with nineteen coefficients and a separate twentieth. Coefficients cannot be
// carried over between the two.
double TRefrigR407C::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR407C::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR407C::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR407C::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR407C::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR407C::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR407C::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
// Takes no volume, since the heat capacity of an ideal gas depends on temperature alone. The form
// is TCv0LogQuartic, with one coefficient held apart from the list of five.
double TRefrigR407C::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR407C::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR407C::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR407C::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// Kept apart from PDewT: R407C has a marked temperature glide, so using one pressure for both
// would misplace the two-phase region.
double TRefrigR407C::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR407C::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR407C::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR407C::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR407C::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR407C::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// The liquid enthalpy has its own fit because the equation of state does not cover liquid. Passing
// another second argument changes nothing.
double TRefrigR407C::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR407C::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
// Internal energy and enthalpy are bound by u = h - P * V, so a shift of the reference enthalpy
// must move .Cu by the same amount as .Ch.
double TRefrigR407C::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR407C::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
