// R407B, a zeotropic three-component blend on the Peng-Robinson equation.
#pragma once

#include "CPengRobinsonBlend.h"

#include <string>

class TRefrigR407B : public TRefrigerantClassIdentity<TRefrigR407B, TPengRobinsonBlend> {
public:
    TRefrigR407B();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    // Fitted transport properties (Pa s, W/(m K)).
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
};
