// TRefrigRC318: octafluorocyclobutane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open (equation of state, vapour pressure, liquid density, ideal
// gas, reference offsets, transport except the vapour conductivity) are fitted to the RC318
// reference tables (CMartinHouFluidData.h, tools/classicfit/fit_martinhou.py). From the triple point
// (233.35 K) to 386.4 K (2 K below the tables' critical point) they meet the tables within 0.05 % in
// vapour pressure and saturated-liquid density and 0.4 % in vapour density; the latent heat keeps
// within 0.7 % up to 385.5 K and is not given above (see RT). Reference: IIR. Transport, 296 K to
// 380 K: liquid viscosity up to 7 % off, vapour viscosity 5 %, liquid conductivity 3 %; the vapour
// conductivity is its own cubic in T (up to 42 % off near the dew line).
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigRC318 : public TRefrigerantClassIdentity<TRefrigRC318, TMartinHouUK> {
public:
    TRefrigRC318();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    // Latent heat: the base's Clapeyron form, NotDefValue above the temperature to which the
    // fitted constants reach the accuracy of the reference tables (1 %).
    double RT(double T) override;
};
