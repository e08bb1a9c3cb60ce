// TRefrigR13: chlorotrifluoromethane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open (equation of state, vapour pressure, liquid density, ideal
// gas, reference offsets, transport) are fitted to the R13 reference tables (CMartinHouFluidData.h,
// tools/classicfit/fit_martinhou.py). From 150 K (the tables' first temperature) to 299.95 K (2 K
// below its critical point) they meet the tables within 0.08 % in vapour pressure and saturated-liquid
// density, 0.25 % in latent heat and 0.12 % in vapour density. Reference: IIR. Transport, 161 K to
// 290 K: liquid viscosity up to 11 % off, vapour viscosity 4.5 %, liquid conductivity 2.5 %, vapour
// conductivity 28 % (near the critical point; its form is linear in temperature).
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR13 : public TRefrigerantClassIdentity<TRefrigR13, TMartinHouUK> {
public:
    TRefrigR13();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
