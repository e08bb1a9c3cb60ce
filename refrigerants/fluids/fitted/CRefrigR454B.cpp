/*
 * Turns a temperature, with a volume or pressure where needed, into the properties of one
 * refrigerant blend. Fixed data are split in two: constants that belong to the object, set by the
 * constructor, and fitted coefficients in a constexpr table shared by all objects. Fitted() brings
 * both together in a temporary, and each property method hands its arguments to that temporary and
 * returns the answer. Saturated liquid, saturated vapour and gas have curves of their own, so a
 * refit of one does not adjust the others. Units are K, Pa, m3/kg and J/kg.
 */
#include "CRefrigR454B.h"

#include <limits>

TRefrigR454B::TRefrigR454B()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 52;
    // These repeat Ch and Cs from R454BData exactly. The evaluator receives the table but not
    // these two members, so both copies have to be changed for a consistent shift of the reference
    // state.
    FHRef = 243511.3475231618;
    FSRef = 2488.1669978889418;
    FTCK = 351.2537406772426;
    // Also used in the table as TanTTriple and in TanSpan: 351.254 - 126.717 = 224.537 K. The
    // table's copies are literals and keep the old value if just this line is edited.
    TTriple = 126.71715636810964;
    // The lower limit is -100 °C, about 46 K above the triple point.
    FTMIN = 173.14999999999998;
    // Critical temperature plus 100 K: 351.254 + 100 = 451.254.
    FTMax = 451.2537406772426;
    FPCK = 5266938.468669096;
    PTriple = 8.436025435732915;
    // Three times FPCK: 3 * 5266938.5 = 15800815.4 Pa. Like FTMax, it is stored ready calculated
    // and has to be renewed with the critical point.
    FPMax = 15800815.406007288;
    FVCK = 0.0022571691415777316;
    // Liquid volume at the triple point; its reciprocal is about 1460 kg/m3. It is a finite
    // number, so code that reads it needs no NaN test for this fluid.
    VTriple = 0.0006851284239194861;
    FRMOL = 62.61363339999999;
    // The molar gas constant divided by FRMOL in kg/mol: 8.314462618 / 0.0626136334 = 132.790
    // J/(kg K).
    RGas = 132.78997187216422;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    // The ratio of the two figures is about 3.5 (1854 to 531), since the shorter time horizon
    // weighs short-lived gases more heavily. They are not interchangeable when a limit is checked.
    FGWP_20 = 1854.0;
    FGWP = 531.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    // A2L means lower toxicity and slow-burning flammability, so the blend falls under stricter
    // rules than an A1 refrigerant.
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals = FittedMemberDiagram(51.0, 130.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R454BData{
    .Cu = 208051.34736847732,
    .Ch = 243511.3475231618,
    .Cs = 2488.1669978889418,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {-0.0021004568445196262, 266.95512781319258, -287632.82124472212, 75843642.801379174,
             -9472673093.8326931, -0.0020787456871759814, 2.4603409669744107, -792.84591252273333,
             1.3900218852585614e-06, -0.00068251850769363335, -2.8253308074432363e-09, 1.7414821845692302e-06,
             -1.6822221553440519e-10, -124350.9024382736, 135473516.57955858, -20500784755.893402,
             0.068517755873515662, -70.181273452026304, 25299.187857601151},
            1.5397161488177158e-06},
    .IdealGas =
        TCv0Symmetric<3>{{-127714235628.49898, 3556156793.7632828, -36491049.56474866, 70792.142796104003,
                          -915.67265405983949, 2.4683054489868836, -0.0010174476708902887}},
    .TanTTriple = 126.71715636810964,
    .TanSpan = 351.2537406772426 - 126.71715636810964,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport);
    // the transport source is the tables' approximate mixing rule.
    .PDewT = TFittedVpTriple{{1.228654828104982, 24.320872835037857, -12.20826635226523, 12.869755226652593,
                              1.759319379431594}},
    .PBubT = TFittedVpTriple{{12.261080610073122, 2.6791474393012242, -1.588890636894102, 2.968086460415461,
                              1.4136033897789284}},
    .VBubT =
        TFittedRecipRootSqrt{{466.9951941262978, 250.72851248957406, -592.4480680926608, 415.5871939805193,
                              -382.2961774151168, 1323.9266284956223, 311.37781521391344}},
    .HBubT = TFittedTanPoly8{{73103.43777671989, -891634.9405842711, 7161358.633197168, -22519547.493233573,
                              40928190.461239584, -44818225.02704148, 29087303.72444708, -10294013.70620083,
                              1530118.9462265337}},
    .SBubT = TFittedTanPoly8{{179.05637982652198, -823.6471729476466, 17685.291121960792, -60915.156517441384,
                              113400.0576406172, -125260.2401814456, 81618.48056090689, -28947.540125489097,
                              4308.488969000642}},
    .MuBubT =
        TFittedRecipRootSqrt{{39420.980781655264, -688097.690423966, -4579490.260878023, 4953008.363457754,
                              -3824174.855387368, 2980193.4026531046, 1363742.321111627}},
    .MuDewT =
        TFittedRecipDensity{{39764.39743807232, 0.01, -4763495.337146102, 54301245.198618576,
                             -214520210.6833424, 401302856.8162699, -363133655.95512563, 128407290.64994214}},
    .MuGasT = TFittedTanPoly6{{5.387193811296514e-06, 1.1318551528000525e-05, -4.2193762497439985e-06,
                               6.272680674314183e-07, 0.0, 0.0, 0.0}},
    .CondBubT = TFittedRecipRoot{{22.236300650864987, -49.403318541696706, 97.72073673897599,
                                  -186.35141350038688, 174.68737536435094, -48.006626209062084}},
    .CondDewT =
        TFittedRecipRootSqrt{{2476.8449612282297, -80709.72306063939, -329505.73266329296, 202928.19275588376,
                              -90275.50821121059, 283990.79383319133, 11372.153485890556}},
    .CondGasT = TFittedTanPoly6{{0.007326519884405163, 0.004016247013356238, 0.0023092500547092004,
                                 -0.0006573720440209051, 0.0, 0.0, 0.0}},
    // The transport data (the tables' approximate mixing rule) of the liquid's viscosity start at
    // 294 K, of its conductivity at 185 K, of the saturated vapour's at 150 K and 232 K.
    .MuBubTMin = 294.0,
    .CondBubTMin = 185.0,
    .MuDewTMin = 150.0,
    .CondDewTMin = 232.0,
};

}  // namespace

