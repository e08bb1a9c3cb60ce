// TRefrigR21: dichlorofluoromethane on the UK form of the Martin-Hou equations.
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
