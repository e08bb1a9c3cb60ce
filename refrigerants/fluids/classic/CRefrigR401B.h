// R401B, a zeotropic three-component blend on the Peng-Robinson equation.
#pragma once

#include "CPengRobinsonBlend.h"

#include <string>

class TRefrigR401B : public TRefrigerantClassIdentity<TRefrigR401B, TPengRobinsonBlend> {
public:
    TRefrigR401B();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();
};
