// TRefrigR14: tetrafluoromethane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open (equation of state, vapour pressure, liquid density, ideal
// gas, reference offsets, transport) are fitted to the R14 reference tables (CMartinHouFluidData.h,
// tools/classicfit/fit_martinhou.py). From 120 K (the tables' first temperature) to 225.4 K (2 K below
// the tables' critical point) they meet the tables within 0.07 % in vapour pressure, 0.03 % in
// saturated-liquid density and 0.25 % in vapour density; the latent heat keeps within 0.7 % up to
// 224.5 K and is not given above (see RT). Its critical point lies below 0 degC, so its reference
// is h = s = 0 for the liquid at the normal boiling point (145.1 K). Transport, 125 K to 220 K: vapour
// viscosity (the dilute gas alone) up to 29 % off near the dew line, liquid conductivity 2 %, vapour
// conductivity 14 %; no liquid viscosity.
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR14 : public TRefrigerantClassIdentity<TRefrigR14, TMartinHouUK> {
public:
    TRefrigR14();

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
