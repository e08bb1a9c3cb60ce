/*
 * Supplies the thermodynamic and transport properties of one refrigerant blend from fitted curves.
 * A constructor sets the fluid's constants, and a constexpr table holds the coefficient lists,
 * each wrapped in the type of the curve it belongs to. A property call goes through Fitted(),
 * which builds a temporary evaluator from the table, the constants and the object, and the
 * evaluator's result is returned unchanged. Some numbers stand both in the constructor and in the
 * table, and those copies have to agree. Temperatures are in K, pressures in Pa and specific
 * volumes in m3/kg.
 */
#include "CRefrigR449A.h"

#include <limits>

TRefrigR449A::TRefrigR449A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 55;
    // The same two values appear as Ch and Cs in R449AData. They belong to the fit, so a refit
    // that moves them has to update both places together.
    FHRef = 206740.33654279824;
    FSRef = 2184.021954763211;
    FTCK = 355.223292027994;
    // TTriple is also the table's TanTTriple and enters TanSpan, which is 355.223 - 139.638 =
    // 215.585 K. Changing it here alone would leave the fitted curves on the old temperature
    // scale.
    TTriple = 139.63836656442953;
    // The working range starts at -100 °C, about 33.5 K above the triple point.
    FTMIN = 173.14999999999998;
    // The critical temperature plus 100 K: 355.223 + 100 = 455.223.
    FTMax = 455.223292027994;
    FPCK = 4499651.622009014;
    PTriple = 17.630093068670107;
    // Three times FPCK: 3 * 4499651.6 = 13498954.9 Pa. Neither this limit nor FTMax is calculated
    // from the critical point at run time, so both need a new value when it changes.
    FPMax = 13498954.866027042;
    FVCK = 0.0020859795095376356;
    // With NaN, each ordered comparison is false and each sum or product is NaN again, so code
    // that reads VTriple has to test for it first. Fitted() passes on TTriple and PTriple but not
    // this value.
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 87.2128981;
    // Molar gas constant over molar mass: 8.314462618 / 0.0872128981 kg/mol = 95.3352 J/(kg K). A
    // corrected FRMOL needs a new RGas as well.
    RGas = 95.33524053364762;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    // The text contains a typographic apostrophe outside ASCII, so the file's encoding has to be
    // preserved when it is edited.
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    // The 20-year figure is about 2.2 times the other one (3383 against 1504), because a shorter
    // horizon gives more weight to gases that leave the atmosphere early.
    FGWP_20 = 3383.0;
    FGWP = 1504.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(43.0, 135.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R449AData{
    .Cu = 181167.94345543536,
    .Ch = 206740.33654279824,
    .Cs = 2184.021954763211,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.017407389373684384, 113.12885152673611, -136695.22707952475, 34528179.010977514,
             -4546286739.46873, -0.00030508009240226119, 0.56881000624169775, -249.41021566937036,
             7.5749715012707174e-08, -3.8773983554819264e-05, -5.8427153044059008e-10, 4.6002875114739966e-07,
             -5.6685219200387353e-11, -40354.614922146546, 56966294.745445527, -9695454151.7469101,
             0.04812913974388211, -43.498216788104287, 13018.968774712293},
            1.4421361838879268e-06},
    .IdealGas = TCv0Einstein{{2365708481.4985538, -58212601.141887501, 563346.4746332916, -2550.7108590346897,
                              8.9946017153413536, -0.0092154035703003265, 3.8999245130964813e-06},
                             0.0,
                             1e-12},
    .TanTTriple = 139.63836656442953,
    .TanSpan = 355.223292027994 - 139.63836656442953,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{6.131055437120807, 7.541682670711717, -1.2394650766457225, 8.341518653318396,
                              1.1096915172438633}},
    .PBubT = TFittedVpTriple{{17.301328060073885, -7.481310744336828, 2.6368745319111646, 7.786266068805807,
                              6.477449823340706}},
    .VBubT =
        TFittedRecipRootSqrt{{491.6945416175086, 176.09226696026184, -4341.547173991482, 4503.463490532146,
                              -3021.6366901183824, 3267.1337262676057, 923.8356425833102}},
    .HBubT = TFittedTanPoly8{{53270.037541157646, -126084.76668057361, 2651705.9677185183, -9270101.411828551,
                              18216685.494656775, -21279934.264345936, 14572024.867246807, -5394198.709919152,
                              833123.9395483574}},
    .SBubT = TFittedTanPoly8{{330.51200120128533, 871.6277960286832, 5665.416723022559, -24060.99468559786,
                              49253.83493519998, -58307.004652329546, 40169.478454006356, -14922.047455580476,
                              2310.1391368350774}},
    .MuBubT =
        TFittedRecipRootSqrt{{57935.53064130627, -1411327.0713526474, -7873854.553002356, 6886327.340775565,
                              -4314810.263855154, 5699914.88150353, 1038164.2734837643}},
    .MuDewT =
        TFittedRecipRootSqrt{{104033.37459494035, -3324752.331109629, -17986177.63360642, 14354580.391387518,
                              -8449496.032616861, 13659012.62321586, 2062426.106931956}},
    .MuGasT = TFittedTanPoly6{{5.80638456444048e-06, 1.0453785759799017e-05, -3.7471456290103036e-06,
                               5.389138877712749e-07, 0.0, 0.0, 0.0}},
    .CondBubT = TFittedTanPoly6{{4.139741572303369, -22.25961067404697, 50.63413751592048, -60.53328512339897,
                                 39.96472682069695, -13.814450153916276, 1.9541238219750832}},
    .CondDewT =
        TFittedRecipRootSqrt{{18490.85900766216, -533114.4564686741, -1973183.3520402934, 1139600.1454938266,
                              -494279.5258671903, 1778590.8847071095, 66317.8981153474}},
    .CondGasT = TFittedTanPoly8{{0.0037681783088653253, 0.013269722383942166, -0.0038530110324294887,
                                 0.0005022075162564072, 0.0, 0.0, 0.0, 0.0, 0.0}},
    // The transport data (the tables' approximate mixing rule) of the liquid's viscosity start at
    // 275 K, of its conductivity at 221 K, of the saturated vapour's at 150 K and 220 K.
    .MuBubTMin = 275.0,
    .CondBubTMin = 221.0,
    .MuDewTMin = 150.0,
    .CondDewTMin = 220.0,
};

}  // namespace

// Builds a new evaluator for each call, so a constant changed on the object takes effect at the
// next call. The list has to keep the order gas constant, critical temperature, pressure and
// volume, then triple temperature and pressure, since the compiler cannot tell one double from
// another. The table has static storage, so it is still there after this function returns.
TFittedMember TRefrigR449A::Fitted()
{
    return {R449AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR449A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR449A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR449A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
// Enthalpy, internal energy and pressure are tied by h = u + P * V. The table's Pressure,
// IdealGas, Cu and Ch therefore have to come from the same fit; replacing one of them alone would
// break that relation between HTV, UTV and PTV.
double TRefrigR449A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR449A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR449A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR449A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR449A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR449A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR449A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR449A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR449A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR449A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR449A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR449A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR449A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
// The conductivity data of the liquid start at 221 K and those of its viscosity at 275 K. At 250 K
// the conductivity is thus within its fitted data while MuBubT is below its own.
double TRefrigR449A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR449A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR449A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR449A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
// The saturated liquid's entropy is taken from its own curve in T, and the second argument has no
// effect. It is not calculated from the pressure equation, which fits FLiquidEos being false.
double TRefrigR449A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR449A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR449A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
