#include "CRefrigR407F.h"

#include <limits>

TRefrigR407F::TRefrigR407F()
{
    FInternalNumber = 49;
    FHRef = 213696.74692666743;
    FSRef = 2233.069066231978;
    FTCK = 355.7525040610983;
    TTriple = 149.49626465418248;
    FTMIN = 173.14999999999998;
    FTMax = 455.7525040610983;
    FPCK = 4749114.9510569945;
    PTriple = 69.63919834082769;
    FPMax = 14247344.853170983;
    FVCK = 0.0021020846840838444;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 82.0582693;
    RGas = 101.3238847093257;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 4485.0;
    FGWP = 1965.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 45.0;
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
double TRefrigR407F::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR407F::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR407F::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407F::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407F::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407F::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR407F::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR407F::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR407F::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR407F::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407F::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407F::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407F::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407F::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR407F::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR407F::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR407F::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR407F::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR407F::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR407F::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR407F::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR407F::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407F::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
