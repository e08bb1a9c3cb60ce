// TRefrigR11: trichlorofluoromethane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open (equation of state, vapour pressure, liquid density, ideal
// gas, reference offsets, transport) are fitted to the R11 reference tables (CMartinHouFluidData.h,
// tools/classicfit/fit_martinhou.py). From 203.15 K to 469.1 K (2 K below the tables' critical point)
// they meet the tables within 0.13 % in vapour pressure, 0.1 % in saturated-liquid density and 0.2 %
// in vapour density; the latent heat keeps within 0.6 % up to 465 K and is not given above (see
// RT); the saturated-vapour density is up to 1.2 % off in the last 2 K. Reference: IIR. Transport,
// 215 K to 460 K: liquid viscosity up to 24 % off (8 % below 400 K), vapour viscosity 8 %, liquid
// conductivity 2 %, vapour conductivity 10 %. Between its own critical temperature of the liquid
// density (471.15 K) and TCK the liquid volume is not given.
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR11 : public TRefrigerantClassIdentity<TRefrigR11, TMartinHouUK> {
public:
    TRefrigR11();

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
