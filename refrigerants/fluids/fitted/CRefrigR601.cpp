#include "CRefrigR601.h"

#include <limits>

TRefrigR601::TRefrigR601()
{
    FInternalNumber = 48;
    FHRef = 150812.28195864832;
    FSRef = 1100.374825985079;
    FTCK = 469.7;
    TTriple = 143.47;
    FTMIN = 173.14999999999998;
    FTMax = 569.7;
    FPCK = 3367500.0;
    PTriple = 0.07802794743188886;
    FPMax = 10102500.0;
    FVCK = 0.004317834338304526;
    VTriple = 0.001309503138771434;
    FRMOL = 72.14878;
    RGas = 115.2405157509247;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp = "Unavailable, very short lifetime.";

    FAtmLifetimeYr = 0.01;
    FGWP_20 = 5.0;
    FGWP = 5.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 32.0;
    FInitDiagramVals.TInitMax = 250.0;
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
double TRefrigR601::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR601::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR601::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR601::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR601::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR601::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR601::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR601::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR601::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR601::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR601::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR601::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR601::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR601::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR601::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR601::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR601::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR601::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR601::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR601::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR601::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR601::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR601::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
