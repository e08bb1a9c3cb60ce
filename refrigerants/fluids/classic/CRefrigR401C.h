// R401C, a zeotropic three-component blend on the Peng-Robinson equation.
#pragma once

#include "CPengRobinson.h"

#include <string>

class TRefrigR401C : public TRefrigerantClassIdentity<TRefrigR401C, TPengRobinson> {
public:
    TRefrigR401C();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();
};
