// TRefrigR12: dichlorodifluoromethane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open (equation of state, vapour pressure, liquid density, ideal
// gas, reference offsets, transport) are fitted to the R12 reference tables (CMartinHouFluidData.h,
// tools/classicfit/fit_martinhou.py). From 183.15 K to 383.1 K (2 K below the tables' critical point)
// they meet the tables within 0.3 % in vapour pressure, 0.1 % in saturated-liquid density and 0.45 %
// in vapour density; the latent heat keeps within 0.95 % up to 366 K and is not given above (see
// RT); the saturated-vapour density is up to 2.6 % off in the last 2 K. Reference: IIR. Transport,
// 183 K to 375 K: liquid viscosity up to 15 % off, vapour viscosity 7 %, liquid conductivity 3.5 %,
// vapour conductivity 15 %.
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR12 : public TRefrigerantClassIdentity<TRefrigR12, TMartinHouUK> {
public:
    TRefrigR12();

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
