// R402B, a zeotropic three-component blend on the Peng-Robinson equation.
#pragma once

#include "CPengRobinsonBlend.h"

#include <string>

class TRefrigR402B : public TRefrigerantClassIdentity<TRefrigR402B, TPengRobinsonBlend> {
public:
    TRefrigR402B();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();
};
