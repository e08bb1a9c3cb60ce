// TRefrigR21: dichlorofluoromethane on the UK form of the Martin-Hou equations.
//
// Its constants stay unknown, so every property answers NotDefValue: fitted to the R21 reference
// tables (tools/classicfit/fit_martinhou.py), its two-term equation of state and quadratic liquid
// density miss them by far more than the other fluids (liquid density 7.9 %, latent heat 7.1 %,
// enthalpy along the vapour isotherms 6.9 %), and the tables have no transport for it.
#pragma once

#include "CMartinHouUK.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR21 : public TRefrigerantClassIdentity<TRefrigR21, TMartinHouUK> {
public:
    TRefrigR21();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
