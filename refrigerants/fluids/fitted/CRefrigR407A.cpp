#include "CRefrigR407A.h"

#include <limits>

TRefrigR407A::TRefrigR407A()
{
    FInternalNumber = 18;
    FHRef = 203350.94106409987;
    FSRef = 2130.210238570716;
    FTCK = 355.3976386101402;
    TTriple = 154.06034094586127;
    FTMIN = 173.14999999999998;
    FTMax = 455.3976386101402;
    FPCK = 4513950.714103636;
    PTriple = 123.01128049072211;
    FPMax = 13541852.14231091;
    FVCK = 0.0020097385787285643;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 90.1107325;
    RGas = 92.2693933045101;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 4890.0;
    FGWP = 2262.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 43.0;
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
double TRefrigR407A::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR407A::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR407A::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407A::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407A::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407A::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR407A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR407A::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR407A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR407A::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407A::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407A::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407A::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407A::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR407A::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR407A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR407A::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR407A::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR407A::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR407A::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR407A::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR407A::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407A::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
