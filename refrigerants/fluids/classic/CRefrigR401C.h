// R401C, a zeotropic three-component blend on the Peng-Robinson equation.
#pragma once

#include "CPengRobinsonBlend.h"

#include <string>

class TRefrigR401C : public TRefrigerantClassIdentity<TRefrigR401C, TPengRobinsonBlend> {
public:
    TRefrigR401C();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();
};
