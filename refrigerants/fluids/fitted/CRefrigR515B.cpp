#include "CRefrigR515B.h"

#include <limits>

TRefrigR515B::TRefrigR515B()
{
    FInternalNumber = 63;
    FHRef = 190408.19678045015;
    FSRef = 1845.3893560383995;
    FTCK = 382.0349858725409;
    TTriple = 162.42957827154825;
    FTMIN = 173.14999999999998;
    FTMax = 482.0349858725409;
    FPCK = 3583889.680988555;
    PTriple = 100.54244855741581;
    FPMax = 10751669.042965665;
    FVCK = 0.002034113793042286;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 117.4846041;
    RGas = 70.77065698687578;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 525.0;
    FGWP = 322.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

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
double TRefrigR515B::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR515B::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR515B::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR515B::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR515B::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR515B::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR515B::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR515B::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR515B::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR515B::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR515B::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR515B::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR515B::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR515B::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR515B::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR515B::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR515B::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR515B::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR515B::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR515B::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR515B::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR515B::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR515B::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
