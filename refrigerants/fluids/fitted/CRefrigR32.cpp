/*
 * Provides the properties of the refrigerant R32 from fitted equations. Unlike its reference
 * values and temperature scale, the equation coefficients are not written here but come from
 * FittedConstR32. The table assigns each list to an equation form, and Fitted() pairs that table
 * with the object's constants for every request. The property methods only forward their inputs,
 * so a change of form or coefficients is made in one place and reaches all requests for that
 * property.
 */
#include "CRefrigR32.h"

#include "CFittedFormConstants.h"

#include <limits>

TRefrigR32::TRefrigR32()
{
    // Its equation of state gives no sound subcooled liquid: the liquid comes from the saturated liquid.
    FLiquidEos = false;
    FInternalNumber = 57;
    FHRef = 269777.19789596274;
    FSRef = 2691.3721905334296;
    FTCK = 351.255;
    TTriple = 136.34;
    FTMIN = 173.14999999999998;
    // 100 K above the critical temperature: 351.255 + 100 = 451.255. The same critical temperature
    // is built into .TanSpan as the finished difference 351.255 - 136.34 = 214.915, so a change is
    // easy to miss there.
    FTMax = 451.255;
    FPCK = 5782000.0;
    PTriple = 47.999829006728106;
    FPMax = 17346000.0;
    // Together with its neighbours this gives FPCK x FVCK / (RGas x FTCK) = 13636.8 / 56137.5,
    // about 0.243. A changed critical constant that moves this far off deserves a second look.
    FVCK = 0.0023584905591936636;
    VTriple = 0.0006996562520044293;
    FRMOL = 52.024;
    RGas = 159.81974892357374;

    // Names the source of the thermodynamic and physical data. It is plain text with no link to
    // the coefficients, so it has to be updated by hand when they are fitted to other data.
    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 5.4;
    FGWP_20 = 2690.0;
    FGWP = 771.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals = FittedMemberDiagram(56.0, 130.0);
}

namespace {

// The forms of this member and their coefficient lists; an empty field
// answers NotDefValue.
constexpr TFittedMemberData R32Data{
    .Cu = 227221.7752469452,
    .Ch = 269777.19789596274,
    .Cs = 2691.3721905334296,
    .Pressure = TPolyExp20Coeffs{FittedConstR32::PolyExp20N, FittedConstR32::PolyExp20Gamma},
    .IdealGas = TCv0LogQuartic{FittedConstR32::Cv0A, FittedConstR32::Cv0Q},
    .TanTTriple = 136.34,
    .TanSpan = 214.915,
    .PDewT = TFittedVpTriple{FittedConstR32::PDewTVpTriple},
    .PBubT = {},  // none: PBubT is PDewT
    .VBubT = TFittedRecipDensity{FittedConstR32::VBubTRecipDensity},
    .HBubT = TFittedTanPoly8{FittedConstR32::HBubTTanPoly8},
    .SBubT = TFittedTanPoly8{FittedConstR32::SBubTTanPoly8},
    .MuBubT = TFittedRecipRootSqrt{FittedConstR32::MuBubTRecipRootSqrt},
    .MuDewT = TFittedRecipDensity{FittedConstR32::MuDewTRecipDensity},
    .MuGasT = TFittedTanPoly8{FittedConstR32::MuGasTTanPoly8},
    .CondBubT = TFittedRecipRoot{FittedConstR32::CondBubTRecipRoot},
    .CondDewT = TFittedRecipRootSqrt{FittedConstR32::CondDewTRecipRootSqrt},
    .CondGasT = TFittedTanPoly6{FittedConstR32::CondGasTTanPoly6},
};

}  // namespace

// The single point where table and constants meet. A property method that bypassed it could work
// with constants that differ from those used by the others.
TFittedMember TRefrigR32::Fitted()
{
    return {R32Data, {RGas, FTCK, FPCK, FVCK, TTriple, PTriple}, *this};
}

double TRefrigR32::PDewT(double T)
{
    return Fitted().PDewT(T);
}
double TRefrigR32::DPDewDT(double T)
{
    return Fitted().DPDewDT(T);
}
double TRefrigR32::PTV(double T, double V, std::uint8_t)
{
    return Fitted().PTV(T, V);
}
double TRefrigR32::HTV(double T, double V, std::uint8_t)
{
    return Fitted().HTV(T, V);
}
double TRefrigR32::STV(double T, double V, std::uint8_t)
{
    return Fitted().STV(T, V);
}
double TRefrigR32::MuGasT(double T)
{
    return Fitted().MuGasT(T);
}
double TRefrigR32::MuGasTP(double T, double P)
{
    return Fitted().MuGasTP(T, P);
}
double TRefrigR32::CondGasT(double T)
{
    return Fitted().CondGasT(T);
}
double TRefrigR32::CondGasTP(double T, double P)
{
    return Fitted().CondGasTP(T, P);
}
double TRefrigR32::c0IntT_T(double T, std::uint8_t)
{
    return Fitted().c0IntT_T(T);
}
double TRefrigR32::c0IntDivT_T(double T, std::uint8_t)
{
    return Fitted().c0IntDivT_T(T);
}
double TRefrigR32::Energy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Energy_Antiderivative(T, V);
}
double TRefrigR32::Entropy_Antiderivative(double T, double V, std::uint8_t)
{
    return Fitted().Entropy_Antiderivative(T, V);
}
// Returns the dew pressure, as .PBubT is left empty. Filling that field in would give this
// single-component fluid two different saturation pressures at one temperature.
double TRefrigR32::PBubT(double T)
{
    return Fitted().PBubT(T);
}
double TRefrigR32::VBubT(double T)
{
    return Fitted().VBubT(T);
}
double TRefrigR32::MuBubT(double T)
{
    return Fitted().MuBubT(T);
}
double TRefrigR32::CondBubT(double T)
{
    return Fitted().CondBubT(T);
}
// Saturated vapour viscosity has its own fit in .MuDewT. The table has no dew-side list for
// volume, enthalpy or entropy, so those cannot be had from a temperature-only method here.
double TRefrigR32::MuDewT(double T)
{
    return Fitted().MuDewT(T);
}
double TRefrigR32::CondDewT(double T)
{
    return Fitted().CondDewT(T);
}
double TRefrigR32::HBubT(double T, double)
{
    return Fitted().HBubT(T);
}
double TRefrigR32::SBubT(double T, double)
{
    return Fitted().SBubT(T);
}
double TRefrigR32::UTV(double T, double V, std::uint8_t)
{
    return Fitted().UTV(T, V);
}
// Uses the caller's H as given. An enthalpy on another reference than .Ch would shift the outcome
// without any error being raised.
double TRefrigR32::Extract_ideal_gas_h(double T, double V, double H, std::uint8_t)
{
    return Fitted().Extract_ideal_gas_h(T, V, H);
}
