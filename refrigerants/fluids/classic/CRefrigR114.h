// TRefrigR114: dichlorotetrafluoroethane on the UK form of the Martin-Hou equations.
//
// The constants its source leaves open (equation of state, vapour pressure, liquid density, ideal
// gas, reference offsets) are fitted to the R114 reference tables (CMartinHouFluidData.h,
// tools/classicfit/fit_martinhou.py), which start at 273.15 K: from there to 416.85 K (2 K below its
// critical point) they meet the tables within 0.01 % in vapour pressure, 0.3 % in saturated-liquid
// density, 0.45 % in latent heat and 0.15 % in vapour density; below 273.15 K the equations are
// extrapolated and not checked. Reference: IIR. No transport (the tables have none).
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR114 : public TRefrigerantClassIdentity<TRefrigR114, TMartinHouUK> {
public:
    TRefrigR114();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
