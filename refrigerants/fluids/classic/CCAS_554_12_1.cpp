#include "CCAS_554_12_1.h"

#include "CubicBlendTables.h"
#include "Zav.Base.CheckedMath.h"

TCAS_554_12_1::TCAS_554_12_1()
{
    namespace c = CubicBlendTables::CAS_554_12_1;
    FSupportLiq = false;
    FInternalNumber = c::InternalNumber;
    FNumComponents = c::NumComponents;
    FTCK = c::TCK;
    FTMIN = c::TMIN;
    FTMax = c::TMax;
    FPMax = c::PMax;
    FRefTer = c::RefTer;
    FRefFys = c::RefFys;
    StoreFluidConstants(c::X, c::NumComponents, nullptr, c::Cv0, c::Component);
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
    FInitDiagramValsTs = CubicBlendTables::CASDiagramTs();
    CalculateConsts();
    // per-kilogram reference constants turned into per-kmol ones
    FHRef = FRMOL * c::HRefPerKg;
    FSRef = FRMOL * c::SRefPerKg;
    FTRef = c::TRef;
}

double TCAS_554_12_1::PDewT(double T)
{
    return Guarded([&] {
        const auto& k = CubicBlendTables::CASPDewT;  // exp(k0 + k1/T + k2 ln T + k3 T^k4)
        return Exp(k[0] + Divide(k[1], T) + k[2] * Ln(T) + k[3] * Power(T, k[4]));
    });
}
