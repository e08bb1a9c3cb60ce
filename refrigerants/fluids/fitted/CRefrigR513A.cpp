#include "CRefrigR513A.h"

#include <limits>

TRefrigR513A::TRefrigR513A()
{
    FInternalNumber = 56;
    FHRef = 191889.7653897112;
    FSRef = 1925.9255286709392;
    FTCK = 368.06313386908266;
    TTriple = 135.18407587576942;
    FTMIN = 173.14999999999998;
    FTMax = 468.06313386908266;
    FPCK = 3647786.7820526524;
    PTriple = 4.282579451686458;
    FPMax = 10943360.346157957;
    FVCK = 0.0020390257270316396;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 108.42621650000001;
    RGas = 76.68313887905514;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 1823.0;
    FGWP = 673.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 34.0;
    FInitDiagramVals.TInitMax = 145.0;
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
double TRefrigR513A::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR513A::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR513A::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR513A::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR513A::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR513A::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR513A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR513A::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR513A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR513A::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR513A::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR513A::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR513A::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR513A::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR513A::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR513A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR513A::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR513A::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR513A::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR513A::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR513A::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR513A::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR513A::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
