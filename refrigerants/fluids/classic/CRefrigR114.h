// TRefrigR114: dichlorotetrafluoroethane on the UK form of the Martin-Hou equations.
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
