/*
 * Answers property requests for the refrigerant R1234yf by evaluating fitted explicit equations.
 * The constructor sets the fluid's constants and limits, and a compile-time table holds the chosen
 * equation forms with their coefficients. Each property method asks Fitted() for an evaluator made
 * from that table, the current constants and the object itself, then forwards its temperature,
 * volume or pressure to the evaluator's method of the same name. Nothing is stored between
 * requests here, so the methods can be called in any order once the constructor has run.
 */
#include "CRefrigR1234yf.h"

#include "CFittedFormConstants.h"

#include <limits>

// Every number here is a literal, so a changed constant does not carry over to the ones that
// follow from it. FTMax is FTCK + 100 K (367.85 + 100 = 467.85) and FPMax is 3 times FPCK (3 x
// 3382200 = 10146600), and both have to be reworked by hand.
TRefrigR1234yf::TRefrigR1234yf()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 51;
    // FHRef and FSRef equal .Ch and .Cs in the table digit for digit. The constexpr table cannot
    // read the fields of an object, so a new reference state has to be entered in both places.
    FHRef = 184497.25568785556;
    FSRef = 1814.3754030966606;
    // This value and TTriple appear again in .TanTTriple and .TanSpan, where 367.85 - 122.77 gives
    // 245.08 K. If one copy changes alone, the table's temperature scale no longer agrees with the
    // constants that Fitted() passes.
    FTCK = 367.85;
    TTriple = 122.77;
    FTMIN = 173.14999999999998;
    FTMax = 467.85;
    FPCK = 3382200.0;
    PTriple = 0.737968646289099;
    FPMax = 10146600.0;
    FVCK = 0.0021028130841506294;
    VTriple = 0.0006407590579841856;
    FRMOL = 114.04159279999999;
    // Molar gas constant over molar mass: 8314.46 / 114.0416 = 72.907 J/(kg K), with FRMOL in
    // g/mol. A new FRMOL needs a new RGas.
    RGas = 72.90728245598478;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.033;
    FGWP_20 = 1.81;
    FGWP = 0.501;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals = FittedMemberDiagram(32.0, 145.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R1234yfData{
    .Cu = 164842.60764467932,
    .Ch = 184497.25568785556,
    .Cs = 1814.3754030966606,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.29583356299601915, -301.92229445657256, 93897.422766627933, -20953551.196077969,
             890513525.95821047, -1.6280320742204236e-05, -0.12473977007544849, 79.905027866718115,
             3.2673747112112895e-07, -8.5428000312430104e-05, 3.5625728587382907e-10, -3.2979644495817825e-07,
             1.4519687390078883e-10, 17618.777522419899, -7418889.7220415268, 115590892.35572305,
             0.30911331230128158, -221.73211158783053, 37719.775907296578},
            1.0402397964335634e-05},
    .IdealGas =
        TCv0Symmetric<3>{{-184027290119.09009, 6126014430.9836464, -101630020.19078577, -393378.8382458447,
                          770.59080596713318, 1.3371728857858338, -0.00068138179259622064}},
    .TanTTriple = 122.77,
    .TanSpan = 367.85 - 122.77,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpCritScaled{{-6.840619773345551, 0.07398780310517006, -0.3179276679208611,
                                  0.01743223238584273, -0.016665103350291102, -0.052711652716374305,
                                  -0.08827135144511124, -0.03842910396671492},
                                 270.3,
                                 0.010293360782295416},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT = TFittedCritRatioRoot{{0.40452373417463316, 28.96889990931295, -221.124194616628,
                                   891.4827723369432, -2030.8560418288992, 2645.1530924090853,
                                   -1838.1103877814217, 528.978839308207}},
    .HBubT = TFittedTanPoly8{{94994.07818498531, -744115.8005078163, 5921122.936873634, -18468413.020172756,
                              33461963.139303397, -36569685.18932503, 23678238.6011525, -8354340.802556219,
                              1237054.6532937794}},
    .SBubT = TFittedTanPoly8{{273.09180678381443, -557.9344298464224, 13809.445594543984, -47357.751514201824,
                              87916.55315331455, -96945.35107047753, 63049.877199612616, -22306.356176065503,
                              3309.183166309389}},
    .MuBubT = TFittedRecipPower{FittedConstTelling::R1234yfMuBubTRecipPower},
    .MuDewT = TFittedCritRatioRoot{{1397.691872406343, -11658.186196459541, 60164.58260815032,
                                    -181705.3700911289, 331771.68361639424, -360207.0520650756,
                                    213215.25202396984, -52172.59768047303}},
    .MuGasT = TFittedTanPoly6{{5.04855100897297e-06, 9.528196523548334e-06, 2.7450164625187808e-06,
                               -8.173254181892991e-06, 5.36515181019441e-06, -1.5942306775193476e-06,
                               1.8403516397807511e-07}},
    .CondBubT = TFittedRecipRoot{{0.5092221797602003, 228.3400874610317, -889.5957438625626,
                                  1599.869313286212, -1459.8320126550343, 532.357613067779}},
    .CondDewT =
        TFittedRecipRootSqrt{{519.9990922356417, -24922.767276471008, -147390.27474643852, 127989.26843735977,
                              -79150.77245082641, 106072.53899632473, 18998.148414077612}},
    .CondGasT = TFittedTanPoly8{{-0.0012184222056995527, 0.0280837070570263, -0.03302539457295539,
                                 0.05517105238246451, -0.0592693012602084, 0.03480530457397247,
                                 -0.010647389554241887, 0.0014437042447085578, -4.323749860906174e-05}},
};

}  // namespace

// Builds a fresh evaluator on each call, so a constant changed after construction takes effect at
// the next request. The inner braces are positional: gas constant, critical temperature, pressure
// and volume, then triple-point temperature and pressure. Two swapped numbers would still compile
// and give wrong properties.
TFittedMember TRefrigR1234yf::Fitted()
{
    return {R1234yfData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR1234yf::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR1234yf::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// The phase flag is ignored because one equation serves both phases. The same T and V give the
// same pressure for either flag, so the caller picks the phase through V alone.
double TRefrigR1234yf::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR1234yf::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR1234yf::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR1234yf::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR1234yf::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR1234yf::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR1234yf::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR1234yf::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR1234yf::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR1234yf::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR1234yf::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// The table leaves .PBubT empty, and for this field that means the dew curve is used instead of
// NotDefValue. A pure fluid boils and condenses at one pressure for a given temperature, so a
// separate fit could only open a false gap between the two.
double TRefrigR1234yf::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR1234yf::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR1234yf::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR1234yf::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR1234yf::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR1234yf::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// The volume guess is dropped, since the saturated-liquid fit depends on temperature alone. A poor
// or zero guess cannot alter the result.
double TRefrigR1234yf::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR1234yf::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR1234yf::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR1234yf::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
