#include "CRefrigR407C.h"

#include <limits>

TRefrigR407C::TRefrigR407C()
{
    FInternalNumber = 20;
    FHRef = 210715.08283273844;
    FSRef = 2087.5662747633005;
    FTCK = 359.345;
    TTriple = 200.0;
    FTMIN = 210.0;
    FTMax = 459.345;
    FPCK = 4631700.0;
    PTriple = 19158.054515449792;
    FPMax = 13895100.0;
    FVCK = 0.0022054075092449578;
    VTriple = 0.0006809228037732698;
    FRMOL = 86.20360000000001;
    RGas = 96.45145467242668;

    FRefTer = "CoolProp v6.6.0";
    FRefFys = "CoolProp v6.6.0";
    FRefGwp =
        "Mass-weighted. The Earth’s Energy Budget, Climate Feedbacks, and Climate Sensitivity Supplementary "
        "Material. In Climate Change (2021) IPCC AR6. Full citation in manual.";

    FAtmLifetimeYr = -1.0;
    FGWP_20 = 4457.0;
    FGWP = 1908.0;

    FSupportLiq = false;
    FChemicalType = {TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;

    FInitDiagramVals.PInitMin = 0.5;
    FInitDiagramVals.PInitMax = 44.0;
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
double TRefrigR407C::PDewT(double)
{
    return NotDefValue;
}
double TRefrigR407C::DPDewDT(double)
{
    return NotDefValue;
}
double TRefrigR407C::PTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407C::HTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407C::STV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407C::MuGasT(double)
{
    return NotDefValue;
}
double TRefrigR407C::MuGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR407C::CondGasT(double)
{
    return NotDefValue;
}
double TRefrigR407C::CondGasTP(double, double)
{
    return NotDefValue;
}
double TRefrigR407C::c0IntT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407C::c0IntDivT_T(double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407C::Energy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407C::Entropy_Antiderivative(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407C::PBubT(double)
{
    return NotDefValue;
}
double TRefrigR407C::VBubT(double)
{
    return NotDefValue;
}
double TRefrigR407C::MuBubT(double)
{
    return NotDefValue;
}
double TRefrigR407C::CondBubT(double)
{
    return NotDefValue;
}
double TRefrigR407C::MuDewT(double)
{
    return NotDefValue;
}
double TRefrigR407C::CondDewT(double)
{
    return NotDefValue;
}
double TRefrigR407C::HBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR407C::SBubT(double, double)
{
    return NotDefValue;
}
double TRefrigR407C::UTV(double, double, std::uint8_t)
{
    return NotDefValue;
}
double TRefrigR407C::Extract_ideal_gas_h(double, double, double, std::uint8_t)
{
    return NotDefValue;
}
