// TRefrigR410A: the blend R410A (R32/125) on the DuPont form of the Martin-Hou equations.
#pragma once

#include "CMartinHouDuPont.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR410A : public TRefrigerantClassIdentity<TRefrigR410A, TMartinHouDuPont> {
public:
    TRefrigR410A();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
