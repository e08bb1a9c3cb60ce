#include "CRefrigR1233zde.h"

#include <limits>

TRefrigR1233zde::TRefrigR1233zde()
{
    FInternalNumber = 59;
    FHRef = 202250.83148979134;
    FSRef = 1813.8200771874426;
    FTCK = 439.6;
    TTriple = 195.15;
    FTMIN = 205.15;
    FTMax = 539.6;
    FPCK = 3623700.0;
    PTriple = 273.30750707974136;
    FPMax = 10871100.0;
    FVCK = 0.0020823528228008374;
    VTriple = 0.0006719426694564688;
    FRMOL = 130.49620000000002;
    RGas = 63.71421250580477;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.116;
    FGWP_20 = 14.0;
    FGWP = 3.88;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 34.0;
    FInitDiagramVals.TInitMax = 220.0;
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
double TRefrigR1233zde::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1233zde::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1233zde::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1233zde::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1233zde::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1233zde::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1233zde::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1233zde::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1233zde::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1233zde::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR1233zde::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR1233zde::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR1233zde::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1233zde::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
