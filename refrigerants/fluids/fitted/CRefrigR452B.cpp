#include "CRefrigR452B.h"

#include <limits>

TRefrigR452B::TRefrigR452B()
{
    FInternalNumber = 60;
    FHRef = 240958.49304648282;
    FSRef = 2481.2761610513944;
    FTCK = 350.2476340776663;
    TTriple = 128.73209481291607;
    FTMIN = 173.14999999999998;
    FTMax = 450.2476340776663;
    FPCK = 5220129.810053757;
    PTriple = 12.230078966761196;
    FPMax = 15660389.430161271;
    FVCK = 0.0022535458567010244;
    VTriple = 0.0006767925513232015;
    FRMOL = 63.5252553;
    RGas = 130.88436368708307;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 2275.0;
    FGWP = 779.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 50.0;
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
double TRefrigR452B::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR452B::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR452B::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR452B::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR452B::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR452B::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR452B::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR452B::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR452B::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR452B::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR452B::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR452B::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR452B::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR452B::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR452B::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR452B::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR452B::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR452B::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR452B::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR452B::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR452B::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR452B::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR452B::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
