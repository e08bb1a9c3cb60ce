#include "CRefrigR408A.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

TRefrigR408A::TRefrigR408A()
{
    namespace c = CubicBlendTables::R408A;
    FInternalNumber = c::InternalNumber;
    FNumComponents = c::NumComponents;
    FTCK = c::TCK;
    FTMIN = c::TMIN;
    FTMax = c::TMax;
    FPMax = c::PMax;
    FRefTer = c::RefTer;
    FRefFys = c::RefFys;
    FRefGwp = c::RefGwp;
    FGWP_20 = c::GWP20;
    FGWP = c::GWP;
    FChemicalType = {TRefComposition::HCFC, TRefComposition::HFC};
    FSafetyLevel = TRefSafety::A1;
    StoreFluidConstants(c::X, c::NumComponents, c::Delta, c::Cv0, c::Component);
    const auto& d = c::Diagram;  // PInitMin, PInitMax, TInitMax, TInitStep, TInitNumInt, SInitStep,
                                 // HInitStep, HInitNumInt, HInitNul, NumIsochorInit, XDistInit
    FInitDiagramVals.PInitMin = d[0];
    FInitDiagramVals.PInitMax = d[1];
    FInitDiagramVals.TInitMax = d[2];
    FInitDiagramVals.TInitStep = d[3];
    FInitDiagramVals.TInitNumInt = d[4];
    FInitDiagramVals.SInitStep = d[5];
    FInitDiagramVals.HInitStep = d[6];
    FInitDiagramVals.HInitNumInt = d[7];
    FInitDiagramVals.HInitNul = d[8];
    FInitDiagramVals.NumIsochorInit = static_cast<std::uint8_t>(d[9]);
    FInitDiagramVals.XDistInit = d[10];
    FInitDiagramVals.OnlySupHeatInit = false;
    CalculateConsts();
    // per-kilogram reference constants turned into per-kmol ones
    FHRef = FRMOL * c::HRefPerKg;
    FSRef = FRMOL * c::SRefPerKg;
    FTRef = c::TRef;
    // the heat capacity coefficients are per kilogram
    for (double& k : Cv0)
        k *= FRMOL;
    // the stored critical temperature replaces the weighted one
    FTCK = c::TCK;
}

namespace {

// c0 * exp(c1 + c2 / T + c3 ln T + c4 T)
double SaturationCorrelation(const double (&C)[5], double T)
{
    return C[0] * Exp(C[1] + Divide(C[2], T) + C[3] * Ln(T) + C[4] * T);
}

}  // namespace

double TRefrigR408A::PDewT(double T)
{
    return Guarded([&] { return SaturationCorrelation(CubicBlendTables::R408APDewT, T); });
}

double TRefrigR408A::PBubT(double T)
{
    return Guarded([&] { return SaturationCorrelation(CubicBlendTables::R408APBubT, T); });
}

double TRefrigR408A::VBubT(double T)
{
    return Guarded([&] {
        const auto& k = CubicBlendTables::R408A::VBub;
        const double tau = Power(1.0 - T / TCK(), 0.3333333333333333);
        const double rho = k[0] + tau * (k[1] + tau * (k[2] + tau * (k[3] + tau * k[4])));
        return Divide(1.0, rho);
    });
}
