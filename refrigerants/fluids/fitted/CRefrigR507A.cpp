#include "CRefrigR507A.h"

#include <limits>

TRefrigR507A::TRefrigR507A()
{
    FInternalNumber = 36;
    FHRef = 187390.84147768532;
    FSRef = 1906.7654392292334;
    FTCK = 343.765;
    TTriple = 200.0;
    FTMIN = 210.0;
    FTMax = 443.765;
    FPCK = 3704900.0;
    PTriple = 23232.992819809653;
    FPMax = 11114700.0;
    FVCK = 0.002037738924888943;
    VTriple = 0.0007158865890853136;
    FRMOL = 98.8592;
    RGas = 84.1040855883924;

    FRefTer = "CoolProp v6.6.0";
    FRefFys = "CoolProp v6.6.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 7290.0;
    FGWP = 4775.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 35.0;
    FInitDiagramVals.TInitMax = 125.0;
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
double TRefrigR507A::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR507A::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR507A::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR507A::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR507A::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR507A::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR507A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR507A::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR507A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR507A::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR507A::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR507A::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR507A::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR507A::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR507A::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR507A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR507A::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR507A::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR507A::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR507A::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR507A::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR507A::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR507A::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
