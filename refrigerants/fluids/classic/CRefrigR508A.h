// TRefrigR508A: the azeotrope R508A (R23/116) on the standard form of the Martin-Hou equations.
#pragma once

#include "CMartinHou.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR508A : public TRefrigerantClassIdentity<TRefrigR508A, TMartinHou> {
public:
    TRefrigR508A();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double PDewT(double T) override;
    double DPDewDT(double T) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double PBubT(double T) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    double RT(double T) override;
    double TDewP(double P, double TGuess) override;
    double TBubP(double P, double TGuess) override;
};
