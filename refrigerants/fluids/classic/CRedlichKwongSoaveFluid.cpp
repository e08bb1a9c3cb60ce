/*
 * Fills a Soave-Redlich-Kwong fluid from one table record and evaluates a liquid-volume fit.
 * StoreFluid does the common part; StoreBlend calls it and then rescales or overrides some of what
 * it stored.
 */
#include "CRedlichKwongSoaveFluid.h"

#include "Zav.Base.CheckedMath.h"

#include <cstdint>

void TRedlichKwongSoaveFluid::StoreFluid(const CubicBlendTables::TSoaveFluid& C)
{
    FInternalNumber = C.InternalNumber;
    FNumComponents = C.NumComponents;
    FTCK = C.TCK;
    FTMIN = C.TMIN;
    FTMax = C.TMax;
    FPMax = C.PMax;
    FRefTer = C.RefTer;
    FRefFys = C.RefFys;
    StoreFluidConstants(C.X, C.NumComponents, C.NumComponents > 1 ? C.Delta : nullptr, C.Cv0, C.Component);
    const auto& d = C.Diagram;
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
    // The scaling below multiplies by FRMOL, which this method does not assign itself, so the
    // calls up to here have to come first.
    CalculateConsts();
    // per-kilogram reference constants turned into per-kmol ones
    FHRef = FRMOL * C.HRefPerKg;
    FSRef = FRMOL * C.SRefPerKg;
    FTRef = C.TRef;
}

void TRedlichKwongSoaveFluid::StoreBlend(const CubicBlendTables::TSoaveFluid& C, TRefCompositionSet ChemicalType)
{
    FRefGwp = C.RefGwp;
    FGWP_20 = C.GWP20;
    FGWP = C.GWP;
    FChemicalType = ChemicalType;
    FSafetyLevel = TRefSafety::A1;
    // Has to run before the loop below, which scales Cv0 in place and needs FRMOL filled.
    StoreFluid(C);
    // the heat capacity coefficients are per kilogram
    for (double& k : Cv0)
        k *= FRMOL;
    // the stored critical temperature replaces the weighted one
    FTCK = C.TCK;
}

double TRedlichKwongSoaveFluid::SaturatedLiquidVolume(const double (&C)[5], double Tc, double T)
{
    // At T = 0.875 Tc the base is 0.125 and tau is 0.5, so rho is c0 + c1/2 + c2/4 + c3/8 + c4/16.
    const double tau = Power(1.0 - T / Tc, 0.3333333333333333);
    const double rho = C[0] + tau * (C[1] + tau * (C[2] + tau * (C[3] + tau * C[4])));
    return Divide(1.0, rho);
}
