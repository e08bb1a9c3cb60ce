#include "CRefrigR1234zee.h"

#include <limits>

TRefrigR1234zee::TRefrigR1234zee()
{
    FInternalNumber = 53;
    FHRef = 194466.10204408976;
    FSRef = 1861.7474421769427;
    FTCK = 382.513;
    TTriple = 169.0;
    FTMIN = 179.0;
    FTMax = 482.513;
    FPCK = 3634900.0;
    PTriple = 228.5655533607385;
    FPMax = 10904700.0;
    FVCK = 0.0020439930086936092;
    VTriple = 0.0006619120885719283;
    FRMOL = 114.0416;
    RGas = 72.907277852994;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.052;
    FGWP_20 = 4.94;
    FGWP = 1.37;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 34.0;
    FInitDiagramVals.TInitMax = 160.0;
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
double TRefrigR1234zee::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234zee::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234zee::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234zee::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1234zee::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1234zee::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234zee::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234zee::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234zee::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234zee::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR1234zee::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR1234zee::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR1234zee::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234zee::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
