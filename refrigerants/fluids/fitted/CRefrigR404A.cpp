#include "CRefrigR404A.h"

#include <limits>

TRefrigR404A::TRefrigR404A()
{
    FInternalNumber = 17;
    FHRef = 189068.82208345985;
    FSRef = 1919.2580975374376;
    FTCK = 345.27;
    TTriple = 200.0;
    FTMIN = 210.0;
    FTMax = 445.27;
    FPCK = 3734800.0;
    PTriple = 22649.187475165232;
    FPMax = 11204400.0;
    FVCK = 0.002073988408213316;
    VTriple = 0.0007210501266391367;
    FRMOL = 97.6038;
    RGas = 85.18584950585941;

    FRefTer = "CoolProp v6.6.0";
    FRefFys = "CoolProp v6.6.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 7208.0;
    FGWP = 4728.0;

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
double TRefrigR404A::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR404A::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR404A::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR404A::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR404A::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR404A::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR404A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR404A::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR404A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR404A::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR404A::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR404A::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR404A::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR404A::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR404A::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR404A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR404A::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR404A::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR404A::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR404A::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR404A::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR404A::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR404A::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
