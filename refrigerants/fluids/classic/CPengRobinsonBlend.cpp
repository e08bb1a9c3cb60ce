/*
 * Fills a three-component blend from one table record and evaluates its fitted saturation curves.
 * StoreBlend writes the plain fields first, then the component constants, and calls
 * CalculateConsts once these are in place.
 */
#include "CPengRobinsonBlend.h"

#include "Zav.Base.CheckedMath.h"

void TPengRobinsonBlend::StoreBlend(const CubicBlendTables::TPRBlend& B, TRefCompositionSet ChemicalType,
                                    const double* Critical)
{
    FInternalNumber = B.InternalNumber;
    FNumComponents = 3;
    if (Critical)
        StoreCritical(Critical);
    FTMIN = 273.15 - 100.0;
    FTMax = 1273.15;
    FPMax = B.PMax;
    FRefTer = B.RefTer;
    FRefFys = B.RefFys;
    FRefGwp = CubicBlendTables::PRBlendRefGwp;
    FGWP_20 = B.GWP20;
    FGWP = B.GWP;
    FChemicalType = ChemicalType;
    FSafetyLevel = TRefSafety::A1;
    // StoreBlendConstants gets these by position, so the order 12, 13, 23 has to stay.
    const double deltas[] = {B.Delta12, B.Delta13, B.Delta23};
    StoreBlendConstants(B.X, 3, deltas, B.Component, 273.15);
    FInitDiagramVals = CubicBlendTables::PRBlendDiagram(B.PInitMax);
    CalculateConsts();
    // the blend's own pseudo-critical data replace the weighted sums
    if (Critical)
        StoreCritical(Critical);
}

void TPengRobinsonBlend::StoreCritical(const double* Critical)
{
    FTCK = Critical[0];
    FPCK = Critical[1];
    FVCK = Critical[2];
    FRMOL = Critical[3];
}

double TPengRobinsonBlend::SaturationPressure(const double (&C)[5], double T)
{
    return C[0] * Exp(C[1] + Divide(C[2], T) + C[3] * Ln(T) + C[4] * T * T);
}

double TPengRobinsonBlend::SaturatedLiquidVolume(const double (&C)[8], double T)
{
    // T must not exceed C[0], or the base of the fractional power turns negative; at T = C[0] tau
    // is just the offset C[1].
    const double tau = Power(1.0 - T / C[0], 0.3333333333333333) + C[1];
    const double rho = C[2] * (C[3] + tau * (C[4] + tau * (C[5] + tau * (C[6] + tau * C[7]))));
    return Divide(1.0, rho);
}
