#include "CRefrigR454B.h"

#include <limits>

TRefrigR454B::TRefrigR454B()
{
    FInternalNumber = 52;
    FHRef = 243511.3475231618;
    FSRef = 2488.1669978889418;
    FTCK = 351.2537406772426;
    TTriple = 126.71715636810964;
    FTMIN = 173.14999999999998;
    FTMax = 451.2537406772426;
    FPCK = 5266938.468669096;
    PTriple = 8.436025435732915;
    FPMax = 15800815.406007288;
    FVCK = 0.0022571691415777316;
    VTriple = 0.0006851284239194861;
    FRMOL = 62.61363339999999;
    RGas = 132.78997187216422;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 1854.0;
    FGWP = 531.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 51.0;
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
double TRefrigR454B::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR454B::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR454B::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454B::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454B::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454B::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR454B::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR454B::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR454B::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR454B::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454B::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454B::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454B::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454B::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR454B::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR454B::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR454B::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR454B::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR454B::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR454B::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR454B::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR454B::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454B::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
