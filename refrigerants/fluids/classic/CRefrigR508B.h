// TRefrigR508B: the azeotrope R508B (R23/116) on the standard form of the Martin-Hou equations.
#pragma once

#include "CMartinHou.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

class TRefrigR508B : public TRefrigerantClassIdentity<TRefrigR508B, TMartinHou> {
public:
    TRefrigR508B();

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
    double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess) override;
    double HBubT(double T, double VGuess) override;
};
