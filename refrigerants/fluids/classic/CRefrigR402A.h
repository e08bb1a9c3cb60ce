// R402A, a zeotropic three-component blend on the Peng-Robinson equation.
#pragma once

#include "CPengRobinsonBlend.h"

#include <string>

class TRefrigR402A : public TRefrigerantClassIdentity<TRefrigR402A, TPengRobinsonBlend> {
public:
    TRefrigR402A();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    // Fitted saturation pressures and saturated-liquid volume; the bubble and
    // dew temperatures still come from the fugacity iterations.
    double PDewT(double T) override;
    double PBubT(double T) override;
    double VBubT(double T) override;
};
