#include "CRefrigR455A.h"

#include <limits>

TRefrigR455A::TRefrigR455A()
{
    FInternalNumber = 62;
    FHRef = 204865.91498751997;
    FSRef = 2122.5843763661273;
    FTCK = 358.75869060194367;
    TTriple = 122.45080922545937;
    FTMIN = 173.14999999999998;
    FTMax = 458.75869060194367;
    FPCK = 4653819.776792334;
    PTriple = 16.021919029230144;
    FPMax = 13961459.330377003;
    FVCK = 0.002198305461643267;
    VTriple = 0.0006693550421543212;
    FRMOL = 87.4525992;
    RGas = 95.0739336973303;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 580.0;
    FGWP = 166.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 45.0;
    FInitDiagramVals.TInitMax = 140.0;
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
double TRefrigR455A::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR455A::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR455A::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR455A::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR455A::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR455A::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR455A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR455A::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR455A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR455A::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR455A::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR455A::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR455A::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR455A::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR455A::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR455A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR455A::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR455A::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR455A::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR455A::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR455A::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR455A::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR455A::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
