/*
 * Describes the refrigerant blend R404A through constants and fitted formulas. The constructor
 * fills the scalar fields (reference state, critical point, limits, gas constant, climate data),
 * while the coefficient lists sit in one compile-time constant, R404AData. Fitted() joins the two
 * with the object itself into a TFittedMember, and every property method builds such an object and
 * passes its arguments on. The numbers therefore live here and the formulas in TFittedMember, so a
 * refit changes coefficients and leaves the methods alone. Some values stand both in the fields
 * and in the coefficient data and have to be changed together.
 */
#include "CRefrigR404A.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR404A::TRefrigR404A()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    // The sibling blends R407A, R407C and R407F carry 18, 20 and 49, so a constructor copied from
    // here needs a number of its own.
    FInternalNumber = 17;
    // The same literal as .Ch in R404AData, as FSRef below is the same as .Cs. Nothing links the
    // pairs, so a new reference state has to be entered in both places or the fields and the
    // fitted data disagree.
    FHRef = 189068.82208345985;
    FSRef = 1919.2580975374376;
    FTCK = 345.27;
    // Also the start of the fitted span: .TanTTriple repeats it and .TanSpan subtracts it from the
    // critical temperature, 345.27 - 200 = 145.27 K. Both are literals and do not follow a change
    // made here.
    TTriple = 200.0;
    FTMIN = 210.0;
    // 100 K above the critical temperature, 345.27 + 100, entered as a number, so a new FTCK does
    // not move it.
    FTMax = 445.27;
    FPCK = 3734800.0;
    PTriple = 22649.187475165232;
    // Three times the critical pressure: 3 * 3734800 = 11204400 Pa.
    FPMax = 11204400.0;
    FVCK = 0.002073988408213316;
    // A liquid volume: 1 / 0.00072105 is about 1387 kg/m3, while an ideal gas at TTriple and
    // PTriple would fill 85.186 * 200 / 22649, about 0.75 m3/kg.
    VTriple = 0.0007210501266391367;
    FRMOL = 97.6038;
    // Per kilogram, not per mole: 8314.4626 / 97.6038 = 85.1858 J/(kg K). It must change with
    // FRMOL, since nothing recomputes it.
    RGas = 85.18584950585941;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    // A lifetime cannot be negative, so this is a marker and must not enter a calculation as
    // years.
    FAtmLifetimeYr = -1.0;
    FGWP_20 = 7208.0;
    // Mass-weighted over R125, R143a and R134a at 44, 52 and 4 percent: 0.44 * 3740 + 0.52 * 5810
    // + 0.04 * 1530 = 4728. FGWP_20 follows the same way from the 20-year values.
    FGWP = 4728.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(35.0, 125.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R404AData{
    .Cu = 166202.4776690175,
    .Ch = 189068.82208345985,
    .Cs = 1919.2580975374376,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.12390120951414015, 266.89010253164753, -195198.9838898149, 44877665.843160734,
             -4910489391.1377487, 0.00052557384615594749, -0.4067546664603634, 106.65539022866371,
             -3.7327089087484888e-07, 0.00019379418219234043, 6.5766523500667787e-10, -4.3661785225517968e-07,
             1.3283260140436703e-10, -8365.8718658664875, 6341360.9067877829, -1071243323.7231538,
             -2.5151254641134435, 1818.1464439685753, -328210.1088469848},
            2.5988253969524362e-05},
    .IdealGas = TCv0Symmetric<2>{FittedConstTelling::R404ACv0Symmetric},
    .TanTTriple = 200.0,
    .TanSpan = 345.27 - 200.0,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpTriple{{5.480491007958594, -0.7784425135882796, 0.39828872044941765,
                              -0.9676629742194407, 6.599189808794534}},
    .PBubT = TFittedVpTriple{{4.534964761715794, 0.8049977835667019, -0.23414514987975163, 0.8988426375262694,
                              1.3810817132967508}},
    .VBubT =
        TFittedRecipRootSqrt{{400.26472746989907, 3801.092023543995, 11932.411133433236, -5924.260375871616,
                              1634.3337916317673, -10258.9463503872, 395.69453320189444}},
    .HBubT = TFittedTanPoly8{{107662.8045852919, 120336.00156153024, 538569.8459313831, -2354056.62780836,
                              5411993.184973731, -7184938.2854288705, 5450523.4874733975, -2191123.9003840936,
                              362163.7619803086}},
    .SBubT = TFittedTanPoly8{{607.548811180436, 719.6340750638382, 1253.4969324042202, -6760.800737820569,
                              15720.523048490037, -20793.324656158566, 15726.80254021482, -6312.205404178679,
                              1042.5228970935757}},
    .MuBubT =
        TFittedRecipRootSqrt{{23999.918069298044, 105770.83665991024, 1096975.3600622762, -979558.7817156282,
                              561735.6458239756, -718435.8275693574, -90291.53686360552}},
    .MuDewT =
        TFittedRecipRootSqrt{{26235.13711127701, -79912.2982620079, -1671739.4905963568, 2619182.7742736833,
                              -2453040.4874546183, 895362.3353924078, 1024280.9320357251}},
    .MuGasT = TFittedTanPoly8{{8.43945359423236e-06, 5.715469144397117e-06, -4.6474973574224065e-07,
                               -1.6929326678389081e-06, 1.04535433516247e-06, -2.1909760198749857e-07,
                               -5.7257604706695e-09, 7.719361083666524e-09, -6.687159658800086e-10}},
    .CondBubT = TFittedRecipRootSqrt{{29.957581298081244, -123.63028659392184, -381.87620022985794,
                                      244.73618314962502, -115.67793248525571, 335.79750719614384,
                                      14.328293450358146}},
    .CondDewT =
        TFittedRecipRootSqrt{{119.82966143082501, -4539.081559267166, -27749.299780237194, 25353.40573089823,
                              -16656.499594953577, 19642.75589395818, 4890.445509505579}},
    .CondGasT = TFittedTanPoly8{{0.006049951533117684, 0.012723012589302134, -0.006462567869883916,
                                 0.0045128730468590545, -0.0030214273233614398, 0.0006458246327804126,
                                 0.0003426497987151236, -0.00019243287914140792, 2.6019064567282645e-05}},
};

}  // namespace

// Built anew and returned by value on each call, so it takes the scalar fields as they stand at
// that moment. The inner braces fill by position: gas constant, critical temperature, pressure and
// volume, then triple temperature and pressure. Two swapped numbers would give wrong results
// without a clear error.
TFittedMember TRefrigR404A::Fitted()
{
    return {R404AData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR404A::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR404A::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// The unnamed last argument is dropped, here and in the other methods that take it, so its value
// cannot alter the result.
double TRefrigR404A::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR404A::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR404A::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR404A::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR404A::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR404A::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR404A::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR404A::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR404A::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR404A::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR404A::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// Has a fit of its own beside PDewT, because a blend boils and condenses at different pressures
// for one temperature.
double TRefrigR404A::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR404A::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR404A::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR404A::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR404A::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR404A::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// Read from a direct fit in T instead of from HTV, as the equation of state is not used for
// liquid. The second argument is ignored, so the result holds for saturated liquid whatever the
// caller passes.
double TRefrigR404A::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR404A::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR404A::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR404A::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
