/*
 * Gives the thermodynamic properties of a refrigerant blend from fitted equations, with no
 * transport data: the viscosity and conductivity fields of its table are empty. Constants set in
 * the constructor and the coefficient table meet in Fitted(), and the property methods pass their
 * arguments to the evaluator it returns. The table provides one saturation pressure curve, which
 * serves for both dew and bubble point. Callers have to expect NotDefValue from the transport
 * methods.
 */
#include "CRefrigR502.h"

#include <limits>

TRefrigR502::TRefrigR502()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 3;
    // Must stay equal to Ch in the table, and FSRef to Cs, as nothing in the code ties the copies
    // together.
    FHRef = 181343.84839816412;
    FSRef = 1872.6163931789686;
    FTCK = 354.6570024158753;
    // Lies about 50 K below FTMIN. The table repeats it as TanTTriple and uses it in TanSpan,
    // 354.6570 - 123.1764 = 231.4806 K, so all three places change together.
    TTriple = 123.1764436855627;
    FTMIN = 173.14999999999998;
    // The critical temperature plus 100 K, 354.6570 + 100 = 454.6570 K.
    FTMax = 454.6570024158753;
    FPCK = 4016747.734715437;
    PTriple = 2.2583005378220293;
    // Three times FPCK: 3 x 4016747.7 = 12050243.2 Pa.
    FPMax = 12050243.20414631;
    FVCK = 0.0017549005585055218;
    // The reciprocal is the liquid density at the triple point, 1 / 0.000622963 = 1605 kg/m3; it
    // is not among the values given to the evaluator.
    VTriple = 0.0006229632576604717;
    FRMOL = 111.6277901;
    // Specific to this blend: 8314.4626 / 111.6277901 = 74.4838 J/(kg K). Using a molar gas
    // constant here would break the per-kilogram units of the table.
    RGas = 74.48380560567955;

    FRefTer = "CoolProp v8.0.0";
    FRefFys = "CoolProp v8.0.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 6571.0;
    FGWP = 5872.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::CFC, TRefComposition::HCFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals = FittedMemberDiagram(38.0, 135.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R502Data{
    .Cu = 161244.909880522,
    .Ch = 181343.84839816412,
    .Cs = 1872.6163931789686,
    // Fitted to the CoolProp 8.0.0 reference tables by tools/fitfluids/fit_eos.
    .Pressure =
        TPolyExp20Coeffs{
            {0.16912889714148277, -157.01440227405479, 36533.997944472532, -8794402.4350785837,
             246678637.1813491, -0.00020616519383558806, 0.30954148939471193, -67.963940891540261,
             -1.1755800039391647e-07, 0.00010923549072499396, 9.0122305453749628e-11, -2.0071414932683724e-07,
             9.2360333411500185e-11, -80366.386002059488, 48647779.287310667, -7375153478.0358582,
             0.022218366390101399, -28.39784661433513, 7753.9117450486292},
            1.4686923114308867e-06},
    .IdealGas = TCv0LogQuartic{-21297.056318629329,
                               {683.30078126282922, -2.5910180656175319, 0.01530497471872686,
                                -2.7514812632345612e-05, 1.7332747792217811e-08}},
    .TanTTriple = 123.1764436855627,
    .TanSpan = 354.6570024158753 - 123.1764436855627,
    // Saturation and transport: fitted to the fluid reference tables of CoolProp 8.0.0
    // (tools/fitfluids/fit_saturation_transport).
    .PDewT = TFittedVpTriple{{20.788780134792717, -6.443669415087537, 0.04274575359832397,
                              -3.3261124931897554, 0.8916309958977747}},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT =
        TFittedCritRatioRoot{{6.229671031400737, -68.49620998551421, 462.9304984125355, -1701.2736997967602,
                              3663.859449317685, -4602.884986900022, 3121.850730090473, -882.5568903349363}},
    .HBubT = TFittedTanPoly8{{90705.62159215068, -250770.56879925396, 2726380.9966688585, -8499361.119159253,
                              15304932.348043796, -16674595.886615355, 10795483.88601609, -3818190.8845058107,
                              568092.1913918748}},
    .SBubT = TFittedTanPoly8{{373.0589205040876, 480.86652692606526, 5877.967615862463, -21918.56001994601,
                              41237.32520678273, -45623.42906080867, 29741.682612013286, -10558.0022390499,
                              1574.3480004540306}},
    .MuBubT = {},    // TFittedRecipRootSqrt{{c0..c6}}
    .MuDewT = {},    // TFittedCritRatioRoot{{c0..c7}}
    .MuGasT = {},    // TFittedTanPoly6{{c0..c6}}
    .CondBubT = {},  // TFittedRecipRootSqrt{{c0..c6}}
    .CondDewT = {},  // TFittedRecipRoot{{c0..c5}}
    .CondGasT = {},  // TFittedTanPoly6{{c0..c6}}
};

}  // namespace

// Cheap to call for each property, as it only gathers the table, six numbers and the object. The
// order gas constant, critical T, P and V, then triple T and P must be kept, because the compiler
// cannot tell one double from another.
TFittedMember TRefrigR502::Fitted()
{
    return {R502Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR502::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR502::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR502::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR502::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR502::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
// The MuGasT field is empty, so this answers NotDefValue at any temperature, and a caller must not
// treat the result as a viscosity. The same holds for CondGasT, MuBubT, CondBubT, MuDewT and
// CondDewT.
double TRefrigR502::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR502::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR502::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR502::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR502::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR502::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
// An antiderivative is fixed only up to a constant, so it is the difference between two states
// that carries meaning, not a single value.
double TRefrigR502::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR502::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// The table has no bubble list and its note names PDewT as the curve to use, so the blend is
// treated as boiling and condensing at one pressure for a given temperature.
double TRefrigR502::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR502::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR502::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR502::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
double TRefrigR502::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR502::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
// Fitted along the saturation line, so it depends on T only; the second argument has no effect.
double TRefrigR502::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR502::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
// By definition u = h - P x V, which gives a handy check against HTV and PTV at the same T and V.
double TRefrigR502::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
double TRefrigR502::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
