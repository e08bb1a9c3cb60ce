#include "CRefrigR502.h"

#include <limits>

TRefrigR502::TRefrigR502()
{
    FInternalNumber = 3;
    FHRef = 181343.84839816412;
    FSRef = 1872.6163931789686;
    FTCK = 354.6570024158753;
    TTriple = 123.1764436855627;
    FTMIN = 173.14999999999998;
    FTMax = 454.6570024158753;
    FPCK = 4016747.734715437;
    PTriple = 2.2583005378220293;
    FPMax = 12050243.20414631;
    FVCK = 0.0017549005585055218;
    VTriple = 0.0006229632576604717;
    FRMOL = 111.6277901;
    RGas = 74.48380560567955;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 6571.0;
    FGWP = 5872.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::CFC, TRefComposition::HCFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 38.0;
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
double TRefrigR502::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR502::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR502::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR502::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR502::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR502::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR502::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR502::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR502::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR502::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR502::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR502::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR502::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR502::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR502::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR502::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR502::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR502::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR502::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR502::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR502::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR502::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR502::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
