/*
 * Represents one refrigerant blend as a set of constants, a compile-time table of fitted
 * coefficients, and thin methods that evaluate them. The constructor fills the object's critical
 * point, limits, reference state and climate data. Each property method calls Fitted(), which
 * joins the table, six of those constants and the object itself into a temporary evaluator, and
 * forwards its arguments to it. The constructor therefore has to finish before a property is asked
 * for, and these methods store nothing between calls. Quantities are in SI units per kilogram: K,
 * Pa, m3/kg, J/kg.
 */
#include "CRefrigR448A.h"

#include <limits>

TRefrigR448A::TRefrigR448A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 54;
    // FHRef and FSRef repeat Ch and Cs of R448AData digit for digit. After a new fit, copy both
    // again, or the object and its table will disagree about the reference levels of enthalpy and
    // entropy.
    FHRef = 207396.21099681576;
    FSRef = 2203.0307058586914;
    // The critical and triple temperatures are typed again in R448AData, because a constexpr table
    // cannot read an object's members. TanSpan there is 355.834 - 141.073 = 214.761 K, so an edit
    // to either temperature has to be made in both places.
    FTCK = 355.8342571147325;
    TTriple = 141.07330845818703;
    // This is -100 °C, about 32 K above the triple point, so the lower limit does not coincide
    // with TTriple.
    FTMIN = 173.14999999999998;
    // The upper limit is the critical temperature plus 100 K: 355.834 + 100 = 455.834. It is a
    // plain number and does not follow a changed FTCK.
    FTMax = 455.8342571147325;
    FPCK = 4594533.615595521;
    PTriple = 21.331392693288223;
    // Three times the critical pressure: 3 * 4594533.6 = 13783600.8 Pa. It has to be worked out
    // again if FPCK changes.
    FPMax = 13783600.846786564;
    FVCK = 0.002095336182620786;
    // NaN marks the triple-point volume as not given. NaN compares unequal even to itself, so a
    // test for it needs std::isnan, and arithmetic with it gives NaN again.
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 86.2834452;
    // The specific gas constant is the molar one divided by the molar mass: 8.314462618 /
    // 0.0862834452 kg/mol = 96.3622 J/(kg K). It has to stay in step with FRMOL, which is in
    // g/mol.
    RGas = 96.36220017324946;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    // A lifetime cannot be negative, so -1.0 is a marker and not a quantity to calculate with.
    FAtmLifetimeYr = -1.0;
    FGWP_20 = 3322.0;
    FGWP = 1494.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(44.0, 135.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R448AData{
    .Cu = 181477.96268902082,
    .Ch = 207396.21099681576,
    .Cs = 2203.0307058586914,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.00028137965995434297, 133.30220596060232, -145037.50061944796, 35853987.605617903,
             -4631867806.0641699, -0.00018149087213030677, 0.46232754523753233, -227.8841666817531,
             -4.5201588889418308e-08, 1.4356257810561613e-05, -4.9519519945982968e-10, 4.3358265502655453e-07,
             -6.4782632147116594e-11, -35215.403535486119, 54275494.467221648, -9377906538.8850403,
             0.053616323242022333, -46.690001730796439, 13243.628873520203},
            1.4550740682209579e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-98421084589.275803, 2914927750.5514998, -38334781.833453171, -66010.734710334727,
                          -84.267360508319086, 1.6114696478775878, -0.00062540426296582281}},
    .TanTTriple = 141.07330845818703,
    .TanSpan = 355.8342571147325 - 141.07330845818703,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{46.29708119984708, -33.19950520435631, -0.8281535646163624, -31.97390769646414,
                              0.9786287488094133}},
    .PBubT = TFittedVpTriple{{17.16988621540919, -7.545876061991636, 2.6660434098962904, 8.285579935406842,
                              6.417424622386015}},
    .VBubT =
        TFittedRecipRootSqrt{{464.4033524988768, -450.8304927084978, -11034.02779069871, 10928.435138540262,
                              -6951.600321134532, 7343.372308809154, 1743.6664326332184}},
    .HBubT = TFittedTanPoly8{{60130.326985350715, -232833.39970132586, 3368797.7698925287,
                              -11792677.239380084, 23282494.227033112, -27280364.541432668,
                              18712496.318014953, -6931628.64065444, 1070391.431543229}},
    .SBubT = TFittedTanPoly8{{371.9974539224612, 506.4500046599292, 7895.032103610772, -31600.13914323023,
                              64096.8669931339, -75691.13120266615, 52080.30321281372, -19323.603429561324,
                              2987.0885796577154}},
    .MuBubT =
        TFittedRecipRootSqrt{{55899.94591999441, -1233911.8332046866, -6723909.77136309, 5872016.8847654825,
                              -3685682.154589166, 4895586.771447048, 887958.5641424282}},
    .MuDewT =
        TFittedRecipRootSqrt{{102227.9110888757, -3074266.9444914586, -15324508.010151738, 11480968.207615307,
                              -6555051.344393318, 12126053.244316483, 1640105.1341940085}},
    .MuGasT = TFittedTanPoly6{{5.879944566069618e-06, 1.0485207255516943e-05, -3.777106284745491e-06,
                               5.472039348400484e-07, 0.0, 0.0, 0.0}},
    .CondBubT = TFittedRecipRoot{{-580.2583395559105, 7025.6631577247435, -31790.106193034146,
                                  69364.99296040341, -73368.48292383713, 30144.487149806097}},
    .CondDewT =
        TFittedRecipRootSqrt{{17764.282956543568, -520010.9206564508, -1961802.397834706, 1158098.9973289135,
                              -514230.79110837285, 1750786.850026895, 72310.83199000644}},
    .CondGasT = TFittedTanPoly6{{0.0032634466350928435, 0.014174512821266971, -0.004105696134383755,
                                 0.0005844394807429482, 0.0, 0.0, 0.0}},
    // The transport data (the tables' approximate mixing rule) of the liquid's viscosity start at
    // 276 K, of its conductivity at 219 K, of the saturated vapour's at 150 K and 219 K.
    .MuBubTMin = 276.0,
    .CondBubTMin = 219.0,
    .MuDewTMin = 150.0,
    .CondDewTMin = 219.0,
};

}  // namespace

// The six constants are matched by position and are all plain numbers, so two swapped ones would
// still compile and give wrong results. They are read from the object at each call, whereas
// R448AData is fixed at compile time and lives as long as the program. Since *this is handed over
// too, do not keep the result longer than this object.
TFittedMember TRefrigR448A::Fitted()
{
    return {R448AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR448A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR448A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// The unnamed last argument is ignored: for the same T and V, each value of it gives the same
// pressure. The same holds for the other methods here that take a std::uint8_t.
double TRefrigR448A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR448A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR448A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR448A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR448A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR448A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR448A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR448A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR448A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR448A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR448A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR448A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR448A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
// The table sets 276 K as the start of the liquid viscosity data, far above FTMIN. A temperature
// of 200 K is thus inside the fluid's general range but below the data behind this fit.
double TRefrigR448A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR448A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR448A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR448A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// The second argument is ignored, so the enthalpy depends on T alone. The coefficients in the
// table reach 2.7e7 with changing signs, while the result is of the order of 1e5 J/kg. Large terms
// cancel, so keep every digit and replace the list as a whole.
double TRefrigR448A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR448A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR448A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR448A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