// The constants go in as one group in a fixed order: gas constant, critical temperature, pressure
// and volume, then triple temperature and pressure. A wrong order would not be caught by the
// compiler, because all are plain numbers. The object is passed as well, so the evaluator belongs
// to this fluid and should be used at once, as the methods below do.
TFittedMember TRefrigR454B::Fitted()
{
    return {R454BData, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR454B::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR454B::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
// The flag in the last argument has no influence on the result; the same pressure equation is used
// for each value of it.
double TRefrigR454B::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR454B::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR454B::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR454B::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR454B::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR454B::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR454B::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR454B::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR454B::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
// The part of the internal energy that depends on volume follows from the pressure equation, as
// the integral of T * dP/dT - P over V. New Pressure coefficients therefore shift energy and
// entropy too, and Cu, Ch and Cs have to be fitted again with them.
double TRefrigR454B::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR454B::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
double TRefrigR454B::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR454B::VBubT(double T)
{
    return Fitted().VBubT(T);
}
// The liquid viscosity data start at 294 K, which leaves about 57 K up to the critical
// temperature. The conductivity data used by CondBubT reach down to 185 K, so the two liquid
// properties do not share one valid range.
double TRefrigR454B::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR454B::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR454B::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR454B::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR454B::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
// The second argument is ignored. The entropy comes from a nine-coefficient curve with terms up to
// about 125000 for a result of the order of 1000 J/(kg K), so the coefficients have to be kept at
// full length and exchanged as a set.
double TRefrigR454B::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR454B::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
// Unlike the saturation curves, this takes the enthalpy as an input beside T and V. The caller has
// to supply H on the same reference level as HTV, or the difference in level stays in the result.
double TRefrigR454B::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
