// TRefrigR123: dichlorotrifluoroethane on the standard form of the Martin-Hou equations.
#pragma once

#include "CMartinHou.h"
#include "CRefrigerant.h"

#include <cstdint>
#include <string>

// Combines Martin-Hou coefficients with its own dew-pressure and liquid-density correlations;
// transport queries answer NotDefValue.
class TRefrigR123 : public TRefrigerantClassIdentity<TRefrigR123, TMartinHou> {
public:
    // CPg is scaled to J before RefrigGasConstant / FRMOL is added, turning isochoric into
    // isobaric heat capacity.
    TRefrigR123();

    static std::string ClassRNumber();
    static std::string ClassFormula();
    static std::string ClassChemicalName();
    static TCategorySet ClassCategory();

    double PDewT(double T) override;
    // Central difference of PDewT across 2e-5 K.
    double DPDewDT(double T) override;
    double MuGasTP(double T, double P) override;
    double CondGasTP(double T, double P) override;
    double VBubT(double T) override;
    double MuBubT(double T) override;
    double CondBubT(double T) override;
    double VTS(double T, double S, std::uint8_t xLiqGas, double VGuess) override;
};
