#include "CRefrigR600.h"

#include <limits>

TRefrigR600::TRefrigR600()
{
    FInternalNumber = 8;
    FHRef = 294406.52285554586;
    FSRef = 2563.6609500313425;
    FTCK = 425.125;
    TTriple = 134.895;
    FTMIN = 173.14999999999998;
    FTMax = 525.125;
    FPCK = 3796000.0;
    PTriple = 0.6656579104376946;
    FPMax = 11388000.0;
    FVCK = 0.004385964912267071;
    VTriple = 0.0013606204303415151;
    FRMOL = 58.1222;
    RGas = 143.05140923777833;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp = "reference for gwp data";

    FAtmLifetimeYr = 0.019;
    FGWP_20 = 0.022;
    FGWP = 0.006;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 36.0;
    FInitDiagramVals.TInitMax = 205.0;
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
double TRefrigR600::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR600::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR600::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR600::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR600::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR600::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR600::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR600::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR600::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR600::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR600::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR600::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR600::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR600::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR600::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR600::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR600::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR600::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR600::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR600::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR600::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR600::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR600::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
