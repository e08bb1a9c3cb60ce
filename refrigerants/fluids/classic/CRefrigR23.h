// TRefrigR23: trifluoromethane on the UK form of the Martin-Hou equations.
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
