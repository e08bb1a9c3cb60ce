// TRedlichKwongSoaveFluid: the fluids on the Soave-Redlich-Kwong equation
// whose constants are one CubicBlendTables::TSoaveFluid record (R408A,
// R409A, methyl propionate). It stores such a record and evaluates the
// saturated-liquid density form of the blends.
#pragma once

#include "CRedlichKwongSoave.h"
#include "CubicBlendTables.h"

class TRedlichKwongSoaveFluid : public TRedlichKwongSoave {
protected:
    TRedlichKwongSoaveFluid() = default;

    // Identity, limits, citations of the equations and transport, the fluid
    // constants (interaction coefficients for more than one component), the
    // log p-h diagram defaults, the weighted critical data and the reference
    // constants per kmol at the record's TRef.
    void StoreFluid(const CubicBlendTables::TSoaveFluid& C);
    // StoreFluid for a blend, then its GWP citation and values, ChemicalType,
    // safety class A1, the per-kilogram heat capacity coefficients turned
    // into per-kmol ones and the record's critical temperature in place of
    // the weighted one.
    void StoreBlend(const CubicBlendTables::TSoaveFluid& C, TRefCompositionSet ChemicalType);

    // Saturated-liquid volume 1/rho, m3/kg, with tau = (1 - T/Tc)^(1/3) and
    // rho = c0 + c1 tau + ... + c4 tau^4.
    static double SaturatedLiquidVolume(const double (&C)[5], double Tc, double T);
};
