#include "CRefrigR450A.h"

#include <limits>

TRefrigR450A::TRefrigR450A()
{
    FInternalNumber = 58;
    FHRef = 198231.36836955606;
    FSRef = 1955.6329184986816;
    FTCK = 377.62313566747923;
    TTriple = 163.70031594503666;
    FTMIN = 173.70031594503666;
    FTMax = 477.62313566747923;
    FPCK = 3822416.8819205426;
    PTriple = 154.36576395021893;
    FPMax = 11467250.645761628;
    FVCK = 0.0020307364616673307;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 108.6694409;
    RGas = 76.51150635486522;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 1742.0;
    FGWP = 643.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 36.0;
    FInitDiagramVals.TInitMax = 155.0;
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
double TRefrigR450A::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR450A::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR450A::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR450A::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR450A::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR450A::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR450A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR450A::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR450A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR450A::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR450A::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR450A::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR450A::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR450A::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR450A::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR450A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR450A::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR450A::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR450A::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR450A::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR450A::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR450A::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR450A::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
