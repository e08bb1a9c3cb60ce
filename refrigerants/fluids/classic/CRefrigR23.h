// TRefrigR23: trifluoromethane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open (equation of state, vapour pressure, liquid density, ideal
// gas, reference offsets) are fitted to the R23 reference tables (CMartinHouFluidData.h,
// tools/classicfit/fit_martinhou.py). From 173.15 K to 297.05 K (2 K below its critical point) they
// meet the tables within 0.1 % in vapour pressure, 0.03 % in saturated-liquid density and 0.45 % in
// vapour density; the latent heat keeps within 0.85 % up to 296 K and is not given above (see RT).
// The enthalpy differences along the vapour isotherms are up to 330 J/kg off below 190 K (15 %
// of those differences at 175 K), within 1 % plus 200 J/kg above. Reference: IIR. No transport.
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR23 : public TRefrigerantClassIdentity<TRefrigR23, TMartinHouUK> {
public:
    TRefrigR23();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    // Latent heat: the base's Clapeyron form, NotDefValue above the temperature to which the
    // fitted constants reach the accuracy of the reference tables (1 %).
    double RT(double T) override;
};
