#include "CRefrigR290.h"

#include <limits>

TRefrigR290::TRefrigR290()
{
    FInternalNumber = 7;
    FHRef = 295912.72368479584;
    FSRef = 2836.3838322487986;
    FTCK = 369.89;
    TTriple = 85.525;
    FTMIN = 173.14999999999998;
    FTMax = 469.89;
    FPCK = 4251200.0;
    PTriple = 0.00017204592906531604;
    FPMax = 12753600.0;
    FVCK = 0.004535597866636188;
    VTriple = 0.001364023490580149;
    FRMOL = 44.095620000000004;
    RGas = 188.55529456213566;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary Material. In "
        "Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = 0.036;
    FGWP_20 = 0.072;
    FGWP = 0.02;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HC};
    FSafetyLevel = TRefSafety::A3;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 41.0;
    FInitDiagramVals.TInitMax = 150.0;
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
double TRefrigR290::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR290::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR290::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR290::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR290::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR290::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR290::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR290::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR290::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR290::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR290::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR290::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR290::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR290::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR290::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR290::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR290::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR290::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR290::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR290::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR290::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR290::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR290::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
