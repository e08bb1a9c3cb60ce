// TPengRobinsonBlend: the three-component blends on the Peng-Robinson
// equation whose constants are one CubicBlendTables::TPRBlend record
// (R401A, R401B, R401C, R402A, R402B, R407B). It stores such a record and
// evaluates the fitted correlations the blends share.
#pragma once

#include "CPengRobinson.h"
#include "CubicBlendTables.h"

class TPengRobinsonBlend : public TPengRobinson {
protected:
    TPengRobinsonBlend() = default;

    // The construction of a blend from its record: identity, limits (TMIN
    // -100 degC, TMax 1000 degC), citations, GWPs, ChemicalType and safety
    // class A1, the blend constants at TRef 273.15 K, the diagram defaults
    // and the weighted critical data. A blend with pseudo-critical data of
    // its own passes them as Critical {TCK, PCK, VCK, RMOL}: they are stored
    // before and replace the weighted sums after.
    void StoreBlend(const CubicBlendTables::TPRBlend& B, TRefCompositionSet ChemicalType,
                    const double* Critical = nullptr);

    // Fitted saturation pressure c0 exp(c1 + c2/T + c3 ln T + c4 T^2), Pa.
    static double SaturationPressure(const double (&C)[5], double T);
    // Fitted saturated-liquid volume 1/rho, m3/kg, with
    // tau = (1 - T/Tk)^(1/3) + t0 and rho = r0 (d0 + d1 tau + ... + d4 tau^4);
    // C = {Tk, t0, r0, d0 .. d4}.
    static double SaturatedLiquidVolume(const double (&C)[8], double T);

private:
    void StoreCritical(const double* Critical);
};
