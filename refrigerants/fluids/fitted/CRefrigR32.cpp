#include "CRefrigR32.h"

#include <limits>

TRefrigR32::TRefrigR32()
{
    FInternalNumber = 57;
    FHRef = 269777.19789596274;
    FSRef = 2691.3721905334296;
    FTCK = 351.255;
    TTriple = 136.34;
    FTMIN = 173.14999999999998;
    FTMax = 451.255;
    FPCK = 5782000.0;
    PTriple = 47.999829006728106;
    FPMax = 17346000.0;
    FVCK = 0.0023584905591936636;
    VTriple = 0.0006996562520044293;
    FRMOL = 52.024;
    RGas = 159.81974892357374;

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

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 56.0;
    FInitDiagramVals.TInitMax = 130.0;
    FInitDiagramVals.TInitStep = 10.0;
    FInitDiagramVals.TInitNumInt = 20.0;
    FInitDiagramVals.SInitStep = 50.0;
    FInitDiagramVals.HInitStep = 20.0;
    FInitDiagramVals.HInitNumInt = 20.0;
    FInitDiagramVals.HInitNul = 0.0;
    FInitDiagramVals.NumIsochorInit = 12;
    FInitDiagramVals.XDistInit = 0.1;
    FInitDiagramVals.OnlySupHeatInit = false;
}

// The equations of this fluid are not built yet: every operation answers
// NotDefValue.
double TRefrigR32::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR32::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR32::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR32::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR32::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR32::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR32::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR32::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR32::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR32::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR32::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR32::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR32::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR32::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR32::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR32::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR32::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR32::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR32::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR32::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR32::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR32::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR32::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
