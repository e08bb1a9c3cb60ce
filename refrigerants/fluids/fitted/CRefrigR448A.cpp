#include "CRefrigR448A.h"

#include <limits>

TRefrigR448A::TRefrigR448A()
{
    FInternalNumber = 54;
    FHRef = 207396.21099681576;
    FSRef = 2203.0307058586914;
    FTCK = 355.8342571147325;
    TTriple = 141.07330845818703;
    FTMIN = 173.14999999999998;
    FTMax = 455.8342571147325;
    FPCK = 4594533.615595521;
    PTriple = 21.331392693288223;
    FPMax = 13783600.846786564;
    FVCK = 0.002095336182620786;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 86.2834452;
    RGas = 96.36220017324946;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 3322.0;
    FGWP = 1494.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 44.0;
    FInitDiagramVals.TInitMax = 135.0;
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
double TRefrigR448A::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR448A::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR448A::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR448A::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR448A::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR448A::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR448A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR448A::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR448A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR448A::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR448A::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR448A::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR448A::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR448A::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR448A::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR448A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR448A::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR448A::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR448A::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR448A::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR448A::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR448A::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR448A::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
