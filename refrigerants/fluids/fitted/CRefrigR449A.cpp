#include "CRefrigR449A.h"

#include <limits>

TRefrigR449A::TRefrigR449A()
{
    FInternalNumber = 55;
    FHRef = 206740.33654279824;
    FSRef = 2184.021954763211;
    FTCK = 355.223292027994;
    TTriple = 139.63836656442953;
    FTMIN = 173.14999999999998;
    FTMax = 455.223292027994;
    FPCK = 4499651.622009014;
    PTriple = 17.630093068670107;
    FPMax = 13498954.866027042;
    FVCK = 0.0020859795095376356;
    VTriple = std::numeric_limits<double>::quiet_NaN();
    FRMOL = 87.2128981;
    RGas = 95.33524053364762;

    FRefTer = "REFPROP v10.0";
    FRefFys = "REFPROP v10.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 3383.0;
    FGWP = 1504.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC, TRefComposition::HFO};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 43.0;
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
double TRefrigR449A::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR449A::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR449A::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR449A::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR449A::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR449A::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR449A::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR449A::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR449A::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR449A::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR449A::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR449A::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR449A::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR449A::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR449A::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR449A::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR449A::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR449A::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR449A::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR449A::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR449A::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR449A::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR449A::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
