#include "CRefrigR454C.h"

#include <limits>

TRefrigR454C::TRefrigR454C()
{
    FInternalNumber = 61;
    FHRef = 203187.57641257643;
    FSRef = 2072.29951159341;
    FTCK = 358.81850576760286;
    TTriple = 119.32662318976176;
    FTMIN = 173.14999999999998;
    FTMax = 458.81850576760286;
    FPCK = 4318770.502072897;
    PTriple = 0.4443477790205784;
    FPMax = 12956311.50621869;
    FVCK = 0.002166400153655155;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 90.775721;
    RGas = 91.59346272777057;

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
    FInitDiagramVals.PInitMax = 41.0;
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
double TRefrigR454C::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR454C::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR454C::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454C::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454C::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454C::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR454C::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR454C::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR454C::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR454C::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454C::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454C::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454C::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454C::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR454C::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR454C::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR454C::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR454C::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR454C::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR454C::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR454C::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR454C::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR454C::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
