/*
 * Supplies the properties of butane, R600, a pure hydrocarbon, from explicit fits. The constructor
 * records the fluid's constants and limits, and a file-local table carries the equation of state,
 * the ideal-gas part and the saturation and transport curves. Each public property is a thin
 * forward: Fitted() pairs the table with the constants, and the evaluator returned does the
 * calculation. Temperatures are in kelvin, pressures in pascal and volumes in m3/kg, and nothing
 * here converts or checks them.
 */
#include "CRefrigR600.h"

#include <limits>

TRefrigR600::TRefrigR600()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 8;
    // The table repeats this as .Ch and FSRef as .Cs. They are separate literals, so an edit to
    // one side does not reach the other.
    FHRef = 294406.52285554586;
    FSRef = 2563.6609500313425;
    // The table writes 425.125 - 134.895 = 290.23 K as .TanSpan, using its own copies of FTCK and
    // TTriple. Update those literals together with these fields.
    FTCK = 425.125;
    TTriple = 134.895;
    // At -100 °C this lies 38.255 K above the triple point, so the stated range stops well before
    // the liquid would freeze.
    FTMIN = 173.14999999999998;
    // The upper limits are set from the critical point: 425.125 + 100 = 525.125 K, and for FPMax 3
    // x 3796000 = 11388000 Pa.
    FTMax = 525.125;
    FPCK = 3796000.0;
    PTriple = 0.6656579104376946;
    FPMax = 11388000.0;
    // Specific volume, not density: 1 / 0.00438596 gives 228 kg/m3. Entering a density here would
    // upset whatever the evaluator scales by it.
    FVCK = 0.004385964912267071;
    // Corresponds to a liquid density of about 735 kg/m3. Fitted() does not pass it on, so a
    // change here does not alter the fitted properties.
    VTriple = 0.0013606204303415151;
    FRMOL = 58.1222;
    // Specific to the mass of this fluid: 8314.4626 / 58.1222 = 143.0514 J/(kg K).
    RGas = 143.05140923777833;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp = "reference for gwp data";

    FAtmLifetimeYr = 0.019;
    FGWP_20 = 0.022;
    FGWP = 0.006;

    // Goes with FLiquidEos = false above: both flags state that this fluid offers no compressed
    // liquid of its own.
    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals = FittedMemberDiagram(36.0, 205.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R600Data{
    .Cu = 257645.0442837664,
    .Ch = 294406.52285554586,
    .Cs = 2563.6609500313425,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TBwrsCoeffs{0.0023724474495589558, 299.20646940368863, 41414652.005708084, 5571451037.0110283,
                    593757836631.46631, -6.1909971240022563e-06, -0.715526772756511, -115.22412878226483,
                    1.3537710539059062e-09, -15025.9043696099, 0.00021189080579940754},
    .IdealGas = TCv0LogQuartic{-147479.88981044156,
                               {3585.7665525551929, -19.961237422303391, 0.078496102030626236,
                                -0.00011554438237863126, 6.2767836607834228e-08}},
    .TanTTriple = 134.895,
    .TanSpan = 425.125 - 134.895,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpCritScaled{{-6.450582596268371, 0.06478585113628524, -0.35295033037236473,
                                  0.013923856920229252, -0.002529855841153397, -0.033007867401393935,
                                  -0.12353528279269613, -0.07217868649182484},
                                 298.9375,
                                 0.00794991553214747},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT =
        TFittedRecipDensity{{1082.6171445687628, 0.467, -7817.100512959059, 32705.573630436684,
                             -70593.33605087714, 86918.62933815538, -57638.49033814173, 16018.670557495814}},
    .HBubT = TFittedTanPoly8{{-39579.74453083631, -339414.16260072344, 6440712.534062055, -23066159.507982723,
                              46506326.15831846, -55332761.230121195, 38339561.843337715, -14291208.004953694,
                              2214439.311485465}},
    .SBubT = TFittedTanPoly8{{-348.160341968312, 2103.35729116692, 10743.134901460451, -49001.79496802455,
                              104030.98358533425, -125965.34983799678, 87987.0744503774, -32946.10810547618,
                              5119.627390915342}},
    .MuBubT =
        TFittedRecipRootSqrt{{46958.69991255105, -242534.15335842408, -762140.2328454519, 593371.4608079625,
                              -325575.05239499523, 630310.6288370843, 59607.48508637998}},
    .MuDewT =
        TFittedRecipDensity{{79703.95600940232, 0.072, -138110.86904080946, 6152037.823388503,
                             -26954533.557209004, 52934038.17834874, -50732390.80740197, 19453480.238855556}},
    .MuGasT = TFittedTanPoly8{{3.218024411321286e-06, 9.049933298494087e-06, -8.408508478633918e-06,
                               1.535087616637811e-05, -1.981628217020541e-05, 1.4142536445790347e-05,
                               -5.572933578786095e-06, 1.143550915130847e-06, -9.55433606330887e-08}},
    .CondBubT = TFittedRecipRoot{{-1.0366276089080986, 171.10066872778202, -676.8987170024078,
                                  1266.4686533277231, -1198.9078405312216, 448.1113918622191}},
    .CondDewT =
        TFittedRecipRootSqrt{{61.9066135098978, -2938.5935025144345, -18543.816852147687, 16550.434790138283,
                              -10397.878229944483, 13066.428912549993, 2687.3516314206786}},
    .CondGasT = TFittedTanPoly8{{0.004801913639526401, 0.01413320291547314, 0.008362666763567594,
                                 0.00802623314033528, -0.02682965133204033, 0.022727957116412928,
                                 -0.009371923962349211, 0.0019434465186691236, -0.00016226683353903065}},
};

}  // namespace

// Reads the fields at the moment of the call, so it must run on a fully constructed object. The
// inner braces are filled by position; a new constant or a changed order has to match the
// evaluator's list exactly.
TFittedMember TRefrigR600::Fitted()
{
    return {R600Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

// T is in kelvin: 25 °C has to be passed as 298.15.
double TRefrigR600::PDewT(double T)
{
    return Fitted().PDewT(T);
}
// The table has no coefficient list for this slope, so it is not an independent fit that could be
// adjusted apart from the rest of the data.
double TRefrigR600::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR600::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR600::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR600::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR600::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR600::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR600::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR600::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
// Takes no volume, because the heat capacity of an ideal gas depends on temperature alone.
double TRefrigR600::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR600::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR600::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR600::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// A pure fluid boils and condenses at one pressure for a given temperature, so this has no fit of
// its own in the table.
double TRefrigR600::PBubT(double T)
{
    return Fitted().PBubT(T);
}
// Gives the liquid volume directly from temperature. Putting it into PTV need not return the
// saturation pressure, since the equation of state is not valid for the liquid.
double TRefrigR600::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR600::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR600::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR600::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR600::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR600::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR600::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
// Should agree with HTV - P V at the same state: at 100000 Pa and 0.4 m3/kg the two differ by
// 40000 J/kg. Unlike the overrides, the other classes here declare this method without the
// override keyword.
double TRefrigR600::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR600::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
