#include "CRefrigR1234yf.h"

#include <limits>

TRefrigR1234yf::TRefrigR1234yf()
{
    FInternalNumber = 51;
    FHRef = 184497.25568785556;
    FSRef = 1814.3754030966606;
    FTCK = 367.85;
    TTriple = 122.77;
    FTMIN = 173.14999999999998;
    FTMax = 467.85;
    FPCK = 3382200.0;
    PTriple = 0.737968646289099;
    FPMax = 10146600.0;
    FVCK = 0.0021028130841506294;
    VTriple = 0.0006407590579841856;
    FRMOL = 114.04159279999999;
    RGas = 72.90728245598478;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.033;
    FGWP_20 = 1.81;
    FGWP = 0.501;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A2L;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 32.0;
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
double TRefrigR1234yf::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234yf::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234yf::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234yf::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1234yf::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR1234yf::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234yf::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234yf::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234yf::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234yf::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR1234yf::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR1234yf::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR1234yf::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR1234yf::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
