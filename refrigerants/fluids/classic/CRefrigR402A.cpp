#include "CRefrigR402A.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

std::string TRefrigR402A::ClassRNumber() { return CubicBlendTables::R402A.RNumber; }
std::string TRefrigR402A::ClassFormula() { return CubicBlendTables::R402A.Formula; }
std::string TRefrigR402A::ClassChemicalName() { return CubicBlendTables::R402A.RNumber; }
TCategorySet TRefrigR402A::ClassCategory() { return {TCategories::Synthetic, TCategories::Mixture, TCategories::Zeotropic}; }

TRefrigR402A::TRefrigR402A()
{
    using namespace CubicBlendTables;
    const TPRBlend& b = R402A;
    FInternalNumber = b.InternalNumber;
    FNumComponents = 3;
    FTCK = R402ACritical[0];
    FTMIN = 273.15 - 100.0;
    FTMax = 1273.15;
    FPCK = R402ACritical[1];
    FPMax = b.PMax;
    FVCK = R402ACritical[2];
    FRMOL = R402ACritical[3];
    FRefTer = b.RefTer;
    FRefFys = b.RefFys;
    FRefGwp = PRBlendRefGwp;
    FGWP_20 = b.GWP20;
    FGWP = b.GWP;
    FChemicalType = {TRefComposition::HCFC, TRefComposition::HFC, TRefComposition::HC};
    FSafetyLevel = TRefSafety::A1;
    const double deltas[] = {b.Delta12, b.Delta13, b.Delta23};
    StoreBlendConstants(b.X, 3, deltas, b.Component, 273.15);
    FInitDiagramVals = PRBlendDiagram(b.PInitMax);
    CalculateConsts();
    // the blend's own pseudo-critical data replace the weighted sums
    FTCK = R402ACritical[0];
    FPCK = R402ACritical[1];
    FVCK = R402ACritical[2];
    FRMOL = R402ACritical[3];
}

namespace {

// c0 * exp(c1 + c2 / T + c3 ln T + c4 T^2)
double SaturationCorrelation(const double (&C)[5], double T)
{
    return C[0] * Exp(C[1] + Divide(C[2], T) + C[3] * Ln(T) + C[4] * T * T);
}

}  // namespace

double TRefrigR402A::PBubT(double T)
{
    return Guarded([&] { return SaturationCorrelation(CubicBlendTables::R402APBubT, T); });
}

double TRefrigR402A::PDewT(double T)
{
    return Guarded([&] { return SaturationCorrelation(CubicBlendTables::R402APDewT, T); });
}

double TRefrigR402A::VBubT(double T)
{
    return Guarded([&] {
        // {Tk, t0, r0, d0 .. d4}: tau = (1 - T/Tk)^(1/3) + t0, rho = r0 (d0 + d1 tau + ... + d4 tau^4)
        const auto& c = CubicBlendTables::R402AVBubT;
        const double tau = Power(1.0 - T / c[0], 0.3333333333333333) + c[1];
        const double rho = c[2] * (c[3] + tau * (c[4] + tau * (c[5] + tau * (c[6] + tau * c[7]))));
        return Divide(1.0, rho);
    });
}
